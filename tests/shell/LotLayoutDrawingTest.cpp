#include "Qm1ViewTesting.h"

#include "cogo/Autoroad.h"
#include "cogo/LotArray.h"
#include "document/JobFolders.h"
#include "jobdb/StringFolder.h"
#include "testing/Screenshots.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace qm::test {
namespace {

// A road along the east from point 1 (1000, 2000) to point 2 (1100, 2000), its kerbs 7 m and its
// edges 10 m either side set out every 10 m, with a row of lots 20 m wide and 30 m deep on the north
// edge and a row two lots deep on the south edge.
class LotLayoutDrawingTest : public Qm1ViewTest {
protected:
    void MakeLayout()
    {
        Open({MakeRecord(1, 1000.0, 2000.0), MakeRecord(2, 1100.0, 2000.0)});
        CStringFolder* road = FindOrAddJobFolder(*document_, "road");
        ASSERT_NE(road, nullptr);
        road->AddString("cl", 0x000000, 1);
        road->AppendVertex(1, 0);
        road->AppendVertex(2, 0);

        std::vector<double> chainages;
        for (int c = 0; c <= 10; ++c)
            chainages.push_back(10.0 * c);
        AutoroadOptions options;
        options.storeStrings = true;
        // The north edge is 101 to 111, the kerbs 112 to 122 and 123 to 133, the south edge 134 to 144.
        const AutoroadRun edges =
            RunAutoroad(*document_, *road, 0, chainages, {{-10.0, 0.0}, {-7.0, 0.0}, {7.0, 0.0}, {10.0, 0.0}},
                        options, 101, {});
        ASSERT_FALSE(edges.refused);
        ASSERT_TRUE(edges.withoutPosition.empty());

        CStringFolder* lots = FindOrAddJobFolder(*document_, "lots");
        ASSERT_NE(lots, nullptr);
        LotStyle style;
        style.numbering = LotNumbering::Staggered;
        style.pen = kRed;
        style.lineWidth = 2;
        const std::vector<LotArrayCells> rows{{"101", "90", "0", "5", "20", "30", "1", "0.0", "1"},
                                              {"134", "90", "180", "5", "20", "30", "2", "0.0", "1"}};
        const LotArrayRun run = RunLotArrays(*document_, *lots, rows, style, {1, 0, 0, 0}, {});
        ASSERT_EQ(run.failure, "");
        EXPECT_EQ(run.firstId, 16) << "5 lots north, 10 south";
    }

    // Whether a pixel within reach of the place is of the colour (dark: any colour near black).
    static bool Inked(const QImage& image, QPoint at, std::optional<QRgb> colour, int reach = 1)
    {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (!image.valid(at.x() + dx, at.y() + dy))
                    continue;
                const QRgb pixel = image.pixel(at.x() + dx, at.y() + dy);
                if (colour ? pixel == *colour : qGray(pixel) < 64)
                    return true;
            }
        }
        return false;
    }

    static constexpr std::uint32_t kRed = 0x0000FF;
};

TEST_F(LotLayoutDrawingTest, ThePlanShowsTheLotsBesideTheRoadAndItsEdges)
{
    MakeLayout();
    // The layout spans 100 m by 120 m: shown whole with a margin.
    const double pixelsPerMetre = std::floor(std::min(view_->width(), view_->height()) / 140.0);
    ASSERT_GE(pixelsPerMetre, 1.0);
    ShowWindowFrom(990.0, 1920.0, pixelsPerMetre);
    const QImage plan = view_->grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(plan, "lot-layout").empty());

    // The lots' rear boundaries, north and two deep south, are drawn in red.
    EXPECT_TRUE(Inked(plan, PixelOf(1010.0, 2040.0), qRgb(255, 0, 0)));
    EXPECT_TRUE(Inked(plan, PixelOf(1090.0, 1960.0), qRgb(255, 0, 0)));
    EXPECT_TRUE(Inked(plan, PixelOf(1050.0, 1930.0), qRgb(255, 0, 0)));
    // The centreline and the kerbs run between the rows, where no lot is.
    for (const double northing : {2007.0, 2000.0, 1993.0})
        EXPECT_TRUE(Inked(plan, PixelOf(1055.0, northing), std::nullopt)) << northing;
    EXPECT_FALSE(Inked(plan, PixelOf(1055.0, 2004.0), qRgb(255, 0, 0), 2)) << "no lot on the road";
}

}  // namespace
}  // namespace qm::test
