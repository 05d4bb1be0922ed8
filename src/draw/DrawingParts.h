#pragma once

namespace qm {

// Registers what the drawing subsystem adds to every job: the job's texts and hatch patterns, read at
// the job's open, and the painters of the plan's sheet border and placed symbols. Calling it again
// changes nothing. (The plan drawing calls the subsystem's other painters itself.)
void RegisterDrawingParts();

}  // namespace qm
