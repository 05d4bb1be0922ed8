#pragma once

#include "cogo/BearingDistanceLegs.h"

#include <string>
#include <vector>

namespace qm {

// A job's bearing distance table, "<job>.simpstad1": one 24-byte record per filled row, in row
// order, without a header: the bearing (d.mmss), the distance (metres) and the Grade angle (d.mmss,
// 1e15 for none or a level one), each a little-endian f64.
inline constexpr int kBearingDistanceTableRows = 1000;

// The legs of the file's whole records, at most the table's 1000; none when the file is missing or
// cannot be read.
std::vector<BearingDistanceLeg> ReadBearingDistanceTable(const std::string& path);

// The file's bytes for the legs.
std::vector<std::uint8_t> BearingDistanceTableBytes(const std::vector<BearingDistanceLeg>& legs);

// Writes the legs, replacing the file only after a complete write; false with *error set when the
// write failed.
bool WriteBearingDistanceTable(const std::string& path, const std::vector<BearingDistanceLeg>& legs,
                               std::string* error);

// The cells a record fills: the bearing "%8.4f", the distance and the Grade angle "%8.3f", an empty
// Grade cell for none.
BearingDistanceCells CellsOfLeg(const BearingDistanceLeg& leg);

}  // namespace qm
