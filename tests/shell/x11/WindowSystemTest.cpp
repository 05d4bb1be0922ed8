// The plan view and its dialogs under a real window system: an X server, the openbox window manager,
// and xdotool's keyboard and mouse, as a user works with them.

#include "Qm1ViewTesting.h"

#include "cogo/ui/BearingDistanceDlg.h"
#include "document/Commands.h"
#include "document/StringClassDef.h"
#include "draw/JobTexts.h"
#include "draw/ui/InsertTextDlg.h"
#include "edit/ui/StringTreeCtrl.h"
#include "jobdb/StringFolder.h"
#include "plot/PlotControlParams.h"
#include "shell/MainStatusBar.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace qm::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the user's keyboard and mouse do, through the X server.
void Xdotool(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(' ').toStdString();
}

void ClickAt(QPoint global)
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
             QString::number(global.y())});
    Xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

void TypeText(const QString& text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

void PressKey(const QString& key)
{
    Xdotool({QStringLiteral("key"), key});
}

// The whole X screen, with the window manager's frames, for a reviewer.
void SaveScreen(const char* name)
{
    QTest::qWait(200);  // the windows have painted what they show
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_FALSE(SaveScreenshotImage(screen, name).empty());
}

// A user interface that lets a long drawing hand pending input over, as the program's own does, and
// notes when each drawing starts by the status text it shows.
class DrawingTimingUiServices final : public ScriptedUiServices {
public:
    void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
    void Status(const std::string& text) override
    {
        ScriptedUiServices::Status(text);
        if (text != "Drawing view")
            return;
        ++drawingsStarted;
        lastStart = Clock::now();
        if (onDrawingStarted)
            onDrawingStarted();
    }

    int drawingsStarted = 0;
    Clock::time_point lastStart;
    std::function<void()> onDrawingStarted;
};

class WindowSystemTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under run-under-x.sh";
        Qm1ViewTest::SetUp();
    }

    // Opens the job in its plan view, with the main window the active window of the window system.
    CQm1View& OpenActive(const std::vector<CPointRecord>& records)
    {
        CQm1View& view = Open(records);
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        view.setFocus();
        return view;
    }

    // Moves a dialog to the screen's upper right, away from the plan's lower left where the tests
    // click.
    static void MoveToTheUpperRight(QWidget& dialog)
    {
        const QRect screen = dialog.screen()->availableGeometry();
        dialog.move(screen.right() - dialog.frameGeometry().width() - 20, screen.top() + 60);
        QTest::qWait(100);
    }

    QLineEdit& Field(QWidget& dialog, const char* name)
    {
        auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return *field;
    }
};

// The user picks the from-point in the plan and types the bearing at once. The pick hands the dialog
// its bearing field; the keys used to stay with the plan's window, whose one-key commands took them.
TEST_F(WindowSystemTest, AfterAPickInThePlanTheKeysGoToTheDialog)
{
    CQm1View& view = OpenActive(GridJob());
    ShowWindowFrom(985.0, 1985.0, 8.0);
    RunCommand(command::kBearingDistance);
    auto* dialog = qobject_cast<CBearingDistanceDlg*>(view.CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    MoveToTheUpperRight(*dialog);

    ClickAt(view.mapToGlobal(PixelOf(1010.0, 2010.0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Field(*dialog, "fromPoint").text().trimmed() == "22"; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isActiveWindow(); }, 3000)) << "the dialog is active";
    EXPECT_EQ(QApplication::focusWidget(), &Field(*dialog, "bearing"));

    TypeText(QStringLiteral("NULL"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Field(*dialog, "bearing").text() == "NULL"; }, 3000))
        << "the bearing field holds \"" << Field(*dialog, "bearing").text().toStdString() << '"';
    // The distance, typed after Tab, with the plan's command letters in it.
    PressKey(QStringLiteral("Tab"));
    TypeText(QStringLiteral("12.5"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Field(*dialog, "distance").text() == "12.5"; }, 3000));
    EXPECT_EQ(view.m_panLineTool.m_panState, 0) << "no key reached the plan";
    EXPECT_EQ(view.m_zoomBoxTool.m_zoomWindow, 0);
    SaveScreen("x11-pick-then-type");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
}

