#include "common/NumberText.h"
#include "document/JobView.h"
#include "document/ModeSettingsFile.h"
#include "document/Qm1Doc.h"
#include "jobdb/JobSettingsFile.h"
#include "platform/Profile.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr const char* kNoViewsToSaveMessage = "no views to save";
constexpr const char* kSaveFailedMessage = "The job %s could not be saved completely:\n%s";
constexpr const char* kCloseFailedQuestion =
    "The job %s cannot be closed: these files could not be written:\n%s\nRetry to try again, or Cancel to "
    "keep the job open.";

std::string FailureLines(const JobWriteFailures& failures)
{
    std::string lines;
    for (const std::string& failure : failures)
        lines += failure + "\n";
    return lines;
}

void ShowSaveFailures(const std::string& job, const JobWriteFailures& failures)
{
    UiServices::Current().Message(FormatC(kSaveFailedMessage, job.c_str(), FailureLines(failures).c_str()),
                                  MessageIcon::Error);
}

bool SavePart(JobPartData* part, JobWriteFailures& failures)
{
    return part == nullptr || part->Save(failures);
}

}  // namespace

bool CQm1Doc::OnFileSave(JobWriteFailures* failures)
{
    WaitCursorScope waitCursor;
    JobWriteFailures found;
    bool saved = WriteStringFolders(found);
    saved = SavePart(GetPart(JobPart::Texts), found) && saved;
    if (!m_modes.WriteUnitsToProfile()) {
        found.push_back(Profile::Instance().LastError());
        saved = false;
    }
    saved = WriteModeSettings(found) && saved;
    if (m_pointStore.IsOpen() && !m_pointStore.IsReadOnly() && m_pointStore.Save() == 0) {
        found.push_back(m_pointStore.GetDbPath());
        saved = false;
    }
    saved = SavePart(GetPart(JobPart::RoadObjects), found) && saved;
    if (JobPartData* roadParameters = GetPart(JobPart::RoadParameters)) {
        saved = roadParameters->Save(found) && saved;
        std::string error;
        if (!m_templatesFileUnreadable && !WriteTemplatesFile("", &error)) {
            found.push_back(error);
            saved = false;
        }
    }
    if (failures != nullptr)
        failures->insert(failures->end(), found.begin(), found.end());
    else if (!saved)
        ShowSaveFailures(m_jobName, found);
    return saved;
}

bool CQm1Doc::SaveModified()
{
    JobWriteFailures failures;
    if (SavePart(GetPart(JobPart::RoadParameters), failures))
        return true;
    ShowSaveFailures(m_jobName, failures);
    return false;
}

bool CQm1Doc::WriteModeSettings(JobWriteFailures& failures)
{
    ModeSettingsFileContents contents;
    contents.modes = m_modes;
    for (const auto& item : m_stringFolders)
        contents.folders.push_back({item->GetName(), item->IsDisplayed() ? 1 : 0});
    for (JobView* view : m_views)
        contents.views.push_back(view->DisplaySettings());
    if (m_views.empty())
        UiServices::Current().Message(kNoViewsToSaveMessage, MessageIcon::Warning);
    contents.currentLayer = m_pointStore.GetCurrentLayerName();
    std::string error;
    if (WriteFileReplacing(JobFilePath("mde"), ModeSettingsFileBytes(contents), &error))
        return true;
    failures.push_back(error);
    return false;
}

bool CQm1Doc::WriteOnClose(JobWriteFailures& failures)
{
    bool written = true;
    for (auto& part : m_parts)
        written = (part == nullptr || part->Close(failures)) && written;
    if (m_auditTrail) {
        if (m_auditTrail->Write())
            // Lines written are not written again should the close be retried or cancelled.
            m_auditTrail = std::make_unique<CAuditTrail>(m_jobDrive, m_jobFolder, m_jobName);
        else {
            failures.push_back(m_auditTrail->FileName());
            written = false;
        }
    }
    CJobSettingsFile settings(m_jobDrive, m_jobFolder, m_jobName);
    if (!settings.WriteInt("Surfaces", "ActiveID", m_activeSurface)) {
        failures.push_back(settings.FilePath());
        written = false;
    }
    written = WriteSymbols(failures) && written;
    written = WriteStringClassDefs(failures) && written;
    // The points are closed last, and only when everything else was written, so that a retried
    // close saves them with the rest.
    if (written && !m_pointStore.Close()) {
        failures.push_back(m_pointStore.GetDbPath());
        written = false;
    }
    return written;
}

bool CQm1Doc::WriteStringClassDefs(JobWriteFailures& failures)
{
    if (!m_classDefs.NeedsWriting())
        return true;
    const std::string path = JobFilePath("cls");
    if (m_classDefs.Write(path, nullptr))
        return true;
    failures.push_back(path);
    return false;
}

bool CQm1Doc::AskRetryAfterFailures(const JobWriteFailures& failures)
{
    return UiServices::Current().Ask(
               FormatC(kCloseFailedQuestion, m_jobName.c_str(), FailureLines(failures).c_str()),
               AskButtons::RetryCancel, MessageIcon::Error) == Answer::Retry;
}

bool CQm1Doc::OnCloseDocument()
{
    while (m_jobOpen) {
        JobWriteFailures failures;
        bool written = OnFileSave(&failures);
        written = WriteOnClose(failures) && written;
        if (written)
            break;
        if (!AskRetryAfterFailures(failures))
            return false;
    }
    FreeJob();
    return true;
}

void CQm1Doc::FreeJob()
{
    UnregisterOpenJob();
    m_jobOpen = false;
    ReleaseStringFolders();
    m_classDefs = StringClassDefs();
    ClearPointSelection();
    m_selectedTriangles.clear();
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
        part->reset();
    m_auditTrail.reset();
    m_symbolsUsed.clear();
    for (auto& roadTemplate : m_templates)
        roadTemplate.clear();
    m_pointStore.Release();
}

}  // namespace qm
