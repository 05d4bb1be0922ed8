// The shape of strings: closed flags, extents, point containment, crossings with a line, bearings
// and angles at vertices, rotation sense and area.

#include "common/AngleConversions.h"
#include "common/Intersections.h"
#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "common/PolygonGeometry.h"
#include "jobdb/StringElements.h"
#include "jobdb/StringFolder.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// The near right angle and near half turn the open-string normals and vertex angles use.
constexpr double kNormalTurn = 1.570795;
constexpr double kNearHalfTurn = 3.14159;

// First and last vertex this close in both coordinates close a string.
constexpr double kClosure = 0.005;
// An area is found for a closure up to this in both coordinates.
constexpr double kAreaClosure = 0.05;
// How close the turns of a closed string must sum to (n ± 2)·π.
constexpr double kTurnSumTolerance = 0.001;

bool Within(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

double Bearing(const std::vector<double>& e, const std::vector<double>& n, std::size_t from, std::size_t to)
{
    return BearingBetween(e[from], n[from], e[to], n[to]);
}

}  // namespace

// --- Closed flags and extents ---------------------------------------------------------------------

bool CStringFolder::RefreshClosedFlag(int s)
{
    const int count = strings_.GetVertexCount(s);
    double firstE = 0;
    double firstN = 0;
    double lastE = 0;
    double lastN = 0;
    // The count is tested first, so the positions are read only for three or more vertices. An
    // unresolved first or last vertex leaves the string open. Each coordinate is judged by itself:
    // a gap of 0.004 in both closes the string, 0.006 in one does not.
    const bool closed = count >= 3 && VertexPosition(*this, s, 0, firstE, firstN) &&
                        VertexPosition(*this, s, count - 1, lastE, lastN) &&
                        Within(firstE, lastE, kClosure) && Within(firstN, lastN, kClosure);
    strings_.SetClosed(s, closed);
    return closed;
}

void CStringFolder::UpdateClosedFlags()
{
    for (int s = 0; s < strings_.GetStringCount(); ++s)
        RefreshClosedFlag(s);
}

// Each of the bearing and angle methods passes its own member, so its first call refreshes the
// flags of all strings and later calls go by the stored ones. Vertices changed in between count
// only after that member is cleared or the flag is refreshed another way, as ContainsPoint does
// for its string.
void CStringFolder::RefreshClosedFlagsOnce(bool& refreshed)
{
    if (refreshed)
        return;
    UpdateClosedFlags();
    refreshed = true;
}

// Fills four parallel arrays, one entry per string, which the getters below read. They are a
// snapshot: later vertex changes need another call. Arc centres count like other vertices.
void CStringFolder::ComputeStringExtents()
{
    const int strings = strings_.GetStringCount();
    minEastings_.SetSize(strings);
    maxEastings_.SetSize(strings);
    minNorthings_.SetSize(strings);
    maxNorthings_.SetSize(strings);
    for (int s = 0; s < strings; ++s) {
        // The range starts inverted so that the first resolved vertex sets both ends. A string
        // with none keeps the inverted range, which the getters also return for an index outside
        // the arrays.
        double minE = kNullValue;
        double maxE = -kNullValue;
        double minN = kNullValue;
        double maxN = -kNullValue;
        for (int i = 0; i < strings_.GetVertexCount(s); ++i) {
            double e = 0;
            double n = 0;
            if (!VertexPosition(*this, s, i, e, n))
                continue;
            minE = std::min(minE, e);
            maxE = std::max(maxE, e);
            minN = std::min(minN, n);
            maxN = std::max(maxN, n);
        }
        minEastings_.SetAt(s, minE);
        maxEastings_.SetAt(s, maxE);
        minNorthings_.SetAt(s, minN);
        maxNorthings_.SetAt(s, maxN);
    }
}

void CStringFolder::ClearStringExtents()
{
    minEastings_.RemoveAll();
    maxEastings_.RemoveAll();
    minNorthings_.RemoveAll();
    maxNorthings_.RemoveAll();
}

namespace {

// An extent entry; a string the extents were not computed for has the extent of no vertices.
double ExtentAt(const CDoubleArray& extents, int s, double none)
{
    return s >= 0 && s < extents.GetSize() ? extents.GetAt(s) : none;
}

}  // namespace

