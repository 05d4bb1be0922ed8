/*
 * Builds a run of new numbers beside the sorted old ones, has the pair of lists checked, and only
 * then renumbers.
 */
#include "edit/CompressNumbering.h"

#include "document/Qm1Doc.h"
#include "edit/PointRenumbering.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "platform/UiServices.h"

#include <cstdint>

namespace qm {

bool CompressNumbering(CQm1Doc& document, int start)
{
    WaitCursorScope wait;
    const LivePointNumbers live(document.m_pointStore);
    const std::vector<std::int32_t> numbers = LiveSelectedNumbers(document, live);
    std::vector<std::int64_t> compressed;
    compressed.reserve(numbers.size());
    // With start 100 the points 7, 12 and 30 become 100, 101 and 102. The sum is made in 64 bits,
    // so a start near the 32-bit limit gives a number the check can refuse.
    for (std::size_t k = 0; k < numbers.size(); ++k)
        compressed.push_back(std::int64_t{start} + static_cast<std::int64_t>(k));
    if (!CanRenumber(live, numbers, compressed))
        return false;
    RenumberPoints(document, live, numbers, NarrowNumbers(compressed));
    return true;
}

void FollowHighestNumber(CQm1Doc& document)
{
    document.SetNextPointNumber(NumberAfterHighest(document.m_pointStore));
}

}  // namespace qm
