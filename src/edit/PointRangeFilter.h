#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CPointStore;

// The fields a point selection by range can test, in the order the filter applies them.
enum class RangeField {
    Layer,
    PointNumber,
    Easting,
    Northing,
    Height,
    Chainage,
    Offset,
    DesignHeight,
    RoadNumber,
    Code,
    Description,
};
inline constexpr std::size_t kRangeFieldCount = 11;

constexpr std::size_t RangeIndex(RangeField field)
{
    return static_cast<std::size_t>(field);
}

// One criterion: applied when ticked and its text is not empty. A text is a comma list of items,
// each "low ~ high" (split at the first "~") or one value standing for both bounds.
struct RangeCriterion {
    bool ticked = false;
    std::string text;
};

// Every criterion, indexed by RangeField. Lengths and coordinates are typed in the job's distance
// output unit.
struct PointRangeCriteria {
    std::array<RangeCriterion, kRangeFieldCount> fields;

    RangeCriterion& operator[](RangeField field) { return fields[RangeIndex(field)]; }
    const RangeCriterion& operator[](RangeField field) const { return fields[RangeIndex(field)]; }
};

// The numbers of the live points that meet every applied criterion, in record order: numbers and
// road numbers within the bounds; lengths within them less and plus 0.001 m, or missing for an item
// "null"; codes, layers and descriptions within them in natural order without case, or empty for
// "null", and codes and layers also by a "*" (same beginning) or "?" (same beginning and length).
std::vector<std::int32_t> FindPointsInRanges(CPointStore& store, const PointRangeCriteria& criteria,
                                             int distanceUnit);

// The range of every live point in each field, as the "All" buttons show it, in the distance output
// unit; lengths some point lacks end in ", Null", a field no point has reads "Null".
using RangeTexts = std::array<std::string, kRangeFieldCount>;
RangeTexts FullRangeTexts(CPointStore& store, int distanceUnit);

}  // namespace qm
