/*
 * Drives the plan view as a user would, with key strokes, mouse events, menu commands and
 * calculation messages, and checks what comes out: the world window, the overlay's figures, the
 * picks a dialog receives, and the job's points and selections. A test opens a job first, because
 * PixelOf, Click, KeepDialog and ShowWindowFrom work on the view that Open stored. Tests that
 * depend on pixel distances then fix the window to a known scale, so that the distances can be
 * worked out by hand. Answers to modal dialogs are queued before the action that opens them, since
 * that action does not return until the dialog closes.
 */
#include "Qm1ViewTesting.h"

#include "common/NullValue.h"
#include "document/Commands.h"
#include "document/JobParts.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/RecordingDeviceContext.h"
#include "shell/LayerCombo.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1View.h"
#include "shell/SelectPointDlg.h"
#include "testing/FakeSurfaceModel.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedAddPointPrompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace qm::test {
namespace {

// The expected windows for the extents, the box and the magnification come from a second
// PlanViewTransforms put through the same steps. The test therefore checks that keys, mouse and
// menu reach the right steps, not the arithmetic of the transforms.
TEST_F(Qm1ViewTest, ZoomsToTheExtentsByABoxAndBack)
{
    CQm1View& view = Open(GridJob());
    const int width = view.width();
    const int height = view.height();

    // Z then E: the job's extents, fitted to the client area.
    QTest::keyClick(&view, Qt::Key_Z);
    EXPECT_EQ(view.m_zoomBoxTool.m_zoomState, 1);
    QTest::keyClick(&view, Qt::Key_E);
    EXPECT_EQ(view.m_zoomBoxTool.m_zoomState, 0);
    PlanViewTransforms expected;
    // The grid itself ends at 1190 east (1000 + 19 * 10) and 2140 north (2000 + 14 * 10). Points
    // 401 and 402 stretch the extents to 2300 north, and 402 alone to 1303 east.
    expected.SetWindowToExtents({1000.0, 1303.0, 2000.0, 2300.0});
    expected.FitWindowTo(width, height);
    ExpectSameWindow(view.m_transforms.Window(), expected.Window());
    view.repaint();
    const WorldExtents extentsWindow = view.m_transforms.Window();

    // Z, then a box dragged over the lower left of the grid.
    QTest::keyClick(&view, Qt::Key_Z);
    // Both corners are turned into pixels before the drag, since the release changes the window
    // and with it the meaning of a pixel. The box spans 995 to 1055 east and 1995 to 2055 north, 5
    // m outside the outermost grid points it takes in.
    const QPoint from = PixelOf(995.0, 2055.0);
    const QPoint to = PixelOf(1055.0, 1995.0);
    PlanViewTransforms box = view.m_transforms;
    box.SetWindowToBox(from.x(), from.y(), to.x(), to.y());
    box.FitWindowTo(width, height);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    // Two moves, so that the second has an earlier box to take away: a view that just added boxes
    // would hold two figures here.
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    EXPECT_EQ(view.Overlay().Figures().size(), 1u) << "one rubber box follows the mouse";
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(view.m_zoomBoxTool.m_zoomState, 0);
    ExpectSameWindow(view.m_transforms.Window(), box.Window());
    EXPECT_TRUE(view.Overlay().IsEmpty()) << "the redraw clears the rubber box";
    view.repaint();

    // Z then P: back to the extents.
    QTest::keyClick(&view, Qt::Key_Z);
    QTest::keyClick(&view, Qt::Key_P);
    ExpectSameWindow(view.m_transforms.Window(), extentsWindow);
    ExpectSameWindow(view.m_transforms.PreviousWindow(), box.Window());

    // Zoom In then Zoom Out, from the View menu, come back to the same window.
    RunCommand(command::kZoomIn);
    RunCommand(command::kZoomOut);
    ExpectSameWindow(view.m_transforms.Window(), extentsWindow);

    // Z then M asks for the factor.
    PlanViewTransforms magnified = view.m_transforms;
    magnified.Magnify(2.0);
    // The M key opens a modal dialog and keyClick does not return until it closes, so the answer
    // is queued first; the timer then fires in the dialog's own event loop. A failed ASSERT leaves
    // just this lambda, not the test.
    QTimer::singleShot(0, &view, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* factor = dialog->findChild<QLineEdit*>();
        ASSERT_NE(factor, nullptr);
        QTest::keyClicks(factor, QStringLiteral("2"));
        QTest::keyClick(factor, Qt::Key_Return);
    });
    QTest::keyClick(&view, Qt::Key_Z);
    QTest::keyClick(&view, Qt::Key_M);
    ExpectSameWindow(view.m_transforms.Window(), magnified.Window());
    EXPECT_EQ(view.m_zoomBoxTool.m_zoomState, 0);

