/*
 * Drives the running program through its main frame and checks what a user would see: windows,
 * toolbars, messages, job files on disk and settings kept in the profile. A typical test makes
 * jobs in the folder jobs_, opens them by command or through app_, then reads back the frame, the
 * documents and the messages recorded by ui_. Commands that open a modal dialog take a callback
 * which works the dialog while it is open. Closing a job ends its document and views, so pointers
 * to them are not used afterwards. The application options are shared state, and tests that change
 * them set them back.
 */
#include "AppTesting.h"

#include "document/ApplicationOptions.h"
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "jobdb/JobDescription.h"
#include "platform/Profile.h"
#include "platform/ui/QtUiServices.h"
#include "shell/ChildFrame.h"
#include "shell/GpsToolBar.h"
#include "shell/LayerCombo.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/PageSetupDlg.h"
#include "shell/Qm13DView.h"
#include "shell/Qm1View.h"
#include "shell/SplashWindow.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using Paths = std::vector<std::string>;

// Searches the whole tree of children, since findChildren is recursive by default, so labels
// nested inside other widgets are found too. Callers look texts up with contains and do not rely
// on their order.
QStringList LabelTexts(QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// The helpers go through app_ at each call and keep no pointer, so they still work after a test
// has quit the program and started it again. They need a running program: Frame() dereferences the
// main frame without a check.
class Qm1AppTest : public AppTest {
protected:
    CMainFrame& Frame() { return *app_->MainFrame(); }
    // Counts sub-windows, which is not the same as jobs: a job with a plan and a profile view has
    // two.
    int WindowCount() { return static_cast<int>(Frame().MdiArea()->subWindowList().size()); }
    std::vector<std::string> MessagesShown() const { return ui_.Messages(); }
};

TEST_F(Qm1AppTest, StartsMaximisedWithBothToolbarsTheStatusBarAndNoJob)
{
    EXPECT_TRUE(Frame().isMaximized());
    // In Qt a separator or an embedded widget is an action as well, so these counts change when
    // one of those is added, not just when a button is.
    EXPECT_EQ(Frame().MainToolBar()->actions().size(), 21);
    EXPECT_EQ(Frame().ExtraToolBar()->actions().size(), 25);
    EXPECT_EQ(Frame().GpsToolBar(), nullptr) << "the GPS toolbar comes on demand";
    EXPECT_FALSE(Frame().MainToolBar()->isMovable());
    EXPECT_TRUE(Frame().ExtraToolBar()->isMovable());
    // Index 15 is the sixteenth action, the one that carries the layer list. The cast gives both
    // sides the type QWidget*, so that the macro compares plain pointers.
    EXPECT_EQ(Frame().MainToolBar()->widgetForAction(Frame().MainToolBar()->actions()[15]),
              static_cast<QWidget*>(Frame().LayerCombo()));

    const QStringList panes = LabelTexts(*Frame().StatusBar());
    // contains compares whole texts, so the trailing space in "deg " has to be there for the
    // match.
    for (const char* pane : {"E:1000.000", "N:1000.000", "H:100.000", "m", "deg "})
        EXPECT_TRUE(panes.contains(QString::fromLatin1(pane))) << pane;

    EXPECT_TRUE(app_->Documents().empty());
    EXPECT_EQ(WindowCount(), 0);
    // Without a job only the program's own commands run.
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Action(command::kFileOpen)->isEnabled());
    EXPECT_TRUE(Action(command::kAbout)->isEnabled());
    EXPECT_FALSE(Action(command::kFileSave)->isEnabled());
    EXPECT_FALSE(Action(command::kImport)->isEnabled());
    EXPECT_FALSE(Action(command::kBearingDistance)->isEnabled()) << "no plan view yet";

    // The lambda is called on the spot so that the finished list can be const. Just its two ends
    // are checked below, which leaves the menus between them free to change.
    const QStringList menus = [&] {
        QStringList titles;
        for (QAction* menu : Frame().menuBar()->actions())
            titles << menu->text();
        return titles;
    }();
    EXPECT_EQ(menus.front(), QStringLiteral("&File"));
    EXPECT_EQ(menus.back(), QStringLiteral("&Help"));
    EXPECT_FALSE(SaveScreenshot(Frame(), "main-frame-at-start").empty());
}

