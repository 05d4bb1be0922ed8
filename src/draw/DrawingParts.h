#pragma once

namespace qm {

// Registers what the drawing subsystem adds to every job and plan view: the job's texts and hatch
// patterns read at the job's open, and the painters of the strings, the texts and the selected
// strings. Calling it again changes nothing.
void RegisterDrawingParts();

}  // namespace qm
