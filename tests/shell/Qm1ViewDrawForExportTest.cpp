#include "Qm1ViewTesting.h"

#include "exchange/DrawingExport.h"
#include "plot/PlotControlParams.h"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Qm1ViewDrawForExportTest = Qm1ViewTest;

// The view hands its own plot parameters and job to the export: the 302 points of the grid job
// with their numbers, each with its cross, and the plot transform of its plot.
TEST_F(Qm1ViewDrawForExportTest, ThePlanOfTheViewsPlotGoesIntoTheCollector)
{
    CQm1View& view = Open(GridJob());
    PlotGridJobForExport(*view.PlotParams());
    ui_.ClearRecords();

    CDrawingExport collector;
    EXPECT_EQ(view.DrawForExport(&collector), 1);

    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(collector.Symbols().size(), 302u);
    EXPECT_EQ(collector.Texts().size(), 302u);
    EXPECT_EQ(collector.Texts().back().text, "402");
    EXPECT_DOUBLE_EQ(collector.ScaleFactor(), 4.0);
    EXPECT_DOUBLE_EQ(collector.OriginE(), 1000);
    EXPECT_DOUBLE_EQ(collector.OriginN(), 2000);
}

TEST_F(Qm1ViewDrawForExportTest, WithoutAPlotScaleTheViewSaysSoAndExportsNothing)
{
    CQm1View& view = Open(GridJob());
    view.PlotParams()->m_scale = 0;
    ui_.ClearRecords();

    CDrawingExport collector;
    EXPECT_EQ(view.DrawForExport(&collector), 0);

    EXPECT_THAT(ui_.Messages(), ElementsAre("You must select Plan View Parameters first"));
    EXPECT_THAT(collector.Layers(), IsEmpty());
    EXPECT_THAT(collector.Texts(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