double CStringFolder::GetStringMinEasting(int s) const
{
    return ExtentAt(minEastings_, s, kNullValue);
}

double CStringFolder::GetStringMaxEasting(int s) const
{
    return ExtentAt(maxEastings_, s, -kNullValue);
}

double CStringFolder::GetStringMinNorthing(int s) const
{
    return ExtentAt(minNorthings_, s, kNullValue);
}

double CStringFolder::GetStringMaxNorthing(int s) const
{
    return ExtentAt(maxNorthings_, s, -kNullValue);
}

// --- Containment and crossings ----------------------------------------------------------------

int CStringFolder::ContainsPoint(int s, double easting, double northing)
{
    // The flag is found afresh rather than taken from the store, so this answer follows the
    // current vertices. An open string contains nothing.
    if (!RefreshClosedFlag(s))
        return 0;
    std::vector<double> eastings;
    std::vector<double> northings;
    PlainVertexPositions(*this, s, strings_.GetVertexCount(s), eastings, northings);
    return PointInPolygon(eastings.data(), northings.data(), static_cast<int>(eastings.size()), easting,
                          northing);
}

// Collects crossings in string order into two parallel vectors, whatever they held before, and
// returns their number. An element gives at most one point, and repeats are not removed.
int CStringFolder::IntersectLine(int s, double e1, double n1, double e2, double n2,
                                 std::vector<double>& eastings, std::vector<double>& northings)
{
    eastings.clear();
    northings.clear();
    const WorldPoint from{e1, n1};
    const WorldPoint to{e2, n2};
    for (const StringElement& element : StringElementsOf(*this, s)) {
        if (!element.resolved)
            continue;
        const Intersection crossing =
            element.IsArc()
                ? IntersectSegmentArc(from, to, element.direction, element.start, element.centre, element.end)
                : IntersectSegments(from, to, element.start, element.end);
        if (crossing.Meets()) {
            eastings.push_back(crossing.points[0].easting);
            northings.push_back(crossing.points[0].northing);
        }
    }
    return static_cast<int>(eastings.size());
}

// --- Bearings and angles at vertices ----------------------------------------------------------

double CStringFolder::GetNormalBearing(int s, int i)
{
    RefreshClosedFlagsOnce(normalBearingRefreshed_);
    const int count = strings_.GetVertexCount(s);
    if (count < 2 || i < 0 || i >= count)
        return 0;
    const bool closed = strings_.IsClosed(s);
    const bool last = i == count - 1;
    double fromE = 0;
    double fromN = 0;
    double toE = 0;
    double toN = 0;
    // The direction is that of the segment leaving the vertex; the last vertex has none and takes
    // the segment arriving at it. The 0 returned for unusable input can also be a real bearing.
    if (!VertexPosition(*this, s, last ? i - 1 : i, fromE, fromN) ||
        !VertexPosition(*this, s, last ? i : i + 1, toE, toN))
        return 0;
    const double bearing = BearingBetween(fromE, fromN, toE, toN);
    if (last)
        return closed ? bearing - kHalfPi : bearing + kHalfPi;
    if (!closed)
        return bearing + kNormalTurn;
    // With sense 1 the bearings grow along the ring and the inside lies a quarter turn further on,
    // so taking the turn off points outwards; with sense -1 adding it does. The result is not
    // reduced to one turn: a bearing of 0 with sense 1 gives -1.570795.
    return TurnSense(s) == 1 ? bearing - kNormalTurn : bearing + kHalfPi;
}

double CStringFolder::GetVertexAngle(int s, int i)
{
    RefreshClosedFlagsOnce(vertexAngleRefreshed_);
    const int count = strings_.GetVertexCount(s);
    if (i < 0 || i >= count)
        return 0;
    const bool closed = strings_.IsClosed(s);
    const bool end = i == 0 || i == count - 1;
    if (end && !closed)
        return 0;
    // In a closed string the first and last vertex mark the same corner, so both take the last but
    // one and the second vertex as neighbours and give the same angle.
    const int previous = end ? count - 2 : i - 1;
    const int next = end ? 1 : i + 1;
    if (strings_.IsArcCentre(s, previous) || strings_.IsArcCentre(s, next))
        return 0;
    double prevE = 0, prevN = 0, e = 0, n = 0, nextE = 0, nextN = 0;
    if (!VertexPosition(*this, s, previous, prevE, prevN) || !VertexPosition(*this, s, i, e, n) ||
        !VertexPosition(*this, s, next, nextE, nextN))
        return 0;
    // Half a turn added to the arriving bearing looks back at the previous vertex, so the angle
    // lies between the two legs as seen from this one. Arriving at 0 and leaving at π/2 compares
    // about π with π/2.
    const double in = BearingBetween(prevE, prevN, e, n);
    const double out = BearingBetween(e, n, nextE, nextN);
    if (closed && TurnSense(s) != 1)
        return AngleBetweenBearings(in + kPi, out, true);
    return AngleBetweenBearings(in + kNearHalfTurn, out, false);
}

