/*
 * Converts lengths, areas and volumes between metres and the display units, and turns lengths and
 * angles into text and back. The conversions multiply in place by a factor from the row that
 * DistanceUnitOf returns. FormatDistance expects a length already in display units, while
 * ParseDistance goes from text to metres in one call. Angles are not symmetric: FormatAngle takes
 * radians, but ParseAngleValue gives a d.mmss value, which must be converted before it can be
 * formatted.
 */
#include "common/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/AngleConversions.h"
#include "common/AngleText.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/TextBlanks.h"

namespace qm {

namespace {

// A full turn is 400 grads or 6400 mils, which also gives the degree factors below: 360 / 400 =
// 0.9 and 360 / 6400 = 0.05625.
constexpr double kGradsPerRadian = 63.66197723675814;
constexpr double kMilsPerRadian = 1018.5916357881302;
constexpr double kDegreesPerGrad = 0.9;
constexpr double kDegreesPerMil = 0.05625;

// The inches after a feet mark, with a fraction of an inch when the text holds a "/". The
// numerator follows an inch mark, else the blank after the whole inches, else the two digits of
// the whole inches ("103/4"); with fewer than three characters before the "/" there are no whole
// inches ("3/4"). NaN for a fraction over 0.
double ReadInches(std::string_view text)
{
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return ReadLeadingDouble(text);
    const double denominator = ReadLeadingDouble(text.substr(slash + 1));
    // The NaN survives the sums in ReadFeet and the scaling to metres, until ParseDistance turns
    // it into kNullValue.
    if (denominator == 0.0)
        return std::numeric_limits<double>::quiet_NaN();

    const size_t inchMark = text.find('"');
    // The search starts at the first non-blank character, so blanks before the inches are not
    // taken for the one after them.
    const size_t blank = text.find(' ', text.find_first_not_of(' '));
    double inches;
    double numerator;
    // A mark that was not found is npos, the largest value, so it fails the comparison with the
    // slash.
    if (inchMark < slash) {
        inches = ReadLeadingDouble(text);
        numerator = ReadLeadingDouble(text.substr(inchMark + 1));
    } else if (blank < slash) {
        inches = ReadLeadingDouble(text);
        numerator = ReadLeadingDouble(text.substr(blank + 1));
    } else if (slash > 2) {
        // "103/4" splits into "10" and "3/4", giving 10.75, while "13/4" has its slash at 2 and
        // falls to the last case, giving 3.25.
        inches = ReadLeadingDouble(text.substr(0, 2));
        numerator = ReadLeadingDouble(text.substr(2));
    } else {
        inches = 0.0;  // "3/4": a fraction alone
        numerator = ReadLeadingDouble(text);
    }
    return inches + numerator / denominator;
}

// A length in feet typed as decimal feet or as feet and inches.
double ReadFeet(std::string_view text)
{
    text = TrimBlanks(text);
    // The sign is taken off first because it covers the inches too: -5'6 is -(5 + 0.5) = -5.5
    // feet, not -5 + 0.5.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t feetMark = text.find('\'');
    const double feet = feetMark == std::string_view::npos ? ReadLeadingDouble(text)
                                                           : ReadLeadingDouble(text.substr(0, feetMark)) +
                                                                 ReadInches(text.substr(feetMark + 1)) / 12.0;
    return negative ? -feet : feet;
}

struct WholeDms {
    int degrees;
    int minutes;
    int seconds;
};

// Radians of 0 up to a full turn as whole degrees, minutes and rounded seconds, carried up to a
// full turn, which is 0.
WholeDms RoundedDms(double radians)
{
    WholeDms dms{};
    double seconds = 0.0;
    RadiansToDms(radians, dms.degrees, dms.minutes, seconds);
    dms.seconds = static_cast<int>(seconds);
    if (seconds - dms.seconds >= 0.5)
        ++dms.seconds;
    // The carries must run from seconds up to degrees, as each can cause the next: 89°59'59.6"
    // becomes 60 seconds, then 60 minutes, then 90°00'00".
    if (dms.seconds >= 60) {
        dms.seconds = 0;
        ++dms.minutes;
    }
    if (dms.minutes >= 60) {
        dms.minutes = 0;
        ++dms.degrees;
    }
    if (dms.degrees >= 360)
        dms.degrees = 0;
    return dms;
}

// Degrees in a field of width - 7 (at least 1); a negative angle shows its sign before the degrees.
std::string FormatDegrees(double radians, int width)
{
    const WholeDms dms = RoundedDms(std::fabs(radians));
    // The sign is decided on the rounded parts, so an angle that rounds to zero shows no minus.
    const bool negative = radians < 0.0 && (dms.degrees != 0 || dms.minutes != 0 || dms.seconds != 0);
    // The degrees are made into text with their sign because the integer 0 could not carry the
    // minus of -0°30'00". The 7 places taken off the width below hold the degree sign, minutes,
    // seconds and their marks.
    const std::string degrees = FormatC("%s%d", negative ? "-" : "", dms.degrees);
    return FormatC("%*s%s%02d'%02d\"", std::max(width - 7, 1), degrees.c_str(), kDegreeSign, dms.minutes,
                   dms.seconds);
}

// The bearing as meridian letter, angle from the meridian and side letter, after width - 11 blanks.
std::string FormatQuadrant(double radians, int width)
{
    constexpr double pi = std::numbers::pi;
    // FormatAngle has already brought the angle within one turn, so adding a single turn is
    // enough.
    if (radians < 0.0)
        radians += kTwoPi;
    char meridian = 'N';
    char side = 'E';
    // The tests run from the largest angle down, since a bearing in the fourth quadrant would pass
    // the later ones too. They are strict, so 90° stays N90°E and 270° becomes S90°W; 135° folds
    // to 180 - 135, S45°E.
    if (radians > 1.5 * pi) {
        radians = kTwoPi - radians;
        side = 'W';
    } else if (radians > pi) {
        radians -= pi;
        meridian = 'S';
        side = 'W';
    } else if (radians > 0.5 * pi) {
        radians = pi - radians;
        meridian = 'S';
    }
    const WholeDms dms = RoundedDms(radians);
    // The 11 places are two letters, two digits of degrees and the 7 of the degree sign, minutes
    // and seconds.
    return FormatC("%*s%c%2d%s%02d'%02d\"%c", std::max(width - 11, 0), "", meridian, dms.degrees, kDegreeSign,
                   dms.minutes, dms.seconds, side);
}

void AppendName(const char* name, std::string& text, bool blank, bool bracket)
{
    if (blank)
        text += ' ';
    if (bracket)
        text += '(';
    text += name;
    if (bracket)
        text += ')';
}

}  // namespace

// There is no null test here: kNullValue is scaled like any other length, so callers check for it
// first.
void MetresToDisplay(int unit, double& length)
{
    length *= DistanceUnitOf(unit).unitsPerMetre;
}

double MetresToDisplayValue(int unit, double length)
{
    MetresToDisplay(unit, length);
    return length;
}

void DisplayToMetres(int unit, double& length)
{
    length *= DistanceUnitOf(unit).metresPerUnit;
}

void AreaToDisplay(int unit, double& area)
{
    // Areas have their own factor, the square of the length's: one square metre is about 10.76
    // square feet, not 3.28.
    area *= DistanceUnitOf(unit).squareMetresToDisplay;
}

void DisplayAreaToMetres(int unit, double& area)
{
    area *= DistanceUnitOf(unit).displayToSquareMetres;
}

void VolumeToDisplay(int unit, double& volume)
{
    volume *= DistanceUnitOf(unit).cubicMetresToDisplay;
}

void FormatDistance(int unit, double length, std::string& text, int width, int precision)
{
    if (unit == kFeetAndInches) {
        // FormatFeetInches is given metres, so the length in feet is converted back first.
        const double metres = length * kMetresPerFoot;
        // The "%f" text only sets the width the feet and inches are right-aligned in.
        text = FormatC("%f", metres);
        FormatFeetInches(metres, text);
        PadToWidth(text, width);
    } else {
        text = FormatC("%*.*f", std::max(width, 0), std::max(precision, 0), length);
    }
}

std::string FormatDistanceString(int unit, double length, int width, int precision)
{
    std::string text;
    FormatDistance(unit, length, text, width, precision);
    return text;
}

void AppendDistanceSuffix(int unit, std::string& text, bool blank)
{
    const bool hasFeetMark = text.find('\'') != std::string::npos;
    if (blank)
        text += ' ';
    if (!(unit == kFeetAndInches && hasFeetMark))
        text += DistanceUnitOf(unit).suffix;
}

void AppendDistanceUnitName(int unit, std::string& text, bool blank, bool bracket)
{
    AppendName(DistanceUnitOf(unit).shortName, text, blank, bracket);
}

void AppendAngleUnitName(int unit, std::string& text, bool blank, bool bracket)
{
    if (const AngleUnit* angleUnit = AngleUnitOf(unit))
        AppendName(angleUnit->shortName, text, blank, bracket);
}

double ParseDistance(int unit, std::string_view text)
{
    // Both feet units share one factor, so 5'6 reads as 5.5 and becomes 1.6764 metres under either
    // code.
    double length = unit == kDecimalFeet || unit == kFeetAndInches ? ReadFeet(text) : ReadLeadingDouble(text);
    DisplayToMetres(unit, length);
    return std::isfinite(length) ? length : kNullValue;
}

void FormatAngle(int unit, double radians, std::string& text, int width)
{
    // This marker is tested before the unit, so it gives its text even under an unknown angle
    // code.
    if (radians == -1.0) {
        text = kNoBearingText;
        return;
    }
    if (!AngleUnitOf(unit))
        return;
    // Null must be caught before the reduction below, which would turn it into an ordinary-looking
    // angle.
    if (IsNullValue(radians)) {
        text = std::string(static_cast<size_t>(std::max(width, 0)), ' ');
        return;
    }
    // Extra turns are dropped and the sign is kept, so 450° becomes 90°. Exactly one turn is not
    // reduced and shows as 400.0000g in grads.
    if (std::fabs(radians) > kTwoPi)
        radians = std::fmod(radians, kTwoPi);
    switch (unit) {
    case kDegrees: text = FormatDegrees(radians, width); break;
    case kGrads: text = FormatC("%*.4fg", std::max(width - 1, 0), radians * kGradsPerRadian); break;
    case kMils: text = FormatC("%*.3fmil", std::max(width - 3, 0), radians * kMilsPerRadian); break;
    case kQuadrants: text = FormatQuadrant(radians, width); break;
    }
}

std::string FormatBearingString(int unit, double radians, int width)
{
    // Under an unknown angle code FormatAngle leaves this text as it is, so the result is empty.
    std::string text;
    FormatAngle(unit, radians, text, width);
    return text;
}

void DisplayAngleToDms(int unit, double& angle)
{
    // Scaling or splitting would replace the null value with another number.
    if (IsNullValue(angle))
        return;
    switch (unit) {
    // Typed grads are decimal, so 50.5 becomes 45.45 degrees and then 45.27 in d.mmss.
    case kGrads: angle = DegreesToDms(angle * kDegreesPerGrad); break;
    case kMils: angle = DegreesToDms(angle * kDegreesPerMil); break;
    case kQuadrants: {
        // For 245.3 the quadrant is 2 and the rest, 45.3, is 45°30' or 45.5 degrees; 180 - 45.5 =
        // 134.5 is stored as 134.3. The subtraction needs decimal degrees, hence the conversion
        // each way. Hundreds other than 2, 3 and 4 keep the angle as measured from north.
        const double quadrant = std::trunc(angle / 100.0);
        const double degrees = DmsToDegrees(angle - 100.0 * quadrant);
        if (quadrant == 2.0)
            angle = DegreesToDms(180.0 - degrees);
        else if (quadrant == 3.0)
            angle = DegreesToDms(degrees + 180.0);
        else if (quadrant == 4.0)
            angle = DegreesToDms(360.0 - degrees);
        else
            angle = DegreesToDms(degrees);
        break;
    }
    // Degrees are typed as d.mmss already, so they need no change.
    default: break;
    }
}

double ParseAngleValue(int unit, std::string_view text)
{
    double angle = ReadLeadingDouble(text);
    if (!std::isfinite(angle))
        return kNullValue;
    DisplayAngleToDms(unit, angle);
    return angle;
}

}  // namespace qm
