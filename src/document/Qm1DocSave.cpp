// What the job's save and close write, and what failed: every file the document writes goes through
// WriteOwnFile, the folders' text files, the points and layers, the parts and the close writes are
// decided here, and the close asks once about everything that failed.

#include "common/NumberText.h"
#include "document/HeldMessages.h"
#include "document/JobView.h"
#include "document/ModeSettingsFile.h"
#include "document/Qm1Doc.h"
#include "jobdb/JobSettingsFile.h"
#include "jobdb/PointStoreLayout.h"
#include "jobdb/StringFolder.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/Profile.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

constexpr const char* kNoViewsToSaveMessage = "no views to save";
constexpr const char* kSaveFailedMessage = "The job %s could not be saved completely:\n%s";
// The three ways out match the buttons of RetryCancelDiscard: "Close without saving" comes back as
// Answer::Discard.
constexpr const char* kCloseFailedQuestion =
    "The job %s could not be saved completely:\n%s\nRetry to try again, Cancel to keep the job open, or "
    "Close without saving to close it and leave the files that failed as they are on disk.";
// Filled in AgreesToReplace with the path, the reason it could not be read and the plural name of
// the contents, in that order.
constexpr const char* kReplaceUnreadQuestion =
    "%s could not be read when the job was opened: %s.\nReplace it with the %s of the job as they are "
    "now?";

// The failures, each once, in the order they came.
std::string FailureLines(const JobWriteFailures& failures)
{
    std::string lines;
    // The search covers only the entries before this one, so a repeat is dropped at its later
    // places: a, b, a gives a, b.
    for (auto failure = failures.begin(); failure != failures.end(); ++failure)
        if (std::find(failures.begin(), failure, *failure) == failure)
            lines += *failure + "\n";
    return lines;
}

// What is shown of failed writes: one line for each failure, the last line of a held message that
// names its file when there is one (the point store says why its file failed), then the held
// messages that name no failed file.
JobWriteFailures LinesToShow(const JobWriteFailures& failures, const std::vector<HeldMessage>& held)
{
    JobWriteFailures lines;
    // One flag for each held message, so that a message already shown as a failure's line is not
    // shown a second time.
    std::vector<bool> namesAFailure(held.size(), false);
    for (const std::string& failure : failures) {
        std::string line = failure;
        // The search does not stop at a match, so a later matching line or message replaces an
        // earlier one.
        for (std::size_t m = 0; m < held.size(); ++m) {
            std::size_t start = 0;
            // Splits the text at line breaks. "ab\ncd" has size 5: the first pass takes "ab" and
            // sets start to 3, the second takes "cd" and sets start to 6, which ends the loop. The
            // last line needs no line break of its own.
            while (start <= held[m].text.size()) {
                const std::size_t end = std::min(held[m].text.find('\n', start), held[m].text.size());
                const std::string_view heldLine = std::string_view(held[m].text).substr(start, end - start);
                if (heldLine.find(failure) != std::string_view::npos) {
                    line = heldLine;
                    namesAFailure[m] = true;
                }
                start = end + 1;
            }
        }
        lines.push_back(line);
    }
    // A message that matched no failure is added whole, with all its lines.
    for (std::size_t m = 0; m < held.size(); ++m)
        if (!namesAFailure[m])
            lines.push_back(held[m].text);
    return lines;
}

// Runs the writes with the lower layers' messages held. True when all were written; the held
// messages are shown then. Otherwise lines receives what is to be shown of the failures.
template <class Writes>
bool WriteHoldingMessages(const Writes& writes, JobWriteFailures& lines)
{
    JobWriteFailures failures;
    bool written = false;
    std::vector<HeldMessage> held;
    {
        // The holding must end before anything is shown, or the messages shown below would be held
        // as well. The held ones are taken out to a variable that outlives the block.
        HeldMessages holding;
        written = writes(failures);
        held = holding.Held();
    }
    if (!written) {
        lines = LinesToShow(failures, held);
        return false;
    }
    // Reached only on success; what was held is then shown unchanged, each message with its own
    // icon.
    for (const HeldMessage& message : held)
        UiServices::Current().Message(message.text, message.icon);
    return true;
}

