/*
 * Turns a string's vertices into a sequence of straights and arcs with lengths, bearings and
 * chainages. StringElementsOf first resolves the vertices through the folder, then walks them,
 * letting MakeStraight or MakeArc measure each piece and adding its length to the running
 * chainage. A piece with a missing point stays in the sequence with length 0, so callers must
 * check its resolved flag before using positions. The tangent methods and AngleApart work on
 * bearings in radians, clockwise from north.
 */
#include "jobdb/StringElements.h"

#include "common/AngleConversions.h"
#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"

#include <cmath>
#include <numbers>

namespace qm {

namespace {

// An arc whose ends lie in one direction from the centre is a full circle.
constexpr double kFullCircleSweep = 1e-6;

// A vertex's position and effective height, when its point exists.
struct VertexPoint {
    bool resolved = false;
    WorldPoint position;
    double height = 0;
};

// Every vertex of the string resolved once: the walk meets most vertices twice.
std::vector<VertexPoint> VertexPointsOf(CStringFolder& folder, int s)
{
    std::vector<VertexPoint> points(static_cast<std::size_t>(folder.GetStore().GetVertexCount(s)));
    for (std::size_t i = 0; i < points.size(); ++i) {
        VertexPoint& p = points[i];
        // When the point is missing GetVertexXYZ leaves its outputs alone, so the position and
        // height keep their defaults.
        p.resolved =
            folder.GetVertexXYZ(s, static_cast<int>(i), p.position.easting, p.position.northing, p.height);
    }
    return points;
}

// The element's ends, positions and heights, from the vertices resolved.
void TakeEnds(StringElement& element, const VertexPoint& start, const VertexPoint& end)
{
    element.start = start.position;
    element.startH = start.height;
    element.end = end.position;
    element.endH = end.height;
}

// The vertex indices are set even when a point is missing, so a caller can still tell which piece
// is broken.
StringElement MakeStraight(const std::vector<VertexPoint>& points, int start, int end)
{
    StringElement element;
    element.startVertex = start;
    element.endVertex = end;
    const VertexPoint& a = points[static_cast<std::size_t>(start)];
    const VertexPoint& b = points[static_cast<std::size_t>(end)];
    element.resolved = a.resolved && b.resolved;
    if (element.resolved) {
        TakeEnds(element, a, b);
        element.length = DistanceBetween(element.start, element.end);
        element.bearing = BearingBetween(element.start, element.end);
    }
    return element;
}

// The radius is taken at the start point alone; the end point gives just the direction where the
// sweep stops, even if it lies at another distance from the centre.
StringElement MakeArc(const std::vector<VertexPoint>& points, int start, int centre, int end, int direction)
{
    StringElement element;
    element.startVertex = start;
    element.endVertex = end;
    element.centreVertex = centre;
    element.direction = direction;
    const VertexPoint& a = points[static_cast<std::size_t>(start)];
    const VertexPoint& c = points[static_cast<std::size_t>(centre)];
    const VertexPoint& b = points[static_cast<std::size_t>(end)];
    element.resolved = a.resolved && c.resolved && b.resolved;
    if (!element.resolved)
        return element;
    TakeEnds(element, a, b);
    element.centre = c.position;
    element.radius = DistanceBetween(element.centre, element.start);
    element.startBearing = BearingBetween(element.centre, element.start);
    const double endBearing = BearingBetween(element.centre, element.end);
    // Swapping the operands measures the turn in the direction of travel. From bearing 0 to π/2 at
    // radius 10, a clockwise arc sweeps π/2 and is 15.71 long, an anticlockwise one sweeps 3π/2
    // and is 47.12 long.
    const double turn = element.direction == kArcClockwise ? endBearing - element.startBearing
                                                           : element.startBearing - endBearing;
    element.sweep = ReduceToTurn(turn, kTwoPi);
    // Coinciding ends give a turn of about 0, which would make a circle drawn from a point back to
    // itself vanish from the chainage.
    if (element.sweep < kFullCircleSweep)
        element.sweep = kTwoPi;
    element.length = element.radius * element.sweep;
    return element;
}

}  // namespace

double StringElement::TangentAtStart() const
{
    if (!IsArc())
        return bearing;
    // Travel is at right angles to the radius, to its right when clockwise. The result is not
    // reduced to one turn, so it can be negative or above 2π.
    return startBearing + direction * kHalfPi;
}

double StringElement::TangentAtEnd() const
{
    if (!IsArc())
        return bearing;
    // The radius has turned by the sweep before the right angle is added: start bearing 0 with a
    // clockwise sweep of π/2 gives π, heading south.
    return startBearing + direction * (sweep + kHalfPi);
}

bool VertexPosition(CStringFolder& folder, int s, int i, double& easting, double& northing)
{
    double height = 0;
    return folder.GetVertexXYZ(s, i, easting, northing, height);
}

// The two outputs stay parallel, but skipped vertices close up, so a place in them is not a vertex
// index.
void PlainVertexPositions(CStringFolder& folder, int s, int count, std::vector<double>& eastings,
                          std::vector<double>& northings)
{
    eastings.clear();
    northings.clear();
    for (int i = 0; i < count; ++i) {
        double e = 0;
        double n = 0;
        if (!folder.GetStore().IsArcCentre(s, i) && VertexPosition(folder, s, i, e, n)) {
            eastings.push_back(e);
            northings.push_back(n);
        }
    }
}

double StartChainage(CStringFolder& folder, int s)
{
    CPointStore* store = folder.GetPointStore();
    const std::uint16_t record = folder.GetVertexRecord(s, 0);
    if (!store || record == kNotFound)
        return 0;
    const double chainage = store->GetChainage(record);
    // The null marker is a number, so it must not get into the sums of chainages.
    return IsNullValue(chainage) ? 0 : chainage;
}

std::vector<StringElement> StringElementsOf(CStringFolder& folder, int s)
{
    const CStringStore& strings = folder.GetStore();
    const int count = strings.GetVertexCount(s);
    const std::vector<VertexPoint> points = VertexPointsOf(folder, s);
    std::vector<StringElement> elements;
    elements.reserve(static_cast<std::size_t>(count));
    double chainage = StartChainage(folder, s);
    // The walk starts from vertex 0 whatever its flags; the arc centre test begins at vertex 1.
    int start = 0;
    int i = 1;
    while (i < count) {
        if (strings.IsArcCentre(s, i)) {
            if (i + 1 >= count)
                break;
            elements.push_back(MakeArc(points, start, i, i + 1, strings.GetArcDirection(s, i)));
            // The vertex after the centre ends this arc and starts the next piece. With vertex 1 a
            // centre among vertices 0 to 3, the pieces are the arc 0 to 2 and the straight 2 to 3.
            start = i + 1;
            i += 2;
        } else {
            elements.push_back(MakeStraight(points, start, i));
            start = i;
            ++i;
        }
        // Set once the piece is measured, because EndChainage on the next line adds its length to
        // this value.
        elements.back().startChainage = chainage;
        chainage = elements.back().EndChainage();
    }
    return elements;
}

double AngleApart(double bearingA, double bearingB)
{
    // Bearings of 350° and 10° differ by 340°, which is more than half a turn, so the result is
    // 20°.
    const double angle = ReduceToTurn(bearingA - bearingB, kTwoPi);
    return angle > std::numbers::pi ? kTwoPi - angle : angle;
}

}  // namespace qm
