/*
 * Settles which of two offered solutions a click in the plan means.
 */
#include "cogo/ui/ClickedSolution.h"

#include "cogo/SolutionChoice.h"

namespace qm {

std::optional<WorldPoint> TakeClickedSolution(int code, const CoordMsgPayload& payload,
                                              std::optional<SolutionPair>& offered)
{
    const auto* position = std::get_if<const PickedPosition*>(&payload);
    // The pointer inside a payload of the right type may itself be null, so it is tested before it
    // is followed.
    if (position == nullptr || *position == nullptr || code != coord_msg::kPosition || !offered)
        return std::nullopt;
    const WorldPoint chosen = NearerSolution(*offered, {(*position)->easting, (*position)->northing});
    offered.reset();
    return chosen;
}

}  // namespace qm