void ShowSaveFailures(const std::string& job, const JobWriteFailures& failures)
{
    UiServices::Current().Message(FormatC(kSaveFailedMessage, job.c_str(), FailureLines(failures).c_str()),
                                  MessageIcon::Error);
}

// An absent part has nothing to save and counts as saved.
bool SavePart(JobPartData* part, JobWriteFailures& failures)
{
    return part == nullptr || part->Save(failures);
}

// Whether the file holds exactly these bytes.
bool FileHolds(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> held;
    // A file that cannot be read counts as different, so the caller goes on to write it.
    return ReadWholeFile(path, bytes.size(), held).empty() && held == bytes;
}

// Joins the raw layer records in layer order, so two states of the table can be compared byte for
// byte, with each other or with the layer file.
std::vector<std::uint8_t> LayerTableBytes(CPointStore& store)
{
    std::vector<std::uint8_t> bytes;
    for (int layer = 0; layer < store.GetLayerCount(); ++layer) {
        const auto* record = reinterpret_cast<const std::uint8_t*>(store.GetLayerRecord(layer));
        bytes.insert(bytes.end(), record, record + kLayerRecordSize);
    }
    return bytes;
}

}  // namespace

// --- Own files -------------------------------------------------------------------------------------

std::string CQm1Doc::OwnFilePath(OwnFile file) const
{
    // A new OwnFile value needs a case here, in OwnFileBytes and in AgreesToReplace; without one
    // the path and the bytes come out empty.
    switch (file) {
    case OwnFile::StringFolders: return JobFilePath("str");
    case OwnFile::ModeSettings: return JobFilePath("mde");
    case OwnFile::Symbols: return JobStemFilePath("symbols");
    case OwnFile::Templates: return JobFilePath("rtm");
    case OwnFile::StringClasses: return JobFilePath("cls");
    }
    return {};
}

std::vector<std::uint8_t> CQm1Doc::OwnFileBytes(OwnFile file, bool withViews) const
{
    // Only the mode settings heed withViews. Leaving the views out lets WriteOwnFile tell a change
    // in the job's contents from a view that was merely changed.
    switch (file) {
    case OwnFile::StringFolders: return StringFoldersFileBytes(m_stringFolders);
    case OwnFile::ModeSettings: return ModeSettingsFileBytes(ModeSettingsContents(withViews));
    case OwnFile::Symbols: return SymbolsFileBytes(m_symbolsUsed);
    case OwnFile::Templates: return TemplatesFileBytes(m_templates);
    case OwnFile::StringClasses: return m_classDefs.FileBytes();
    }
    return {};
}

// Marks a file that exists but could not be taken in, so that WriteOwnFile does not replace it
// without asking. A missing file is not marked, since writing it destroys nothing.
void CQm1Doc::NoteUnreadFile(OwnFile file, const std::string& reason)
{
    const std::string path = OwnFilePath(file);
    if (FileIsMissing(path))
        return;
    // Only the reason it cannot be opened is wanted here, not the bytes.
    std::vector<std::uint8_t> bytes;
    std::uint64_t fileSize = 0;
    const std::string problem = ReadFilePrefix(path, 0, bytes, fileSize);
    // A problem met in opening the file takes precedence over the caller's reason. The job's
    // present contents are kept with it, as the measure of whether anything has changed since.
    m_unreadFiles[file] = {problem.empty() ? reason : problem, OwnFileBytes(file, false)};
}

bool CQm1Doc::AgreesToReplace(OwnFile file, const UnreadFile& unread)
{
    const std::string path = OwnFilePath(file);
    const char* contents = "";
    switch (file) {
    case OwnFile::StringFolders: contents = "string folders"; break;
    case OwnFile::ModeSettings: contents = "mode settings"; break;
    case OwnFile::Symbols: contents = "symbols"; break;
    case OwnFile::Templates: contents = "road templates"; break;
    case OwnFile::StringClasses: contents = "string classes"; break;
    }
    return UiServices::Current().Ask(
               FormatC(kReplaceUnreadQuestion, path.c_str(), unread.reason.c_str(), contents),
               AskButtons::YesNo, MessageIcon::Warning) == Answer::Yes;
}

