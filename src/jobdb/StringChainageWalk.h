#pragma once

#include "jobdb/StringElements.h"

#include <cstddef>
#include <vector>

namespace qm {

class CStringFolder;

// A string's pieces resolved once, for many look-ups along it (a road set out at thousands of
// chainages): each look-up starts at the piece that holds its chainage, found by a binary search,
// where a walk from the first vertex would pass over every piece before it. The answers are those
// of CStringFolder::GetVertexChainage, GetPositionAtChainage, FindArcAtChainage and
// GetHeightAtDistance, which use it; they hold while the string and its points are unchanged. A
// closed string is one flagged closed when the walk is made (see CStringFolder::UpdateClosedFlags).
class StringChainageWalk {
public:
    StringChainageWalk(CStringFolder& folder, int s);

    double VertexChainage(int i) const;
    int PositionAtChainage(double chainage, double offset, double& easting, double& northing,
                           bool mitre) const;
    int ArcAtChainage(double chainage, int& centrePoint) const;
    double HeightAtDistance(double distance) const;

private:
    // The first piece a walk by chainage can stop at: the pieces before it are resolved and end
    // more than the tolerance before the chainage, and the last piece (which reaches on beyond the
    // string's end) is never passed over.
    std::size_t FirstPieceReaching(double chainage) const;

    CStringFolder& folder_;
    int s_;
    int vertexCount_ = 0;
    bool firstPointMissing_ = false;
    bool firstChainageInvalid_ = false;
    bool closed_ = false;
    double startChainage_ = 0;
    std::vector<StringElement> elements_;
    // The pieces up to the first with a missing point, where every walk stops.
    std::size_t resolvedPieces_ = 0;
    // The distance along the string where each piece starts, pieces too short to carry a height
    // left out, and after the last piece the whole distance.
    std::vector<double> heightDistances_;
};

}  // namespace qm
