#pragma once

#include <array>
#include <string>

namespace qm {

class CPointStore;

// The rows the duplicate pair dialog shows for each point, in their order.
inline constexpr int kDuplicatePairRowCount = 13;
using DuplicatePairRows = std::array<std::string, kDuplicatePairRowCount>;

// The row heads: "Point Number", "Layer", the two coordinate labels in the coordinate order,
// "Height", "Code", "Description", "Road Number", "Chainage", "Offset", "Design Height" and two
// "Attributes".
DuplicatePairRows DuplicatePairRowHeads(int coordinateOrder);

// The texts of a record: the number, the layer, easting and northing in the coordinate order
// ("%.3f"), heights, chainage and offset "%.3f" or "null" above 1e14, code, description, road
// number, then whether the point is fixed and what its heights are for.
DuplicatePairRows DuplicatePairRowTexts(CPointStore& store, int record, int coordinateOrder);

}  // namespace qm