TEST_F(Qm1AppTest, FileNewCreatesAJobAndRefusesAnExistingJobAndReservedNames)
{
    // The job's name is the part of the file name after "db.", so db.site1 gives the job "site1".
    ChooseInJobFileDialog(command::kFileNew, JobFolder() + "db.site1");
    ASSERT_EQ(app_->Documents().size(), 1u);
    EXPECT_TRUE(fs::exists(jobs_ / "db.site1"));
    EXPECT_EQ(app_->Documents().front()->GetJobName(), "site1");
    EXPECT_EQ(WindowCount(), 1);

    // This job has to be on disk before File New asks for the same name, otherwise there would be
    // nothing to refuse.
    MakeJob("held", 2);
    ChooseInJobFileDialog(command::kFileNew, JobFolder() + "db.held");
    ChooseInJobFileDialog(command::kFileNew, JobFolder() + "db.aux");
    // The whole list is compared, so it also shows that creating site1 above brought up no
    // message, and that the two refusals came in this order.
    EXPECT_EQ(MessagesShown(),
              (Paths{"Job already exists. use File Open",
                     "The job name you wish to use is a reserved word.\nYou will have to use another name"}));
    EXPECT_EQ(app_->Documents().size(), 1u);
    // The reserved name must be refused before a file is created; a check made afterwards would
    // leave db.aux behind.
    EXPECT_FALSE(fs::exists(jobs_ / "db.aux"));
}

TEST_F(Qm1AppTest, FileOpenShowsTheJobInAPlanViewAndClosingTheViewSavesTheJob)
{
    const std::string path = MakeJob("smith", 3);
    ChooseInJobFileDialog(command::kFileOpen, path);
    ASSERT_EQ(app_->Documents().size(), 1u);
    CQm1Doc* document = app_->Documents().front();
    EXPECT_EQ(document->m_pointStore.GetCount(), 3);
    // qobject_cast gives null when the active view is of another class, so the assertion has to
    // come before the view is used.
    auto* view = qobject_cast<CQm1View*>(Frame().ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->ViewClassName(), "CQm1View");
    EXPECT_EQ(view->m_viewJob, "smith");
    // The range of points to display is set from the job on opening: three points give 1 to 3.
    EXPECT_EQ(view->m_display.m_pointsFrom, 1);
    EXPECT_EQ(view->m_display.m_pointsTo, 3);
    EXPECT_EQ(Frame().ActiveDocument(), document);
    EXPECT_FALSE(SaveScreenshot(Frame(), "main-frame-with-job").empty());

    // Opening it again brings its view forward.
    EXPECT_EQ(app_->OpenDocumentFile(path), document);
    EXPECT_EQ(WindowCount(), 1);

    // This is the job's one view, so closing its window closes the document too. From here on
    // document and view must not be dereferenced.
    Frame().MdiArea()->currentSubWindow()->close();
    EXPECT_TRUE(app_->Documents().empty());
    EXPECT_TRUE(fs::exists(jobs_ / "smith.mde")) << "the close saved the job";
    EXPECT_TRUE(fs::exists(jobs_ / "smith.str"));
    EXPECT_EQ(Frame().ActiveDocument(), nullptr) << "the frame forgets the closed job";
}