// The user goes from job to job by clicking their windows: the status bar's next point number is
// the number of the job whose window is active.
TEST_F(WindowSystemTest, TheNextPointNumberFollowsTheJobClickedInto)
{
    OpenActive(GridJob());  // points up to 402
    CQm1Doc* grid = document_;
    QMdiSubWindow* gridWindow = Frame().MdiArea()->currentSubWindow();
    CQm1Doc* small = OpenSecondJob();
    ASSERT_NE(small, nullptr);
    QMdiSubWindow* smallWindow = Frame().MdiArea()->currentSubWindow();
    gridWindow->showNormal();
    smallWindow->showNormal();
    gridWindow->setGeometry(0, 0, 500, 400);
    smallWindow->setGeometry(520, 0, 500, 400);
    CMainStatusBar& bar = *Frame().StatusBar();
    const auto clickTitleOf = [](QMdiSubWindow* window) {
        ClickAt(window->mapToGlobal(QPoint(window->width() / 2, 10)));
    };
    const auto clickInside = [](QMdiSubWindow* window) {
        ClickAt(window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2)));
    };
    for (int round = 0; round < 2; ++round) {
        clickTitleOf(gridWindow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar.GetPointNumber() == 403; }, 2000))
            << bar.GetPointNumber();
        clickTitleOf(smallWindow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar.GetPointNumber() == 3; }, 2000)) << bar.GetPointNumber();
        clickInside(gridWindow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar.GetPointNumber() == 403; }, 2000))
            << bar.GetPointNumber();
        clickInside(smallWindow);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar.GetPointNumber() == 3; }, 2000)) << bar.GetPointNumber();
    }

    // A look into the point-number field is no typed number: the other job clicked into next used to
    // take the number shown for this one (403 in a job of two points).
    clickInside(gridWindow);
    auto* field = bar.findChild<QLineEdit*>(QStringLiteral("pointNumberEdit"));
    ASSERT_NE(field, nullptr);
    ClickAt(field->mapToGlobal(field->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    clickInside(smallWindow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.GetPointNumber() == 3; }, 2000)) << bar.GetPointNumber();
    EXPECT_EQ(small->GetNextPointNumber(), 3);

    // A number typed there is the next number of the job it was typed for.
    clickInside(gridWindow);
    ClickAt(field->mapToGlobal(field->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    PressKey(QStringLiteral("ctrl+a"));
    TypeText(QStringLiteral("777"));
    clickInside(smallWindow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.GetPointNumber() == 3; }, 2000)) << bar.GetPointNumber();
    EXPECT_EQ(small->GetNextPointNumber(), 3);
    EXPECT_EQ(grid->GetNextPointNumber(), 777);
    SaveScreen("x11-two-jobs");
}

// A job large enough that its drawing takes a while: 65,000 points on a 2 m grid.
std::vector<CPointRecord> LargeJob()
{
    std::vector<CPointRecord> records;
    for (int number = 1; number <= 65000; ++number)
        records.push_back(
            MakeRecord(number, 1000.0 + 2.0 * (number % 260), 2000.0 + 2.0 * (number / 260), 50.0f));
    return records;
}

// A short string between each pair of the large job's points, labelled with its bearing and
// distance: many strings, so that the drawing looks for Escape often while it draws them.
void AddPairStrings(CQm1Doc& document)
{
    CStringClassDef pair = DefaultStringClass();
    pair.className = "PAIR";
    pair.displayOn = 1;
    for (const AnnotationKind kind : {kBearingAnnotation, kDistanceAnnotation}) {
        pair.annotationOn[kind] = 1;
        pair.annotationSize[kind] = 2.0;
    }
    document.GetStringClassDefs().EditClasses() = {pair};
    auto folder = std::make_unique<CStringFolder>();
    ASSERT_TRUE(folder->SetName("pairs"));
    document.FindOrCreateStringFolder(std::move(folder), 0, 1);
    CStringFolder& pairs = *document.FindStringFolder("pairs");
    for (int first = 1; first < 65000; first += 2) {
        ASSERT_GE(pairs.AddStringRecord("p" + std::to_string(first), "PAIR", 0x0000FF, 1, 2, 1), 0);
        pairs.AppendVertex(first, 0);
        pairs.AppendVertex(first + 1, 0);
    }
}

