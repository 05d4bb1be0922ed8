#include "surface/SurfaceParts.h"

#include "document/JobParts.h"
#include "surface/JobSurfaces.h"

namespace qm {

void RegisterSurfaceParts()
{
    JobPartReaders::Register(JobPart::Surfaces, ReadJobSurfaces);
}

}  // namespace qm
