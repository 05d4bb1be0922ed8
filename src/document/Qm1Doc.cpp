/*
 * Ties a job document to the process-wide table of open jobs, to its views and to the parts that
 * other subsystems read for it. Registering and looking up a job form the same folder-and-name
 * key, and the destructor takes the entry out again. Views receive update hints from the document,
 * which also hands the first one any display settings kept for it. ReadPart fills a part's slot
 * through its registered reader, and ChangeActiveSurface uses it to exchange the surface model
 * once the old one has closed. The open-job table and the last plan view are shared by the
 * documents of the process.
 */
#include "document/Qm1Doc.h"

#include "document/ApplicationOptions.h"
#include "document/FirstRunPrompt.h"
#include "document/JobView.h"
#include "document/WorkingSurfaceModel.h"
#include "jobdb/JobPath.h"
#include "platform/FileNames.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace qm {

namespace {

constexpr const char* kModelNotSavedMessage =
    "The surface model could not be saved; the surface stays as it was:";

// Not owned; RemoveView resets it so that it does not outlive the view.
JobView* g_lastPlanView = nullptr;

// The documents of this process that have a job open, by the job's folder and name.
std::map<std::string, CQm1Doc*>& OpenJobs()
{
    static std::map<std::string, CQm1Doc*> jobs;
    return jobs;
}

std::string JobKey(const std::string& folder, const std::string& job)
{
    std::error_code error;
    // Different spellings of one folder must give one key. The weak form accepts a path that does
    // not fully exist, and an empty folder means the current one.
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(folder.empty() ? "." : folder, error);
    return (error ? folder : canonical.string()) + "/" + job;
}

}  // namespace

CQm1Doc::CQm1Doc()
{
    const int order = ApplicationOptions::CoordinateOrderInProfile();
    // The profile answers -1 when it holds no order; the option then starts at 0 and stays there
    // if the prompt is cancelled.
    ApplicationOptions::Current().coordinateOrder = std::max(order, 0);
    if (order != -1) {
        m_modes.ReadUnitsFromProfile();
        return;
    }
    FirstRunChoice choice;
    if (!FirstRunPrompt::Current().Ask(choice))
        return;
    ApplicationOptions::Current().coordinateOrder = choice.coordinateOrder;
    m_modes.bearingInputUnit = choice.bearingInputUnit;
    m_modes.bearingOutputUnit = choice.bearingOutputUnit;
    m_modes.distanceInputUnit = choice.distanceInputUnit;
    m_modes.distanceOutputUnit = choice.distanceOutputUnit;
    // The units are not written once writing the order has failed, so at most one message appears.
    // The choices stay in force in memory either way.
    if (!ApplicationOptions::Current().WriteCoordinateOrderToProfile() || !m_modes.WriteUnitsToProfile())
        UiServices::Current().Message(Profile::Instance().LastError(), MessageIcon::Warning);
}

CQm1Doc::~CQm1Doc()
{
    UnregisterOpenJob();
}

CQm1Doc* CQm1Doc::FindOpenJob(const std::string& pointFilePath)
{
    const std::optional<JobPathParts> parts = SplitJobPath(pointFilePath);
    if (!parts)
        return nullptr;
    const auto found = OpenJobs().find(JobKey(parts->folder, parts->job));
    return found == OpenJobs().end() ? nullptr : found->second;
}

void CQm1Doc::RegisterOpenJob()
{
    OpenJobs()[JobKey(m_jobFolder, m_jobName)] = this;
}

void CQm1Doc::UnregisterOpenJob()
{
    // Matches by document, not by key, so it works whatever the folder and name are now, and does
    // nothing for a document that was never registered.
    std::erase_if(OpenJobs(), [this](const auto& entry) { return entry.second == this; });
}

std::string CQm1Doc::JobFilePath(const std::string& extension) const
{
    return JobFileFoundOrNamed(m_jobDrive + m_jobFolder, m_jobName + "." + extension);
}

std::string CQm1Doc::JobStemFilePath(const std::string& stem) const
{
    return JobFileFoundOrNamed(m_jobDrive + m_jobFolder, stem + "." + m_jobName);
}

// --- Views ------------------------------------------------------------------------------------

void CQm1Doc::AddView(JobView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    // Only the first view takes the pending settings; they are then dropped, so a later view keeps
    // its own.
    if (m_views.size() == 1 && m_pendingViewSettings) {
        view->DisplaySettings() = *m_pendingViewSettings;
        m_pendingViewSettings.reset();
    }
}

void CQm1Doc::RemoveView(JobView* view)
{
    std::erase(m_views, view);
    if (g_lastPlanView == view)
        g_lastPlanView = nullptr;
}

void CQm1Doc::UpdateAllViews(int hint)
{
    // A change of the job's data may have changed its strings: they are prepared again for labels.
    if (hint == 0)
        m_stringsOrganised = 0;
    // A view must not add or remove views from within this call, as that would invalidate the loop
    // over m_views.
    for (JobView* view : m_views)
        view->OnDocumentUpdate(hint);
}

JobView* CQm1Doc::FindPlanView()
{
    for (JobView* view : m_views) {
        if (view->IsViewVisible() && view->IsViewOfClass(kPlanViewClass)) {
            g_lastPlanView = view;
            return view;
        }
    }
    // The remembered view is left as it was, so LastPlanView can still answer a view that is
    // hidden by now.
    return nullptr;
}

JobView* CQm1Doc::LastPlanView()
{
    return g_lastPlanView;
}

// --- Parts --------------------------------------------------------------------------------------

JobPartData* CQm1Doc::GetPart(JobPart part)
{
    return m_parts[static_cast<std::size_t>(part)].get();
}

WorkingSurfaceModel* CQm1Doc::GetSurfaceModel()
{
    return dynamic_cast<WorkingSurfaceModel*>(GetPart(JobPart::SurfaceModel));
}

bool CQm1Doc::ChangeActiveSurface(std::int16_t surface)
{
    JobPartData* model = GetPart(JobPart::SurfaceModel);
    // Compares with the surface the model was read for, as SetActiveSurface changes the number
    // alone. With a model of surface 1 and the active number set to 2, asking for 2 still
    // exchanges the model, while asking for 1 only restores the number.
    if (model == nullptr || surface == m_modelSurface) {
        m_activeSurface = surface;
        return true;
    }
    JobWriteFailures failures;
    // Closing comes before any change of state, so a failure returns with the selection and
    // surface number intact.
    if (!model->Close(failures)) {
        std::string lines;
        for (const std::string& failure : failures)
            lines += "\n" + failure;
        UiServices::Current().Message(kModelNotSavedMessage + lines, MessageIcon::Error);
        return false;
    }
    m_selectedTriangles.clear();
    m_activeSurface = surface;
    ReadPart(JobPart::SurfaceModel);
    return true;
}

void CQm1Doc::ReadPart(JobPart part)
{
    // Without a registered reader the slot keeps what it held.
    if (const JobPartReader* reader = JobPartReaders::Find(part))
        m_parts[static_cast<std::size_t>(part)] = (*reader)(*this);
    if (part == JobPart::SurfaceModel)
        m_modelSurface = m_activeSurface;
}

StringClassDefs& CQm1Doc::GetStringClassDefs()
{
    // Without an open job there is no file to read, and the definitions are returned as they are.
    if (m_jobOpen && !m_classDefs.IsLoaded()) {
        m_classDefs.Load(OwnFilePath(OwnFile::StringClasses));
        if (!m_classDefs.IsReadWhole())
            NoteUnreadFile(OwnFile::StringClasses, kUnusableReason);
    }
    return m_classDefs;
}

}  // namespace qm