// Opening and closing a job must leave an unedited description file alone, and must not create one
// for a job that had none.
TEST_F(Qm1AppTest, OpeningAJobWritesItsDescriptionOnlyWhenTheUserEditedIt)
{
    const std::string path = MakeJob("smith", 3);
    JobDescriptionFields fields;
    fields[kJobIdField] = "smith";
    fields[kDescriptionField] = "Boundary re-establishment";
    const fs::path description = jobs_ / "smith.des";
    ASSERT_TRUE(WriteJobDescriptionFile(description.string(), fields));
    // Gives the file's inode number, or 0 when it can't be read. A file put in place of another
    // under the same name has a different inode, so a replacement shows up even when the contents
    // are identical.
    const auto inode = [](const fs::path& file) {
        struct stat status {};
        return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t before = inode(description);
    ChooseInJobFileDialog(command::kFileOpen, path);
    ASSERT_EQ(app_->Documents().size(), 1u);
    EXPECT_EQ(inode(description), before) << "the description file was not written again";
    // The contents are compared as well as the inode, so the fields must also have survived the
    // opening unchanged.
    EXPECT_EQ(ReadJobDescriptionFile(description.string()), fields);
    // Closing smith first makes the count of one document below refer to jones alone.
    RunCommand(command::kFileClose);

    ChooseInJobFileDialog(command::kFileOpen, MakeJob("jones", 2));
    ASSERT_EQ(app_->Documents().size(), 1u);
    EXPECT_FALSE(fs::exists(jobs_ / "jones.des")) << "a job without one gets none";
}

TEST_F(Qm1AppTest, AClosedJobIsNoLongerTheActiveDocument)
{
    app_->OpenDocumentFile(MakeJob("smith"));
    ASSERT_NE(Frame().ActiveDocument(), nullptr);
    // GetFirstLayerName starts the walk through the active job's layers and GetNextLayerName
    // carries it on; an empty name marks the end. The job made here has the layers "0" and "KERB",
    // hence three calls.
    EXPECT_EQ(Frame().GetFirstLayerName(), "0");
    EXPECT_EQ(Frame().GetNextLayerName(), "KERB");
    EXPECT_EQ(Frame().GetNextLayerName(), "");

    Frame().LayerCombo()->FillLayerNames();
    ASSERT_EQ(Frame().LayerCombo()->count(), 2);
    Frame().LayerCombo()->setCurrentIndex(1);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so the signal is sent
    // by hand to make the frame act on the new index.
    emit Frame().LayerCombo()->activated(1);
    EXPECT_EQ(Frame().ActiveDocument()->m_pointStore.GetCurrentLayerName(), "KERB");

    RunCommand(command::kFileClose);
    EXPECT_EQ(Frame().ActiveDocument(), nullptr);
    // With no active job the walk gives an empty name at once, the same answer as at the end of
    // the layers.
    EXPECT_EQ(Frame().GetFirstLayerName(), "");
    Frame().BearMsg(3, nullptr);
    EXPECT_EQ(MessagesShown(), (Paths{"Can't supply strings as there is no active document",
                                      "Can't supply strings as there is no active document"}));
}

TEST_F(Qm1AppTest, TheRecentFileListKeepsFourJobsAcrossRestarts)
{
    // Five jobs go into a list that holds four, so the oldest, "a", has to drop out.
    for (const char* job : {"a", "b", "c", "d", "e"}) {
        ASSERT_NE(app_->OpenDocumentFile(MakeJob(job)), nullptr);
        RunCommand(command::kFileClose);
    }
    // After a full stop and start the list can't come from memory; it has to have been stored and
    // read back.
    QuitApp();
    StartApp();
    // The newest job comes first: opened in the order a to e, the list reads e, d, c, b.
    const Paths expected{JobFolder() + "db.e", JobFolder() + "db.d", JobFolder() + "db.c",
                         JobFolder() + "db.b"};
    EXPECT_EQ(app_->RecentFiles().Entries(), expected);

    auto* first = Frame().findChild<QAction*>(QStringLiteral("recentFile1"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // The ampersand makes the digit the entry's keyboard shortcut in the menu.
    EXPECT_EQ(first->text(), QString::fromStdString("&1 " + expected.front()));
    first->trigger();
    ASSERT_EQ(app_->Documents().size(), 1u);
    EXPECT_EQ(app_->Documents().front()->GetJobName(), "e");

    // A recent job that is gone leaves the list.
    fs::remove(jobs_ / "db.b");
    // The index counts from 0 while the action names count from 1, so 3 means the fourth entry.
    // Opening db.e again left it in front and the order unchanged, so that entry is still db.b,
    // the file just removed.
    app_->OpenRecentFile(3);
    EXPECT_EQ(app_->RecentFiles().Entries().size(), 3u);
}

TEST_F(Qm1AppTest, OtherViewsOfTheActiveJobAndTileRoadworks)
{
    // Without a job the command has to answer with a message instead of opening a view.
    RunCommand(command::kDisplayProfile);
    EXPECT_EQ(MessagesShown(), (Paths{"No active document for profile command"}));

    CQm1Doc* document = app_->OpenDocumentFile(MakeJob("road"));
    ASSERT_NE(document, nullptr);
    CChildFrame* plan = qobject_cast<CChildFrame*>(Frame().MdiArea()->currentSubWindow());
    RunCommand(command::kDisplayProfile);
    // The new view's window becomes the current one, so asking for the current sub-window after
    // the command gives the profile. The plan's window had to be fetched before it.
    CChildFrame* profile = qobject_cast<CChildFrame*>(Frame().MdiArea()->currentSubWindow());
    ASSERT_NE(profile, plan);
    EXPECT_STREQ(profile->View()->ViewClassName(), "CQm1ProfileView");
    EXPECT_EQ(document->GetViews().size(), 2u);

    RunCommand(command::kTileRoadworks);
    const int width = Frame().MdiArea()->viewport()->width();
    const int height = Frame().MdiArea()->viewport()->height();
    // The plan gets the upper two thirds and the profile the rest. The product is taken before the
    // integer division, as the tiling does: a height of 500 gives 333 and 166, which leaves one
    // row uncovered.
    EXPECT_EQ(plan->geometry(), QRect(0, 0, width, 2 * height / 3));
    EXPECT_EQ(profile->geometry(), QRect(0, 2 * height / 3, width, height / 3));

    RunCommand(command::kDisplaySection);
    CChildFrame* section = qobject_cast<CChildFrame*>(Frame().MdiArea()->currentSubWindow());
    RunCommand(command::kTileRoadworks);
    // With a section open, the bottom third is shared two to one. At a width of 900 the profile is
    // 600 wide, and the section starts at 600 and is 300 wide.
    EXPECT_EQ(profile->geometry(), QRect(0, 2 * height / 3, 2 * width / 3, height / 3));
    EXPECT_EQ(section->geometry(), QRect(2 * width / 3, 2 * height / 3, width / 3, height / 3));
    EXPECT_FALSE(SaveScreenshot(Frame(), "main-frame-tile-roadworks").empty());

    // Closing one view keeps the job open; closing the last closes it.
    section->close();
    EXPECT_EQ(document->GetViews().size(), 2u);
    // File Close ends the whole job although two of its views are still open, unlike closing a
    // single window above.
    RunCommand(command::kFileClose);
    EXPECT_TRUE(app_->Documents().empty());
}

TEST_F(Qm1AppTest, ThreeDViewsOpensTheJobsThreeDView)
{
    app_->OpenDocumentFile(MakeJob("hill"));
    RunCommand(command::kThreeDViews);
    auto* view = qobject_cast<CQm13DView*>(Frame().ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->ViewClassName(), "CQm13DView");
    ASSERT_NE(view->GetDocument(), nullptr);
    // The plan view that came with opening the job stays, and the 3D view joins it on the same
    // document.
    EXPECT_EQ(view->GetDocument()->GetViews().size(), 2u);
    // Without a window system's OpenGL the view stays empty, and says nothing.
    QTest::qWait(50);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(Qm1AppTest, ViewCommandsArmPanAndZoomAndTheGpsToolBarComesOnce)
{
    app_->OpenDocumentFile(MakeJob("zoom"));
    CQmSuperView* view = Frame().ActiveView();
    ASSERT_NE(view, nullptr);
    RunCommand(command::kZoomWindow);
    // The command just arms the tool; the box itself is drawn by later mouse input.
    EXPECT_EQ(view->m_zoomBoxTool.m_zoomWindow, 1);
    EXPECT_EQ(view->m_zoomBoxTool.m_zoomState, 1);
    RunCommand(command::kPan);
    EXPECT_EQ(view->m_panLineTool.m_panState, 1);

    Frame().CreateGpsToolBar();
    QToolBar* gps = Frame().GpsToolBar();
    ASSERT_NE(gps, nullptr);
    // A second call has to leave the existing toolbar in place, which the pointer comparison
    // shows; a toolbar made anew would also double its buttons on the screen.
    Frame().CreateGpsToolBar();
    EXPECT_EQ(Frame().GpsToolBar(), gps);
    EXPECT_EQ(gps->actions().size(), 21);
    EXPECT_TRUE(gps->isVisible());
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Action(command::kGpsStartStop)->isEnabled());
    EXPECT_FALSE(Action(command::kGpsResetLocal)->isEnabled()) << "Reset Local has no handler";
    EXPECT_FALSE(SaveScreenshot(Frame(), "main-frame-with-gps-toolbar").empty());
}

TEST_F(Qm1AppTest, BackgroundColorAndScreenTextAreKeptInTheProfile)
{
    // The callback runs while the modal dialog waits, so it must end in accept or reject. A failed
    // assertion inside it leaves the callback, not the test.
    RunCommand(command::kBackgroundColour, [](QWidget& dialog) {
        auto* colours = qobject_cast<QColorDialog*>(&dialog);
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->currentColor(), QColor(255, 255, 255));
        colours->setCurrentColor(QColor(0, 128, 255));
        colours->accept();
    });
    // Colours are kept with blue in the highest byte and red in the lowest. Red 0, green 128 and
    // blue 255 are 00, 80 and FF, which gives 0xFF8000.
    EXPECT_EQ(ApplicationOptions::Current().backgroundColour, 0xFF8000u);
    EXPECT_EQ(Profile::Instance().GetProfileInt("Options", "Background", 0), 0xFF8000);

    // Screen Text cancelled changes nothing.
    RunCommand(command::kScreenText, [](QWidget& dialog) {
        ASSERT_NE(qobject_cast<QFontDialog*>(&dialog), nullptr);
        qobject_cast<QDialog*>(&dialog)->reject();
    });
    EXPECT_EQ(ApplicationOptions::Current().screenTextFont, "modern");
    // "none" is the fallback passed in, so getting it back shows that the cancelled dialog wrote
    // no entry at all.
    EXPECT_EQ(Profile::Instance().GetProfileString("ScreenText", "ScreenTextFont", "none"), "none");

    // Accepted: the face and size, then the colour.
    RunCommand(command::kScreenText, [](QWidget& dialog) {
        auto* fonts = qobject_cast<QFontDialog*>(&dialog);
        ASSERT_NE(fonts, nullptr);
        fonts->setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 14));
        // The colour dialog follows once the font dialog is accepted, and its modal loop would
        // block the test. The zero timer waits in the event queue and fires in that loop, when the
        // colour dialog is the active modal widget.
        QTimer::singleShot(0, [] {
            auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(colours, nullptr);
            colours->setCurrentColor(QColor(0, 0, 255));
            colours->accept();
        });
        fonts->accept();
    });
    EXPECT_EQ(Profile::Instance().GetProfileString("ScreenText", "ScreenTextFont", ""), "Liberation Mono");
    EXPECT_EQ(Profile::Instance().GetProfileInt("ScreenText", "ScreenTextHeight", 0), 14);
    // Blue 255 sits in the highest byte, so pure blue is stored as 0xFF0000.
    EXPECT_EQ(Profile::Instance().GetProfileInt("ScreenText", "ScreenTextColor", 0), 0xFF0000);
    // The options outlive this test, so they go back to their defaults for the tests that run
    // after it.
    ApplicationOptions::Current() = ApplicationOptions();
}

