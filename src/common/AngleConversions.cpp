#include "common/AngleConversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 359°59'59.9999" in d.mmss: the full turn added to a negative d.mmss value.
constexpr double kDmsFullTurn = 359.59599999;
constexpr double kRadiansPerSecond = 4.84813681109536e-6;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kMaxDmsSeconds = 59.9999;
// Far below the last place of the seconds, far above the rounding of a d.mmss double below 360.
constexpr double kDmsSecondsRounding = 1e-7;

}  // namespace

double ReduceToTurn(double value, double turn)
{
    if (!std::isfinite(value))
        return kNaN;
    double reduced = std::fmod(value, turn);
    if (reduced < 0)
        reduced += turn;
    if (reduced >= turn)  // a tiny negative value raised by a turn rounds to the turn itself
        reduced -= turn;
    return reduced == 0 ? 0.0 : reduced;
}

double DmsToDegrees(double dms)
{
    if (!std::isfinite(dms))
        return kNaN;
    // A negative value is raised by as many d.mmss full turns as it takes to reach 0 or more.
    double v = dms;
    if (v < 0)
        v = ReduceToTurn(v, kDmsFullTurn);
    else if (v > 360)
        v -= 360 * std::ceil((v - 360) / 360);  // lowered while above 360: into (0, 360]
    v += 1e-8;
    const double d = std::floor(v);
    const double m = std::floor(100 * v - 100 * d);
    const double s = 10000 * v - 10000 * d - 100 * m;
    return d + std::min(m, 59.0) / 60 + std::min(s, 59.99999999) / 3600;
}

double DegreesToDms(double degrees)
{
    if (!std::isfinite(degrees))
        return kNaN;
    const double v = ReduceToTurn(degrees, 360.0) + 1e-6;
    double d = std::floor(v);
    const double totalSeconds = (v - d) * 3600;
    double m = std::floor(totalSeconds / 60);
    double s = totalSeconds - 60 * m;
    if (std::fabs(s - 60) < 0.5) {
        s = 0;
        m += 1;
    }
    if (std::fabs(m - 60) < 0.5) {
        m = 0;
        d += 1;
    }
    if (d == 360)
        d = 0;
    return d + m * 0.01 + s * 0.0001;
}

bool IsValidDmsSeconds(double seconds)
{
    return seconds >= 0 && seconds <= kMaxDmsSeconds + kDmsSecondsRounding;
}

double DmsToRadians(double dms)
{
    if (!std::isfinite(dms) || dms < 0)
        return -1;
    const double d = std::trunc(dms);
    const double hundredths = 100 * (dms - d);
    double m = std::trunc(hundredths);
    if (hundredths - m > 0.999999)
        m += 1;
    const double s = std::fabs((hundredths - m) * 100);
    if (d >= 360 || m >= 60 || !IsValidDmsSeconds(s))
        return -1;
    return (3600 * d + 60 * m + s) * kRadiansPerSecond;
}

void RadiansToDms(double radians, int& degrees, int& minutes, double& seconds)
{
    if (!std::isfinite(radians)) {
        degrees = 0;
        minutes = 0;
        seconds = kNaN;
        return;
    }
    // Whole turns come off first so that the whole degrees always fit an int.
    const double value = std::fmod(radians * kDegreesPerRadian, 360.0);
    const double d = std::trunc(value);
    const double m = std::trunc((value - d) * 60);
    seconds = ((value - d) * 60 - m) * 60;
    degrees = static_cast<int>(d);
    minutes = static_cast<int>(m);
    if (seconds > 59.9999) {
        seconds = 0;
        ++minutes;
    }
    if (minutes == 60) {
        minutes = 0;
        ++degrees;
    }
    if (degrees >= 360)
        degrees -= 360;
}

double DegreesToDmsTruncated(double degrees)
{
    if (!std::isfinite(degrees))
        return kNaN;
    const double d = std::trunc(degrees);
    const double m = (degrees - d) * 60;
    const double wholeMinutes = std::trunc(m);
    return d + wholeMinutes * 0.01 + (m - wholeMinutes) * 60 * 0.0001;
}

}  // namespace qm
