#pragma once

namespace qm {

// Registers what the drawing subsystem adds to every job: the job's texts and hatch patterns, read at
// the job's open. Calling it again changes nothing. (The plan drawing calls the subsystem's painters
// itself.)
void RegisterDrawingParts();

}  // namespace qm
