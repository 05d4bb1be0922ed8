#pragma once

#include "common/PilingGridGeometry.h"

namespace qm::test {

// Start A1, first axis east with 4 spacings of 6, second axis north with 3 of 5, at (1000, 2000).
inline PilingGridValues SmallPilingGrid()
{
    PilingGridValues values;
    values.firstOrigin = {1000.0, 2000.0};
    values.secondOrigin = {1000.0, 2000.0};
    values.firstBearing = 90.0;
    values.secondBearing = 0.0;
    values.firstSpacing = "4*6";
    values.secondSpacing = "3*5";
    values.firstLabel = "A";
    values.secondLabel = "1";
    return values;
}

}  // namespace qm::test
