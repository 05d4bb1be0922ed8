/*
 * Works out the texts of a join between points: a line, an arc about a centre, or the angle at a
 * middle point. The three calculations fill the same result structure, but its fields change
 * meaning with the mode, so JoinAuditLine must be given the mode the result was made with. Grades
 * are shared by the line and the arc, each passing its own distance. The last two functions read
 * one typed point text in two ways, as a number and as a direction of turn.
 */
#include "cogo/JoinCalculation.h"

#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/TextBlanks.h"
#include "common/Units.h"

#include <algorithm>

namespace qm {

namespace {

constexpr double kShortest = 0.001;
constexpr int kAngleWidth = 10;
constexpr int kDegreesUnit = 0;

// The grade of one kind of height, when both ends have one.
std::optional<std::string> OneGrade(double fromValue, double toValue, double distance, const char* format,
                                    const char* vertical)
{
    // A missing height is a huge value. Written as a negated comparison, the test also turns away
    // a NaN, which "value >= 1e14" would let through.
    if (!(fromValue < 1e14) || !(toValue < 1e14))
        return std::nullopt;
    // Must come before the division: two points on the same spot have no usable distance, so a
    // fixed word takes the place of the percentage.
    if (distance < kShortest)
        return std::string(vertical);
    // A rise of 2 m over 50 m gives 4.00%; a fall from the first point to the second comes out
    // negative.
    return FormatC(format, (toValue - fromValue) / distance * 100.0);
}

std::string DistanceText(double metres, int unit)
{
    std::string text = FormatDistanceString(unit, MetresToDisplayValue(unit, metres), 0, 3);
    AppendDistanceSuffix(unit, text, true);
    return text;
}

}  // namespace

std::string JoinGrade(const JoinPoint& from, const JoinPoint& to, double distance)
{
    // One picked end is enough to rule out a grade, whatever heights the structures hold.
    if (from.picked || to.picked)
        return "N/A";
    const std::optional<std::string> height =
        OneGrade(from.height, to.height, distance, "%.2f%%", "VERTICAL");
    const std::optional<std::string> design =
        OneGrade(from.designHeight, to.designHeight, distance, "(%.2f%%)", "(VERTICAL)");
    // With both kinds present the design grade follows in its brackets, for example "4.00%
    // (3.50%)".
    if (height && design)
        return *height + " " + *design;
    if (height)
        return *height;
    if (design)
        return *design;
    return "N/A";
}

JoinResult JoinLine(const JoinPoint& p1, const JoinPoint& p2, const JoinUnits& units)
{
    const double distance = DistanceBetween(p1.position, p2.position);
    JoinResult result;
    result.bear =
        FormatBearingString(units.bearingOutput, BearingBetween(p1.position, p2.position), kAngleWidth);
    result.dist = DistanceText(distance, units.distanceOutput);
    result.grade = JoinGrade(p1, p2, distance);
    return result;
}

JoinResult JoinArc(const JoinPoint& p1, const JoinPoint& centre, const JoinPoint& p3, bool clockwise,
                   const JoinUnits& units)
{
    // The radius is taken from P1 alone; P3 only sets the direction in which the arc ends, so its
    // own distance from the centre has no effect on the length.
    const double radius = DistanceBetween(centre.position, p1.position);
    const double angle =
        AngleAtPoint(p1.position.easting, p1.position.northing, p3.position.easting, p3.position.northing,
                     centre.position.easting, centre.position.northing, clockwise);
    // The angle is in radians, which makes radius times angle the arc length: 10 m through a
    // quarter turn is about 15.708 m. The bearing field stays empty, as an arc has none.
    const double length = radius * angle;
    JoinResult result;
    result.dist = DistanceText(length, units.distanceOutput);
    // A clicked centre has no bearing on the grade, which runs from P1 to P3 along the arc.
    result.grade = centre.picked ? "N/A" : JoinGrade(p1, p3, length);
    return result;
}

// P2 is the corner. The angle is measured in both senses and the two are sorted by size, so the
// order in which P1 and P3 were given does not matter: a right-angled corner gives 90 and 270
// degrees. The smaller goes into the bearing field and the larger into the distance field, both
// always in degrees whatever output units the job uses.
JoinResult JoinAngle(const JoinPoint& p1, const JoinPoint& p2, const JoinPoint& p3)
{
    const auto angleAt = [&](bool secondMinusFirst) {
        return AngleAtPoint(p1.position.easting, p1.position.northing, p3.position.easting,
                            p3.position.northing, p2.position.easting, p2.position.northing,
                            secondMinusFirst);
    };
    const double one = angleAt(false);
    const double two = angleAt(true);
    JoinResult result;
    result.bear = FormatBearingString(kDegreesUnit, std::min(one, two), kAngleWidth);
    result.dist = FormatBearingString(kDegreesUnit, std::max(one, two), kAngleWidth);
    return result;
}

std::string JoinAuditLine(JoinMode mode, const JoinTexts& texts, const JoinResult& result)
{
    switch (mode) {
    case JoinMode::Line:
        return FormatC("Join %s, %s Bearing %s Distance %s Grade %s", texts.first.c_str(),
                       texts.second.c_str(), result.bear.c_str(), result.dist.c_str(), result.grade.c_str());
    case JoinMode::Arc:
        return FormatC("Join %s, %s, %s Arc Length %s Grade %s", texts.first.c_str(), texts.second.c_str(),
                       texts.third.c_str(), result.dist.c_str(), result.grade.c_str());
    case JoinMode::Angle:
        return FormatC("Calc Angle %s, %s, %s Angle1 %s Angle2 %s", texts.first.c_str(), texts.second.c_str(),
                       texts.third.c_str(), result.bear.c_str(), result.dist.c_str());
    }
    // Reached only for a mode value outside the three cases, which gives an empty line.
    return {};
}

int JoinPointNumber(const std::string& text)
{
    const std::string_view trimmed = TrimBlanks(text);
    // One leading sign is skipped because it gives the arc's direction, not the number's: "+12"
    // and "-12" both mean point 12.
    const std::string_view digits =
        !trimmed.empty() && (trimmed.front() == '+' || trimmed.front() == '-') ? trimmed.substr(1) : trimmed;
    const long number = ReadLeadingLong(digits);
    // 0 means no usable point number. The upper bound matters where long is wider than int, since
    // the cast would otherwise change the value.
    return number > 0 && number <= 0x7FFFFFFF ? static_cast<int>(number) : 0;
}

// Reads only the sign that JoinPointNumber skips: plus is clockwise, minus anticlockwise. Without
// a sign there is no answer, which the caller must keep apart from false.
std::optional<bool> JoinCentreClockwise(const std::string& text)
{
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return std::nullopt;
    if (trimmed.front() == '+')
        return true;
    if (trimmed.front() == '-')
        return false;
    return std::nullopt;
}

}  // namespace qm