double CStringFolder::GetBisectorBearing(int s, int i)
{
    RefreshClosedFlagsOnce(bisectorBearingRefreshed_);
    const int count = strings_.GetVertexCount(s);
    if (count < 2 || i < 0 || i >= count)
        return 0;
    double e0 = 0, n0 = 0, e1 = 0, n1 = 0;
    if (count == 2) {
        if (!VertexPosition(*this, s, 0, e0, n0) || !VertexPosition(*this, s, 1, e1, n1))
            return 0;
        // The bearing points out of the segment at the chosen end, turned by an eighth of a turn
        // towards the same side at both. A segment with bearing 0 gives 3π/4 at its start and π/4
        // at its end.
        return i == 0 ? BearingBetween(e1, n1, e0, n0) - kPi / 4 : BearingBetween(e0, n0, e1, n1) + kPi / 4;
    }
    // The count is at least 3 here, so both wrapped indexes exist. They step over the closing
    // vertex, which would otherwise be a neighbour on the same spot without a bearing.
    const int previous = i == 0 ? count - 2 : i - 1;
    const int next = i == count - 1 ? 1 : i + 1;
    double prevE = 0, prevN = 0, e = 0, n = 0, nextE = 0, nextN = 0;
    if (!VertexPosition(*this, s, previous, prevE, prevN) || !VertexPosition(*this, s, i, e, n) ||
        !VertexPosition(*this, s, next, nextE, nextN))
        return 0;
    // Towards an arc centre the bisector follows the arc's tangent.
    const double back = BearingBetween(e, n, prevE, prevN) + strings_.GetArcDirection(s, previous) * kHalfPi;
    // Travel runs along the arc on one side of the vertex and back along it on the other, hence
    // the opposite signs. For a centre at bearing b and direction 1, ahead is b - π/2 and back is
    // b + π/2.
    const double ahead = BearingBetween(e, n, nextE, nextN) - strings_.GetArcDirection(s, next) * kHalfPi;
    // For a closed string the sense picks the sector on the inner side. A full turn is added when
    // the sector passes zero: ahead 6.0 and back 0.2 become 6.0 and 6.48, with the mean 6.24; the
    // plain mean 3.1 would point the opposite way.
    if (strings_.IsClosed(s) && TurnSense(s) == 1)
        return (ahead + (back < ahead ? back + kTwoPi : back)) / 2;
    return (back + (ahead < back ? ahead + kTwoPi : ahead)) / 2;
}

// --- Rotation sense and area ------------------------------------------------------------------

int CStringFolder::GetRotationSense(int s)
{
    // Only this string's closed flag is refreshed, so labelling every string stays linear.
    return RefreshClosedFlag(s) ? TurnSense(s) : 0;
}

