#pragma once

#include <vector>

namespace qm {

class CStringFolder;

// What the user is asked about the boundary strings before contours or triangles are clipped by
// them.
class BoundaryQuestions {
public:
    virtual ~BoundaryQuestions() = default;
    // Some strings are open (the folder's closed flags are current): true goes on without them.
    virtual bool IgnoreOpenStrings(const CStringFolder& folder) = 0;
    // Some sides are undecided: the user decides them in sides (one flag a string, changed in
    // place); true goes on.
    virtual bool DecideSides(const CStringFolder& folder, std::vector<int>& sides) = 0;
};

// The side of every string of the folder (CTriangleSetEx::BoundarySide): refreshes the closed
// flags, asks about open strings when there are any, takes each side from its ID and asks for those
// left undecided. False when the user stopped, or (with "Must know if boundaries are inside or
// outside") when a side is still undecided.
bool DecideBoundarySides(CStringFolder& folder, BoundaryQuestions& questions, std::vector<int>& sides);

}  // namespace qm
