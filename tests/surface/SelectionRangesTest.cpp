/*
 * Checks that a surface and the plot parameters build equal selection lists from the same entries,
 * and that the plot's point filter accepts the surface's lists. Both sides get one point range,
 * one code range and one layer, the lists are compared, and then the filter is run on a few
 * points.
 */
#include "draw/PointSelectionLists.h"
#include "plot/PlotControlParams.h"
#include "surface/Surface.h"
#include "surface/SurfaceRecords.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using SelectionRangesTest = PointStoreTest;

// The plot parameters and the surfaces keep their point selections in the same records, so a
// surface's lists compare with the plot's and pass through the plot's point filter as they are.
TEST_F(SelectionRangesTest, ASurfacesSelectionListsAreThePlotParametersListsOfTheSameEntries)
{
    CSurface surface;
    surface.AddPointRange(5, 12, 1, true);
    surface.AddCodeRange("AB", "AB", 0, true);
    surface.AddLayerSelection("TOPO", 1, true);

    CPlotControlParams params("", folder_.Folder(), "job", &store_, nullptr);
    // The lists are emptied first so that they hold the test's entries alone, whatever the
    // constructor put there.
    params.ClearPointRanges();
    params.ClearCodeRanges();
    params.ClearLayerSelections();
    params.AddPointRange(5, 12, 1);
    params.AddCodeRange("AB", "AB", 0);
    params.AddLayerSelection("TOPO", 1);

    EXPECT_EQ(params.m_pointRanges, surface.PointRanges());
    EXPECT_EQ(params.m_codeRanges, surface.CodeRanges());
    EXPECT_EQ(params.m_layerSelections, surface.LayerSelections());
    EXPECT_EQ(params.GetLayerSelectionName(0), surface.GetLayerName(0));

    params.m_layerSelections = surface.LayerSelections();
    // One extra entry must make the lists unequal, which shows that the comparison looks at the
    // contents.
    params.m_layerSelections.push_back(LayerSelection{"TEMP", 0});
    EXPECT_NE(params.m_layerSelections, surface.LayerSelections());

    // A point has to pass all three lists. Number 7 lies in 5 to 12 and 13 does not; the code
    // range AB has flag 0 and so excludes, letting KERB through; TEMP is not among the surface's
    // layers.
    const struct {
        std::int32_t number;
        const char* code;
        const char* layer;
        bool passes;
    } cases[] = {
        {7, "KERB", "TOPO", true},
        {7, "AB", "TOPO", false},
        {13, "KERB", "TOPO", false},
        {7, "KERB", "TEMP", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PassesSelectionLists(surface.PointRanges(), surface.CodeRanges(), surface.LayerSelections(),
                                       c.number, c.code, c.layer),
                  c.passes)
            << c.number << " " << c.code << " " << c.layer;
}

}  // namespace
}  // namespace qm::test