// Without a printer, printing writes PDF files: Print Setup sets up their paper and orientation and
// keeps them for the next time (it used to say "No printer found" and set up nothing).
TEST_F(Qm1AppTest, PrintSetupWithoutAPrinterSetsUpThePdfPageAndKeepsIt)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    RunCommand(command::kPrintSetup, [](QWidget& dialog) {
        ASSERT_NE(qobject_cast<CPageSetupDlg*>(&dialog), nullptr);
        auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("paper"));
        ASSERT_NE(paper, nullptr);
        // findText gives -1 when there is no such entry, so the index is checked before it is
        // selected.
        const int a3 = paper->findText(QStringLiteral("A3"));
        ASSERT_GE(a3, 0);
        paper->setCurrentIndex(a3);
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("landscape")), Qt::LeftButton);
        EXPECT_FALSE(SaveScreenshot(dialog, "page-setup").empty());
        qobject_cast<QDialog*>(&dialog)->accept();
    });
    EXPECT_TRUE(MessagesShown().empty());
    const Profile& profile = Profile::Instance();
    // The fallback "none" tells a stored empty name from a missing entry: an empty result means
    // that the entry was written, with no printer in it.
    EXPECT_EQ(profile.GetProfileString("PrinterDefaults", "Printername", "none"), "");
    EXPECT_EQ(profile.GetProfileInt("PrinterDefaults", "Printerpaper", 0),
              QPageSize(QPageSize::A3).windowsId());
    // The size is stored as the page is turned: A3 is 297 by 420 mm upright, so landscape makes
    // 420 the width and 297 the height.
    EXPECT_EQ(profile.GetProfileInt("PrinterDefaults", "Printerwidth", 0), 420);
    EXPECT_EQ(profile.GetProfileInt("PrinterDefaults", "Printerheight", 0), 297);
    EXPECT_EQ(profile.GetProfileInt("PrinterDefaults", "Printerorientation", 0), 1);

    // The next Print Setup starts from what was kept; Cancel keeps it.
    RunCommand(command::kPrintSetup, [](QWidget& dialog) {
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("paper"))->currentText(), QStringLiteral("A3"));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("landscape"))->isChecked());
        qobject_cast<QDialog*>(&dialog)->reject();
    });
    EXPECT_EQ(profile.GetProfileInt("PrinterDefaults", "Printerorientation", 0), 1);
    EXPECT_EQ(profile.GetProfileInt("PrinterDefaults", "Printerwidth", 0), 420);
}

