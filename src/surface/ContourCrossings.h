#pragma once

namespace qm {

// Where a contour line crosses a line: the point and the contour's level.
struct ContourCrossing {
    double easting = 0.0;
    double northing = 0.0;
    double level = 0.0;
    friend bool operator==(const ContourCrossing&, const ContourCrossing&) = default;
};

}  // namespace qm
