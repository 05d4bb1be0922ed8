#pragma once

#include "common/DoubleArray.h"
#include "surface/Camera3D.h"

#include <array>
#include <string>
#include <vector>

namespace qm {

class CStringFolder;

// The key frames of the 3D view's flight path, as six parallel lists: eye easting, northing and
// height, target easting, northing and height.
struct FlightPathLists {
    CDoubleArray eyeE;
    CDoubleArray eyeN;
    CDoubleArray eyeH;
    CDoubleArray targetE;
    CDoubleArray targetN;
    CDoubleArray targetH;

    int Count() const { return eyeE.GetSize(); }
    KeyFrame At(int i) const;
    void Add(const KeyFrame& frame);
    void RemoveAll();
};

// One row of the Flight Path Table: eye E, N, H, then target E, N, H.
using FlightPathRow = std::array<double, 6>;
inline constexpr int kFlightPathRows = 200;

// A cell of the table as the generators write it: "%8.3f".
std::string FlightPathCellText(double value);

// Rotation: 16 views about the first frame's target at 22.5° steps from the first frame's bearing
// and plan distance, each eye at the target's height.
std::vector<FlightPathRow> RotationRows(const KeyFrame& first);

// By String: views along string s, one every distance (kept within 0.5 % and 20 % of the string's
// last chainage L), each eye on the string at its height, looking 10 units ahead along it. Rows 0 to
// L / step - 2; none when fewer than two steps fit.
std::vector<FlightPathRow> StringRows(CStringFolder& folder, int s, double distance);

}  // namespace qm