// Background Color and Screen Text draw the open views again at once, where they used to wait for
// the next drawing.
TEST_F(Qm1AppTest, BackgroundColorRedrawsTheOpenViewsAtOnce)
{
    ASSERT_NE(app_->OpenDocumentFile(MakeJob("colours")), nullptr);
    CQmSuperView* view = Frame().ActiveView();
    ASSERT_NE(view, nullptr);
    // The window has to be on the screen first, and the short wait lets pending drawing finish, so
    // that the white corner checked below is a settled starting state.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QTest::qWait(50);
    const QPoint corner(2, 2);
    ASSERT_EQ(view->grab().toImage().pixel(corner), qRgb(255, 255, 255));

    RunCommand(command::kBackgroundColour, [](QWidget& dialog) {
        auto* colours = qobject_cast<QColorDialog*>(&dialog);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 0, 96));
        colours->accept();
    });
    // Polls while events are processed, for at most two seconds, so the test ends as soon as the
    // new colour is there and doesn't depend on a fixed delay.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->grab().toImage().pixel(corner) == qRgb(0, 0, 96); }, 2000));
    EXPECT_FALSE(SaveScreenshot(*view, "background-colour-at-once").empty());
    ApplicationOptions::Current() = ApplicationOptions();
}

// New job windows open wholly inside the main window's area, however many there are; the cascade of
// new windows used to push them past its edges.
TEST_F(Qm1AppTest, NewJobWindowsOpenInsideTheMainWindowsArea)
{
    // The jobs stay open together, since it is the later windows of a cascade that would run past
    // the edges.
    for (int job = 0; job < 5; ++job)
        ASSERT_NE(app_->OpenDocumentFile(MakeJob("job" + std::to_string(job))), nullptr);
    QApplication::processEvents();
    // The viewport's own rectangle starts at (0, 0), the coordinates in which the sub-windows'
    // geometry is given, so the two can be compared directly.
    const QRect area = Frame().MdiArea()->viewport()->rect();
    ASSERT_EQ(WindowCount(), 5);
    for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList()) {
        EXPECT_TRUE(area.contains(window->geometry()))
            << window->windowTitle().toStdString() << " at " << window->x() << "," << window->y() << " size "
            << window->width() << "x" << window->height();
        // New windows take three quarters of the area each way, so 800 by 600 gives 600 by 450.
        // QSize rounds when it is divided: a width of 801 gives 601, not 600.
        EXPECT_EQ(window->size(), area.size() * 3 / 4);
    }
    EXPECT_FALSE(SaveScreenshot(Frame(), "new-job-windows").empty());
}

