/*
 * Builds the document's one contour set from the job's path, surfaces and working model, keeps it
 * as a job part and finds it again through the part lookup.
 */
#include "surface/ContourSetPart.h"

#include "document/Qm1Doc.h"
#include "surface/JobSurfaces.h"
#include "surface/WorkingTriangleModel.h"

namespace qm {

JobContours::JobContours(CQm1Doc& document)
{
    contours_.m_surfaceNumber = document.GetActiveSurface();
    contours_.SetTriangleSet(WorkingModelOf(document));
    contours_.SetDocument(&document, &document.m_pointStore);
    contours_.SetJobPath(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName(),
                         SurfacesOf(document));
}

std::unique_ptr<JobPartData> ReadJobContours(CQm1Doc& document)
{
    return std::make_unique<JobContours>(document);
}

CContourSet* ContoursOf(CQm1Doc& document)
{
    // The cast yields null for an absent part as well as for one of another type.
    auto* contours = dynamic_cast<JobContours*>(document.GetPart(JobPart::Contours));
    return contours == nullptr ? nullptr : &contours->Contours();
}

CContourSet* ContoursOfSurface(CQm1Doc* document, int surfaceNumber)
{
    CContourSet* contours = document != nullptr ? ContoursOf(*document) : nullptr;
    // The set is shared, so the new number stays in force for every later user; the triangle set
    // bound to it is not changed here.
    if (contours != nullptr)
        contours->m_surfaceNumber = surfaceNumber;
    return contours;
}

}  // namespace qm