    // P without the zoom armed arms the pan.
    QTest::keyClick(&view, Qt::Key_P);
    EXPECT_EQ(view.m_panLineTool.m_panState, 1);
}

TEST_F(Qm1ViewTest, ShowsTheJobsPoints)
{
    CQm1View& view = Open(GridJob());
    QTest::keyClick(&view, Qt::Key_Z);
    QTest::keyClick(&view, Qt::Key_E);
    view.repaint();
    const QImage image = view.grab().toImage();
    const QPoint point = PixelOf(1100.0, 2070.0);
    EXPECT_EQ(image.pixelColor(point), QColor(Qt::red)) << "a point is marked in its layer's colour";
    EXPECT_EQ(image.pixelColor(point + QPoint(-5, -5)), QColor(Qt::white)) << "between points is background";
    EXPECT_FALSE(SaveScreenshot(Frame(), "plan-view-points").empty());

    // Construction figures invert what is under them, over the scene; a stored point gets its label.
    view.OnCalcMsg(calc_msg::kLine, CalcLine{1005.0, 2005.0, 1185.0, 2005.0});
    // The circle reaches from 1110 to 1190 east and down to 2210 north, clear of the line at 2005
    // and of point 401 at (1300, 2300), so it inverts neither of the pixels checked below.
    view.OnCalcMsg(calc_msg::kCircle, CalcCircle{1150.0, 2250.0, 40.0});
    const int stored[] = {401, kPointListEnd};
    view.OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(stored));
    const QImage withFigures = view.grab().toImage();
    EXPECT_EQ(withFigures.pixelColor(PixelOf(1095.0, 2005.0)), QColor(Qt::black)) << "the line inverts white";
    EXPECT_EQ(withFigures.pixelColor(PixelOf(1300.0, 2300.0)), QColor(Qt::red)) << "the stored point's mark";
    EXPECT_FALSE(SaveScreenshot(Frame(), "plan-view-construction-figures").empty());
}

// At one pixel a metre neighbouring points are 10 pixels apart, so a click 2 pixels beside point
// 23 has one candidate and no choice is asked. The number is sent before the position.
TEST_F(Qm1ViewTest, AClickNearAPointSendsItsNumberAndTheClickPosition)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(900.0, 1900.0);
    PickRecordingDialog* dialog = KeepDialog();

    // Point 23 is at (1020, 2010); the click is 2 pixels right of it.
    const QPoint at = PixelOf(1020.0, 2010.0) + QPoint(2, 0);
    Click(at);
    ASSERT_EQ(dialog->Codes(), (std::vector<int>{coord_msg::kPointNumber, coord_msg::kPosition}));
    EXPECT_EQ(dialog->picks[0].number, 23);
    // The position is the clicked pixel turned back into world coordinates and not point 23's own,
    // so it lies about 2 m east of the point. Its height stays 0 although the point's is 50.
    EXPECT_NEAR(dialog->picks[1].position.easting, view.m_transforms.ScreenToWorldX(at.x()), 1e-9);
    EXPECT_NEAR(dialog->picks[1].position.northing, view.m_transforms.ScreenToWorldY(at.y()), 1e-9);
    EXPECT_EQ(dialog->picks[1].position.height, 0.0);

    // Far from every point only the position goes.
    dialog->picks.clear();
    // Midway between four points, 5 pixels from them on both axes and so about 7.1 in a straight
    // line, which is beyond the reach of a pick.
    Click(PixelOf(1025.0, 2015.0));
    EXPECT_EQ(dialog->Codes(), (std::vector<int>{coord_msg::kPosition}));
}

