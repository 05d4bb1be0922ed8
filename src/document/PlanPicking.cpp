/*
 * Finds what lies under a click in the plan view, with tolerances set in pixels so that picking
 * feels the same at every zoom. For points the pixel tolerance becomes a world radius for the
 * store's search; for strings the nearest one is found first and its distance is then turned into
 * pixels by IsStringPicked.
 */
#include "document/PlanPicking.h"

#include "document/PlanViewTransforms.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"

#include <cmath>
#include <cstdlib>

namespace qm {

namespace {

// Distances this close count as the same.
constexpr double kEqualDistance = 0.001;

}  // namespace

double PointPickRadius(const PlanViewTransforms& transforms, int x)
{
    // The window's origin cancels out, leaving 5 pixels divided by the scale: at 2 pixels per
    // world unit the radius is 2.5.
    return transforms.ScreenToWorldX(x + kPointPickPixels) - transforms.ScreenToWorldX(x);
}

std::vector<int> PointCandidates(CPointStore& store, const PlanViewTransforms& transforms, int x,
                                 double easting, double northing)
{
    std::vector<int> candidates;
    store.FindWithinRadius(easting, northing, PointPickRadius(transforms, x), candidates);
    return candidates;
}

StringPick NearestString(const StringFolderItems& folders, double easting, double northing)
{
    StringPick best;
    for (const auto& item : folders) {
        CStringFolder* folder = item->GetFolder();
        if (folder == nullptr)
            continue;
        std::string id;
        int index = -1;
        bool enclosing = false;
        const double distance = folder->HitTestString(easting, northing, id, index, enclosing, true);
        const bool nearer = distance < best.distance;
        const bool tieWonByEnclosing =
            std::abs(distance - best.distance) <= kEqualDistance && !best.enclosing && enclosing;
        // An index below 0 means the folder offered no string. With a best of 2.0 that does not
        // enclose the position, an enclosing string at 2.0005 replaces it; a string that is
        // strictly nearer wins whether it encloses or not.
        if (index >= 0 && (nearer || tieWonByEnclosing))
            best = {folder, id, index, distance, enclosing};
    }
    return best;
}

bool IsStringPicked(const StringPick& pick, const PlanViewTransforms& transforms)
{
    if (pick.folder == nullptr)
        return false;
    if (pick.enclosing)
        return true;
    // Adding m_minE cancels the subtraction in WorldToScreenX, so the result is the distance in
    // pixels: at 2 pixels per unit, 2.5 gives 5 and is picked, 3 gives 6 and is not.
    return std::abs(transforms.WorldToPixelX(pick.distance + transforms.m_minE)) < kStringPickPixels;
}

}  // namespace qm