// Escape stops a long drawing, and that is all it does when nothing is selected: it used to clear the
// empty selections through three updates of the views, which drew the whole picture again.
TEST_F(WindowSystemTest, EscapeStopsALongDrawingAndNoOtherFollows)
{
    DrawingTimingUiServices timing;
    CQm1View& view = OpenActive(LargeJob());
    // How long the drawing that started last took, once no view of the job draws.
    const auto drawingTime = [&](int started) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return timing.drawingsStarted == started && document_->m_viewsDrawing == 0; }, 300000));
        return std::chrono::duration_cast<milliseconds>(Clock::now() - timing.lastStart);
    };
    AddPairStrings(*document_);
    QTest::qWait(500);
    ASSERT_EQ(document_->m_viewsDrawing, 0) << "the job's first drawing is done";
    const int before = timing.drawingsStarted;

    // A whole drawing, asked for with the plan's D key, timed.
    PressKey(QStringLiteral("d"));
    const milliseconds whole = drawingTime(before + 1);
    ASSERT_GT(whole, milliseconds(1000)) << "the drawing is long enough to press Escape in";

    // Another, and Escape as soon as it starts (in the Add Points mode, which Escape ends).
    view.m_addPointsTool.m_addPointsMode = 1;
    timing.onDrawingStarted = [] { QProcess::startDetached(QStringLiteral("xdotool"), {"key", "Escape"}); };
    PressKey(QStringLiteral("d"));
    const milliseconds stopped = drawingTime(before + 2);
    timing.onDrawingStarted = nullptr;
    EXPECT_EQ(view.m_addPointsTool.m_addPointsMode, 0) << "the Escape key reached the view";
    EXPECT_LT(stopped, whole * 3 / 4)
        << "Escape stopped the drawing after " << stopped.count() << " ms of " << whole.count();

    // Nothing draws the picture again.
    QTest::qWait(static_cast<int>(whole.count()) + 1000);
    EXPECT_EQ(timing.drawingsStarted, before + 2) << "a drawing followed the one Escape stopped";
    EXPECT_EQ(view.m_drawState.m_abort, 0);
    SaveScreen("x11-escape-stops-drawing");
}

// The Modes sheet takes the keyboard when it opens: the arrow keys choose a unit, which the status
// bar shows at once, and Escape closes the sheet, the job's unit shown again and the main window
// active once more.
TEST_F(WindowSystemTest, TheModeSheetTakesTheKeysAndEscapeCancelsIt)
{
    OpenActive(GridJob());
    ASSERT_EQ(ui_.PaneTexts().count(4), 1u);
    const std::string jobUnitPane = ui_.PaneTexts().at(4);
    const int jobUnit = document_->m_modes.distanceInputUnit;
    std::string chosenPane;
    RunCommand(command::kModeSheet, [&](QWidget& sheet) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        auto* pages = sheet.findChild<QTabWidget*>(QStringLiteral("modeSheetPages"));
        ASSERT_NE(pages, nullptr);
        QTabBar* tabs = pages->tabBar();
        ClickAt(tabs->mapToGlobal(tabs->tabRect(1).center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages->currentIndex() == 1; }, 3000))
            << "Modes - Input shown";
        auto* combo = sheet.findChild<QComboBox*>(QStringLiteral("distanceInput"));
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        PressKey(QStringLiteral("Down"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return combo->currentIndex() == jobUnit + 1; }, 3000));
        chosenPane = ui_.PaneTexts().at(4);
        SaveScreen("x11-mode-sheet-input");
        PressKey(QStringLiteral("Escape"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible(); }, 3000)) << "Escape closed the sheet";
    });
    EXPECT_NE(chosenPane, jobUnitPane);
    EXPECT_EQ(ui_.PaneTexts().at(4), jobUnitPane);
    EXPECT_EQ(document_->m_modes.distanceInputUnit, jobUnit);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
}