TEST_F(Qm1ViewTest, AClickBetweenTwoNearPointsAsksWhichOne)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(1200.0, 2200.0);
    PickRecordingDialog* dialog = KeepDialog();

    QStringList lines;
    // Queued before the click, which does not return while the choice is open. Capturing by
    // reference holds because the lambda runs inside Click, while lines is still alive.
    QTimer::singleShot(0, &view, [&] {
        auto* choice = qobject_cast<CSelectPointDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(choice, nullptr);
        auto* list = choice->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        SaveScreenshot(*choice, "select-point-choice");
        // The second line is point 402, 2 pixels from the click where 401 is 1 pixel away, so the
        // result cannot come from taking the nearest point.
        list->setCurrentRow(1);
        auto* buttons = choice->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // Nearer to 401 (at 1300) than to 402 (at 1303).
    Click(PixelOf(1301.0, 2300.0));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Pt 401"), QStringLiteral("Pt 402")}));
    ASSERT_FALSE(dialog->picks.empty());
    EXPECT_EQ(dialog->picks[0].code, coord_msg::kPointNumber);
    EXPECT_EQ(dialog->picks[0].number, 402) << "the chosen line wins";
}

TEST_F(Qm1ViewTest, PointsArePickedWithinFivePixels)
{
    Open(GridJob());
    ShowWindowFrom(900.0, 1900.0, 2.0);  // neighbouring points 20 pixels apart
    RunCommand(command::kSingleSelection);
    const QPoint point = PixelOf(1020.0, 2010.0);  // point 23
    // The reach is a straight line distance and not a square: (4, 2) and (-2, -4) are about 4.5
    // pixels away and picked, while (4, 4) is about 5.7 and refused though neither axis exceeds 5.
    // The neighbours, 20 pixels off, cannot answer for the point.
    const struct {
        QPoint offset;
        bool picked;
    } cases[] = {
        {{0, 0}, true},  {{4, 2}, true},  {{-2, -4}, true}, {{0, 4}, true},
        {{6, 0}, false}, {{4, 4}, false}, {{0, -7}, false},
    };
    for (const auto& c : cases) {
        document_->ClearPointSelection();
        Click(point + c.offset);
        EXPECT_EQ(document_->GetSelectedPoints().size(), c.picked ? 1u : 0u)
            << c.offset.x() << "," << c.offset.y();
    }
}

TEST_F(Qm1ViewTest, StringsArePickedUnderSixPixelsOrWhenTheyEncloseTheClick)
{
    Open(GridJob());
    ShowWindowFrom(900.0, 1900.0);
    // A closed lot round the grid's lower left square of 4 by 4 points: 1, 5, 85, 81.
    CStringFolder* folder = document_->GetCurrentFolder();
    ASSERT_NE(folder, nullptr);
    const int lot = folder->AddString("lot1", 0x0000FF, 1);
    // Numbers run along the rows, 20 to a row, so 5 is four columns east of 1 and 81 is four rows
    // north of it: the corners are (1000, 2000), (1040, 2000), (1040, 2040) and (1000, 2040). The
    // first number again at the end closes the ring.
    for (int number : {1, 5, 85, 81, 1})
        folder->AppendVertex(number, 0);
    folder->UpdateClosedFlags();
    RunCommand(command::kSingleStringSelection);

    // At one pixel a metre the distances read straight off the coordinates: the bottom edge is at
    // 2000 north, so 1995 is 5 pixels off and 1994 is 6, already too far. The click inside is 20
    // pixels from all four edges and is picked for being enclosed.
    const struct {
        double easting;
        double northing;
        bool picked;
    } cases[] = {
        {1020.0, 1995.0, true},   // 5 pixels below the bottom edge
        {1020.0, 1994.0, false},  // 6 pixels below
        {1020.0, 2020.0, true},   // inside, far from the edges
    };
    for (const auto& c : cases) {
        document_->ClearStringSelection();
        // A pick also makes its string the current one, so this is set back to none; otherwise the
        // case that misses would find the lot left over from the case before.
        folder->SetCurrentString(-1);
        Click(PixelOf(c.easting, c.northing));
        EXPECT_EQ(document_->GetSelectedStrings().size(), c.picked ? 1u : 0u) << c.northing;
        EXPECT_EQ(folder->GetCurrentString(), c.picked ? lot : -1);
    }
}

// Figures are drawn by inversion, so the same message a second time undoes the first. The table
// gives the number of overlay figures one message makes: two for the messages that carry two
// shapes, one for the others.
TEST_F(Qm1ViewTest, AFigureSentTwiceLeavesNothing)
{
    CQm1View& view = Open(GridJob());
    const CalcLine line{1000.0, 2000.0, 1100.0, 2100.0};
    const CalcRay ray{1, 1000.0, 2000.0, 45.3000};
    const CalcCircle circle{1050.0, 2050.0, 20.0};
    const CalcArc arc{1040.0, 2050.0, 1050.0, 2050.0, 1050.0, 2060.0, 1};
    const CalcTwoCircles circles{circle, {1060.0, 2050.0, 5.0}};
    const CalcRayAndCircle rayAndCircle{1000.0, 2000.0, 30.0, circle};
    const CalcMarker marker{1100.0, 2100.0};
    const struct {
        int opcode;
        CalcMsgPayload payload;
        std::size_t figures;
    } cases[] = {
        {calc_msg::kLine, line, 1},          {calc_msg::kRay, ray, 1},
        {calc_msg::kCircle, circle, 1},      {calc_msg::kArc, arc, 1},
        {calc_msg::kTwoCircles, circles, 2}, {calc_msg::kRayAndCircle, rayAndCircle, 2},
        {calc_msg::kLeaderLine, marker, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view.OnCalcMsg(c.opcode, c.payload), 1);
        EXPECT_EQ(view.Overlay().Figures().size(), c.figures) << c.opcode;
        view.OnCalcMsg(c.opcode, c.payload);
        EXPECT_TRUE(view.Overlay().IsEmpty()) << c.opcode;
    }

    // A figure stays through ordinary repaints and goes with the next full one.
    view.OnCalcMsg(calc_msg::kLine, line);
    view.repaint();
    EXPECT_EQ(view.Overlay().Figures().size(), 1u);
    QTest::keyClick(&view, Qt::Key_D);
    EXPECT_TRUE(view.Overlay().IsEmpty());
}

TEST_F(Qm1ViewTest, StoredPointsAreLabelledAndTheListEndsAtMinusOne)
{
    CQm1View& view = Open(GridJob());
    const int onlyEnd[] = {kPointListEnd, 12};
    view.OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(onlyEnd));
    EXPECT_TRUE(view.Overlay().IsEmpty());

    // Walked entry by entry: 12 is labelled, the skip entry passes, 13 is labelled, 9999 is not in
    // the job, and the end entry stops the walk before 14.
    const int list[] = {12, kSkippedPointEntry, 13, 9999, kPointListEnd, 14};
    view.OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(list));
    RecordingDeviceContext painted;
    view.Overlay().Paint(painted);
    const auto texts = painted.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u) << "12 and 13; the missing 9999 is passed over";
    EXPECT_EQ(texts[0].text, "12");
    EXPECT_EQ(texts[1].text, "13");
    EXPECT_EQ(texts[0].state.font.weight, kFontWeightBold);
    EXPECT_EQ(texts[0].state.font.faceName, "Modern");
    const auto pixels = painted.RecordsOfKind(DrawKind::Pixel);
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[0].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(texts[0].points[0].x, pixels[0].points[0].x + 5);
    EXPECT_EQ(texts[0].points[0].y, pixels[0].points[0].y - 3);
}