// Returns false only when a write was tried and failed. Nothing to write, a job open elsewhere and
// a replacement the user declines all count as success, so none of them keeps the job from
// closing.
bool CQm1Doc::WriteOwnFile(OwnFile file, JobWriteFailures& failures)
{
    if (m_openElsewhere)
        return true;
    const std::string path = OwnFilePath(file);
    const std::vector<std::uint8_t> bytes = OwnFileBytes(file);
    const auto unread = m_unreadFiles.find(file);
    if (unread != m_unreadFiles.end()) {
        // The user is asked only if the contents differ from those at the opening. After a No the
        // mark stays, so a later save with changed contents asks again.
        if (OwnFileBytes(file, false) == unread->second.contentsAtOpen ||
            !AgreesToReplace(file, unread->second))
            return true;
    } else if (FileHolds(path, bytes)) {
        // The file already holds these bytes and is left untouched, which also makes a repeated
        // save cheap.
        return true;
    }
    std::string error;
    if (!WriteFileReplacing(path, bytes, &error)) {
        failures.push_back(error);
        return false;
    }
    // The file now holds the job's own contents, so later saves compare bytes instead of asking.
    // Erasing a file that was not marked does nothing.
    m_unreadFiles.erase(file);
    return true;
}

// Contents are remembered under the text file's path, so a folder whose path changes counts as not
// yet saved and is written.
void CQm1Doc::RememberFolderContents(const CStringFolderItem& item)
{
    if (const CStringFolder* folder = item.GetFolder())
        m_folderContentsSaved[folder->TextFilePath()] = StringFolderStringsBytes(*folder);
}

void CQm1Doc::RememberContentsAtOpen()
{
    // What the layer file holds; a table the opening changed (an old job's layers converted) differs
    // from it and is written. A file that cannot be read counts as holding the table as it is now.
    m_layersSaved.clear();
    if (!ReadWholeFile(JobStemFilePath("LAYERS"), std::size_t{kMaxLayers} * kLayerRecordSize, m_layersSaved)
             .empty())
        m_layersSaved = LayerTableBytes(m_pointStore);
    // Takes the place of what NoteUnreadFile stored, so that changes the opening made after that
    // call do not count as changes to be saved.
    for (auto& [file, unread] : m_unreadFiles)
        unread.contentsAtOpen = OwnFileBytes(file, false);
}

// --- The save ---------------------------------------------------------------------------------------

bool CQm1Doc::OnFileSave(JobWriteFailures* failures)
{
    // A caller that passes a list shows the failures itself. Without one, the messages are held
    // and the failures are shown together below.
    if (failures != nullptr)
        return SaveJob(*failures);
    JobWriteFailures lines;
    if (WriteHoldingMessages([this](JobWriteFailures& found) { return SaveJob(found); }, lines))
        return true;
    ShowSaveFailures(m_jobName, lines);
    return false;
}

// Writes the job's state without closing anything and adds each failure to found. It is used by a
// plain save and by each round of the close.
bool CQm1Doc::SaveJob(JobWriteFailures& found)
{
    WaitCursorScope waitCursor;
    // Each later step stands to the left of "&& saved", so it still runs after an earlier failure.
    // Turned round, the first failure would skip all the writes after it.
    bool saved = WriteStringFolders(found);
    // The parts are guarded here because they do not go through WriteOwnFile, which makes this
    // test for the other files.
    if (!m_openElsewhere)
        saved = SavePart(GetPart(JobPart::Texts), found) && saved;
    if (!m_modes.WriteUnitsToProfile()) {
        found.push_back(Profile::Instance().LastError());
        saved = false;
    }
    saved = WriteModeSettings(found) && saved;
    // Save returns 0 for failure, the reverse of DeleteRecord, where 0 means the record was
    // deleted.
    if (m_pointStore.IsOpen() && m_pointStore.IsDirty() && !m_pointStore.IsReadOnly() &&
        m_pointStore.Save() == 0) {
        found.push_back(m_pointStore.GetDbPath());
        saved = false;
    }
    if (!m_openElsewhere) {
        saved = SavePart(GetPart(JobPart::RoadObjects), found) && saved;
        // The templates are written only when the job has road parameters, and after them.
        if (JobPartData* roadParameters = GetPart(JobPart::RoadParameters)) {
            saved = roadParameters->Save(found) && saved;
            saved = WriteOwnFile(OwnFile::Templates, found) && saved;
        }
    }
    return saved;
}

