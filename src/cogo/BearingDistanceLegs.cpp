/*
 * Turns typed table rows into traverse legs and chains those into stations. LegsOfCells leaves out
 * incomplete rows but keeps the table row number on each leg, so that ChainLegs can name the row
 * it refuses. ChainLegs first checks the whole list and then carries one running station through
 * it, so the caller gets either a station for each leg or a failure.
 */
#include "cogo/BearingDistanceLegs.h"

#include "cogo/Directions.h"
#include "common/NullValue.h"
#include "common/NumberText.h"

#include <cmath>

namespace qm {

namespace {

constexpr double kLevelGrade = 0.001;
constexpr double kLevelDms = 90.0;

// The Grade angle's slope as rise over run: tan(grade - 90°).
double GradeSlope(double gradeDms)
{
    // A level grade has to be replaced by 90, because 0 itself would mean the slope of a vertical
    // line. A grade of 91 gives tan(1°), a rise of about 1.746 m over 100 m, and 89 falls by as
    // much.
    const double grade = IsLevelGrade(gradeDms) ? kLevelDms : gradeDms;
    return std::tan(DmsToDirection(grade) - kHalfPi);
}

bool IsVerticalGrade(double gradeDms)
{
    // Level is tested first, because 0 is also a whole number of half turns and would be refused
    // as vertical.
    if (IsLevelGrade(gradeDms))
        return false;
    const double halfTurns = DmsToDegrees(gradeDms) / 180.0;
    // A grade of 180 makes 1 half turn and 90 makes 0.5; the tolerance absorbs rounding in the
    // conversion.
    return std::fabs(halfTurns - std::round(halfTurns)) < 1e-9;
}

double Risen(double value, double rise)
{
    return IsNullValue(value) ? value : value + rise;
}

}  // namespace

bool IsLevelGrade(double gradeDms)
{
    // The negated comparison makes a NaN count as level too, which a plain less-than would not.
    return !(std::fabs(gradeDms) >= kLevelGrade) || IsNullValue(gradeDms);
}

std::vector<BearingDistanceLeg> LegsOfCells(const std::vector<BearingDistanceCells>& rows)
{
    std::vector<BearingDistanceLeg> legs;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const BearingDistanceCells& cells = rows[k];
        if (cells.bearing.empty() || cells.distance.empty())
            continue;
        const double grade = cells.grade.empty() ? 0.0 : ReadLeadingDouble(cells.grade);
        // The number comes from the table and not from the list: with row 2 blank, rows 1 and 3
        // give legs numbered 1 and 3.
        legs.push_back({static_cast<int>(k) + 1, ReadLeadingDouble(cells.bearing),
                        ReadLeadingDouble(cells.distance), grade});
    }
    return legs;
}

Calculated<std::vector<TraverseStation>> ChainLegs(const TraverseStation& from,
                                                   const std::vector<BearingDistanceLeg>& legs,
                                                   const LegChaining& chaining)
{
    using Result = Calculated<std::vector<TraverseStation>>;
    for (const BearingDistanceLeg& leg : legs) {
        if (!std::isfinite(leg.bearingDms) || !std::isfinite(leg.distance) || std::isnan(leg.gradeDms))
            return Result::Failed(FormatC(kNotANumberFormat, leg.row));
        if (chaining.grades && IsVerticalGrade(leg.gradeDms))
            return Result::Failed(FormatC(kVerticalGradeFormat, leg.row));
    }
    const double azimuth = DmsToDegrees(chaining.azimuthDms);
    std::vector<TraverseStation> stations;
    stations.reserve(legs.size());
    TraverseStation at = from;
    if (!chaining.grades)
        at.height = kNullValue;
    for (const BearingDistanceLeg& leg : legs) {
        const double direction = (DmsToDegrees(leg.bearingDms) + azimuth) * 0.017453292519943295;
        at.position = PointAtBearing(at.position, direction, leg.distance);
        if (chaining.grades) {
            const double rise = leg.distance * GradeSlope(leg.gradeDms);
            // Only one of the two heights takes the rise; the other goes into each station
            // unchanged.
            if (chaining.gradeOnDesignHeight)
                at.designHeight = Risen(at.designHeight, rise);
            else
                at.height = Risen(at.height, rise);
        }
        stations.push_back(at);
    }
    return Result::Found(stations);
}

}  // namespace qm
