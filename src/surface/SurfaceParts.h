#pragma once

namespace qm {

// Registers what the surface subsystem adds to every job: its surface list and the working model of
// its active surface, read at the job's opening and saved at its close, and the contour set of that
// surface. Calling it again changes nothing.
void RegisterSurfaceParts();

}  // namespace qm
