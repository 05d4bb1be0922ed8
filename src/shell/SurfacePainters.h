#pragma once

namespace qm {

// Registers the plan drawing's painters of the surface subsystem (the triangles of the working
// model), which the drawing subsystem cannot reach itself.
void RegisterSurfacePainters();

}  // namespace qm
