/*
 * Runs two commands on a small job whose heights can be worked out by hand: one fills in a point's
 * missing height from the formed model, the other writes a VRML file. The first test drives the
 * command's dialog through a callback and then checks the point store. The second answers the
 * command's question from a queue and checks the path that was passed on for opening.
 */
#include "AppTesting.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "plot/PlotControlParams.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "testing/PointStoreTesting.h"
#include "testing/RecordingShellOpen.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>

namespace qm::test {
namespace {

// A job "hill" of points 1 to 4 at the corners of a 100 m square on a plane rising 0.1 a metre east
// and point 5 without height in its middle, its model formed.
class HeightsCommandsTest : public AppTest {
protected:
    CQm1View& OpenHill()
    {
        return OpenJobWithModel("hill",
                                {MakeRecord(1, 1000.0, 2000.0, 10.0f), MakeRecord(2, 1100.0, 2000.0, 20.0f),
                                 MakeRecord(3, 1100.0, 2100.0, 20.0f), MakeRecord(4, 1000.0, 2100.0, 10.0f),
                                 MakeRecord(5, 1030.0, 2050.0)});
    }
    static void Press(QWidget& dialog, const char* name)
    {
        auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // Clicks 8 pixels from the left, since a check box wider than its text ignores clicks in
        // the empty part.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
};

TEST_F(HeightsCommandsTest, PointHeightsFillsTheNullHeightFromTheViewsSurface)
{
    CQm1View& view = OpenHill();
    QStringList lines;
    // The callback works on the open dialog, so the result lines are copied out before ok is
    // pressed.
    RunCommand(command::kPointHeights, [&lines](QWidget& dialog) {
        Press(dialog, "nullHeights");
        Press(dialog, "calculate");
        auto* results = dialog.findChild<QListWidget*>(QStringLiteral("results"));
        ASSERT_NE(results, nullptr);
        for (int row = 0; row < results->count(); ++row)
            lines.push_back(results->item(row)->text());
        Press(dialog, "ok");
    });
    // Point 5 lies 30 m east of the edge that is 10 m high: 10 + 0.1 * 30 = 13.
    EXPECT_EQ(lines, QStringList{"point      5 new height 13.000"});
    CPointStore& store = view.GetDocument()->m_pointStore;
    EXPECT_DOUBLE_EQ(store.GetHeight(store.FindByNumber(5)), 13.0);
}

TEST_F(HeightsCommandsTest, ExportVrmlWritesTheWorldAndOpensItWhenAsked)
{
    CQm1View& view = OpenHill();
    ASSERT_NE(view.PlotParams(), nullptr);
    view.PlotParams()->m_plotFileName = "world";
    RecordingShellOpen shell;
    // Queued ahead, because the question comes while RunCommand is still running.
    ui_.QueueAnswer(Answer::Yes);
    RunCommand(command::kExportVrml);
    const std::string path = (jobs_.Path() / "world.wrl").string();
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions().front().text, "VRML 97 file " + path + " created. Do you wish to view");
    EXPECT_EQ(shell.OpenedPaths(), std::vector<std::string>{path});
}

}  // namespace
}  // namespace qm::test
