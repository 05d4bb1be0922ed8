#pragma once

#include "surface/ContourFile.h"

#include <cstdint>
#include <vector>

namespace qm {

// A cut while the cuts of one level are joined: its ends and its partner at each end.
struct JoinCut {
    float level = 0.0f;
    std::int32_t e1 = 0;
    std::int32_t n1 = 0;
    std::int32_t e2 = 0;
    std::int32_t n2 = 0;
    // -1 free, -2 used (walked, or dropped as a duplicate), else the partner's index in the group.
    std::int32_t link1 = -1;
    std::int32_t link2 = -1;
};

inline constexpr std::int32_t kFreeEnd = -1;
inline constexpr std::int32_t kUsedCut = -2;

// A line walked through linked cuts: the cuts in the order walked, each turned so that its first
// point is the vertex written before its second.
struct JoinedLine {
    bool closed = false;
    std::vector<ContourCut> cuts;
};

// Orders a level group for the linking so that lines start where a sort by easting puts them:
// sorts by the second end's easting, then pairs each cut with the first later cut whose end lies
// within 1 mm of easting of its own (turning one of the two where needed), and sorts once more
// when that leaves any neighbours apart. Equal eastings keep their order.
void ReorderGroup(std::vector<JoinCut>& group);

// Links the cuts of a level group end to end: each cut, in order, takes as partner at each free
// end the first later cut with a free end that meets it (within 1 mm in easting, northing and
// their sum); a later cut that meets both its ends, in either order, is a duplicate and is
// dropped. A last cut left unlinked that repeats another is dropped too.
void LinkGroup(std::vector<JoinCut>& group);

// The lines of a linked group: first the open ones, each walked from the first cut with a free
// end, then the closed ones, each from the first cut not used. Every cut ends up used.
std::vector<JoinedLine> WalkGroupLines(std::vector<JoinCut>& group);

}  // namespace qm