// Gives 1 when the bearings grow round the ring, -1 when they fall, and 0 when neither the corners
// nor an arc decide. It does not test closure itself; the callers do that, GetArea with a wider
// tolerance than the closed flag.
int CStringFolder::TurnSense(int s)
{
    const int count = strings_.GetVertexCount(s);
    // The plain vertices in a ring: the closing vertex stands on the first one.
    std::vector<double> e;
    std::vector<double> n;
    PlainVertexPositions(*this, s, count - 1, e, n);
    const std::size_t ring = e.size();
    // Fewer than three corners make no polygon: their turns sum to (n ± 2)·π whatever the arcs do.
    if (ring >= 3) {
        double sum = 0;
        for (std::size_t j = 0; j < ring; ++j) {
            // Adding ring before taking off 1 keeps the unsigned index from wrapping below zero at
            // the first corner.
            const std::size_t before = (j + ring - 1) % ring;
            const std::size_t after = (j + 1) % ring;
            // Each term is the change of bearing plus π, within one turn. A square run with
            // growing bearings gives 4 · 3π/2 = 6π, which is (4 + 2)·π; run the other way it gives
            // 4 · π/2 = 2π, which is (4 - 2)·π.
            sum += ReduceToTurn(Bearing(e, n, j, after) - Bearing(e, n, before, j) + kPi, kTwoPi);
        }
        const double corners = static_cast<double>(ring);
        if (std::fabs(sum - (corners + 2) * kPi) <= kTurnSumTolerance)
            return 1;
        if (std::fabs(sum - (corners - 2) * kPi) <= kTurnSumTolerance)
            return -1;
    }
    // Reached by rings with too few corners, such as a circle of two arcs, and by outlines that
    // cross themselves, such as a figure of eight with four corners and the sum 4π. The first arc
    // then decides.
    for (int i = 0; i < count; ++i) {
        if (strings_.IsArcCentre(s, i))
            return strings_.GetArcDirection(s, i);
    }
    return 0;
}

// Returns 1 for an exact area and 0 otherwise, but 0 does not mean that there is no area: a
// closure gap of 0.02 still sets one. On a failure area stays 0, since it is assigned only at the
// end.
int CStringFolder::GetArea(int s, double& area)
{
    area = 0;
    const int count = strings_.GetVertexCount(s);
    double firstE = 0, firstN = 0, lastE = 0, lastN = 0;
    if (count <= 2 || !VertexPosition(*this, s, 0, firstE, firstN) ||
        !VertexPosition(*this, s, count - 1, lastE, lastN))
        return 0;
    if (!Within(firstE, lastE, kAreaClosure) || !Within(firstN, lastN, kAreaClosure))
        return 0;
    bool exact = Within(firstE, lastE, kClosure) && Within(firstN, lastN, kClosure);
    const int sense = TurnSense(s);
    if (sense == 0)
        return 0;

    double sum = 0;
    double arcs = 0;
    for (int i = 1; i < count; ++i) {
        // The step that met the centre has already taken the chord across the whole arc, so the
        // step from the centre to the arc's end must not count again.
        if (strings_.IsArcCentre(s, i - 1))
            continue;
        // A centre in last place has no end vertex after it and is taken as a plain corner, which
        // keeps i + 1 in range.
        const bool arc = strings_.IsArcCentre(s, i) && i < count - 1;
        const int end = arc ? i + 1 : i;
        double startE = 0, startN = 0, endE = 0, endN = 0;
        if (!VertexPosition(*this, s, i - 1, startE, startN) || !VertexPosition(*this, s, end, endE, endN))
            return 0;
        // Each chord adds twice its signed area over the easting axis. The constant firstN drops
        // out because the easting steps of a closed ring sum to zero. A 10 by 10 square from (0,
        // 0) by way of (0, 10) gives 0 + 200 + 0 + 0, halved to 100.
        sum += (endE - startE) * (startN + endN - firstN);
        if (!arc)
            continue;
        double centreE = 0, centreN = 0;
        if (!VertexPosition(*this, s, i, centreE, centreN))
            return 0;
        // The segment area is measured sweeping clockwise, so an anticlockwise arc is taken from its
        // end back to its start.
        const int direction = strings_.GetArcDirection(s, i);
        double segment = 0;
        const bool arcExact = direction == kArcClockwise
                                  ? ArcSegmentArea(segment, startE, startN, centreE, centreN, endE, endN)
                                  : ArcSegmentArea(segment, endE, endN, centreE, centreN, startE, startN);
        if (segment >= kNullValue)
            return 0;
        exact = exact && arcExact;
        // An arc turning with the string bulges outwards and adds its segment; against it, inwards.
        arcs += direction == sense ? segment : -segment;
    }
    // The sign of the chord sum depends on the direction of travel and is dropped, while the arc
    // segments are already signed against the sense. A square of 100 with a segment of 12 gives
    // 112 bulging outwards and 88 inwards.
    area = std::fabs(sum / 2) + arcs;
    return exact ? 1 : 0;
}

}  // namespace qm
