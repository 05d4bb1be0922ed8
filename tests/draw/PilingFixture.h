#pragma once

#include "PlanPaintFixture.h"

#include <string>
#include <vector>

namespace qm::test {

// A plan with piling grid 1 starting at A1 on (1000, 2000): its first axis east with 4 spacings of
// 6 m, its second north with 3 of 5 m. Design piles are points 1 to 99, surveyed points 1001 to 1999.
class PilingFixture : public PlanPaintFixture {
protected:
    // Sets grid g (1 to 10) of the plot parameters.
    void SetGrid(int g, double east, double north, double firstBearing, const std::string& firstSpacing,
                 double secondBearing, const std::string& secondSpacing, const std::string& firstLabel = "A",
                 const std::string& secondLabel = "1");
    // A string of the points in the folder "piles".
    void AddPileString(const std::vector<int>& numbers);

    // The job's points: design piles 1 on node A1, 2 on B2, 3 on C3, 4 far from the grid; surveyed
    // points 1001 to 1004 beside them, each moved by the given displacement in metres.
    static std::vector<CPointRecord> PileRecords(const std::vector<WorldPoint>& displacements);
};

}  // namespace qm::test
