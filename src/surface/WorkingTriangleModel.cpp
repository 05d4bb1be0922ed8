/*
 * Keeps the triangle model of the document's active surface as one part of the job.
 * ReadWorkingTriangleModel makes the part, whose constructor binds the model to surface and job
 * and loads it, and WorkingModelOf finds it again in the document. AddTriangle sets the modified
 * flag, and Close saves only when that flag is set.
 */
#include "surface/WorkingTriangleModel.h"

#include "document/Qm1Doc.h"
#include "surface/JobSurfaces.h"

namespace qm {

WorkingTriangleModel::WorkingTriangleModel(CQm1Doc& document)
{
    model_.SetSurfaceNumber(document.GetActiveSurface());
    // The surface's type, until its model file says otherwise (a model not formed yet has none).
    if (CSurfaceList* surfaces = SurfacesOf(document))
        for (const auto& surface : surfaces->GetSurfaces())
            if (surface->m_number == document.GetActiveSurface())
                model_.SetSurfaceType(surface->m_type);
    model_.SetPointStore(&document.m_pointStore);
    model_.SetJobPath(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName());
    // Loading comes last so that a type in the file replaces the default set above; set
    // afterwards, the default would overwrite it.
    model_.Load(false);
}

bool WorkingTriangleModel::Close(JobWriteFailures& failures)
{
    if (!model_.m_modified)
        return true;
    std::string error;
    // A failed save leaves the flag set, so another Close would try again.
    if (model_.Save(&error) != 0) {
        failures.push_back(error);
        return false;
    }
    model_.m_modified = false;
    return true;
}

bool WorkingTriangleModel::GetTrianglePoints(int triangle, std::array<int, 3>& pointNumbers) const
{
    std::array<std::int32_t, 3> points{};
    if (!model_.GetTrianglePoints(triangle, points))
        return false;
    pointNumbers = {points[0], points[1], points[2]};
    return true;
}

int WorkingTriangleModel::AddTriangle(const std::array<int, 3>& pointNumbers,
                                      const std::array<std::uint16_t, 3>& records)
{
    // A triangle added by hand is kept: the job's closing saves the model.
    model_.m_modified = true;
    return model_.AddTriangle(pointNumbers[0], pointNumbers[1], pointNumbers[2], records[0], records[1],
                              records[2]);
}

int WorkingTriangleModel::FindTriangleScan(double easting, double northing) const
{
    return model_.FindTriangleScan(easting, northing);
}

std::unique_ptr<JobPartData> ReadWorkingTriangleModel(CQm1Doc& document)
{
    return std::make_unique<WorkingTriangleModel>(document);
}

CTriangleSetEx* WorkingModelOf(CQm1Doc& document)
{
    auto* model = dynamic_cast<WorkingTriangleModel*>(document.GetPart(JobPart::SurfaceModel));
    // dynamic_cast gives null for an absent part as well as for one of another type, so callers
    // must be ready for nullptr.
    return model == nullptr ? nullptr : &model->Model();
}

}  // namespace qm