TEST_F(Qm1ViewTest, AClosingDialogIsForgottenAndNoOther)
{
    CQm1View& view = Open(GridJob());
    QPointer<PickRecordingDialog> calculation = KeepDialog();
    QPointer<PickRecordingDialog> strings = new PickRecordingDialog(&view);
    view.KeepStringDialog(strings);
    view.OnCalcMsg(calc_msg::kStringDialogPicks, 0);
    EXPECT_EQ(view.m_stringDialogHasFocus, 1);

    // The calculation dialog closes while the string dialog takes the picks.
    calculation->close();
    EXPECT_EQ(view.CurrentDialog(), nullptr);
    EXPECT_EQ(view.StringDialog(), strings.data());
    EXPECT_EQ(view.m_stringDialogHasFocus, 1);

    // A pick now goes to the string dialog.
    Click(PixelOf(1020.0, 2010.0));
    EXPECT_FALSE(strings->picks.empty());
}

// The view keeps a current calculation dialog and one beneath it. The pair goes from second over
// first, by activation to first over second, and with the third dialog to third over first; second
// then drops out and is closed.
TEST_F(Qm1ViewTest, ANewDialogTakesThePicksOverTheOpenOneAndTheViewClosesBothWhenItGoes)
{
    CQm1View& view = Open(GridJob());
    QPointer<PickRecordingDialog> first = KeepDialog();
    first->show();
    QPointer<PickRecordingDialog> second = KeepDialog();
    second->show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(view.CurrentDialog(), second.data());
    EXPECT_EQ(view.DialogBeneath(), first.data());

    // Activating the one beneath gives it the picks while it is active.
    view.OnCalcMsg(calc_msg::kCalculationDialogPicks, static_cast<const CoordMsgReceiver*>(first.data()));
    EXPECT_EQ(view.CurrentDialog(), first.data());
    EXPECT_EQ(view.DialogBeneath(), second.data());
    Click(PixelOf(1020.0, 2010.0));
    EXPECT_FALSE(first->picks.empty());
    EXPECT_TRUE(second->picks.empty());

    // A third closes the one that waited beneath.
    QPointer<PickRecordingDialog> third = KeepDialog();
    // A deletion put off with deleteLater happens when its event is delivered, and no event loop
    // is running here to do that. Sending the DeferredDelete events by hand settles whether the
    // dialog is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull() || !second->isVisible());
    EXPECT_EQ(view.DialogBeneath(), first.data());
    third->show();

    // Closing the job's only view closes the dialogs it keeps.
    Frame().MdiArea()->currentSubWindow()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_TRUE(third.isNull() || !third->isVisible());
    EXPECT_TRUE(app_->Documents().empty());
}

