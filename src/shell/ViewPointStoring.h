#pragma once

namespace qm {

class CQm1View;
struct PointValues;

// Stores a point for the view as a click of Add Points does: numbered from the status bar's field
// (set to the job's next number first when it is not positive) through the mode settings, marked in
// the view, and the field moved on past it. True when it was stored.
bool StorePointAtStatusNumber(CQm1View& view, const PointValues& values, bool forcePrompt);

}  // namespace qm