// Saves the road parameters and nothing else. False means they could not be saved and the user has
// been told; a job open elsewhere returns true with nothing written.
bool CQm1Doc::SaveModified()
{
    JobWriteFailures failures;
    if (m_openElsewhere || SavePart(GetPart(JobPart::RoadParameters), failures))
        return true;
    ShowSaveFailures(m_jobName, failures);
    return false;
}

// Writes the folders whose strings differ from what was last remembered. One failure does not stop
// the rest, and each adds its own error.
bool CQm1Doc::WriteStringFolderTextFiles(JobWriteFailures& failures)
{
    if (m_openElsewhere)
        return true;
    bool written = true;
    for (const auto& item : m_stringFolders) {
        const CStringFolder* folder = item->GetFolder();
        if (!item->IsSaveOnDelete() || folder == nullptr)
            continue;
        // A folder with no remembered contents is always written.
        const auto saved = m_folderContentsSaved.find(folder->TextFilePath());
        if (saved != m_folderContentsSaved.end() && saved->second == StringFolderStringsBytes(*folder))
            continue;
        std::string error;
        if (item->SaveOnClose(&error)) {
            // Remembered only after a successful write, so a folder that failed is tried again by
            // the next save or retry.
            RememberFolderContents(*item);
        } else {
            failures.push_back(error);
            written = false;
        }
    }
    return written;
}

bool CQm1Doc::WriteStringFolders(JobWriteFailures& failures)
{
    // The result is kept in a variable so that the folder list is written even when a folder's
    // text file failed.
    const bool written = WriteStringFolderTextFiles(failures);
    return WriteOwnFile(OwnFile::StringFolders, failures) && written;
}

ModeSettingsFileContents CQm1Doc::ModeSettingsContents(bool withViews) const
{
    ModeSettingsFileContents contents;
    contents.modes = m_modes;
    for (const auto& item : m_stringFolders)
        contents.folders.push_back({item->GetName(), item->IsDisplayed() ? 1 : 0});
    // Without views the list stays empty, though the folders' display flags and the current layer
    // are still included.
    if (withViews) {
        for (JobView* view : m_views)
            contents.views.push_back(view->DisplaySettings());
    }
    contents.currentLayer = m_pointStore.GetCurrentLayerName();
    return contents;
}

bool CQm1Doc::WriteModeSettings(JobWriteFailures& failures)
{
    // Only a warning: the file is still handled below, with an empty list of views. During a save
    // that holds messages it appears after the writes.
    if (m_views.empty())
        UiServices::Current().Message(kNoViewsToSaveMessage, MessageIcon::Warning);
    return WriteOwnFile(OwnFile::ModeSettings, failures);
}

// --- The close --------------------------------------------------------------------------------------

bool CQm1Doc::WriteOnClose(JobWriteFailures& failures)
{
    bool written = true;
    if (!m_openElsewhere) {
        // Close stands before "&& written", so every part is closed even when one fails. A retry
        // of the close calls it again on all of them, including those that succeeded.
        for (auto& part : m_parts)
            written = (part == nullptr || part->Close(failures)) && written;
    }
    // The audit trail reports its own failure, and a trail that cannot be appended to does not keep
    // the job open. Its lines are written, or reported lost, once: not again should the close be
    // retried or cancelled.
    if (m_auditTrail) {
        m_auditTrail->Write();
        m_auditTrail = std::make_unique<CAuditTrail>(m_jobDrive, m_jobFolder, m_jobName);
    }
    CJobSettingsFile settings(m_jobDrive, m_jobFolder, m_jobName);
    // A missing setting reads as 1. A job with surface 1 active and no entry therefore writes
    // nothing, while surface 2 does. When the setting already matches, the file is not written at
    // all.
    if (!m_openElsewhere && settings.ReadInt("Surfaces", "ActiveID", 1) != m_activeSurface &&
        !settings.WriteInt("Surfaces", "ActiveID", m_activeSurface)) {
        failures.push_back(settings.FilePath());
        written = false;
    }
    written = WriteOwnFile(OwnFile::Symbols, failures) && written;
    written = WriteStringClassDefs(failures) && written;
    return WritePointsAndLayers(failures) && written;
}