TEST_F(Qm1ViewTest, ATriangleWithACornerOutsideTheJobIsRefused)
{
    CQm1View& view = Open(GridJob());
    ASSERT_NE(model_, nullptr);
    view.OnCalcMsg(calc_msg::kAddTriangle, CalcTrianglePoints{{1, 2, 9999}});
    EXPECT_EQ(model_->GetCount(), 0);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find("9999"), std::string::npos);

    view.OnCalcMsg(calc_msg::kAddTriangle, CalcTrianglePoints{{1, 2, 21}});
    ASSERT_EQ(model_->GetCount(), 1);
    EXPECT_EQ(model_->triangles[0].points, (std::array<int, 3>{1, 2, 21}));
    // The outline goes to the overlay's marks, while the highlight below goes to its figures, so
    // undoing the highlight can empty the figures without touching the outline.
    EXPECT_EQ(view.Overlay().Marks().size(), 3u) << "its outline is drawn";

    // Highlighting twice leaves nothing.
    view.OnCalcMsg(calc_msg::kHighlightTriangle, 0);
    EXPECT_EQ(view.Overlay().Figures().size(), 3u);
    view.OnCalcMsg(calc_msg::kHighlightTriangle, 0);
    EXPECT_TRUE(view.Overlay().Figures().empty());
}

