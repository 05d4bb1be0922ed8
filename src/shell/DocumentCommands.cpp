/*
 * Answers for the commands of one job document from a single table that pairs each command number
 * with a small function. CommandState and OnCommand both search that table, so adding an entry
 * both enables a command and makes it run. The functions get the CDocumentCommands object and pass
 * the work on to the application, the document or a sibling tool.
 */
#include "shell/DocumentCommands.h"

#include "document/Commands.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/SiblingTools.h"
#include "draw/JobTexts.h"
#include "draw/ui/TextDisplayDlg.h"
#include "shell/Qm1App.h"

#include <QApplication>

namespace qm {

namespace {

// Where the document's File New and File Open start: the job's folder.
QString JobFolderFileName(const CQm1Doc& document)
{
    // Drive and folder are joined as they stand, with no separator put between them here.
    return CQm1App::PointFilesIn(document.GetJobDrive() + document.GetJobFolder());
}

// "Text Display": the job's texts in the table; OK redraws every view of the job.
void ShowTextDisplay(CQm1Doc& document)
{
    // A job without texts shows no dialog, and a dialog that returns false causes no redraw.
    JobTexts* texts = TextsOf(document);
    if (texts != nullptr && RunTextDisplay(*texts, QApplication::activeWindow()))
        document.UpdateAllViews(kHintJobData);
}

}  // namespace

std::span<const AlwaysEnabledCommand<CDocumentCommands>> CDocumentCommands::Commands()
{
    using Doc = CDocumentCommands;
    // The table is static because the returned span only points at it and must outlive this call.
    // The lambdas capture nothing, which lets them convert to the plain function pointers of the
    // entries; whatever they need has to come through the doc argument.
    static constexpr AlwaysEnabledCommand<Doc> kCommands[] = {
        {command::kFileNew, [](Doc& doc) { doc.app_.FileNew(JobFolderFileName(doc.document_)); }},
        {command::kFileOpen, [](Doc& doc) { doc.app_.FileOpen(JobFolderFileName(doc.document_)); }},
        {command::kFileSave, [](Doc& doc) { doc.document_.OnFileSave(); }},
        {command::kFileClose, [](Doc& doc) { doc.app_.CloseDocument(doc.document_); }},
        {command::kImport, [](Doc& doc) { RunImportTool(doc.document_); }},
        {command::kTextDisplay, [](Doc& doc) { ShowTextDisplay(doc.document_); }},
        {command::kImportRawData, [](Doc& doc) { RunRawImportTool(doc.document_); }},
        {command::kExportRawData, [](Doc& doc) { RunRawExportTool(doc.document_); }},
        {command::kCollectRawData, [](Doc&) { RunCommunicationTool(); }},
        {command::kSendRawData, [](Doc&) { RunCommunicationTool(); }},
        {command::kTraverseNetwork,
         [](Doc& doc) { RunDataEntryTool(doc.document_, DataEntryMode::Traverse); }},
        {command::kElectronicStadia,
         [](Doc& doc) { RunDataEntryTool(doc.document_, DataEntryMode::ElectronicStadia); }},
        {command::kFieldLevels,
         [](Doc& doc) { RunDataEntryTool(doc.document_, DataEntryMode::FieldLevels); }},
        {command::kReducedLevels,
         [](Doc& doc) { RunDataEntryTool(doc.document_, DataEntryMode::ReducedLevels); }},
        {command::kTraditionalStadia,
         [](Doc& doc) { RunDataEntryTool(doc.document_, DataEntryMode::TraditionalStadia); }},
    };
    return kCommands;
}

std::optional<bool> CDocumentCommands::CommandState(int id)
{
    // Gives true or none, never false: a command in this table cannot be greyed out from here.
    return TableCommandState(Commands(), id);
}

bool CDocumentCommands::OnCommand(int id)
{
    return RunTableCommand(Commands(), *this, id);
}

}  // namespace qm
