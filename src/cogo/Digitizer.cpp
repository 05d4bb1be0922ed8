/*
 * Runs a digitising tablet and turns its positions into ground coordinates. The constructor opens
 * the tablet, and packets then yield positions and a remembered button state. Calibrate must run
 * before TabletToGround gives real coordinates: it fits the control points added so far or, with
 * fewer than two, loads the stored calibration. The source is held by reference and closed in the
 * destructor, so it must outlive the digitizer.
 */
#include "cogo/Digitizer.h"

#include "cogo/TabletSource.h"
#include "platform/UiServices.h"

#include <cmath>

namespace qm {

namespace {

constexpr double kCoefficientFloor = 1e-6;

}  // namespace

bool IsTabletPresent(const TabletSource& source)
{
    if (source.IsPresent())
        return true;
    UiServices::Current().Message(kNoTabletMessage, MessageIcon::Warning);
    return false;
}

std::string DigitizerInfoText(const TabletSource& source)
{
    const TabletDescription description = source.Describe();
    std::string text = "Digitiser is type " + description.name;
    if (description.systemCursor)
        text += "\nSystem cursor context";
    if (description.penWindows)
        text += "\nPen windows context";
    if (description.messagesToOwner)
        text += "\nreturning packet messages to owner";
    if (description.hasMargin)
        text += "\ntablet has a margin";
    if (description.marginInside)
        text += "\nmargin is inside tablet";
    return text;
}

void ShowDigitizerInfo(const TabletSource& source)
{
    if (IsTabletPresent(source))
        UiServices::Current().Message(DigitizerInfoText(source));
}

CDigitizer::CDigitizer(TabletSource& source, std::string calibrationPath)
    : source_(source), calibrationPath_(std::move(calibrationPath))
{
    // Reserves for the full number AddControlPoint accepts, so the list does not reallocate as
    // points are added.
    controlPoints_.reserve(kMaxDigitizerControlPoints);
    if (IsTabletPresent(source_))
        source_.Open();
}

CDigitizer::~CDigitizer()
{
    End();
}

void CDigitizer::End()
{
    if (source_.IsOpen())
        source_.Close();
}

void CDigitizer::Suspend()
{
    enabled_ = false;
    End();
}

bool CDigitizer::Resume()
{
    // Set whether or not the open succeeds, so IsEnabled tells what was asked for, and the return
    // value tells whether the tablet is open.
    enabled_ = true;
    // An open context is left alone rather than opened twice, and a missing tablet gives false
    // without the constructor's message.
    return source_.IsOpen() || (source_.IsPresent() && source_.Open());
}

void CDigitizer::Toggle()
{
    if (enabled_)
        Suspend();
    else
        Resume();
}

bool CDigitizer::ReadPacket(unsigned serial, int* x, int* y, int* button, int* down)
{
    TabletPacket packet;
    // When there is no such packet the outputs are left untouched.
    if (!source_.TakePacket(serial, &packet))
        return false;
    *button = static_cast<int>(packet.buttons & 0xFFFFu);
    // The low 16 bits hold the button number and the high 16 the change: 0x00020001 is button 1
    // with change 2. A packet with neither change keeps buttonDown_, which is how a move reports a
    // drag. One flag serves every button, so releasing any of them clears it.
    const std::uint32_t change = packet.buttons >> 16;
    if (change == kTabletPressed)
        buttonDown_ = true;
    else if (change == kTabletReleased)
        buttonDown_ = false;
    *down = buttonDown_ ? 1 : 0;
    *x = packet.x;
    *y = packet.y;
    return true;
}

void CDigitizer::AddControlPoint(int tabletX, int tabletY, double east, double north)
{
    // A point beyond the tenth is dropped silently. Points stay in the list after a fit, so a
    // later Calibrate uses them again with any new ones.
    if (GetControlPointCount() < kMaxDigitizerControlPoints)
        controlPoints_.push_back({static_cast<double>(tabletX), static_cast<double>(tabletY), east, north});
}

bool CDigitizer::Calibrate()
{
    // Two points are the least that fix the four coefficients, as each gives one east and one
    // north equation. True is returned here even when no file could be read, so it does not prove
    // that the tablet is calibrated.
    if (GetControlPointCount() < 2) {
        if (const auto stored = ReadDigitizerCalibration(calibrationPath_))
            calibration_ = *stored;
        return true;
    }
    if (!Fit()) {
        UiServices::Current().Message(kCoincidentControlPointsMessage, MessageIcon::Warning);
        return false;
    }
    std::string error;
    // A failed write costs only the stored copy: the new fit stays in use and the result is still
    // true.
    if (!WriteDigitizerCalibration(calibrationPath_, calibration_, &error))
        UiServices::Current().Message("The digitiser calibration could not be written to " +
                                          calibrationPath_ + ": " + error,
                                      MessageIcon::Warning);
    return true;
}

bool CDigitizer::Fit()
{
    // Least-squares fit about the means of both point sets, which separates rotation and scale
    // from the shift. Tablet (0,0) and (100,0) on ground (1000,2000) and (1200,2000) give d =
    // 5000, sumA = 10000 and sumB = 0, so a = 2, b = 0, tE = 1100 - 2·50 = 1000 and tN = 2000.
    const double n = static_cast<double>(controlPoints_.size());
    double mx = 0, my = 0, mE = 0, mN = 0;
    for (const DigitizerControlPoint& point : controlPoints_) {
        mx += point.x;
        my += point.y;
        mE += point.east;
        mN += point.north;
    }
    mx /= n;
    my /= n;
    mE /= n;
    mN /= n;
    double d = 0, sumA = 0, sumB = 0;
    for (const DigitizerControlPoint& point : controlPoints_) {
        const double x = point.x - mx;
        const double y = point.y - my;
        const double east = point.east - mE;
        const double north = point.north - mN;
        d += x * x + y * y;
        sumA += east * x + north * y;
        sumB += east * y - north * x;
    }
    // The sum of squared distances from the mean is zero when the points share one tablet
    // position. Leaving before any assignment keeps the previous calibration and fitted positions.
    if (!(d > 0))
        return false;
    calibration_.a = sumA / d;
    calibration_.b = sumB / d;
    // The shift is chosen so that the mean tablet position lands on the mean ground position.
    calibration_.tE = mE - calibration_.a * mx - calibration_.b * my;
    calibration_.tN = mN + calibration_.b * mx - calibration_.a * my;
    fitted_.clear();
    // Each entry keeps its tablet position but takes the computed ground position, so comparing it
    // with the control point at the same index shows the misfit.
    for (const DigitizerControlPoint& point : controlPoints_) {
        DigitizerControlPoint fitted = point;
        fitted.east = calibration_.a * point.x + calibration_.b * point.y + calibration_.tE;
        fitted.north = calibration_.a * point.y - calibration_.b * point.x + calibration_.tN;
        fitted_.push_back(fitted);
    }
    return true;
}

bool CDigitizer::IsCalibrated() const
{
    // The coefficients start at zero, and one at or above the floor is enough to count as
    // calibrated.
    return std::fabs(calibration_.a) >= kCoefficientFloor || std::fabs(calibration_.b) >= kCoefficientFloor ||
           std::fabs(calibration_.tE) >= kCoefficientFloor || std::fabs(calibration_.tN) >= kCoefficientFloor;
}

void CDigitizer::TabletToGround(int x, int y, double* east, double* north)
{
    if (!IsCalibrated()) {
        *east = kNotCalibrated;
        *north = kNotCalibrated;
        // Leaves before the last position is updated, so kNotCalibrated is not remembered as a
        // point.
        return;
    }
    *east = calibration_.a * x + calibration_.b * y + calibration_.tE;
    *north = calibration_.a * y - calibration_.b * x + calibration_.tN;
    lastEast_ = *east;
    lastNorth_ = *north;
}

void CDigitizer::GetGroundExtents(double* east0, double* north0, double* east1, double* north1)
{
    // On a calibrated tablet both calls update the last position, which ends at the far corner. A
    // rotated tablet may give a first corner with the larger east or north.
    TabletToGround(0, 0, east0, north0);
    TabletToGround(source_.ExtentX(), source_.ExtentY(), east1, north1);
}

}  // namespace qm
