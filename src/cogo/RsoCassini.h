#pragma once

#include <array>

namespace qm {

// One chain in metres: the unit the state grids' conversion works in.
inline constexpr double kMetresPerChain = 20.116782489;
inline constexpr int kRsoCassiniZoneCount = 14;

// A state's constants, in chains: the shift to the RSO grid, the Cassini offsets, and the
// coefficients of the north and east corrections (terms 1, U, V, U², V², U·V).
struct RsoCassiniZone {
    // nr, er: the shift to the RSO grid; nc, ec: the Cassini offsets.
    struct Origin {
        double nr, er, nc, ec;
    };
    const char* name;
    Origin origin;
    std::array<double, 6> a, b;
};

// The zone numbered 1 to 14 (Penang .. South East Pahang), nullptr for any other number.
const RsoCassiniZone* FindRsoCassiniZone(int zone);

// Converts a position between a state's Cassini grid and the RSO grid, all values in chains:
// inverse 0 converts Cassini to RSO, 1 RSO to Cassini. An unknown zone leaves the outputs unset
// and returns false.
bool ConvertRsoCassini(int inverse, double north, double east, int zone, double* outNorth, double* outEast);

}  // namespace qm
