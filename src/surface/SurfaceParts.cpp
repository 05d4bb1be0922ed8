#include "surface/SurfaceParts.h"

#include "document/JobParts.h"
#include "surface/JobSurfaces.h"
#include "surface/WorkingTriangleModel.h"

namespace qm {

void RegisterSurfaceParts()
{
    JobPartReaders::Register(JobPart::Surfaces, ReadJobSurfaces);
    JobPartReaders::Register(JobPart::SurfaceModel, ReadWorkingTriangleModel);
}

}  // namespace qm
