#pragma once

#include "common/WorldPoint.h"
#include "jobdb/StringStore.h"

#include <vector>

namespace qm {

class CStringFolder;

// The pieces of a string as a walk from its first vertex meets them, for the folder's chainage and
// shape computations: a straight segment between two vertices, or an arc from the vertex before an
// arc centre about that centre to the vertex after it. An arc centre that is the last vertex closes
// no arc and ends the walk.
struct StringElement {
    int startVertex = 0;
    int endVertex = 0;
    int centreVertex = -1;     // the arc centre; -1 for a straight segment
    int direction = kArcNone;  // kArcClockwise or kArcAnticlockwise for an arc
    // All points of the element exist. The positions, heights and measures below are only set
    // then; an element with a missing point has length 0.
    bool resolved = false;
    WorldPoint start;
    WorldPoint end;
    WorldPoint centre;
    double startH = 0;
    double endH = 0;
    double startChainage = 0;
    double length = 0;
    double bearing = 0;       // straight: the bearing from start to end
    double radius = 0;        // arc: the distance from the centre to the start
    double startBearing = 0;  // arc: the bearing from the centre to the start
    double sweep = 0;         // arc: the angle swept, above 0 up to a full turn

    bool IsArc() const { return direction != kArcNone; }
    double EndChainage() const { return startChainage + length; }
    // The direction of travel at the element's start and end.
    double TangentAtStart() const;
    double TangentAtEnd() const;
};

// The easting and northing of a vertex; false when its point is missing.
bool VertexPosition(CStringFolder& folder, int s, int i, double& easting, double& northing);

// The positions of the resolved vertices of string s that are not arc centres, among its first
// count vertices (arcs stand for their chords).
void PlainVertexPositions(CStringFolder& folder, int s, int count, std::vector<double>& eastings,
                          std::vector<double>& northings);

// The chainage of string s at its first vertex: that point's chainage, 0 when the point is missing
// or its chainage is null.
double StartChainage(CStringFolder& folder, int s);

// The elements of string s in order, each starting at the chainage where the one before ends, the
// first at the start chainage. An element with a missing point adds nothing to the chainage.
std::vector<StringElement> StringElementsOf(CStringFolder& folder, int s);

// The angle between two directions, 0 up to π.
double AngleApart(double bearingA, double bearingB);

}  // namespace qm
