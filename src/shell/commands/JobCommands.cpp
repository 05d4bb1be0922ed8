/*
 * Serves the commands that act on the active view's job: its files, backup, sibling tools and
 * selections. Handlers that need the application take the scope as a second parameter, and the
 * others get by with the document. Being document rows, they are tried before the frame's and the
 * application's rows of the same number, so New and Open start from the job's folder while a job
 * is active. Backup and restore save the job before they open the dialog.
 */
#include "document/Commands.h"
#include "document/ExchangeDialogs.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/SiblingTools.h"
#include "platform/UiServices.h"
#include "shell/Qm1App.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

#include <string>

namespace qm {

namespace {

using namespace command;

constexpr const char* kCollectorCopyMessage = "created tnw file";

// Where the document's File New and File Open start: the job's folder.
QString JobFolderFileName(const CQm1Doc& document)
{
    // Drive and folder are stored apart, so they are joined before PointFilesIn turns them into
    // the name that the application's New and Open take.
    return CQm1App::PointFilesIn(document.GetJobDrive() + document.GetJobFolder());
}

void FileNewInJobFolder(CQm1Doc& document, const CommandScope& scope)
{
    // RunOnTarget sees that the handler accepts a scope and passes it along; the app pointer in it
    // needs no test, as it is set for every row.
    scope.app->FileNew(JobFolderFileName(document));
}

void FileOpenInJobFolder(CQm1Doc& document, const CommandScope& scope)
{
    scope.app->FileOpen(JobFolderFileName(document));
}

void CloseJob(CQm1Doc& document, const CommandScope& scope)
{
    // Closing belongs to the application, which is given the document itself. Nothing here may use
    // the document after this call.
    scope.app->CloseDocument(document);
}

void SaveJob(CQm1Doc& document)
{
    document.OnFileSave();
}

// Backup Job, and Save As: the job is saved, then the Backup dialog backs it up; asked for there,
// the job's data-collector copy <job>.tnw is written as well.
void BackUpJob(CQm1Doc& document)
{
    // Saved first, so that the backup is made from files that hold the current edits.
    document.OnFileSave();
    const int end = ExchangeDialogs::Current().RunBackup(ExchangeDialogs::BackupMode::Backup,
                                                         document.JobStemFilePath("db"), &document);
    // The test runs left to right, so the collector file is written only when the dialog ended
    // with kCollectorCopy. The message then appears only for a nonzero result; any other end of
    // the dialog finishes the command silently.
    if (end == ExchangeDialogs::kCollectorCopy && document.m_pointStore.WriteCollectorFile() != 0)
        UiServices::Current().Message(kCollectorCopyMessage);
}

void RestoreJob(CQm1Doc& document)
{
    // The job is saved here too, before the same dialog opens in its Restore mode on the same "db"
    // path. The dialog's result is not used, so no collector copy follows a restore.
    document.OnFileSave();
    ExchangeDialogs::Current().RunBackup(ExchangeDialogs::BackupMode::Restore, document.JobStemFilePath("db"),
                                         &document);
}

void RunImport(CQm1Doc& document)
{
    RunImportTool(document);
}

// A row holds a plain function pointer, which cannot carry an argument. Making the mode a template
// parameter gives each of the five data entry commands a function of its own, so a new mode needs
// just another row.
template <DataEntryMode mode>
void RunDataEntry(CQm1Doc& document)
{
    RunDataEntryTool(document, mode);
}

void RunRawImport(CQm1Doc& document)
{
    RunRawImportTool(document);
}

void RunRawExport(CQm1Doc& document)
{
    RunRawExportTool(document);
}

// The document is taken because a document row's handler is called with it, but the tool is
// started without it. Collecting and sending raw data both run this, so the tool is not told which
// of the two was chosen.
void RunCommunication(CQm1Doc&)
{
    RunCommunicationTool();
}

void ImportOldFolders(CQm1Doc& document)
{
    // The files are read before the views are updated, so that they redraw with the folders just
    // read.
    document.ReadStringFolderTextFiles();
    document.UpdateAllViews(kHintJobData);
}

void ExportOldFolders(CQm1Doc& document)
{
    JobWriteFailures failures;
    // The list is filled by the call and looked at only when it returns false. Each failure gets
    // its own error message, so three failures show three messages one after another.
    if (!document.WriteStringFolderTextFiles(failures))
        for (const std::string& failure : failures)
            UiServices::Current().Message(failure, MessageIcon::Error);
}

constexpr const char* kClipboard = "the clipboard of points and strings";
constexpr const char* kUtilities = "the point and string utilities";

// Delete Points, Delete Strings, Delete Triangles and the Delete key share OnDeleteSelected, which
// is not told which of them was chosen; the rules decide only when each is enabled. The key has
// neither text nor rule, so it reaches the handler even with nothing selected. Save As and Backup
// Job likewise share BackUpJob and its rule. Rules on awaiting rows, such as those of Cut and
// Paste, are not asked until a handler is put in.
constexpr CommandRow kRows[] = {
    // Files
    {kFileNew, "&New\tCtrl+N", OnDocument<FileNewInJobFolder>},
    {kFileOpen, "&Open...\tCtrl+O", OnDocument<FileOpenInJobFolder>},
    {kFileClose, "&Close", OnDocument<CloseJob>},
    {kFileSave, "&Save\tCtrl+S", OnDocument<SaveJob>},
    {kFileSaveAs, "Save &As...", OnDocument<BackUpJob>, BackupDialogAvailable},
    {kBackupJob, "&Backup Job", OnDocument<BackUpJob>, BackupDialogAvailable},
    {kRestoreJob, "&Restore Job", OnDocument<RestoreJob>, BackupDialogAvailable},
    {kImportOldFolders, "Import old string folders", OnDocument<ImportOldFolders>},
    {kExportOldFolders, "Export old string folders", OnDocument<ExportOldFolders>},
    // The clipboard
    {kCut, "Cu&t", Awaiting(Target::Document, kClipboard), PointsOrStringsSelected},
    {kCopy, "&Copy", Awaiting(Target::Document, kClipboard), PointsOrStringsSelected},
    {kPaste, "&Paste", Awaiting(Target::Document, kClipboard), ClipboardOffersJobBlock},
    // Sibling tools
    {kImport, "&Import...", OnDocument<RunImport>},
    {kTraverseNetwork, "T&raverse Network", OnDocument<RunDataEntry<DataEntryMode::Traverse>>},
    {kElectronicStadia, "&Electronic Stadia...", OnDocument<RunDataEntry<DataEntryMode::ElectronicStadia>>},
    {kFieldLevels, "&Field Levels...", OnDocument<RunDataEntry<DataEntryMode::FieldLevels>>},
    {kReducedLevels, "&Reduced Levels...", OnDocument<RunDataEntry<DataEntryMode::ReducedLevels>>},
    {kTraditionalStadia, "&Traditional Stadia...",
     OnDocument<RunDataEntry<DataEntryMode::TraditionalStadia>>},
    {kImportRawData, "&Import Raw Data", OnDocument<RunRawImport>},
    {kExportRawData, "&Export Raw Data", OnDocument<RunRawExport>},
    {kCollectRawData, "&Collect Raw Data from Data Collector", OnDocument<RunCommunication>},
    {kSendRawData, "&Send Raw Data File to Data Recorder", OnDocument<RunCommunication>},
    // Selections
    {kSelectAllPoints, "Select A&ll", OnDocument<&CQm1Doc::OnSelectAllPoints>},
    {kClearPointSelection, "&Clear Selection", OnDocument<&CQm1Doc::OnClearPointSelection>, PointsSelected},
    {kSelectPointsOnStrings, "Select by selected &String", OnDocument<&CQm1Doc::SelectPointsOnStrings>,
     StringsSelected},
    {kDeleteKey, nullptr, OnDocument<&CQm1Doc::OnDeleteSelected>},
    {kDeletePoints, "&Delete...", OnDocument<&CQm1Doc::OnDeleteSelected>, PointsSelected},
    {kSelectAllStrings, "Select A&ll", OnDocument<&CQm1Doc::OnSelectAllStrings>},
    {kClearStringSelection, "&Clear Selection", OnDocument<&CQm1Doc::OnClearStringSelection>,
     StringsSelected},
    {kDeleteStrings, "&Delete", OnDocument<&CQm1Doc::OnDeleteSelected>, StringsSelected},
    {kClearTriangleSelection, "Clear Selection", OnDocument<&CQm1Doc::OnClearTriangleSelection>,
     TrianglesSelected},
    {kDeleteTriangles, "Delete Selected Triangles", OnDocument<&CQm1Doc::OnDeleteSelected>,
     TrianglesSelected},
    {kSwapTriangleSides, "Swap Triangle Sides", OnDocument<&CQm1Doc::OnSwapTriangleSides>,
     TwoTrianglesSelected},
    // The document's point and string utilities
    {kSwapHeights, "&Swap Heights", Awaiting(Target::Document, kUtilities), PointsSelected},
    {kTagNaturalPoints, "Tag Natural Points", Awaiting(Target::Document, kUtilities)},
    {kResetTaggedPoints, "Reset Tagged Points", Awaiting(Target::Document, kUtilities)},
    {kFilterDuplicateCoordinates, "Filter Duplicate Coordinates", Awaiting(Target::Document, kUtilities)},
    {kCheckStringPoints, "Check String Points", Awaiting(Target::Document, kUtilities)},
    {kJoinStrings, "&Join", Awaiting(Target::Document, kUtilities), TwoStringsSelected},
    // A command with only an enable rule, which keeps it disabled.
    {32790, nullptr, AlwaysDisabled(Target::Document)},
};

}  // namespace

std::span<const CommandRow> JobCommandRows()
{
    return kRows;
}

}  // namespace qm
