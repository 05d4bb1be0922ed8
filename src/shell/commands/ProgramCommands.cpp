/*
 * Supplies the table of commands that act on the application object or on the main frame,
 * whichever document view is in front. Each row binds a command id and its menu text to a handler.
 * OnApp and OnFrame wrap either a member function or one of the small adapters defined here, which
 * fill in arguments that a plain command cannot carry. The adapters keep no state of their own;
 * the GPS flag they flip lives in the frame.
 */
#include "document/Commands.h"
#include "document/ExchangeDialogs.h"
#include "shell/MainFrame.h"
#include "shell/Qm1App.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

#include <QMdiArea>
#include <QWhatsThis>

#include <string>

namespace qm {

namespace {

using namespace command;

// The starting name is asked of the application at each call, so a change of folder between two
// uses of the command is picked up.
void FileNewFromRecentFolder(CQm1App& app)
{
    app.FileNew(app.InitialJobFileName());
}

void FileOpenFromRecentFolder(CQm1App& app)
{
    app.FileOpen(app.InitialJobFileName());
}

void EnterWhatsThisMode(CQm1App&)
{
    QWhatsThis::enterWhatsThisMode();
}

// The Backup dialog on no job: the user chooses the job to back up, restore or rename.
template <ExchangeDialogs::BackupMode mode>
void RunBackupDialog(CQm1App&)
{
    ExchangeDialogs::Current().RunBackup(mode, std::string(), nullptr);
}

// The id is a template argument because a handler in the table receives just the frame. The row
// for kDisplaySection, for example, instantiates this with kDisplaySection, so the id that picks
// the row also tells the frame which view to open.
template <int id>
void OpenOtherView(CMainFrame& frame)
{
    frame.OpenViewOfActiveJob(id);
}

void StartOrStopGps(CMainFrame& frame)
{
    // The flag is an int used as a switch: 0 becomes 1, and anything other than 0 becomes 0, so
    // after one call it is exactly 0 or 1.
    frame.m_gpsStarted = frame.m_gpsStarted != 0 ? 0 : 1;
}

void CascadeWindows(CMainFrame& frame)
{
    frame.MdiArea()->cascadeSubWindows();
}

void TileWindows(CMainFrame& frame)
{
    frame.MdiArea()->tileSubWindows();
}

using enum ExchangeDialogs::BackupMode;

// Columns are the id, the text, the handler and, on the three backup rows, a rule for when the
// command is available. Four help ids share OnHelp, so they behave alike; the null text belongs to
// an id that has no wording here.
constexpr CommandRow kRows[] = {
    // The application
    {kAbout, "&About...", OnApp<&CQm1App::OnAbout>},
    {kFileNew, "&New\tCtrl+N", OnApp<FileNewFromRecentFolder>},
    {kFileOpen, "&Open...\tCtrl+O", OnApp<FileOpenFromRecentFolder>},
    {kPrintSetup, "P&rint Setup...", OnApp<&CQm1App::OnPrintSetup>},
    {kBackupAJob, "&Backup job", OnApp<RunBackupDialog<Backup>>, BackupDialogAvailable},
    {kRestoreAJob, "&Restore a job", OnApp<RunBackupDialog<Restore>>, BackupDialogAvailable},
    {kScreenText, "&Screen Text", OnApp<&CQm1App::OnScreenText>},
    {kDeleteJob, "Delete a job", OnApp<&CQm1App::OnDeleteJob>},
    {kRenameJob, "Rename a job", OnApp<RunBackupDialog<Rename>>, BackupDialogAvailable},
    {kBackgroundColour, "Background Color", OnApp<&CQm1App::OnBackgroundColour>},
    {kHelpIndex, "&Index", OnApp<&CQm1App::OnHelp>},
    {kDefaultHelp, nullptr, OnApp<&CQm1App::OnHelp>},
    {kUsingHelp, "&Using Help", OnApp<&CQm1App::OnHelp>},
    {kHelpTopics, "Help Topics", OnApp<&CQm1App::OnHelp>},
    {kContextHelp, "Help\nHelp", OnApp<EnterWhatsThisMode>},
    {kExit, "E&xit", OnApp<&CQm1App::OnExit>},
    // The main frame
    {kStandardSectionTemplate, "Enter a standard Cross Section Template", NoAction(Target::Frame)},
    {kThreeDViews, "&3D Views", OnFrame<OpenOtherView<kThreeDViews>>},
    {kInteractiveDesign, "&Interactive Design", OnFrame<OpenOtherView<kInteractiveDesign>>},
    {kDisplaySection, "Display Section", OnFrame<OpenOtherView<kDisplaySection>>},
    {kTileRoadworks, "Tile &Roadworks", OnFrame<&CMainFrame::TileRoadworks>},
    {kDisplayProfile, "Display Profile", OnFrame<OpenOtherView<kDisplayProfile>>},
    {kGpsStartStop, "StartStop", OnFrame<StartOrStopGps>},
    {kGpsResetLocal, "Reset Local", AlwaysDisabled(Target::Frame)},
    {kWindowCascade, "&Cascade", OnFrame<CascadeWindows>},
    {kWindowTile, "&Tile", OnFrame<TileWindows>},
};

}  // namespace

// The span refers to the array itself, which has static storage, so callers may keep it for the
// life of the program.
std::span<const CommandRow> ProgramCommandRows()
{
    return kRows;
}

}  // namespace qm