// Enter in a range field is the sheet's OK, not one of the page's Min: and Max: buttons beside it.
TEST_F(WindowSystemTest, EnterInARangeFieldOfTheModeSheetIsItsOk)
{
    CQm1View& view = OpenActive(GridJob());
    view.m_display.m_showNumbers = 1;
    view.m_display.m_numbersInRange = 1;
    view.m_display.m_numbersFrom = 1;
    view.m_display.m_numbersTo = 300;
    RunCommand(command::kModeSheet, [&](QWidget& sheet) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QLineEdit& numbersTo = Field(sheet, "numbersTo");
        ASSERT_TRUE(numbersTo.isEnabled());
        ClickAt(numbersTo.mapToGlobal(numbersTo.rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return numbersTo.hasFocus(); }, 3000));
        PressKey(QStringLiteral("ctrl+a"));
        TypeText(QStringLiteral("120"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return numbersTo.text() == "120"; }, 3000));
        PressKey(QStringLiteral("Return"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible(); }, 3000)) << "Enter closed the sheet";
    });
    EXPECT_EQ(view.m_display.m_numbersTo, 120);
    EXPECT_EQ(view.m_display.m_numbersFrom, 1) << "no Min: button was pressed";
}

// The Delete key, pressed in the Layers page's list, deletes the layers selected there.
TEST_F(WindowSystemTest, TheDeleteKeyInTheLayerListDeletesTheSelectedLayer)
{
    document_ = app_->OpenDocumentFile(WriteJob(jobs_.Path(), "layers", GridJob(), {"0", "TOPO", "KERB"}));
    ASSERT_NE(document_, nullptr);
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    RunCommand(command::kLayerSheet, [&](QWidget& sheet) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        auto* list = sheet.findChild<QListWidget*>(QStringLiteral("layerList"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        const auto clickLine = [&](int line) {
            ClickAt(list->viewport()->mapToGlobal(list->visualItemRect(list->item(line)).center()));
        };
        clickLine(0);  // layer 0 was selected as the page opened
        clickLine(2);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return list->item(2)->isSelected() && !list->item(0)->isSelected(); }, 3000));
        PressKey(QStringLiteral("Delete"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == 2; }, 3000));
        SaveScreen("x11-layers-page");
        QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    ASSERT_EQ(document_->m_pointStore.GetLayerCount(), 2);
    EXPECT_STREQ(document_->m_pointStore.GetLayerRecord(1)->name, "TOPO");
}

// Insert Text: Enter in its text moves on to the position and adds nothing; a click in the plan gives
// the position; the OK button pressed with the mouse adds the text and closes the dialog.
TEST_F(WindowSystemTest, InsertTextAddsTheTextOnlyFromItsOkButton)
{
    CQm1View& view = OpenActive(GridJob());
    ShowWindowFrom(985.0, 1985.0, 8.0);
    JobTexts* texts = TextsOf(*document_);
    ASSERT_NE(texts, nullptr);
    const std::size_t before = texts->m_textItems.size();
    RunCommand(command::kInsertText);
    auto* dialog = qobject_cast<CInsertTextDlg*>(view.CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    MoveToTheUpperRight(*dialog);

    TypeText(QStringLiteral("Gate"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Field(*dialog, "text").text() == "Gate"; }, 3000));
    PressKey(QStringLiteral("Return"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == &Field(*dialog, "east"); }, 3000));
    EXPECT_EQ(texts->m_textItems.size(), before);

    ClickAt(view.mapToGlobal(PixelOf(1012.0, 2013.0)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !Field(*dialog, "east").text().trimmed().isEmpty() &&
                   Field(*dialog, "east").text().toDouble() > 1000.0;
        },
        3000));
    EXPECT_NEAR(Field(*dialog, "east").text().toDouble(), 1012.0, 0.2);
    EXPECT_NEAR(Field(*dialog, "north").text().toDouble(), 2013.0, 0.2);

    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
    ASSERT_NE(ok, nullptr);
    ClickAt(ok->mapToGlobal(ok->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts->m_textItems.size() == before + 1; }, 3000));
    EXPECT_EQ(texts->m_textItems.back().text, "Gate");
    EXPECT_NEAR(texts->m_textItems.back().east, 1012.0, 0.2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.CurrentDialog() == nullptr; }, 3000));
    SaveScreen("x11-insert-text");
}

