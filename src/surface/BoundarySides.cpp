/*
 * Settles the side of each boundary string, first from its ID and then by asking the user, and
 * stops with false at the first refusal.
 */
#include "surface/BoundarySides.h"

#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"
#include "surface/TriangleSetEx.h"

#include <algorithm>

namespace qm {

bool DecideBoundarySides(CStringFolder& folder, BoundaryQuestions& questions, std::vector<int>& sides)
{
    const CStringStore& strings = folder.GetStore();
    // Refreshed before the flags are read here and by IgnoreOpenStrings.
    folder.UpdateClosedFlags();
    bool anyOpen = false;
    for (int s = 0; s < strings.GetStringCount(); ++s)
        anyOpen = anyOpen || !strings.IsClosed(s);
    if (anyOpen && !questions.IgnoreOpenStrings(folder))
        return false;
    sides.clear();
    // Open strings get an entry too, so sides[s] belongs to string s.
    for (int s = 0; s < strings.GetStringCount(); ++s)
        sides.push_back(CTriangleSetEx::BoundarySideOfId(strings.GetStringId(s)));
    const auto anyUndecided = [&sides] {
        return std::count(sides.begin(), sides.end(), CTriangleSetEx::kSideUndecided) > 0;
    };
    if (!anyUndecided())
        return true;
    if (!questions.DecideSides(folder, sides))
        return false;
    // Counted afresh, since DecideSides changes the sides in place and can return true with some
    // still undecided.
    if (anyUndecided()) {
        UiServices::Current().Message("Must know if boundaries are inside or outside", MessageIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace qm
