/*
 * Registers one reader for each of three job parts: the surface list, the working triangle model
 * and the contours.
 */
#include "surface/SurfaceParts.h"

#include "document/JobParts.h"
#include "surface/ContourSetPart.h"
#include "surface/JobSurfaces.h"
#include "surface/WorkingTriangleModel.h"

namespace qm {

void RegisterSurfaceParts()
{
    JobPartReaders::Register(JobPart::Surfaces, ReadJobSurfaces);
    JobPartReaders::Register(JobPart::SurfaceModel, ReadWorkingTriangleModel);
    JobPartReaders::Register(JobPart::Contours, ReadJobContours);
}

}  // namespace qm