// Strings to Display/Print: a string clicked in the tree is written visible as soon as the user
// leaves the tree; Cancel gives the flag back.
TEST_F(WindowSystemTest, TheStringTreeWritesItsChecksWhenTheUserLeavesItAndCancelGivesThemBack)
{
    OpenActive(GridJob());
    auto folder = std::make_unique<CStringFolder>();
    ASSERT_TRUE(folder->SetName("lots"));
    document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
    CStringFolder& lots = *document_->FindStringFolder("lots");
    lots.AddString("l1", 1, 1);
    lots.AppendVertex(1, 0);
    lots.AppendVertex(2, 0);
    lots.GetStore().SetStringVisible(0, 0);
    RunCommand(command::kStringsToDisplay, [&](QWidget& sheet) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        auto* tree = sheet.findChild<CStringTreeCtrl*>(QStringLiteral("stringTree"));
        ASSERT_NE(tree, nullptr);
        QTreeWidgetItem* lotsItem = tree->FolderItem("lots");
        tree->ExpandFolder(lotsItem);
        lotsItem->setExpanded(true);
        QTest::qWait(100);
        const QRect row = tree->visualItemRect(lotsItem->child(0));
        ClickAt(tree->viewport()->mapToGlobal(QPoint(row.left() + 6, row.center().y())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); }, 3000));
        EXPECT_EQ(CStringTreeCtrl::Image(*lotsItem->child(0)), CStringTreeCtrl::kChecked);
        EXPECT_FALSE(lots.GetStore().IsStringVisible(0)) << "written only when the tree is left";
        QLineEdit& plotNumber = Field(sheet, "plotNumber");
        ClickAt(plotNumber.mapToGlobal(plotNumber.rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return plotNumber.hasFocus(); }, 3000));
        EXPECT_TRUE(lots.GetStore().IsStringVisible(0));
        SaveScreen("x11-plot-sheet-string-selection");
        PressKey(QStringLiteral("Escape"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible(); }, 3000)) << "Escape closed the sheet";
    });
    EXPECT_FALSE(lots.GetStore().IsStringVisible(0));
}

// Grid Calculation: the user types into grid 2, clicks the grid number and types 5, then 2 again:
// clicking the grid number keeps what the grid shown holds.
TEST_F(WindowSystemTest, ThePilingPageKeepsEachGridsValuesAsTheUserSwitchesGrids)
{
    CQm1View& view = OpenActive(GridJob());
    view.PlotParams()->m_pilingGridNumber = 2;
    RunCommand(command::kGridCalculation, [&](QWidget& sheet) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QLineEdit& gridNumber = Field(sheet, "gridNumber");
        ASSERT_TRUE(QTest::qWaitFor([&] { return gridNumber.hasFocus(); }, 3000)) << "the command's focus";
        auto typeInto = [&](QLineEdit& field, const char* text) {
            ClickAt(field.mapToGlobal(field.rect().center()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }, 3000));
            PressKey(QStringLiteral("ctrl+a"));
            TypeText(QLatin1String(text));
            ASSERT_TRUE(QTest::qWaitFor([&] { return field.text() == QLatin1String(text); }, 3000));
        };
        QLineEdit& label = Field(sheet, "axis1Label");
        typeInto(label, "G2");
        typeInto(gridNumber, "5");
        EXPECT_EQ(label.text(), QStringLiteral("A"));
        typeInto(label, "G5");
        typeInto(gridNumber, "2");
        EXPECT_EQ(label.text(), QStringLiteral("G2"));
        auto* buttons = sheet.findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        ClickAt(ok->mapToGlobal(ok->rect().center()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.isVisible(); }, 3000));
    });
    EXPECT_EQ(view.PlotParams()->m_pilingGrids[1].axes[0].startLabel, "G2");
    EXPECT_EQ(view.PlotParams()->m_pilingGrids[4].axes[0].startLabel, "G5");
}

}  // namespace
}  // namespace qm::test
