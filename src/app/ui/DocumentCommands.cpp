/*
 * Answers the commands that belong to an open job document and hands each to the application, the
 * document or a tool. CommandState and OnCommand split the ids the same way: a switch for the
 * single commands, then a shared table for the data entry commands. An id outside both is
 * declined, so the route goes on to the next target.
 */
#include "app/ui/DocumentCommands.h"

#include "app/Commands.h"
#include "app/Qm1Doc.h"
#include "app/SiblingTools.h"
#include "app/ui/Qm1App.h"

#include <QDir>

namespace qm {

namespace {

// Where the document's File New and File Open start: the job's folder, else the user's home
// folder.
QString JobFolderFileName(const CQm1Doc& document)
{
    // Nothing is put between the parts, so the folder has to end in its own separator: drive C:
    // and folder /Jobs/ give C:/Jobs/db.*. The home path comes without one, hence the slash added
    // below.
    std::string folder = document.GetJobDrive() + document.GetJobFolder();
    if (folder.empty())
        folder = QDir::homePath().toStdString() + "/";
    return QString::fromStdString(folder + "db.*");
}

struct DataEntryCommand {
    int id;
    DataEntryMode mode;
};

// A command added here is both reported as enabled and run, since both methods search this table.
constexpr DataEntryCommand kDataEntryCommands[] = {
    {command::kTraverseNetwork, DataEntryMode::Traverse},
    {command::kElectronicStadia, DataEntryMode::ElectronicStadia},
    {command::kFieldLevels, DataEntryMode::FieldLevels},
    {command::kReducedLevels, DataEntryMode::ReducedLevels},
    {command::kTraditionalStadia, DataEntryMode::TraditionalStadia},
};

}  // namespace

std::optional<bool> CDocumentCommands::CommandState(int id)
{
    switch (id) {
    case command::kFileNew:
    case command::kFileOpen:
    case command::kFileSave:
    case command::kFileClose:
    case command::kImport:
    case command::kImportRawData:
    case command::kExportRawData:
    case command::kCollectRawData:
    case command::kSendRawData: return true;
    default:
        for (const DataEntryCommand& entry : kDataEntryCommands) {
            if (entry.id == id)
                return true;
        }
        return std::nullopt;
    }
}

bool CDocumentCommands::OnCommand(int id)
{
    switch (id) {
    case command::kFileNew: app_.FileNew(JobFolderFileName(document_)); return true;
    case command::kFileOpen: app_.FileOpen(JobFolderFileName(document_)); return true;
    case command::kFileSave: document_.OnFileSave(); return true;
    case command::kFileClose: app_.CloseDocument(document_); return true;
    case command::kImport: RunImportTool(document_); return true;
    case command::kImportRawData: RunRawImportTool(document_); return true;
    case command::kExportRawData: RunRawExportTool(document_); return true;
    // Both ids start the same tool, which is not given the document.
    case command::kCollectRawData:
    case command::kSendRawData: RunCommunicationTool(); return true;
    default:
        for (const DataEntryCommand& entry : kDataEntryCommands) {
            if (entry.id == id) {
                RunDataEntryTool(document_, entry.mode);
                return true;
            }
        }
        return false;
    }
}

}  // namespace qm
