#include "HillContoursFixture.h"
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "surface/ContourFile.h"
#include "surface/ui/BoundarySidesDlg.h"
#include "surface/ui/CalcProfileDlg.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"
#include "testing/StringFolderTesting.h"

#include <QListWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::IsEmpty;

class ContourClipAndProfileCommandsTest : public HillContoursTest {
protected:
    // A closed string of the bound folder round the grid cells from column and row 3 to 11.
    void AddBoundary(const std::string& id)
    {
        CStringFolder* bound = AddJobFolder(*view_->GetDocument(), "bound");
        ASSERT_NE(bound, nullptr);
        AddPlainString(*bound, id, {49, 57, 177, 169, 49});
    }
    static bool WithinBoundary(const ContourLine& line)
    {
        for (std::size_t i = 0; i < line.eastings.size(); ++i)
            if (line.eastings[i] < 5029.99 || line.eastings[i] > 5110.01 || line.northings[i] < 8029.99 ||
                line.northings[i] > 8110.01)
                return false;
        return true;
    }
    // The lines the Calculated Profile dialog lists when the call opens it; the dialog is closed.
    std::vector<std::string> ProfileListed(const std::function<void()>& call)
    {
        std::vector<std::string> listed;
        EXPECT_TRUE(WithModalDialog<CCalcProfileDlg>(call, [&](CCalcProfileDlg& dialog) {
            auto* list = dialog.findChild<QListWidget*>("points");
            ASSERT_NE(list, nullptr);
            for (int row = 0; row < list->count(); ++row)
                listed.push_back(list->item(row)->text().toStdString());
            dialog.reject();
        }));
        return listed;
    }
};

TEST_F(ContourClipAndProfileCommandsTest, ContoursOutsideAnOutsideBoundaryAreRemovedAndTheViewShowsTheRest)
{
    CQm1View& view = OpenWithContours();
    view.m_display.m_showContours = 0;
    const std::vector<ContourLine> before = Lines();
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(std::all_of(before.begin(), before.end(), WithinBoundary));
    AddBoundary("Outer");
    RunCommand(command::kClipContours);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    const std::vector<ContourLine> after = Lines();
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), WithinBoundary));
    EXPECT_EQ(view.m_display.m_showContours, 1);
    view.repaint();
    EXPECT_FALSE(SaveScreenshotImage(view.grab().toImage(), "contours-clipped-by-boundary").empty());
}

TEST_F(ContourClipAndProfileCommandsTest, AnUndecidedSideIsAskedAndCancelLeavesTheContours)
{
    OpenWithContours().m_display.m_showContours = 0;
    const std::vector<std::uint8_t> before = FileBytes(ContourFile());
    AddBoundary("edge");
    EXPECT_TRUE(WithModalDialog<CBoundarySidesDlg>([&] { RunCommand(command::kClipContours); },
                                                   [](CBoundarySidesDlg& dialog) { dialog.reject(); }));
    EXPECT_EQ(FileBytes(ContourFile()), before);
    EXPECT_EQ(view_->m_display.m_showContours, 0);
}

TEST_F(ContourClipAndProfileCommandsTest, ASimpleProfileComputesOnTheSecondClickWithoutEnter)
{
    CQm1View& view = OpenWithContours();
    RunCommand(command::kSimpleProfile);
    EXPECT_EQ(ui_.StatusTexts().back(), "Use mouse to click in two points for profile");
    EXPECT_TRUE(view.m_fenceTool.IsArmed());
    Click(5005.0, 8073.0);
    const std::vector<std::string> listed = ProfileListed([&] { Click(5135.0, 8073.0); });
    // Across a row of cells: the two ends, and a crossing with each of the 13 column lines from
    // 5010 to 5130 and with the diagonal of each cell between them.
    EXPECT_EQ(listed.size(), 28u);
    // A cross of 5 pixels either way at each crossing (the model gives a crossing on an edge once
    // for each of its triangles), left on the screen until the next repaint.
    std::set<std::pair<int, int>> across;
    std::set<std::pair<int, int>> upright;
    for (const DrawRecord& record : view.Overlay().Marks()) {
        if (record.kind != DrawKind::Line || record.points.size() != 2)
            continue;
        const DcPoint a = record.points[0];
        const DcPoint b = record.points[1];
        if (a.y == b.y && b.x - a.x == 10)
            across.emplace(a.x + 5, a.y);
        if (a.x == b.x && b.y - a.y == 10)
            upright.emplace(a.x, a.y + 5);
    }
    EXPECT_EQ(across.size(), 28u);
    EXPECT_EQ(across, upright);
    EXPECT_FALSE(view.m_fenceTool.IsArmed());
    EXPECT_FALSE(view.m_fenceTool.IsArmedFor(FenceAction::SimpleProfile));
}

TEST_F(ContourClipAndProfileCommandsTest, AMultiProfileFromContoursRunsOnEnterAlongEverySegment)
{
    CQm1View& view = OpenWithContours();
    view.m_display.m_interpolateFromContours = 1;
    RunCommand(command::kMultiProfile);
    EXPECT_EQ(ui_.StatusTexts().back(), "Use mouse to click in points for profile, Press Enter to finish");
    // From the foot west of the top to the top, then north to the foot.
    Click(5005.0, 8070.0);
    Click(5070.0, 8070.0);
    Click(5070.0, 8135.0);
    EXPECT_TRUE(view.m_fenceTool.IsArmed()) << "a multi profile waits for Enter";
    const std::vector<std::string> listed = ProfileListed([&] { QTest::keyClick(&view, Qt::Key_Return); });
    // Every contour ring between the foot and the top is crossed on both segments, at its level.
    ASSERT_GE(listed.size(), 10u);
    EXPECT_THAT(listed.front(), ::testing::HasSubstr("Ht   21.000"));
    EXPECT_FALSE(view.m_fenceTool.IsArmed());
}

TEST_F(ContourClipAndProfileCommandsTest, AProfileFromTrianglesNeedsAModel)
{
    fs::remove(jobs_ / "hill.M01");
    CQm1View& view = Open();
    ui_.ClearRecords();
    RunCommand(command::kSimpleProfile);
    EXPECT_FALSE(view.m_fenceTool.IsArmed());
    EXPECT_EQ(ui_.Messages().size(), 1u) << "the model check says why";
}

}  // namespace
}  // namespace qm::test
