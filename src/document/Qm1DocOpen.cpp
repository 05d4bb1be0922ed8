/*
 * Opens a job: checks the path, splits it into drive, folder and job name, and reads the job's
 * parts into the document. The point store comes first and decides the outcome, because without
 * points the job is freed again and the opening fails. Symbols or modes that cannot be read do not
 * stop the opening; in most such cases the file is noted as unread and reading goes on. The job
 * counts as open only after everything has been read.
 */
#include "common/NumberText.h"
#include "document/JobView.h"
#include "document/ModeSettingsFile.h"
#include "document/Qm1Doc.h"
#include "document/UnitPanes.h"
#include "jobdb/JobPath.h"
#include "jobdb/JobSettingsFile.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <vector>

namespace qm {

namespace {

constexpr const char* kCannotOpenMessage = "Cannot open the file %s.";
constexpr const char* kProblemReadingSymbolsMessage = "Problem reading symbols file.";
constexpr const char* kNoViewsPresentMessage = "No views present !";
constexpr const char* kOpenElsewhereMessage =
    "The job %s is open in another window of the program: strings, texts and settings changed here will "
    "not be saved.";
constexpr const char* kModesNotReadReason = "it is of another version or ends early";
constexpr std::size_t kModesLayerNameLength = 32;

void ShowStep(const char* text)
{
    UiServices::Current().Status(text);
}

}  // namespace

// Returns false with m_jobOpen false on every failure. The checks on the path come before any
// member describing the job is changed, so a wrong path leaves the drive, folder and name as they
// were.
bool CQm1Doc::OnOpenDocument(const std::string& path)
{
    m_jobOpen = false;
    // A job that is already open is turned down here without a message.
    if (FindOpenJob(path) != nullptr)
        return false;
    std::vector<std::uint8_t> none;
    std::uint64_t fileSize = 0;
    // Asking for zero bytes only tests whether the file can be opened; an empty result text means
    // it can.
    if (!ReadFilePrefix(path, 0, none, fileSize).empty()) {
        UiServices::Current().Message(FormatC(kCannotOpenMessage, path.c_str()), MessageIcon::Error);
        return false;
    }
    const std::optional<JobPathParts> parts = SplitJobPath(path);
    if (!parts) {
        UiServices::Current().Message(NotAJobPathMessage(path), MessageIcon::Error);
        return false;
    }
    // These members must be set before anything below runs, since the settings, the audit trail,
    // the point store and the other files are all located through them.
    m_jobDrive = parts->drive;
    m_jobFolder = parts->folder;
    m_jobName = parts->job;
    m_collectorJob = parts->collector;
    m_pointFilePath = path;
    RemoveStaleTemporaries(m_jobDrive + m_jobFolder, m_jobName);

    ReadJobSettings();
    ReadJob();
    // ReadJob returns nothing, so its success is read from the state of the point store.
    if (!m_pointStore.IsOpen()) {
        // Without its points the job is not open, so closing writes nothing over its files.
        FreeJob();
        return false;
    }
    RememberContentsAtOpen();
    m_jobOpen = true;
    RegisterOpenJob();
    return true;
}

void CQm1Doc::ReadJobSettings()
{
    m_activeSurface = static_cast<std::int16_t>(
        CJobSettingsFile(m_jobDrive, m_jobFolder, m_jobName).ReadInt("Surfaces", "ActiveID", 1));
    m_auditTrail = std::make_unique<CAuditTrail>(m_jobDrive, m_jobFolder, m_jobName);
}

// The order carries dependencies: the string folders are given the point store, so it is opened
// first, and the mode settings set display flags on the string folders, so they are read after
// them.
void CQm1Doc::ReadJob()
{
    WaitCursorScope waitCursor;
    ShowStep("Opening and reading document");
    ShowStep("Reading in points from database");
    // The distance unit passed here is the one m_modes holds before the mode settings file is read
    // further down.
    if (!m_pointStore.Open(m_jobDrive, m_jobFolder, m_jobName, kAllFields,
                           m_collectorJob ? kStoreModeCollector : kStoreModeDb, m_modes.distanceOutputUnit))
        return;
    // Attached: another process of the program has the job open and saves its own files.
    m_openElsewhere = m_pointStore.IsAttached();
    if (m_openElsewhere)
        UiServices::Current().Message(FormatC(kOpenElsewhereMessage, m_jobName.c_str()),
                                      MessageIcon::Warning);
    ShowStep("Reading in string folders");
    ReadStringFolders();
    ReadPart(JobPart::Texts);
    ShowStep("Reading in hatch definitions");
    ReadPart(JobPart::Hatches);
    ReadPart(JobPart::Surfaces);
    ShowStep("Reading in symbols used");
    ReadSymbols();
    ShowStep("Reading in modes file");
    ReadModeSettings();
    ShowStep("Reading in existing triangles");
    ReadPart(JobPart::SurfaceModel);
    ShowStep("Reading in existing contours");
    ReadPart(JobPart::Contours);
    m_plotSheetConfirmed = 0;
    ReadPart(JobPart::RoadParameters);
    LoadCorrectionTables();
    LoadFilterTables();
    LoadExtraChainageTables();
    ReadTemplates("");
    ReadPart(JobPart::RoadObjects);
}

// Every outcome but a good read is noted with its own reason; only a damaged file also brings up a
// message.
void CQm1Doc::ReadSymbols()
{
    switch (ReadSymbolsFile(OwnFilePath(OwnFile::Symbols), m_symbolsUsed)) {
    case SymbolsFileRead::Read: break;
    case SymbolsFileRead::Missing: NoteUnreadFile(OwnFile::Symbols, kUnusableReason); break;
    case SymbolsFileRead::OtherVersion: NoteUnreadFile(OwnFile::Symbols, kOtherVersionReason); break;
    case SymbolsFileRead::Damaged:
        NoteUnreadFile(OwnFile::Symbols, kDamagedReason);
        UiServices::Current().Message(kProblemReadingSymbolsMessage, MessageIcon::Warning);
        break;
    }
}

void CQm1Doc::ReadModeSettings()
{
    ModeSettingsFileContents contents;
    // The file is read into a copy that starts from the present modes. m_modes is replaced only
    // after a good read, so a read that breaks off leaves no half-read values in it.
    contents.modes = m_modes;
    switch (ReadModeSettingsFile(OwnFilePath(OwnFile::ModeSettings), contents)) {
    case ModeSettingsFileRead::Missing: NoteUnreadFile(OwnFile::ModeSettings, kUnusableReason); return;
    // The present modes stay in force, and unlike a missing file this one is not noted as unread.
    case ModeSettingsFileRead::Unversioned: return;
    case ModeSettingsFileRead::Bad:
        NoteUnreadFile(OwnFile::ModeSettings, kModesNotReadReason);
        // With an unusable file the units come from the profile, the input modes are reset and
        // layer "0" becomes current.
        m_modes.ReadUnitsFromProfile();
        m_modes.ResetInputModes();
        m_pointStore.SetCurrentLayer("0", m_pointStore.GetCurrentLayerIndex());
        return;
    case ModeSettingsFileRead::Read: break;
    }

    m_modes = contents.modes;
    ShowUnitPanes(m_modes, UnitPaneFill::SkipFirstUnits);

    for (const auto& item : m_stringFolders) {
        for (const FolderDisplayRecord& record : contents.folders) {
            // The first record with exactly the folder's name decides. A folder without a record
            // keeps the display state it already has.
            if (record.name == item->GetName()) {
                item->SetDisplayed(record.displayed != 0);
                break;
            }
        }
    }

    // The modes and folder flags above remain applied; only the view settings and the saved layer
    // are passed over.
    if (contents.views.empty()) {
        UiServices::Current().Message(kNoViewsPresentMessage, MessageIcon::Warning);
        m_pointStore.SetCurrentLayer("", m_pointStore.GetCurrentLayerIndex());
        return;
    }
    // Only the first stored view is used. If no view exists yet, its settings wait in
    // m_pendingViewSettings.
    if (m_views.empty())
        m_pendingViewSettings = contents.views.front();
    else
        m_views.front()->DisplaySettings() = contents.views.front();
    // Only the first 32 characters of the stored layer name count, so a name of 40 loses its last
    // 8.
    m_pointStore.SetCurrentLayer(contents.currentLayer.substr(0, kModesLayerNameLength),
                                 m_pointStore.GetCurrentLayerIndex());
}

}  // namespace qm
