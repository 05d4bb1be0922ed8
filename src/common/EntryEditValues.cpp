/*
 * Works out what entry edits show next, from their typed text or from two picked positions. The
 * functions share no state: each returns a text, a flag or an optional, where an empty optional
 * means that there is no message or that the text is not of the expected kind. Typed angles are
 * d.mmss values, so sums and tangents go through decimal degrees, and FormatDms writes a d.mmss
 * result. The range checks test the degrees first and then the minutes and seconds digits, while
 * the picked-position functions test for missing coordinates before they measure.
 */
#include "common/EntryEditValues.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/AngleConversions.h"
#include "common/AngleText.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/UnitTables.h"
#include "common/Units.h"
#include "common/ValueExchange.h"
#include "platform/AsciiCase.h"

namespace qm {

namespace {

constexpr char kAngleRangeMessage[] = "Angles must be between -359 and 359 inclusive";
constexpr char kBearingRangeMessage[] = "Degrees must be between 0 and 359 inclusive";
constexpr char kMinutesRangeMessage[] = "Minutes must lie between 0 and 59 inclusive";
constexpr char kSecondsRangeMessage[] = "Seconds must lie between 0 and 59.9999 etc";

// Degree limits with the slack allowed for typing.
constexpr double kAngleLimit = 360.001;
// These limits are compared with d.mmss values, where 0.001 is 10 seconds.
constexpr double kBearingLowest = -0.001;
constexpr double kBearingHighest = 360.001;
constexpr double kMaxMinutes = 59.0;

constexpr int kPickedValueWidth = 8;
constexpr int kPickedDistancePrecision = 3;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// A slope angle this close to a right angle (d.mmss) counts as vertical; so does a horizontal
// distance below the shortest one a grade is taken over.
constexpr double kVerticalSlopeTolerance = 0.0001;
constexpr double kShortestGradeRun = 0.001;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A run of digits of a d.mmss fraction read as a number of two whole places: "3" is 30, "15" is 15,
// "1550" is 15.50.
double TwoPlaceValue(std::string digits)
{
    if (digits.size() < 2)
        digits.resize(2, '0');
    // The point goes in even when no digits follow it: an empty run becomes "00.", so "12." has
    // zero minutes.
    digits.insert(2, 1, '.');
    return ReadLeadingDouble(digits);
}

// The minutes and seconds of the fraction of a typed d.mmss value, as the value means them (12.3 is
// 12°30'; 12.30155 is 12°30'15.5"), checked against the limits DmsToRadians applies.
std::optional<std::string> MinutesSecondsMessage(const std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return std::nullopt;
    size_t end = point + 1;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    const std::string digits = text.substr(point + 1, end - point - 1);
    // The digits are judged, not the value: "12.6" reads as 60 minutes and is refused.
    if (TwoPlaceValue(digits.substr(0, std::min<size_t>(digits.size(), 2))) > kMaxMinutes)
        return kMinutesRangeMessage;
    // A single seconds digit is padded as well, so "12.305" has 50 seconds.
    if (digits.size() > 2 && !IsValidDmsSeconds(TwoPlaceValue(digits.substr(2))))
        return kSecondsRangeMessage;
    return std::nullopt;
}

// Both limits are themselves accepted. A text that fails on degrees and on minutes reports the
// degrees.
std::optional<std::string> DegreeRangeMessage(const std::string& text, double lowest, double highest,
                                              const char* message)
{
    const double value = ReadLeadingDouble(text);
    if (value < lowest || value > highest)
        return message;
    return MinutesSecondsMessage(text);
}

std::string FormatDms(double dms)
{
    return FormatC("%8.4f", dms);
}

bool EitherPositionMissing(const PickedPosition& first, const PickedPosition& second)
{
    return IsNullValue(first.easting) || IsNullValue(second.easting);
}

}  // namespace

bool ChecksDegreeRanges(std::optional<int> bearingUnit)
{
    return !bearingUnit || *bearingUnit == kDegrees;
}

std::optional<std::string> AngleRangeMessage(const std::string& text)
{
    return DegreeRangeMessage(text, -kAngleLimit, kAngleLimit, kAngleRangeMessage);
}

std::optional<std::string> BearingRangeMessage(const std::string& text)
{
    return DegreeRangeMessage(text, kBearingLowest, kBearingHighest, kBearingRangeMessage);
}

std::string TurnBearing(const std::string& text, char letter, bool quadrantDigit)
{
    // A right angle is whole degrees, so it can be applied to the d.mmss value directly. 45.3015
    // turned left gives -44.6985, and adding 360 gives 315.3015 with the minutes and seconds
    // intact.
    double bearing = ParseBearingText(text, quadrantDigit);
    if (letter == 'L') {
        bearing -= 90.0;
        // The slack keeps a result that rounding puts just below 0 from jumping to 360.
        if (bearing < -0.001)
            bearing += 360.0;
    } else {
        bearing += 90.0;
        // A sum of exactly 360 is kept, so 270 turned right shows 360.0000.
        if (bearing > 360.0001)
            bearing -= 360.0;
    }
    return FormatDms(bearing);
}

bool TurnsAsBearing(const std::string& text, int angleUnit)
{
    if (text.find_first_not_of(' ') == std::string::npos)
        return true;
    const std::optional<double> bearing = ReadBearingField(text, angleUnit, false);
    return bearing.has_value() && !IsNullValue(*bearing);
}

std::optional<std::string> CompleteBearingSum(const std::string& text, bool quadrantDigit)
{
    // The search starts at the second character, so a leading sign stays part of the bearing. A
    // minus is looked for only when there is no plus.
    size_t sign = text.find('+', 1);
    if (sign == std::string::npos)
        sign = text.find('-', 1);
    if (sign == std::string::npos)
        return std::nullopt;
    const double bearing = DmsToDegrees(ParseBearingText(text.substr(0, sign), quadrantDigit));
    const double angle = DmsToDegrees(ReadLeadingDouble(text.substr(sign + 1)));
    // Minutes carry at 60, so the sum is taken in decimal degrees: "45.30+10.45" is 45.5 + 10.75 =
    // 56.25, shown as 56.1500.
    return FormatDms(DegreesToDms(text[sign] == '+' ? bearing + angle : bearing - angle));
}

std::optional<std::string> GradeOfSlopeAngle(const std::string& text)
{
    const size_t command = LowerAscii(text).find("ha");
    if (command == std::string::npos || command + 2 >= text.size())
        return std::nullopt;
    const double angle = ReadLeadingDouble(text.substr(command + 2));
    if (!std::isfinite(angle))
        return std::nullopt;
    // Tested before the tangent, which grows without bound towards a right angle.
    if (std::fabs(std::fabs(angle) - 90.0) < kVerticalSlopeTolerance)
        return kVerticalGradeText;
    // The size is converted without its sign, which is put back afterwards, so a downward slope
    // gives the same grade as an upward one, but negative.
    const double degrees = std::copysign(DmsToDegrees(std::fabs(angle)), angle);
    // A slope angle of 45 has the tangent 1 and shows 100.000.
    return FormatC("%8.3f", std::tan(degrees * kRadiansPerDegree) * 100.0);
}

std::string BearingBetweenPositions(const PickedPosition& first, const PickedPosition& second,
                                    std::optional<int> bearingUnit)
{
    if (EitherPositionMissing(first, second))
        return kNullPickText;
    const double bearing = BearingBetween(first.easting, first.northing, second.easting, second.northing);
    if (bearingUnit)
        return FormatBearingString(*bearingUnit, bearing, kPickedValueWidth);
    // This marker must be caught before the conversion, which would treat it as an angle of about
    // -57.3 degrees. With a unit, FormatBearingString receives it unchanged.
    if (bearing == -1.0)
        return kNoBearingText;
    return FormatDms(DegreesToDms(bearing * kDegreesPerRadian));
}

std::string DistanceBetweenPositions(const PickedPosition& first, const PickedPosition& second,
                                     std::optional<int> distanceUnit)
{
    if (EitherPositionMissing(first, second))
        return kNullPickText;
    const double metres = DistanceBetween(first.easting, first.northing, second.easting, second.northing);
    if (distanceUnit)
        return FormatDistanceString(*distanceUnit, MetresToDisplayValue(*distanceUnit, metres),
                                    kPickedValueWidth, kPickedDistancePrecision);
    return FormatC("%8.3f", metres);
}

std::string GradeBetweenPositions(const PickedPosition& first, const PickedPosition& second)
{
    // A grade needs both heights too.
    if (EitherPositionMissing(first, second) || IsNullValue(first.height) || IsNullValue(second.height))
        return kNullPickText;
    const double run = DistanceBetween(first.easting, first.northing, second.easting, second.northing);
    // Checked before the division, so positions one above the other do not divide by zero.
    if (run < kShortestGradeRun)
        return kVerticalGradeText;
    // The sign follows the picking order: from height 10 to 12 over a run of 50 is 4.000, and the
    // other way round -4.000.
    return FormatC("%8.3f", (second.height - first.height) / run * 100.0);
}

std::string WithPickedPointNumber(const std::string& text, int number)
{
    return text.empty() ? FormatC("%1d,", number) : text + FormatC("%1d", number);
}

std::optional<std::pair<int, int>> PointPairNumbers(const std::string& text)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto number = [](const std::string& part) {
        // Where long is wider than int, the clamp stops a large number from wrapping: 3000000000
        // becomes 2147483647.
        return static_cast<int>(std::clamp<long>(ReadLeadingLong(part), INT_MIN, INT_MAX));
    };
    return std::pair{number(text.substr(0, comma)), number(text.substr(comma + 1))};
}

bool IsPointListCharacter(char c)
{
    return IsDigit(c) || c == '+' || c == ',' || c == '-' || c == '.' || c == '\b';
}

bool FinishesPointNumber(const std::string& previous, const std::string& current)
{
    // Only the lengths and last characters are compared. "12" to "12," finishes a number, while
    // "12," to "12,," does not. The empty test must come before back(), which needs a character.
    return current.size() == previous.size() + 1 && !previous.empty() && previous.back() != ',' &&
           current.back() == ',';
}

}  // namespace qm
