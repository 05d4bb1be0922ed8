#include "HillJobFixture.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "shell/Qm1View.h"
#include "surface/ui/SurfaceCombo.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

// The hill's triangles by slot: cell c (from the south-west corner, row by row) holds slots 2c
// (p, p + 1, p + 16) and 2c + 1 (p, p + 16, p + 15), p the cell's south-west point.
class TriangleFenceCommandsTest : public HillJobTest {
protected:
    QPoint PixelOf(CQm1View& view, double easting, double northing)
    {
        return {view.m_transforms.WorldToPixelX(easting), view.m_transforms.WorldToPixelY(northing)};
    }
    void ClickAt(CQm1View& view, const std::vector<std::pair<double, double>>& positions)
    {
        for (const auto& [easting, northing] : positions) {
            QTest::mouseMove(&view, PixelOf(view, easting, northing));
            QTest::mouseClick(&view, Qt::LeftButton, {}, PixelOf(view, easting, northing));
        }
    }
    // Whether the view's overlay shows the line between the two world positions.
    bool Shows(CQm1View& view, std::pair<double, double> from, std::pair<double, double> to)
    {
        const QPoint a = PixelOf(view, from.first, from.second);
        const QPoint b = PixelOf(view, to.first, to.second);
        for (const TransientOverlay::Figure& figure : view.Overlay().Figures())
            for (const DrawRecord& record : figure)
                if (record.points.size() == 2) {
                    const QPoint p(record.points[0].x, record.points[0].y);
                    const QPoint q(record.points[1].x, record.points[1].y);
                    if ((p == a && q == b) || (p == b && q == a))
                        return true;
                }
        return false;
    }
};

TEST_F(TriangleFenceCommandsTest, APolygonSelectsTheTrianglesWhollyInsideIt)
{
    CQm1View& view = Open();
    RunCommand(command::kSelectTrianglesByPolygon);
    EXPECT_EQ(view.m_fenceTool.m_fenceClosed, 1);
    // Around the first cell and half of the second.
    ClickAt(view, {{4995.0, 7995.0}, {5015.0, 7995.0}, {5015.0, 8012.0}, {4995.0, 8012.0}});
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.GetDocument()->GetSelectedTriangles(), (std::vector<std::int32_t>{0, 1}));
    // Highlighted: the outer edges of the two (their shared diagonal drawn twice goes off again).
    EXPECT_TRUE(Shows(view, {5000.0, 8000.0}, {5010.0, 8000.0}));
    EXPECT_TRUE(Shows(view, {5000.0, 8010.0}, {5000.0, 8000.0}));
    EXPECT_FALSE(Shows(view, {5000.0, 8000.0}, {5010.0, 8010.0}));
    EXPECT_EQ(view.m_fenceTool.m_fenceCount, 0);
}

TEST_F(TriangleFenceCommandsTest, ALineCrossingATriangleTwiceSelectsAndHighlightsItOnce)
{
    CQm1View& view = Open();
    // Already selected triangles stay as they are.
    ASSERT_EQ(view.GetDocument()->AddTriangleToSelection(40), 40);
    RunCommand(command::kSelectTrianglesByLine);
    EXPECT_EQ(view.m_fenceTool.m_fenceClosed, 0);
    // From the second cell into the first cell's lower triangle, out again and back: slot 0
    // crossed by two segments.
    ClickAt(view, {{5012.0, 8001.0}, {5006.0, 8002.5}, {5012.0, 8004.0}});
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(view.GetDocument()->GetSelectedTriangles(), (std::vector<std::int32_t>{40, 0, 2, 3}));
    // Slot 0's edges not shared with slot 3 are highlighted once, so they show.
    EXPECT_TRUE(Shows(view, {5000.0, 8000.0}, {5010.0, 8000.0}));
    EXPECT_TRUE(Shows(view, {5000.0, 8000.0}, {5010.0, 8010.0}));
}

TEST_F(TriangleFenceCommandsTest, StringEdgeOfTrianglesMakesTheSurfacesEdgeFolder)
{
    CQm1View& view = Open();
    QString title;
    RunCommand(command::kStringEdgeOfTriangles, [&title](QWidget& dialog) {
        title = dialog.windowTitle();
        auto* surfaces = dialog.findChild<SurfaceCombo*>(QStringLiteral("surface"));
        ASSERT_NE(surfaces, nullptr);
        EXPECT_EQ(surfaces->SelectedSurfaceNumber(), 1);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    EXPECT_EQ(title, QStringLiteral("Select surface to string"));
    const std::filesystem::path edge = jobs_ / "edge1.hill";
    ASSERT_TRUE(std::filesystem::exists(edge));
    CStringFolder folder(edge.string());
    ASSERT_GE(folder.ReadTextFile(), 0);
    // The grid's 56 boundary points, closed on the first.
    ASSERT_EQ(folder.GetStore().GetStringCount(), 1);
    EXPECT_EQ(folder.GetStore().GetVertexCount(0), 4 * (kHillSide - 1) + 1);
    const auto& folders = view.GetDocument()->GetStringFolders();
    EXPECT_TRUE(std::any_of(folders.begin(), folders.end(), [&](const auto& item) {
        return item->GetFolder()->TextFilePath() == edge.string();
    }));
}

}  // namespace
}  // namespace qm::test