// m_bearingSnap follows the steps: 1 waits for the first point, 2 for the second, and 0 means
// done. A click that hits no point leaves it where it was and sends nothing, unlike an ordinary
// pick, which would still send the position.
TEST_F(Qm1ViewTest, TheBearingSnapTakesTwoPointsAndTypedNumbers)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(900.0, 1900.0);
    // On the stack although the view is its parent: it is destroyed when the test body ends,
    // before TearDown, and so unlinks itself before the parent could delete it.
    PickRecordingDialog requester(&view);
    Frame().BearMsg(1, &requester);
    ASSERT_EQ(Frame().m_bearingSnap, 1);

    Click(PixelOf(1025.0, 2015.0));  // no point there
    EXPECT_EQ(Frame().m_bearingSnap, 1);
    EXPECT_TRUE(requester.picks.empty());

    Click(PixelOf(1020.0, 2010.0));
    EXPECT_EQ(requester.Codes(), (std::vector<int>{coord_msg::kPointNumber, coord_msg::kPosition}));
    EXPECT_EQ(requester.picks[1].position.height, 50.0) << "a picked point brings its height";
    EXPECT_EQ(Frame().m_bearingSnap, 2);

    requester.picks.clear();
    view.OnCalcMsg(calc_msg::kSnapPointNumber, 402);
    EXPECT_EQ(requester.Codes(), (std::vector<int>{coord_msg::kPosition, coord_msg::kSnapComplete}));
    EXPECT_EQ(requester.picks[0].position.easting, 1303.0);
    EXPECT_EQ(Frame().m_bearingSnap, 0);
}

// With the window starting at (0, 0) the drag is far from the job's points, which begin at 1000
// east, so both ends are free positions. The press takes the first end, the moves pull the line,
// and the release takes the second.
TEST_F(Qm1ViewTest, TheDistanceSnapFollowsTheMouseWithARubberLine)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(0.0, 0.0);
    PickRecordingDialog requester(&view);
    Frame().BearMsg(2, &requester);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(Frame().m_distanceSnap, 2);
    QTest::mouseMove(&view, QPoint(140, 130));
    QTest::mouseMove(&view, QPoint(160, 100));
    EXPECT_EQ(view.Overlay().Figures().size(), 1u) << "the line follows, the old one erased";
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(160, 100));
    EXPECT_TRUE(view.Overlay().IsEmpty());
    EXPECT_EQ(Frame().m_distanceSnap, 0);
    const std::vector<int> codes = requester.Codes();
    // Both ends and the completion make three codes, so a fourth shows that the moves were
    // reported too; how many there are is left open.
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(codes.front(), coord_msg::kPosition);
    EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()),
              (std::vector<int>{coord_msg::kPosition, coord_msg::kSnapComplete}));
    // The last pick is the completion message, whose position is read here: from pixel 100 to
    // pixel 160 at one pixel a metre is 60 m.
    EXPECT_NEAR(requester.picks.back().position.easting - requester.picks.front().position.easting, 60.0,
                1e-9);
}

TEST_F(Qm1ViewTest, AddPointsStoresTheClickWithTheNextNumber)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(0.0, 0.0);
    RunCommand(command::kAddPoints);
    Frame().UpdateCommandStates();
    EXPECT_EQ(view.m_addPointsTool.m_addPointsMode, 1);
    EXPECT_TRUE(Action(command::kAddPoints)->isChecked());
    RunCommand(command::kSingleSelection);
    EXPECT_EQ(view.m_addPointsTool.m_addPointsMode, 0) << "the modes exclude each other";
    EXPECT_EQ(view.m_selectPointTool.m_selectPointMode, 1);
    RunCommand(command::kAddPoints);
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Action(command::kSingleSelection)->isChecked());

    // The Add dialog confirms each point; with the status field at 0 the job's next number is used.
    ScriptedAddPointPrompt addDialog;
    addDialog.QueueOk();
    Frame().StatusBar()->SetPointNumber(0);
    // Read before the click, because storing the point moves the job's next number on. Here it is
    // 403, one past the highest number, 402.
    const int next = document_->GetNextPointNumber();
    Click(QPoint(200, 300));
    ASSERT_EQ(addDialog.requests.size(), 1u);
    EXPECT_EQ(addDialog.requests[0].number, next);
    const std::uint16_t index = document_->m_pointStore.FindByNumber(next);
    ASSERT_NE(index, 0xFFFF);
    EXPECT_NEAR(document_->m_pointStore.GetEasting(index), view.m_transforms.ScreenToWorldX(200), 1e-9);
    EXPECT_NEAR(document_->m_pointStore.GetNorthing(index), view.m_transforms.ScreenToWorldY(300), 1e-9);
    EXPECT_EQ(Frame().StatusBar()->GetPointNumber(), next + 1);
    EXPECT_EQ(view.Overlay().Marks().size(), 2u) << "the new point is labelled";
    // A clicked point has no chainage and offset, as a computed point has none (it used to get 0),
    // and the job without a current layer puts it on layer "0", never on the store's marker for none.
    const PointValues& shown = addDialog.requests[0].values;
    EXPECT_TRUE(IsNullValue(shown.chainage));
    EXPECT_TRUE(IsNullValue(shown.offset));
    EXPECT_EQ(shown.layer, "0");
    EXPECT_TRUE(IsNullValue(document_->m_pointStore.GetChainage(index)));
    EXPECT_TRUE(IsNullValue(document_->m_pointStore.GetOffset(index)));
    EXPECT_EQ(document_->m_pointStore.GetLayerName(index), "0");
    EXPECT_EQ(document_->m_pointStore.GetLayerCount(), 1);
    ASSERT_EQ(Frame().LayerCombo()->count(), 1);
    EXPECT_EQ(Frame().LayerCombo()->itemText(0), QStringLiteral("0"));

    // Cancel in the Add dialog stores and marks nothing and keeps the number.
    addDialog.QueueCancel();
    Click(QPoint(260, 300));
    EXPECT_EQ(document_->m_pointStore.FindByNumber(next + 1), 0xFFFF);
    EXPECT_EQ(Frame().StatusBar()->GetPointNumber(), next + 1);
    EXPECT_EQ(view.Overlay().Marks().size(), 2u);

    // Escape clears the mode.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(view.m_addPointsTool.m_addPointsMode, 0);
}

