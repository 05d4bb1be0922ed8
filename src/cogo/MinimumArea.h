#pragma once

#include "cogo/Calculated.h"

#include <string>

namespace qm {

class CPointStore;
class CStringFolder;

// How a lot is brought to its required area: one boundary line swung about one of its end points,
// or moved parallel to itself.
enum class AreaMethod { Swing = 0, Parallel = 1 };

struct MinimumAreaInput {
    AreaMethod method = AreaMethod::Parallel;
    int firstPoint = 0;   // the line's fixed end for a swing, its first end for a parallel move
    int secondPoint = 0;  // the end that moves for a swing, the second end for a parallel move
    double requiredArea = 0.0;
};

// The line P1-P2 of a lot moved parallel to itself so that the lot gains gain square metres (less
// when negative), its ends sliding along the boundary lines from W through P1 and from X through P2.
// A failure with an empty message stops without one.
struct MovedLine {
    WorldPoint first;
    WorldPoint second;
};
Calculated<MovedLine> MoveLineParallel(const WorldPoint& w, const WorldPoint& p1, const WorldPoint& p2,
                                       const WorldPoint& x, double gain);

// The line K-R of a lot of area present swung about K so that the lot has the required area, R
// sliding along the boundary line from T through R. A failure with an empty message stops without
// one.
CalculatedPoint SwingLine(const WorldPoint& t, const WorldPoint& k, const WorldPoint& r, double present,
                          double required);

// Brings string s of the folder to the required area by moving its points in place in the store,
// their easting and northing orders re-sorted. The message for the user, empty when done or when
// the calculation stops without one.
std::string AdjustStringArea(CStringFolder& folder, int s, CPointStore& store, const MinimumAreaInput& input);

}  // namespace qm
