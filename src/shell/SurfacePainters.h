#pragma once

namespace qm {

// Registers the plan drawing's painters of the surface subsystem (the coloured depth faces, the
// triangles of the working model and the contours), which the drawing subsystem cannot reach itself.
void RegisterSurfacePainters();

}  // namespace qm