TEST_F(Qm1ViewTest, PanMovesTheWindowByTheDrag)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(0.0, 0.0);
    const WorldExtents before = view.m_transforms.Window();
    RunCommand(command::kPan);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(150, 120));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    // The ground follows the mouse. A drag of 50 pixels to the right brings in land further west,
    // so both eastings fall by 50; 20 pixels down bring in land further north, so both northings
    // rise by 20, as pixel rows count downward.
    ExpectSameWindow(view.m_transforms.Window(),
                     {before.minE - 50.0, before.maxE - 50.0, before.minN + 20.0, before.maxN + 20.0});
    EXPECT_EQ(view.m_panLineTool.m_panState, 0);
}

// Unlike the construction figures, where a repeat erases, the cross drawn again at the same place
// stays. A move takes the old cross away, so the overlay holds one figure after either step.
TEST_F(Qm1ViewTest, TheTrackingCrossMovesWithoutTrails)
{
    CQm1View& view = Open(GridJob());
    view.DrawTrackingCross(1050.0, 2050.0);
    view.DrawTrackingCross(1050.0, 2050.0);
    ASSERT_EQ(view.Overlay().Figures().size(), 1u);
    view.DrawTrackingCross(1100.0, 2100.0);
    ASSERT_EQ(view.Overlay().Figures().size(), 1u);
    EXPECT_EQ(view.Overlay().Figures()[0][0].points[0].x, view.m_transforms.WorldToPixelX(1100.0));
}

TEST_F(Qm1ViewTest, PrintingDrawsInMillimetreTenthsFromTheLowerLeft)
{
    CQm1View& view = Open(GridJob());
    RecordingDeviceSetup page;
    page.printing = true;
    // 4960 by 7016 dots at 600 to the inch are 8.27 by 11.69 inches, an upright A4 page.
    page.horzRes = 4960;
    page.vertRes = 7016;
    page.logPixelsX = page.logPixelsY = 600;
    RecordingDeviceContext printer(page);
    view.OnPrepareDC(printer);
    EXPECT_EQ(printer.State().mapMode, MapMode::LoMetric);
    // Device rows count down from the top, so the lower left corner of the page is row 7016, and
    // the logical origin must land there for a plan that grows upward.
    EXPECT_EQ(printer.LogicalToDevice({0, 0}), (DcPoint{0, 7016}));
}

