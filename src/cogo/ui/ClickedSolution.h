#pragma once

#include "cogo/Calculated.h"
#include "common/CoordMsg.h"

#include <optional>

namespace qm {

// The solution a click in the plan chooses: while solutions are offered, a clicked position
// ("CoordMsg" 8) takes the one nearer to it and ends the offer; none for anything else.
std::optional<WorldPoint> TakeClickedSolution(int code, const CoordMsgPayload& payload,
                                              std::optional<SolutionPair>& offered);

}  // namespace qm
