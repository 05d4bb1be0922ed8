/*
 * Sends keys, mouse events and commands to a plan view showing the grid job and checks the state
 * they leave in its transforms, tools, display settings and plot parameters. The key tests run
 * tables of cases against one view, so each round first puts back the state that the round before
 * may have changed. A redraw is detected indirectly: a line is drawn into the overlay before the
 * key, and an empty overlay afterwards shows that the view was drawn again. The sheet size and
 * sheet outline used for positioning a plot are also tested alone, as plain functions without a
 * view.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "plot/PlotControlParams.h"
#include "shell/tools/PlotWindowTool.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class ViewKeysTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
    }
    // The window shown and the window before it.
    void ShowWindows(const WorldExtents& previous, const WorldExtents& window)
    {
        // The order matters: the window is kept as the previous one while `previous` is still set.
        // Keeping it after the second SetWindow would make P return to the window already shown.
        view_->m_transforms.SetWindow(previous);
        view_->m_transforms.KeepPreviousWindow();
        view_->m_transforms.SetWindow(window);
    }
    // Needed between cases because P can leave the pan armed and a dragged box leaves the zoom
    // tool in state 2.
    void DisarmZoomAndPan()
    {
        view_->m_zoomBoxTool.Disarm();
        view_->m_panLineTool.m_panState = 0;
    }
    // Something drawn over the scene, which a redraw takes away.
    void MarkTheScreen() { view_->DrawInvertedPolyline({{0, 0}, {10, 10}}); }
};

// How far the zoom has got when the key arrives: Z pressed, Z pressed and the left button held
// down, or neither.
enum class Zoom { Armed, Dragging, NotArmed };

// The single-key zooms act only while Zoom has armed the zoom window and no box is dragged; P
// otherwise arms the pan.
TEST_F(ViewKeysTest, TheZoomKeysActOnlyWhileTheZoomWindowIsArmed)
{
    // Extents are given as west, east, south, north, so `window` is 100 m by 50 m about the centre
    // (1050, 2025).
    const WorldExtents before{900.0, 1300.0, 1900.0, 2200.0};
    const WorldExtents window{1000.0, 1100.0, 2000.0, 2050.0};
    // The expected windows for E and M are worked out with the same transforms class the view
    // uses, so these cases check that the key reaches the right operation, not the arithmetic
    // behind it.
    PlanViewTransforms extents;
    extents.SetWindowToExtents({1000.0, 1303.0, 2000.0, 2300.0});
    extents.FitWindowTo(view_->width(), view_->height());
    PlanViewTransforms magnified;
    magnified.SetWindow(window);
    magnified.Magnify(2.0);

    struct Case {
        const char* name;
        Zoom zoom;
        Qt::Key key;
        std::optional<WorldExtents> zoomedTo;  // none: the window stays
        bool panArmed = false;
    } const cases[] = {
        {"E armed", Zoom::Armed, Qt::Key_E, extents.Window()},
        {"P armed", Zoom::Armed, Qt::Key_P, before},
        {"M armed", Zoom::Armed, Qt::Key_M, magnified.Window()},
        {"I armed", Zoom::Armed, Qt::Key_I, WorldExtents{1025.0, 1075.0, 2012.5, 2037.5}},
        {"O armed", Zoom::Armed, Qt::Key_O, WorldExtents{950.0, 1150.0, 1975.0, 2075.0}},
        {"E dragging", Zoom::Dragging, Qt::Key_E, std::nullopt},
        {"P dragging", Zoom::Dragging, Qt::Key_P, std::nullopt, true},
        {"M dragging", Zoom::Dragging, Qt::Key_M, std::nullopt},
        {"I dragging", Zoom::Dragging, Qt::Key_I, std::nullopt},
        {"O dragging", Zoom::Dragging, Qt::Key_O, std::nullopt},
        {"E not armed", Zoom::NotArmed, Qt::Key_E, std::nullopt},
        {"P not armed", Zoom::NotArmed, Qt::Key_P, std::nullopt, true},
        {"M not armed", Zoom::NotArmed, Qt::Key_M, std::nullopt},
        {"I not armed", Zoom::NotArmed, Qt::Key_I, std::nullopt},
        {"O not armed", Zoom::NotArmed, Qt::Key_O, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisarmZoomAndPan();
        ShowWindows(before, window);
        if (c.zoom != Zoom::NotArmed)
            QTest::keyClick(view_, Qt::Key_Z);
        if (c.zoom == Zoom::Dragging)
            QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        // M opens a modal dialog, and the key click does not return until it closes. The timer is
        // therefore set before the key, to fire inside the dialog's own event loop and type the
        // factor. The 2 must match the one given to Magnify above.
        if (c.key == Qt::Key_M && c.zoom == Zoom::Armed) {
            QTimer::singleShot(0, view_, [] {
                QWidget* dialog = QApplication::activeModalWidget();
                ASSERT_NE(dialog, nullptr);
                QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("2"));
                QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
            });
        }

        QTest::keyClick(view_, c.key);

        ExpectSameWindow(view_->m_transforms.Window(), c.zoomedTo.value_or(window));
        if (c.zoomedTo) {
            EXPECT_EQ(view_->m_zoomBoxTool.m_zoomState, 0) << "the zoom is disarmed";
            EXPECT_EQ(view_->m_zoomBoxTool.m_zoomWindow, 0);
        } else {
            // A key that is ignored must not end the drag either, so the state stays at 2 even
            // when P arms the pan.
            EXPECT_EQ(view_->m_zoomBoxTool.m_zoomState, c.zoom == Zoom::Dragging ? 2 : 0);
        }
        EXPECT_EQ(view_->m_panLineTool.m_panState, c.panArmed ? 1 : 0);
        // Released only after the checks, so that they see the drag still going on and the next
        // case starts with the button up.
        if (c.zoom == Zoom::Dragging)
            QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    }
}

// F2, F5 and F6 switch their point labels; switching one on switches every other label off.
TEST_F(ViewKeysTest, ThePointLabelKeysAreExclusive)
{
    using Label = int ViewDisplaySettings::*;
    // Labels are pointers to members, which lets one table name both the switch set before the key
    // and the one expected after it.
    struct Case {
        const char* name;
        Label on;  // the label on before the key; none: no label
        Qt::Key key;
        Label expected;  // the label on after; none: no label
    } const cases[] = {
        {"F2 with codes on", &ViewDisplaySettings::m_showCodes, Qt::Key_F2,
         &ViewDisplaySettings::m_showNumbers},
        {"F2 with numbers on", &ViewDisplaySettings::m_showNumbers, Qt::Key_F2, nullptr},
        {"F5 with numbers on", &ViewDisplaySettings::m_showNumbers, Qt::Key_F5,
         &ViewDisplaySettings::m_showHeights},
        {"F5 with cut and fill on", &ViewDisplaySettings::m_showCutFill, Qt::Key_F5,
         &ViewDisplaySettings::m_showHeights},
        {"F6 with descriptions on", &ViewDisplaySettings::m_showDescriptions, Qt::Key_F6,
         &ViewDisplaySettings::m_showCodes},
        {"F6 with codes on", &ViewDisplaySettings::m_showCodes, Qt::Key_F6, nullptr},
        {"F2 with no label", nullptr, Qt::Key_F2, &ViewDisplaySettings::m_showNumbers},
    };
    const Label labels[] = {
        &ViewDisplaySettings::m_showNumbers,       &ViewDisplaySettings::m_showHeights,
        &ViewDisplaySettings::m_showCodes,         &ViewDisplaySettings::m_showDescriptions,
        &ViewDisplaySettings::m_showLayerNames,    &ViewDisplaySettings::m_showRoadNumbers,
        &ViewDisplaySettings::m_showChainages,     &ViewDisplaySettings::m_showOffsets,
        &ViewDisplaySettings::m_showDesignHeights, &ViewDisplaySettings::m_showCutFill};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing all the labels first keeps one case's result from becoming the next one's
        // starting point.
        for (const Label label : labels)
            view_->m_display.*label = 0;
        if (c.on != nullptr)
            view_->m_display.*c.on = 1;
        MarkTheScreen();

        QTest::keyClick(view_, c.key);

        // Going through the whole list proves the exclusion as well as the switch itself. When no
        // label is expected, `expected` is null and equals none of them, so each must be 0.
        for (const Label label : labels)
            EXPECT_EQ(view_->m_display.*label, label == c.expected ? 1 : 0);
        EXPECT_TRUE(view_->Overlay().IsEmpty()) << "the view is drawn again";
    }
}

// F3, F4, F7 and F8 each toggle one switch and draw the view again.
TEST_F(ViewKeysTest, TheDisplayKeysToggleTheirSwitches)
{
    // The switches belong to two objects, the plot parameters and the display settings, so each
    // case supplies a function that fetches its own. The explicit `int&` result is essential: a
    // lambda returns a copy by default, and the key's change would not be seen.
    struct Case {
        const char* name;
        Qt::Key key;
        std::function<int&(CQm1View&)> value;
    } const cases[] = {
        {"F3 strings", Qt::Key_F3, [](CQm1View& view) -> int& { return view.PlotParams()->m_strings; }},
        {"F4 display switch", Qt::Key_F4,
         [](CQm1View& view) -> int& { return view.m_display.m_displaySwitch; }},
        {"F7 contours", Qt::Key_F7, [](CQm1View& view) -> int& { return view.m_display.m_showContours; }},
        {"F8 triangles", Qt::Key_F8, [](CQm1View& view) -> int& { return view.m_display.m_showTriangles; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int& value = c.value(*view_);
        // Starting from 1 whatever the default is, the two presses go 1, 0, 1, so the toggle is
        // tested in both directions.
        value = 1;
        MarkTheScreen();
        QTest::keyClick(view_, c.key);
        EXPECT_EQ(value, 0);
        EXPECT_TRUE(view_->Overlay().IsEmpty());
        QTest::keyClick(view_, c.key);
        EXPECT_EQ(value, 1);
    }
}

// Paper sizes are in millimetres, so the pixels are scale × size / 1000 × pixels per metre, cut to
// whole numbers. At 1:2500 a 420 × 297 sheet covers 1050 × 742.5 m, which at 0.3 pixels a metre is
// 315 × 222.75, giving 315 × 222. A zero or negative scale has no size at all.
TEST(PlotWindowPixelsTest, ThePlotSheetAtThePlotScaleInPixels)
{
    struct Case {
        int scale;
        double paperWidth, paperHeight, pixelsPerMetre;
        std::optional<DcSize> expected;
    } const cases[] = {
        {1000, 297.0, 210.0, 1.0, DcSize{297, 210}},
        {500, 1000.0, 1000.0, 2.5, DcSize{1250, 1250}},
        {1000, 210.0, 297.0, 0.01, DcSize{2, 2}},  // 2.1 and 2.97 truncated
        {2500, 420.0, 297.0, 0.3, DcSize{315, 222}},
        {2147483647, 1000.0, 1000.0, 1e6, DcSize{1 << 30, 1 << 30}},  // held within the device limit
        {0, 297.0, 210.0, 1.0, std::nullopt},
        {-200, 297.0, 210.0, 1.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(PlotWindowPixels(c.scale, c.paperWidth, c.paperHeight, c.pixelsPerMetre), c.expected);
    }
}

TEST_F(ViewKeysTest, PositionPlotWindowWithoutAPlotScaleSaysSoAndArmsNothing)
{
    view_->PlotParams()->m_scale = 0;
    RunCommand(command::kPositionPlotWindow);
    ASSERT_EQ(ui_.Messages(), std::vector<std::string>{"fix up scale in plot parameters dialog"});
    EXPECT_EQ(view_->m_plotWindowTool.m_plotWindowMode, 0);
    // With no tool claiming the press, a click after the message cannot move the plot origin.
    EXPECT_EQ(view_->ToolForPress(), nullptr);
}

// Without a printer the sheet is 1000 mm square; its outline follows the mouse and a click makes the
// plot origin, which <job>.pcp keeps.
TEST_F(ViewKeysTest, PositionPlotWindowPlacesThePlotOriginWhereTheViewIsClicked)
{
    // With a printer the sheet may have another size, and the 100 pixels expected below would not
    // hold.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    ShowWindowFrom(1000.0, 2000.0, 0.5);
    CPlotControlParams& plot = *view_->PlotParams();
    plot.m_scale = 200;
    plot.m_plotBearing = 30.0;
    const fs::path parameters = jobs_.Path() / "grid.pcp";
    // Removed beforehand so that finding the file at the end proves that placing the origin wrote
    // it.
    fs::remove(parameters);

    RunCommand(command::kPositionPlotWindow);
    EXPECT_EQ(view_->m_plotWindowTool.m_plotWindowMode, 1);
    EXPECT_EQ(view_->m_plotWindowTool.m_plotWindowWidth, 100) << "200 × 1000 mm at 0.5 pixels a metre";
    EXPECT_EQ(view_->m_plotWindowTool.m_plotWindowHeight, 100);
    EXPECT_DOUBLE_EQ(view_->m_transforms.m_plotRotation, 30.0);
    QTest::mouseMove(view_, QPoint(150, 200));
    ASSERT_EQ(view_->Overlay().Figures().size(), 1u);

    Click(QPoint(150, 200));

    EXPECT_EQ(view_->m_plotWindowTool.m_plotWindowMode, 0);
    // A pixel is 2 m wide at this scale, so the origin is compared with the world position of the
    // clicked pixel, not with a round figure.
    EXPECT_DOUBLE_EQ(plot.m_originEast, view_->m_transforms.ScreenToWorldX(150));
    EXPECT_DOUBLE_EQ(plot.m_originNorth, view_->m_transforms.ScreenToWorldY(200));
    EXPECT_TRUE(fs::exists(parameters));
    EXPECT_TRUE(view_->Overlay().IsEmpty());
}

TEST_F(ViewKeysTest, EscapeDropsAPendingPlotWindow)
{
    // The command needs a scale above zero, or it would stop at its message and leave nothing to
    // escape from.
    view_->PlotParams()->m_scale = 500;
    RunCommand(command::kPositionPlotWindow);
    ASSERT_EQ(view_->m_plotWindowTool.m_plotWindowMode, 1);
    // Moving the mouse first puts an outline on the overlay; without it the check that Escape
    // clears the overlay would prove nothing.
    QTest::mouseMove(view_, QPoint(150, 200));
    const double originEast = view_->PlotParams()->m_originEast;
    QTest::keyClick(view_, Qt::Key_Escape);
    EXPECT_EQ(view_->m_plotWindowTool.m_plotWindowMode, 0);
    EXPECT_TRUE(view_->Overlay().IsEmpty());
    // A click where the sheet was pending must now leave the origin exactly as it was.
    Click(QPoint(150, 200));
    EXPECT_EQ(view_->PlotParams()->m_originEast, originEast);
}

// The outline of a sheet along a bearing, from its lower left corner in client pixels (y down).
TEST(RectangleOutlineTest, TheSheetRunsAlongItsBearingWithItsHeightToTheLeft)
{
    // Bearings run clockwise from north, so at 90 the width of 40 goes right, from x 100 to 140,
    // and the height of 20 goes up the screen, from y 200 to 180. At 0 the width goes up and the
    // height to the left. The first corner is repeated to close the outline.
    EXPECT_EQ(RectangleOutline({100, 200}, {40, 20}, 90.0),
              (std::vector<DcPoint>{{100, 200}, {140, 200}, {140, 180}, {100, 180}, {100, 200}}));
    EXPECT_EQ(RectangleOutline({100, 200}, {40, 20}, 0.0),
              (std::vector<DcPoint>{{100, 200}, {100, 160}, {80, 160}, {80, 200}, {100, 200}}));
    // Negative bearings wrap round the circle, so -90 and 270 give the same corners.
    EXPECT_EQ(RectangleOutline({100, 200}, {40, 20}, -90.0), RectangleOutline({100, 200}, {40, 20}, 270.0));
}

}  // namespace
}  // namespace qm::test
