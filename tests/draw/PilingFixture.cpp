/*
 * Fills the plot parameters, string folder and point records that the painter and report tests
 * share. Design pile k + 1 and surveyed point 1001 + k start from the same position, so a
 * displacement given to PileRecords is the offset the code under test should find. The tests open
 * a job with those records first, then set the grid, then add the string of piles.
 */
#include "PilingFixture.h"

#include "jobdb/StringFolder.h"
#include "testing/PointStoreTesting.h"

#include <memory>

namespace qm::test {

namespace {

// The design piles' positions: nodes A1, B2 and C3 of grid 1, and one far from it.
constexpr double kDesign[4][2] = {{1000.0, 2000.0}, {1006.0, 2005.0}, {1012.0, 2010.0}, {1100.0, 2100.0}};

}  // namespace

void PilingFixture::SetGrid(int g, double east, double north, double firstBearing,
                            const std::string& firstSpacing, double secondBearing,
                            const std::string& secondSpacing, const std::string& firstLabel,
                            const std::string& secondLabel)
{
    // g counts from 1 and the table from 0, so g must be at least 1.
    PilingGridTable& grid = plot_->m_pilingGrids[static_cast<std::size_t>(g - 1)];
    for (PilingAxis& axis : grid.axes) {
        axis.originEast = east;
        axis.originNorth = north;
        // The number of spacings comes in the spacing text, as in 4*6, not in this count.
        axis.count = 0;
    }
    grid.axes[0].bearing = firstBearing;
    grid.axes[0].spacing = firstSpacing;
    grid.axes[0].startLabel = firstLabel;
    grid.axes[1].bearing = secondBearing;
    grid.axes[1].spacing = secondSpacing;
    grid.axes[1].startLabel = secondLabel;
    // The ranges belong to the whole plot, and each call sets them again. A test that needs
    // another range must change it after the last SetGrid.
    plot_->m_designPilesFrom = 1;
    plot_->m_designPilesTo = 99;
    plot_->m_surveyedPilesFrom = 1001;
    plot_->m_surveyedPilesTo = 1999;
}

// Repeating the first number at the end makes a closed string. The document takes over the folder.
void PilingFixture::AddPileString(const std::vector<int>& numbers)
{
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName("piles");
    folder->SetPointStore(&document_.m_pointStore);
    folder->AddString("1", 1, 1);
    for (int number : numbers)
        folder->AppendVertex(number, 0);
    document_.FindOrCreateStringFolder(std::move(folder), 0, 0);
}

std::vector<CPointRecord> PilingFixture::PileRecords(const std::vector<WorldPoint>& displacements)
{
    std::vector<CPointRecord> records;
    for (int k = 0; k < 4; ++k)
        records.push_back(MakeRecord(k + 1, kDesign[k][0], kDesign[k][1]));
    // Fewer than four displacements leave the later piles without a surveyed point, and those past
    // the fourth are ignored. A first displacement of (0.012, -0.004) puts point 1001 at
    // (1000.012, 1999.996).
    for (std::size_t k = 0; k < displacements.size() && k < 4; ++k)
        records.push_back(MakeRecord(1001 + static_cast<int>(k), kDesign[k][0] + displacements[k].easting,
                                     kDesign[k][1] + displacements[k].northing));
    return records;
}

}  // namespace qm::test
