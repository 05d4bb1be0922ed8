#pragma once

#include "common/NullValue.h"
#include "document/StringFoldersFile.h"

#include <string>
#include <vector>

namespace qm {

class CPointStore;
class CStringFolder;
class PlanViewTransforms;

// How near a click must come, in pixels: a point within kPointPickPixels, a string under
// kStringPickPixels (or enclosing the click).
inline constexpr int kPointPickPixels = 5;
inline constexpr int kStringPickPixels = 6;

// The world distance of kPointPickPixels at screen x.
double PointPickRadius(const PlanViewTransforms& transforms, int x);

// The record indexes of the live points within kPointPickPixels of the click at screen x and the
// world position, nearest first.
std::vector<int> PointCandidates(CPointStore& store, const PlanViewTransforms& transforms, int x,
                                 double easting, double northing);

// The string nearest a position over all folders.
struct StringPick {
    CStringFolder* folder = nullptr;
    std::string stringId;
    int stringIndex = -1;
    double distance = kNullValue;
    bool enclosing = false;
};

// Walks the folders in order over their visible strings: a folder's nearest string is taken when it
// is nearer than the best so far, or within 0.001 of it when it encloses the position and the best
// so far does not.
StringPick NearestString(const StringFolderItems& folders, double easting, double northing);

// Whether the nearest string counts as picked: under kStringPickPixels away on the screen, or
// enclosing the position.
bool IsStringPicked(const StringPick& pick, const PlanViewTransforms& transforms);

}  // namespace qm
