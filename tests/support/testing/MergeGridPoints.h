#pragma once

#include "testing/PointStoreTesting.h"

#include <vector>

namespace qm::test {

// The points of the merge tests: a 5 by 5 grid of points 1 to 25 at 10 m spacing (point 1 + i + 5j
// at (10i, 10j)) at height 10, and points 101 to 104 on the square (15, 10) to (35, 30) at height 12.
inline std::vector<CPointRecord> MergeGridPoints()
{
    std::vector<CPointRecord> records;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            records.push_back(MakeRecord(1 + i + 5 * j, 10.0 * i, 10.0 * j, 10.0f));
    const double corners[4][2] = {{15.0, 10.0}, {35.0, 10.0}, {35.0, 30.0}, {15.0, 30.0}};
    for (int k = 0; k < 4; ++k)
        records.push_back(MakeRecord(101 + k, corners[k][0], corners[k][1], 12.0f));
    return records;
}

}  // namespace qm::test