// The definitions are marked as written only after WriteOwnFile succeeds; after a failure they
// still need writing, and a retry takes them up again.
bool CQm1Doc::WriteStringClassDefs(JobWriteFailures& failures)
{
    if (!m_classDefs.NeedsWriting())
        return true;
    if (!WriteOwnFile(OwnFile::StringClasses, failures))
        return false;
    m_classDefs.MarkWritten();
    return true;
}

bool CQm1Doc::WritePointsAndLayers(JobWriteFailures& failures)
{
    // A store that is closed or read-only has nothing to write and counts as written, so it does
    // not hold up the close.
    if (!m_pointStore.IsOpen() || m_pointStore.IsReadOnly())
        return true;
    bool written = true;
    // SaveJob has already saved the store in this round of the close, but the parts have been
    // closed since, so the dirty flag is tested again.
    if (m_pointStore.IsDirty() && m_pointStore.Save() == 0) {
        failures.push_back(m_pointStore.GetDbPath());
        written = false;
    }
    std::vector<std::uint8_t> layers = LayerTableBytes(m_pointStore);
    // The table is compared with what the layer file is taken to hold. The remembered bytes change
    // only after a successful write, so a failed one is still seen as different on a retry.
    if (layers != m_layersSaved) {
        if (m_pointStore.WriteLayerFile())
            m_layersSaved = std::move(layers);
        else {
            failures.push_back(JobStemFilePath("LAYERS"));
            written = false;
        }
    }
    return written;
}

Answer CQm1Doc::AskAfterFailures(const JobWriteFailures& failures)
{
    return UiServices::Current().Ask(
        FormatC(kCloseFailedQuestion, m_jobName.c_str(), FailureLines(failures).c_str()),
        AskButtons::RetryCancelDiscard, MessageIcon::Error);
}

// Returns true when the job has been freed and false when it stays open. The loop is passed over
// when no job is open, and the freeing still runs.
bool CQm1Doc::OnCloseDocument()
{
    while (m_jobOpen) {
        JobWriteFailures lines;
        // The save runs first and its result is kept, so the close writes are tried even when the
        // save failed. The user then sees the failures of both in one question.
        const auto writes = [this](JobWriteFailures& failures) {
            const bool saved = SaveJob(failures);
            return WriteOnClose(failures) && saved;
        };
        if (WriteHoldingMessages(writes, lines))
            break;
        // Retry runs the save and the close writes again from the start. Files that already hold
        // the right bytes are skipped by the comparisons, so mainly the failed ones are written
        // again.
        const Answer answer = AskAfterFailures(lines);
        if (answer == Answer::Discard)
            break;
        // Any answer other than Discard or Retry keeps the job open, with its data still in
        // memory.
        if (answer != Answer::Retry)
            return false;
    }
    FreeJob();
    return true;
}

// Drops the job's data without writing anything, so whatever is to be kept must be written before
// the call. The flags, marks and remembered contents are cleared too, or the next job opened in
// this document would be compared with this one's.
void CQm1Doc::FreeJob()
{
    UnregisterOpenJob();
    m_jobOpen = false;
    ReleaseStringFolders();
    m_classDefs = StringClassDefs();
    ClearPointSelection();
    m_selectedTriangles.clear();
    // The parts are destroyed in the reverse of their order in m_parts. Only the pointers are
    // reset; the slots stay for the next job.
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        part->reset();
    m_auditTrail.reset();
    m_symbolsUsed.clear();
    for (auto& roadTemplate : m_templates)
        roadTemplate.clear();
    m_rangeTables.Clear();
    ClearVariableTemplates();
    m_unreadFiles.clear();
    m_folderContentsSaved.clear();
    m_layersSaved.clear();
    m_openElsewhere = false;
    // Released last, after the strings, selections and parts that work with its points have gone.
    m_pointStore.Release();
}

}  // namespace qm
