#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CPointStore;

// A calculated point along a line over a surface (metres).
struct ProfilePoint {
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
    double chainage = 0.0;
    double offset = 0.0;
};

// Profile points by chainage, then offset, each owned by the list. Those at offset 0 (within
// 0.001) form the long section; the others the cross sections, one a chainage.
using ProfilePointList = std::list<std::unique_ptr<ProfilePoint>>;

// Puts the point in its place; a point with the chainage and offset of a listed one (within
// 0.001) is deleted and the list left as it was. True when inserted.
bool InsertProfilePoint(ProfilePointList& list, std::unique_ptr<ProfilePoint> point);
// Deletes every point and gives back the list's memory.
void FreeProfilePointList(ProfilePointList& list);

// The point's line of the dialog's list, in the display unit: "CH %10.3f Off %8.3f E %8.3f N %8.3f
// Ht %8.3f".
std::string ProfileListLine(const ProfilePoint& point, int distanceUnit);
// The five numbers of a list line, as shown (display unit); none when it is not such a line.
bool ReadProfileListLine(const std::string& line, ProfilePoint& point);

// What OK + Save stores the listed points as.
struct ProfileStoreSettings {
    int firstNumber = 1;
    int road = 1;
    std::string code;
    std::string layer;
    std::string description;
    int distanceUnit = 0;
    // Stores a long section as one cross section: every point at chainage `chain`, its offset its
    // chainage from the first point less the start offset (metres).
    bool asCrossSection = false;
    double chain = 0.0;
    double startOffset = 0.0;
};

// Adds a point for each list line, in order, numbered up from the first number; stops at the first
// point the store refuses. The number of points stored. The caller re-indexes the store.
int StoreProfilePoints(CPointStore& store, const std::vector<std::string>& lines,
                       const ProfileStoreSettings& settings);

// --- The two graphs -------------------------------------------------------------------------------

struct GraphPoint {
    double x = 0.0;
    double y = 0.0;
};

// The long section's points in an area of width x height: chainage across and height up over the
// extents of every point, a range of 0 taken as 1.
std::vector<GraphPoint> LongSectionLine(const ProfilePointList& list, int width, int height);
// The distinct chainages of the points off the centre line, in list order.
std::vector<double> CrossSectionChainages(const ProfilePointList& list);
// The cross section at that chainage (within 0.001): offset across and height up.
std::vector<GraphPoint> CrossSectionLine(const ProfilePointList& list, double chainage, int width,
                                         int height);

}  // namespace qm
