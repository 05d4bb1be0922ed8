/*
 * Ties a surface list to the job document that owns it, and lets other code reach a job's list by
 * path, whether or not the job is open.
 */
#include "surface/JobSurfaces.h"

#include "document/Qm1Doc.h"
#include "platform/FileNames.h"
#include "platform/ProgramName.h"

namespace qm {

JobSurfaces::JobSurfaces(CQm1Doc& document)
    : list_(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName(), kProgramTitle,
            document.m_pointStore, document.m_modes.distanceOutputUnit)
{
}

std::unique_ptr<JobPartData> ReadJobSurfaces(CQm1Doc& document)
{
    return std::make_unique<JobSurfaces>(document);
}

CSurfaceList* SurfacesOf(CQm1Doc& document)
{
    // The cast also gives null for a null part, which covers a document without its surfaces.
    auto* surfaces = dynamic_cast<JobSurfaces*>(document.GetPart(JobPart::Surfaces));
    return surfaces == nullptr ? nullptr : &surfaces->List();
}

JobSurfaceList::JobSurfaceList(const std::string& drive, const std::string& folder, const std::string& job,
                               CPointStore& pointStore, int unitCode)
{
    if (CQm1Doc* document = CQm1Doc::FindOpenJob(JobFilePath(drive, folder, "db", job)))
        list_ = SurfacesOf(*document);
    if (list_ != nullptr)
        return;
    // Reached too when the job is open but has no surface list yet. own_ is set nowhere else,
    // which is what IsDocumentList relies on.
    own_ = std::make_unique<CSurfaceList>(drive, folder, job, kProgramTitle, pointStore, unitCode,
                                          CSurfaceList::Access::ReadOnly);
    list_ = own_.get();
}

}  // namespace qm
