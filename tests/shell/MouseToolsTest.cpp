/*
 * Checks how the plan view hands mouse presses to its tools: which armed tool gets a press, what
 * Escape switches off, and what cursors, selections and rubber bands remain after clicks and
 * drags. Tools are armed through commands, frame fields or their own methods, and results are read
 * from the view, its overlay figures and the document's selection. Tool state lasts from step to
 * step within a test, so the order of arming and disarming matters.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "shell/tools/MouseTool.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <string>

namespace qm::test {
namespace {

using MouseToolsTest = Qm1ViewTest;

// With every mode armed, each step switches off the mode whose tool took the press the step before.
TEST_F(MouseToolsTest, TheFirstArmedToolInTheFixedOrderTakesThePress)
{
    CQm1View& view = Open(GridJob());
    // Closing these dialogs deletes them, so QPointer holds them and turns null instead of
    // dangling.
    QPointer<PickRecordingDialog> calculation = KeepDialog();
    QPointer<PickRecordingDialog> strings = new PickRecordingDialog(&view);
    view.KeepStringDialog(strings);
    Frame().m_distanceSnap = 1;
    Frame().m_bearingSnap = 1;
    view.m_zoomBoxTool.Arm();
    view.m_panLineTool.Arm();
    // Switching one mode on has to leave the others on, since each is expected to take the press
    // in a later step.
    for (ModeTool* mode :
         std::initializer_list<ModeTool*>{&view.m_addPointsTool, &view.m_selectPointTool,
                                          &view.m_selectStringTool, &view.m_selectTriangleTool})
        mode->SwitchOn(true);

    // The steps build on each other: nothing is armed again, so the expected tool is the first of
    // those still left. m_dialogPicksTool comes up twice because the calculation dialog ranks
    // before adding points and the string dialog after it. Once all are off, the result is null.
    const struct {
        const char* disarmed;
        std::function<void()> disarm;
        const MouseTool* expected;
    } steps[] = {
        {"nothing", [] {}, &view.m_distanceSnapTool},
        {"the distance snap", [&] { Frame().m_distanceSnap = 0; }, &view.m_bearingSnapTool},
        {"the bearing snap", [&] { Frame().m_bearingSnap = 0; }, &view.m_zoomBoxTool},
        {"the zoom", [&] { view.m_zoomBoxTool.Disarm(); }, &view.m_panLineTool},
        {"the pan", [&] { view.m_panLineTool.m_panState = 0; }, &view.m_dialogPicksTool},
        {"the calculation dialog", [&] { calculation->close(); }, &view.m_addPointsTool},
        // The string dialog takes the picks once points are no longer added.
        {"adding points", [&] { view.m_addPointsTool.SwitchOn(false); }, &view.m_dialogPicksTool},
        {"the string dialog", [&] { strings->close(); }, &view.m_selectPointTool},
        {"the point selection", [&] { view.m_selectPointTool.SwitchOn(false); }, &view.m_selectStringTool},
        {"the string selection", [&] { view.m_selectStringTool.SwitchOn(false); },
         &view.m_selectTriangleTool},
        {"the triangle selection", [&] { view.m_selectTriangleTool.SwitchOn(false); }, nullptr},
    };
    for (const auto& step : steps) {
        step.disarm();
        EXPECT_EQ(view.ToolForPress(), step.expected) << "with " << step.disarmed << " switched off";
    }
}

// Escape switches off the modes the user switched on; what an entry edit, a dialog or the Zoom and
// Pan commands armed stays armed.
TEST_F(MouseToolsTest, EscapeSwitchesOffTheModesAndLeavesWhatWasArmedForThem)
{
    CQm1View& view = Open(GridJob());
    KeepDialog();
    Frame().m_bearingSnap = 1;
    // Zoom and pan are armed together: the second command must not disarm the first, as the checks
    // after Escape require.
    RunCommand(command::kZoomWindow);
    RunCommand(command::kPan);
    RunCommand(command::kSingleStringSelection);
    RunCommand(command::kSelectIndependentTriangles);
    // Both modes have to be on before the key press, or finding them off afterwards would show
    // nothing.
    ASSERT_TRUE(view.m_selectStringTool.IsOn() && view.m_selectTriangleTool.IsOn());

    QTest::keyClick(&view, Qt::Key_Escape);

    EXPECT_FALSE(view.m_selectStringTool.IsOn());
    EXPECT_FALSE(view.m_selectTriangleTool.IsOn());
    EXPECT_EQ(Frame().m_bearingSnap, 1);
    EXPECT_TRUE(view.m_zoomBoxTool.IsArmed());
    EXPECT_EQ(view.m_panLineTool.m_panState, 1);
    EXPECT_TRUE(view.m_dialogPicksTool.TakesPress());
}

TEST_F(MouseToolsTest, TheZoomAndThePanShowTheirCursorsWhileTheyAreArmed)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(0.0, 0.0);
    const struct {
        int command;
        Qt::CursorShape cursor;
    } cases[] = {{command::kZoomWindow, Qt::CrossCursor}, {command::kPan, Qt::OpenHandCursor}};
    for (const auto& c : cases) {
        RunCommand(c.command);
        EXPECT_EQ(view.cursor().shape(), c.cursor) << c.command;
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 130));
        // Qt sets WA_SetCursor in setCursor and clears it in unsetCursor, so this tells a removed
        // cursor from one merely replaced by another shape.
        EXPECT_FALSE(view.testAttribute(Qt::WA_SetCursor)) << "the view's own cursor is back";
    }
}

TEST_F(MouseToolsTest, APressInsideATriangleSelectsAndHighlightsItOnce)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(900.0, 1900.0);
    ASSERT_NE(model_, nullptr);
    // Points 1, 2 and 21 are at (1000, 2000), (1010, 2000) and (1000, 2010).
    model_->SetPosition(1, 1000.0, 2000.0);
    model_->SetPosition(2, 1010.0, 2000.0);
    model_->SetPosition(21, 1000.0, 2010.0);
    model_->Add({1, 2, 21});
    RunCommand(command::kSelectIndependentTriangles);

    // This lies 2 m east and 2 m north of the right-angled corner; 2 + 2 is less than 10, so it is
    // inside the triangle. The selection holds triangle indexes, and the one just added is
    // expected at 0.
    Click(PixelOf(1002.0, 2002.0));
    EXPECT_EQ(document_->GetSelectedTriangles(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(view.Overlay().Figures().size(), 3u) << "its three edges are highlighted";

    // A triangle selected already is neither selected nor highlighted again.
    Click(PixelOf(1003.0, 2001.0));
    EXPECT_EQ(document_->GetSelectedTriangles().size(), 1u);
    EXPECT_EQ(view.Overlay().Figures().size(), 3u);
}

// A rubber band dragged past the view's left edge, where x is -1, used to lose track of the figure it
// had drawn there and left it on the screen.
TEST_F(MouseToolsTest, ARubberBandDraggedPastTheLeftEdgeLeavesNoTrail)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(0.0, 0.0);
    // This one lives on the stack and must not be closed here: WA_DeleteOnClose would make Qt
    // delete an object that was not allocated with new.
    PickRecordingDialog requester(&view);
    const struct {
        const char* mode;
        std::function<void()> arm;
    } modes[] = {
        {"zoom", [&] { RunCommand(command::kZoomWindow); }},
        {"pan", [&] { RunCommand(command::kPan); }},
        {"distance snap", [&] { Frame().BearMsg(2, &requester); }},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.mode);
        mode.arm();
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        // This move takes the figure to x = -1. The two moves after it must each replace the
        // figure before, so one left behind would raise the count above 1.
        QTest::mouseMove(&view, QPoint(-1, 120));
        QTest::mouseMove(&view, QPoint(60, 140));
        QTest::mouseMove(&view, QPoint(80, 150));
        EXPECT_EQ(view.Overlay().Figures().size(), 1u) << "only the figure to the mouse is drawn";
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(80, 150));
        EXPECT_TRUE(view.Overlay().IsEmpty());
        view.Redraw();
    }
}

}  // namespace
}  // namespace qm::test