TEST_F(Qm1AppTest, TheSplashWindowShowsUnlessTheCommandLineSwitchesItOff)
{
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    QuitApp();
    // The program is built by hand here because its arguments matter: the list holds the program's
    // name and no switch, so the splash window has to appear. The earlier instance is gone by
    // then, as QuitApp ran first.
    app_ = std::make_unique<CQm1App>();
    ASSERT_TRUE(app_->InitInstance({QStringLiteral("quillmark")}));
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    EXPECT_TRUE(CSplashWindow::Current()->isVisible());
    CSplashWindow::HideSplashScreen();
}

TEST_F(Qm1AppTest, TheStatusBarShowsWhatTheJobReportsThroughTheUserInterface)
{
    {
        // These services live just for this block. They stand in for the recording ones, so that
        // the reports reach the real status bar.
        QtUiServices services;
        Frame().ConnectUiServices(services);
        services.Status("Reading in points from database");
        services.StatusPane(6, "grad");
        services.StatusPointNumber(1001);
        services.Progress(5, 10);
        EXPECT_TRUE(Frame().BearMsgStatusWindow(1)->isVisible());
        services.Progress(0, 0);
        QLabel* message = qobject_cast<QLabel*>(Frame().BearMsgStatusWindow(0));
        EXPECT_EQ(message->text(), QStringLiteral("Reading in points from database"));
        EXPECT_TRUE(message->isVisible());
        EXPECT_TRUE(LabelTexts(*Frame().StatusBar()).contains(QStringLiteral("grad")));
        EXPECT_EQ(Frame().StatusBar()->GetPointNumber(), 1001);
        // An empty text hides the message label instead of leaving it blank.
        services.Status("");
        EXPECT_FALSE(message->isVisible());
    }
    // Puts the recording services back once the local ones are destroyed, so that reports made
    // while the program is taken down don't go to an object that no longer exists.
    UiServices::Install(&ui_);
}

}  // namespace
}  // namespace qm::test
