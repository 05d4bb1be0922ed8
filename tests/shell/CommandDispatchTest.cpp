/*
 * Runs commands through the frame's actions in the running program and checks what reaches the
 * view, the job document, the export and backup dialogs and the scripted messages. A test opens a
 * job first, then calls RunCommand, which requires the action to be enabled, and reads the outcome
 * from the document, the view's tools or ui_. A RecordingExchangeDialogs object takes the place of
 * the exchange dialogs while it is in scope, and the export and backup commands are disabled
 * without one. Messages pile up in ui_ until ClearRecords.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "jobdb/ui/OopsDlg.h"
#include "shell/ClipboardFormat.h"
#include "testing/RecordingExchangeDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Enabled() asks the frame for fresh states and so tells what the enable rules say now;
// LetTheProgramIdle() leaves the refresh to the program, and a test that reads Action() after it
// checks that refresh too.
class CommandDispatchTest : public Qm1ViewTest {
protected:
    bool Shown(const std::string& message) const
    {
        const std::vector<std::string>& messages = ui_.Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
    bool Enabled(int id)
    {
        Frame().UpdateCommandStates();
        return Action(id)->isEnabled();
    }
    // Lets the program go idle, as after a user's click or key, without asking for the states.
    static void LetTheProgramIdle() { QApplication::processEvents(); }
};

TEST_F(CommandDispatchTest, ExportOfAJobWithoutPointsSaysSoAndOpensNothing)
{
    // Made before the command runs, because the export command is disabled without it and
    // RunCommand would stop there.
    RecordingExchangeDialogs exchange;
    Open({});
    RunCommand(command::kExport);
    EXPECT_TRUE(Shown("This job does not contain any points"));
    EXPECT_TRUE(exchange.exported.empty());
}

TEST_F(CommandDispatchTest, ExportOfAJobWithPointsWaitsForTheExportDialogs)
{
    Open(GridJob());
    EXPECT_FALSE(Enabled(command::kExport)) << "disabled until the exchange dialogs are there";
    RecordingExchangeDialogs exchange;
    RunCommand(command::kExport);
    EXPECT_EQ(exchange.exported, std::vector<CQm1Doc*>{document_});
    EXPECT_TRUE(ui_.Messages().empty());
}

// Save As and Backup Job are one command: the job is saved, then backed up in the Backup dialog,
// which may ask for the job's data-collector copy too.
TEST_F(CommandDispatchTest, SaveAsAndBackupJobSaveTheJobAndRunTheBackupDialog)
{
    Open(GridJob());
    // Each pass deletes a point of its own: 401 is already gone when the second pass needs a
    // change that makes the store dirty.
    struct Case {
        int id;
        int deleted;
    } const cases[] = {{command::kFileSaveAs, 401}, {command::kBackupJob, 402}};
    for (const auto& [id, deleted] : cases) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id)) << "disabled until the Backup dialog is there";
        // Lives for one pass, so the second pass again starts without a Backup dialog and its
        // disabled check holds.
        RecordingExchangeDialogs exchange;
        // The dialog's scripted answer; this value is what makes the command write grid.tnw after
        // the backup.
        exchange.backupEnd = ExchangeDialogs::kCollectorCopy;
        const fs::path collectorCopy = jobs_.Path() / "grid.tnw";
        // A copy left by the first pass would satisfy the check below.
        fs::remove(collectorCopy);
        ASSERT_EQ(document_->m_pointStore.DeletePoint(deleted, true), 0);
        ASSERT_TRUE(document_->m_pointStore.IsDirty());

        RunCommand(id);

        ASSERT_EQ(exchange.backupRuns.size(), 1u);
        EXPECT_EQ(exchange.backupRuns[0].mode, ExchangeDialogs::BackupMode::Backup);
        EXPECT_EQ(fs::path(exchange.backupRuns[0].pointFilePath), jobs_.Path() / "db.grid");
        EXPECT_EQ(exchange.backupRuns[0].document, document_);
        EXPECT_FALSE(document_->m_pointStore.IsDirty()) << "the job was saved";
        EXPECT_TRUE(fs::exists(collectorCopy));
        EXPECT_TRUE(Shown("created tnw file"));
        // Otherwise the message of the first pass would count for the second.
        ui_.ClearRecords();
    }
}

TEST_F(CommandDispatchTest, BackupWithoutTheCollectorCopyAndRestoreJob)
{
    Open(GridJob());
    // One recorder collects the three runs in order: backup at 0, restore at 1, rename at 2.
    // backupEnd keeps its default here, so no collector copy is written.
    RecordingExchangeDialogs exchange;
    RunCommand(command::kBackupJob);
    EXPECT_FALSE(fs::exists(jobs_.Path() / "grid.tnw"));
    EXPECT_FALSE(Shown("created tnw file"));
    RunCommand(command::kRestoreJob);
    ASSERT_EQ(exchange.backupRuns.size(), 2u);
    EXPECT_EQ(exchange.backupRuns[1].mode, ExchangeDialogs::BackupMode::Restore);
    EXPECT_EQ(fs::path(exchange.backupRuns[1].pointFilePath), jobs_.Path() / "db.grid");
    // The application's own, on no job.
    RunCommand(command::kRenameJob);
    ASSERT_EQ(exchange.backupRuns.size(), 3u);
    EXPECT_EQ(exchange.backupRuns[2].mode, ExchangeDialogs::BackupMode::Rename);
    EXPECT_EQ(exchange.backupRuns[2].pointFilePath, "");
    EXPECT_EQ(exchange.backupRuns[2].document, nullptr);
}

// The four mode toggles after a series of commands: which modes are on, and the check marks.
TEST_F(CommandDispatchTest, TheModeTogglesExcludeEachOtherAndShowTheirCheckMarks)
{
    using namespace command;
    // The commands run in order from a state with the modes off, and the four flags are expected
    // at the end. A toggle run twice is off again; triangles may join Add Points when chosen after
    // it, but Add Points chosen second turns triangles off.
    struct Case {
        const char* name;
        std::vector<int> commands;
        bool addPoints, selectPoint, selectString, selectTriangle;
    } const cases[] = {
        {"Add Points", {kAddPoints}, true, false, false, false},
        {"Add Points twice", {kAddPoints, kAddPoints}, false, false, false, false},
        {"Single Selection after Add Points", {kAddPoints, kSingleSelection}, false, true, false, false},
        {"string selection after point selection",
         {kSingleSelection, kSingleStringSelection},
         false,
         false,
         true,
         false},
        {"triangles beside Add Points", {kAddPoints, kSelectIndependentTriangles}, true, false, false, true},
        {"Add Points after triangles", {kSelectIndependentTriangles, kAddPoints}, true, false, false, false},
        {"triangles twice",
         {kSelectIndependentTriangles, kSelectIndependentTriangles},
         false,
         false,
         false,
         false},
    };
    CQm1View& view = Open(GridJob());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so Escape ends the modes left on by the case before.
        QTest::keyClick(&view, Qt::Key_Escape);
        for (const int id : c.commands)
            RunCommand(id);
        // RunCommand refreshes the states before it triggers the action, so the check marks need
        // another refresh after the last command.
        Frame().UpdateCommandStates();
        EXPECT_EQ(view.m_addPointsTool.IsOn(), c.addPoints);
        EXPECT_EQ(view.m_selectPointTool.IsOn(), c.selectPoint);
        EXPECT_EQ(view.m_selectStringTool.IsOn(), c.selectString);
        EXPECT_EQ(view.m_selectTriangleTool.IsOn(), c.selectTriangle);
        EXPECT_EQ(Action(kAddPoints)->isChecked(), c.addPoints);
        EXPECT_EQ(Action(kSingleSelection)->isChecked(), c.selectPoint);
        EXPECT_EQ(Action(kSingleStringSelection)->isChecked(), c.selectString);
        EXPECT_EQ(Action(kSelectIndependentTriangles)->isChecked(), c.selectTriangle);
    }
}

TEST_F(CommandDispatchTest, EscapeDropsAPendingSymbolAndItsOutline)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(1000.0, 2000.0);
    const std::size_t placed = document_->GetSymbolsUsed().size();
    view.m_symbolTool.Arm("tree.emf", 2.0, 45.0, 40);
    QTest::mouseMove(&view, QPoint(100, 100));
    // The second move must replace the outline of the first; two figures would mean the old one
    // was left behind.
    QTest::mouseMove(&view, QPoint(120, 110));
    EXPECT_EQ(view.Overlay().Figures().size(), 1u) << "one outline follows the mouse";

    QTest::keyClick(&view, Qt::Key_Escape);

    EXPECT_EQ(view.m_symbolTool.m_symbolMode, 0);
    EXPECT_TRUE(view.Overlay().IsEmpty());
    EXPECT_EQ(view.ToolForPress(), nullptr) << "the mouse is the view's own again";
    Click(QPoint(120, 110));
    EXPECT_EQ(document_->GetSymbolsUsed().size(), placed);
}

TEST_F(CommandDispatchTest, APendingSymbolIsPlacedWhereTheViewIsClicked)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(1000.0, 2000.0);
    const std::size_t placed = document_->GetSymbolsUsed().size();
    // 50000 is cut to 30000. The second Arm replaces the first, so the click places one symbol,
    // armed with the box of 40.
    view.m_symbolTool.Arm("tree.emf", 2.0, 45.0, 50000);
    EXPECT_EQ(view.m_symbolTool.m_symbolBoxWidth, 30000) << "the box is held within 30000 pixels";
    view.m_symbolTool.Arm("tree.emf", 2.0, 45.0, 40);
    QTest::mouseMove(&view, QPoint(120, 110));
    Click(QPoint(120, 110));

    EXPECT_EQ(view.m_symbolTool.m_symbolMode, 0);
    ASSERT_EQ(document_->GetSymbolsUsed().size(), placed + 1);
    const SymbolUse& symbol = document_->GetSymbolsUsed().back();
    EXPECT_EQ(symbol.fileName, "tree.emf");
    EXPECT_EQ(symbol.pointNumber, -1);
    // Pixel 120, 110 turned into job coordinates by the view's own transforms is where the symbol
    // must lie, so the test does not depend on the window size.
    EXPECT_DOUBLE_EQ(symbol.easting, view.m_transforms.ScreenToWorldX(120));
    EXPECT_DOUBLE_EQ(symbol.northing, view.m_transforms.ScreenToWorldY(110));
    EXPECT_DOUBLE_EQ(symbol.scale, 2.0);
    EXPECT_DOUBLE_EQ(symbol.rotation, 45.0);
    EXPECT_TRUE(view.m_addPointsTool.m_addPointsMode == 0 && document_->GetSelectedPoints().empty())
        << "the click went to the symbol alone";
}

TEST_F(CommandDispatchTest, ZoomInThenZoomOutGivesBackTheSameWindow)
{
    CQm1View& view = Open(GridJob());
    // Zoom In halves the window about its centre 1050, 2025: 100 by 50 becomes 50 by 25, that is
    // 1025 to 1075 and 2012.5 to 2037.5. Zoom Out doubles it back.
    const WorldExtents start{1000.0, 1100.0, 2000.0, 2050.0};
    view.m_transforms.SetWindow(start);
    RunCommand(command::kZoomIn);
    ExpectSameWindow(view.m_transforms.Window(), {1025.0, 1075.0, 2012.5, 2037.5});
    ExpectSameWindow(view.m_transforms.PreviousWindow(), start);
    RunCommand(command::kZoomOut);
    ExpectSameWindow(view.m_transforms.Window(), start);
}

// A command the view does not serve goes on to its document: the view's key Delete and the menu's
// Select All.
TEST_F(CommandDispatchTest, ACommandTheViewDoesNotServeReachesTheDocument)
{
    CQm1View& view = Open(GridJob());
    document_->SelectPoint(401);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(document_->m_pointStore.FindByNumber(401), kNotFound);
    EXPECT_TRUE(document_->GetSelectedPoints().empty());

    RunCommand(command::kSelectAllPoints);
    EXPECT_EQ(document_->GetSelectedPoints().size(), 301u);
}

TEST_F(CommandDispatchTest, ThePlanViewsCommandsAreNotServedByAnotherView)
{
    Open(GridJob());
    RunCommand(command::kDisplayProfile);
    ASSERT_FALSE(Frame().ActiveView()->IsViewOfClass(kPlanViewClass));
    EXPECT_FALSE(Enabled(command::kZoomIn));
    EXPECT_FALSE(Enabled(command::kAddPoints));
    EXPECT_TRUE(Enabled(command::kPan)) << "every view pans";
    EXPECT_TRUE(Enabled(command::kSelectAllPoints)) << "the profile view's document serves it";
    // String Attributes opens the plot sheet of a plan view; elsewhere the document takes it.
    EXPECT_TRUE(Enabled(command::kStringAttributes));
    RunCommand(command::kStringAttributes);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CommandDispatchTest, ReindexDatabaseSaysSoWhileItWorks)
{
    Open(GridJob());
    // Status texts from opening the job are dropped, so the list holds what the command itself
    // shows.
    ui_.ClearRecords();
    RunCommand(command::kReindexDatabase);
    EXPECT_EQ(ui_.StatusTexts(), (std::vector<std::string>{"Re-indexing database", ""}))
        << "shown while the orders are built, hidden after";
}

TEST_F(CommandDispatchTest, RecalcShortLinesCheckBreaklinesAndOops)
{
    Open(GridJob());
    // Cleared first so that the 1 below can come from the command alone.
    document_->GetShortLineTable().m_rebuild = 0;
    RunCommand(command::kRecalcShortLines);
    EXPECT_EQ(document_->GetShortLineTable().m_rebuild, 1);

    RunCommand(command::kCheckBreaklines);
    EXPECT_TRUE(Shown("not yet implemented"));

    ASSERT_EQ(document_->m_pointStore.DeletePoint(402, true), 0);
    // The dialog lists the one point deleted just before; selecting it and pressing the first
    // button brings 402 back. A failed ASSERT leaves just this lambda, and RunCommand's timer then
    // closes a dialog still open.
    RunCommand(command::kOops, [](QWidget& dialog) {
        ASSERT_NE(qobject_cast<COopsDlg*>(&dialog), nullptr);
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 1);
        list->item(0)->setSelected(true);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->buttons().front(), Qt::LeftButton);
    });
    EXPECT_NE(document_->m_pointStore.FindByNumber(402), kNotFound);
}

// The toolbar buttons follow a selection made by a click, a dialog opened and closed, and the
// clipboard, without anyone asking for the states.
TEST_F(CommandDispatchTest, TheCommandsFollowSelectionsDialogsAndTheClipboard)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(990.0, 1990.0);
    RunCommand(command::kSingleSelection);
    ASSERT_FALSE(Action(command::kDeletePoints)->isEnabled());
    Click(PixelOf(1000.0, 2000.0));
    LetTheProgramIdle();
    EXPECT_TRUE(Action(command::kDeletePoints)->isEnabled());

    RunCommand(command::kBearingDistance);
    // RunCommand refreshed the states before the dialog opened, so the disabled state checked
    // below comes from the program's own refresh.
    LetTheProgramIdle();
    QWidget* dialog = view.CurrentDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Action(command::kBearingDistance)->isEnabled());
    dialog->close();
    // Closing may not remove the dialog at once, so the test waits until the view has let go of
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.CurrentDialog() == nullptr; }));
    LetTheProgramIdle();
    EXPECT_TRUE(Action(command::kBearingDistance)->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("1,1000.0,2000.0"));
    LetTheProgramIdle();
    EXPECT_FALSE(Frame().ClipboardOffersJobBlock());
    auto* block = new QMimeData;
    block->setData(QString::fromLatin1(kJobBlockMimeType), QByteArray("block"));
    // The clipboard takes ownership of the block, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(block);
    LetTheProgramIdle();
    EXPECT_TRUE(Frame().ClipboardOffersJobBlock());
    // The clipboard outlives this test, so the block is taken off it.
    QGuiApplication::clipboard()->clear();
}

// A dialog the view keeps may go with the program, after the main frame has begun to go.
TEST_F(CommandDispatchTest, TheProgramEndsWithACalculationDialogOpen)
{
    CQm1View& view = Open(GridJob());
    RunCommand(command::kBearingDistance);
    ASSERT_NE(view.CurrentDialog(), nullptr);
    // The view goes with the program, so the reference must not be used after this line. app_ is
    // null then, and the QuitApp of TearDown returns at once.
    QuitApp();
    EXPECT_EQ(app_, nullptr);
}

}  // namespace
}  // namespace qm::test