TEST_F(Qm1ViewTest, TheStatusBarShowsTheNextPointNumberOfTheActiveJob)
{
    Open(GridJob());  // points up to 402
    CQm1Doc* grid = document_;
    QMdiSubWindow* gridWindow = Frame().MdiArea()->currentSubWindow();
    CQm1Doc* small = OpenSecondJob();
    ASSERT_NE(small, nullptr);
    QMdiSubWindow* smallWindow = Frame().MdiArea()->currentSubWindow();
    ASSERT_NE(smallWindow, gridWindow);
    CMainStatusBar& bar = *Frame().StatusBar();
    auto* field = bar.findChild<QLineEdit*>(QStringLiteral("pointNumberEdit"));
    ASSERT_NE(field, nullptr);
    const auto activate = [&](QMdiSubWindow* window) {
        Frame().MdiArea()->setActiveSubWindow(window);
        QApplication::processEvents();
    };
    Frame().activateWindow();
    // Keyboard focus needs an active window, and the steps below rely on the number field gaining
    // and losing it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QApplication::processEvents();
    // The second job, opened last, is the active one; its points are 1 and 2, so 3 is next.
    EXPECT_EQ(bar.GetPointNumber(), 3);

    activate(gridWindow);
    EXPECT_EQ(Frame().ActiveDocument(), grid);
    EXPECT_EQ(bar.GetPointNumber(), 403);
    // Passing through the field without typing is no number for any job: it used to be taken as the
    // next number of the job whose view took the focus next.
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    activate(smallWindow);
    EXPECT_EQ(bar.GetPointNumber(), 3);
    EXPECT_EQ(small->GetNextPointNumber(), 3);

    // A number typed for a job is that job's next number, and stays with it when the user goes
    // straight on to another job (it used to become the other job's next number).
    activate(gridWindow);
    QTest::mouseClick(field, Qt::LeftButton);
    // The field shows 403, so its text is selected first for the typing to replace it and not add
    // to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("777"));
    // No Return is pressed: leaving the window is what enters the 777, and it must reach the grid
    // job before the bar turns to the other one.
    activate(smallWindow);
    EXPECT_EQ(grid->GetNextPointNumber(), 777);
    EXPECT_EQ(bar.GetPointNumber(), 3);
    EXPECT_EQ(small->GetNextPointNumber(), 3);
    activate(gridWindow);
    EXPECT_EQ(bar.GetPointNumber(), 777);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(Qm1ViewTest, StoredPointsGoOnToTheStringDialogAndRefreshZoomsToTheExtents)
{
    CQm1View& view = Open(GridJob());
    auto* strings = new PickRecordingDialog(&view);
    view.KeepStringDialog(strings);
    const int numbers[] = {12, kPointListEnd};
    view.OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(numbers));
    // The end is marked in the number of a pair, as in the plain list. The end entry itself is not
    // passed on, so the two pairs before it give two codes.
    const ArcPointPair pairs[] = {{13, 0}, {14, 1}, {kPointListEnd, 0}};
    view.OnCalcMsg(calc_msg::kArcPointsStored, std::span<const ArcPointPair>(pairs));
    ASSERT_EQ(strings->Codes(), (std::vector<int>{coord_msg::kPointNumber, coord_msg::kArcPointPair,
                                                  coord_msg::kArcPointPair}));
    EXPECT_EQ(strings->picks[2].number, 14);

    // A folder a dialog made joins the job.
    auto folder = std::make_unique<CStringFolder>();
    ASSERT_TRUE(folder->SetName("kerbs"));
    // release gives the folder up to the receiver of the message, so the test must not delete it
    // afterwards.
    view.OnCalcMsg(calc_msg::kAddFolder, folder.release());
    EXPECT_NE(document_->FindStringFolder("kerbs"), nullptr);

    // Refresh, as the sibling tools send it, zooms back to the extents.
    QTest::keyClick(&view, Qt::Key_Z);
    QTest::keyClick(&view, Qt::Key_E);
    const WorldExtents extents = view.m_transforms.Window();
    // Zooms in first, since a refresh sent while the extents are showing would pass even if it did
    // nothing.
    RunCommand(command::kZoomIn);
    EXPECT_EQ(view.OnCalcMsg(calc_msg::kRefresh, 0), 1);
    ExpectSameWindow(view.m_transforms.Window(), extents);
}

}  // namespace
}  // namespace qm::test
