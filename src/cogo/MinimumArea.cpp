/*
 * Brings the area of a lot to a required value by moving one of its sides, either parallel to
 * itself or swung about one end. AdjustStringArea measures the string and picks the method, which
 * finds the side and its adjoining vertices from two point numbers. MoveLineParallel or SwingLine
 * then works out the new positions from coordinates alone, and the points are rewritten only when
 * that succeeds. Corners slide along the lines of the adjoining sides.
 */
#include "cogo/MinimumArea.h"

#include "common/AngleConversions.h"
#include "common/PolarGeometry.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace qm {

namespace {

// Serves both as an angle in radians and as the limit below which a curvature counts as zero.
constexpr double kRightAngleTolerance = 0.0001;
constexpr std::uint16_t kNoRecord = 0xFFFF;

constexpr char kNothingToDo[] = "Required area is the same as original calculated area - Nothing to do";
constexpr char kNotNeighbour[] = "point to be moved is not before or after the center point";
constexpr char kNoValidSolution[] = "No valid solution";

// The angle at the vertex between the directions to a and b, in 0 up to π.
double AngleAt(const WorldPoint& vertex, const WorldPoint& a, const WorldPoint& b)
{
    const double angle = std::fabs(BearingBetween(vertex, a) - BearingBetween(vertex, b));
    // Bearings of 350 and 10 degrees differ by 340; the angle between them is the other way round,
    // 20.
    return angle > kPi ? 2.0 * kPi - angle : angle;
}

// The angle between two bearings, in 0 up to π.
double AngleBetween(double a, double b)
{
    const double angle = std::fabs(a - b);
    return angle > kPi ? 2.0 * kPi - angle : angle;
}

// The coefficient of h²/2 in the area a line gains moving a distance h, from the lot's exterior
// angles at its two ends; none when no line move can be solved.
std::optional<double> GainCurvature(double a1, double a2)
{
    // The cotangent of a right angle is 0, so such an end adds nothing and its huge tangent is
    // left out. Exterior angles of 90 and 45 degrees give -1: each unit moved outwards shortens
    // the line by one.
    const bool right1 = std::fabs(a1 - kHalfPi) < kRightAngleTolerance;
    const bool right2 = std::fabs(a2 - kHalfPi) < kRightAngleTolerance;
    if (right1 && right2)
        return 0.0;
    if (right1)
        return -1.0 / std::tan(a2);
    if (right2)
        return -1.0 / std::tan(a1);
    if (std::fabs(std::tan(a1)) >= 0.00001 && std::fabs(std::tan(a2)) >= 0.00001)
        return -1.0 / std::tan(a1) - 1.0 / std::tan(a2);
    return std::nullopt;
}

using Failure = Calculated<MovedLine>;

// Solves gain = length * h + curvature * h² / 2, with h positive outwards. For a length of 100,
// exterior angles of 45 degrees and a gain of 900, the curvature is -2, the discriminant 40000 -
// 14400 = 25600 and its root 160, so h is 10 or 90. Failure is a short name for the result type,
// found results included.
Failure MoveByQuadratic(const WorldPoint& w, const WorldPoint& p1, const WorldPoint& p2, const WorldPoint& x,
                        double gain, double curvature, double a1, double a2)
{
    const double length = DistanceBetween(p1, p2);
    const double discriminant = 4.0 * length * length + 8.0 * curvature * gain;
    // The adjoining sides meet before the wanted change is reached; in the example a gain above
    // 2500 ends here.
    if (discriminant < 0.0)
        return Failure::Failed(kNoValidSolution);
    const double root = std::sqrt(discriminant);
    const double h1 = (-2.0 * length + root) / (2.0 * curvature);
    const double h2 = (-2.0 * length - root) / (2.0 * curvature);
    // The smaller move is the one to make; the other lies past the point where the adjoining sides
    // meet.
    const double h = std::fabs(h1) < std::fabs(h2) ? h1 : h2;
    if (std::fabs(std::sin(a1)) < 1e-6 || std::fabs(std::sin(a2)) < 1e-6)
        return Failure::Failed({});
    // A perpendicular move of h is h / sin(a) along a sloping side, so the corner stays on that
    // side's line.
    return Failure::Found(
        {PointAtBearing(w, BearingBetween(w, p1), DistanceBetween(w, p1) + h / std::sin(a1)),
         PointAtBearing(x, BearingBetween(x, p2), DistanceBetween(x, p2) + h / std::sin(a2))});
}

Failure MoveStraight(const WorldPoint& w, const WorldPoint& p1, const WorldPoint& p2, double gain)
{
    const double length = DistanceBetween(p1, p2);
    const double side = BearingBetween(w, p1);
    const double turn = AngleBetween(side, BearingBetween(p1, p2));
    if (std::sin(turn) < 1e-6 || length < 0.001)
        return Failure::Failed({});
    // Without curvature the line keeps its length, so the perpendicular move is gain / length, and
    // the sine turns it into a step along the side. A gain of 500 on a length of 50 at 90 degrees
    // gives 10.
    const double step = gain / length / std::sin(turn);
    const double direction = step < 0.0 ? side + kPi : side;
    return Failure::Found(
        {PointAtBearing(p1, direction, std::fabs(step)), PointAtBearing(p2, direction, std::fabs(step))});
}

// A vertex of the string and its position.
struct Vertex {
    int index = -1;
    WorldPoint at{};
};

std::optional<Vertex> VertexAt(CStringFolder& folder, int s, int index)
{
    if (index < 0)
        return std::nullopt;
    const std::optional<WorldPoint> at = folder.GetVertexPosition(s, index);
    if (!at)
        return std::nullopt;
    return Vertex{index, *at};
}

int FirstVertexOf(const CStringFolder& folder, int s, int number)
{
    const CStringStore& strings = folder.GetStore();
    // A point may occur more than once, as in a closed lot; the lowest index counts.
    for (int i = 0; i < strings.GetVertexCount(s); ++i)
        if (strings.GetVertexPoint(s, i) == number)
            return i;
    return -1;
}

// The neighbour of vertex i that is the given point, and whether it comes before i.
std::optional<std::pair<int, bool>> NeighbourOf(const CStringFolder& folder, int s, int i, int number)
{
    const CStringStore& strings = folder.GetStore();
    const int before = folder.GetPrevVertex(s, i);
    if (before >= 0 && strings.GetVertexPoint(s, before) == number)
        return std::pair{before, true};
    const int after = folder.GetNextVertex(s, i);
    if (after >= 0 && strings.GetVertexPoint(s, after) == number)
        return std::pair{after, false};
    return std::nullopt;
}

// The neighbour of vertex i on the side before it or after it.
int Beside(const CStringFolder& folder, int s, int i, bool before)
{
    return before ? folder.GetPrevVertex(s, i) : folder.GetNextVertex(s, i);
}

// Writes the new position of the vertex's point; false when the point is not in the store.
bool MovePoint(CStringFolder& folder, int s, int i, CPointStore& store, const WorldPoint& to)
{
    // The string holds point numbers, so the move is made in the point store.
    const std::uint16_t record = store.FindByNumber(folder.GetStore().GetVertexPoint(s, i));
    if (record == kNoRecord)
        return false;
    store.SetEasting(record, to.easting, true);
    store.SetNorthing(record, to.northing, true);
    return true;
}

// The vertices of the first and second typed point; a parallel move shifts both, a swing only
// moved. movedBefore gives the direction in which to look for the vertices beyond.
struct EndVertices {
    int fixed = -1;
    int moved = -1;
    bool movedBefore = false;
};

// The line's two vertices, or the message why they are not a line of the string.
Calculated<EndVertices> LineOf(CStringFolder& folder, int s, int first, int second, const char* notMember,
                               const char* arcPoint)
{
    const int fixed = FirstVertexOf(folder, s, first);
    if (fixed < 0)
        return Calculated<EndVertices>::Failed(notMember);
    if (folder.GetStore().IsArcCentre(s, fixed))
        return Calculated<EndVertices>::Failed(arcPoint);
    const std::optional<std::pair<int, bool>> moved = NeighbourOf(folder, s, fixed, second);
    if (!moved)
        return Calculated<EndVertices>::Failed(kNotNeighbour);
    return Calculated<EndVertices>::Found({fixed, moved->first, moved->second});
}

std::string AdjustByParallelMove(CStringFolder& folder, int s, CPointStore& store, double present,
                                 const MinimumAreaInput& input)
{
    const Calculated<EndVertices> line = LineOf(folder, s, input.firstPoint, input.secondPoint,
                                                "Start point of slide is not a member of string selected",
                                                "Start point of slide cant be an arc point");
    if (!line.value)
        return line.failure;
    const EndVertices& ends = *line.value;
    const std::optional<Vertex> p1 = VertexAt(folder, s, ends.fixed);
    const std::optional<Vertex> p2 = VertexAt(folder, s, ends.moved);
    // Both look away from the line. In a run of points 5, 6, 7, 8 with the line typed as 6 to 7, w
    // is 5 and x is 8; typed as 7 to 6, w is 8 and x is 5.
    const std::optional<Vertex> w = VertexAt(folder, s, Beside(folder, s, ends.fixed, !ends.movedBefore));
    const std::optional<Vertex> x = VertexAt(folder, s, Beside(folder, s, ends.moved, ends.movedBefore));
    if (!p1 || !p2 || !w || !x)
        return {};
    const Calculated<MovedLine> moved =
        MoveLineParallel(w->at, p1->at, p2->at, x->at, input.requiredArea - present);
    if (!moved.value)
        return moved.failure;
    // Both positions were worked out before either is written, and the second end moves only if
    // the first could.
    if (MovePoint(folder, s, ends.fixed, store, moved.value->first))
        MovePoint(folder, s, ends.moved, store, moved.value->second);
    return {};
}

std::string AdjustBySwing(CStringFolder& folder, int s, CPointStore& store, double present,
                          const MinimumAreaInput& input)
{
    const Calculated<EndVertices> line = LineOf(folder, s, input.firstPoint, input.secondPoint,
                                                "Center point is not a member of string selected",
                                                "Center point of rotation cant be an arc point");
    if (!line.value)
        return line.failure;
    const EndVertices& ends = *line.value;
    const std::optional<Vertex> k = VertexAt(folder, s, ends.fixed);
    const std::optional<Vertex> r = VertexAt(folder, s, ends.moved);
    // The moved end slides along its other side, which starts at t, while k stays put.
    const std::optional<Vertex> t = VertexAt(folder, s, Beside(folder, s, ends.moved, ends.movedBefore));
    if (!k || !r || !t)
        return {};
    const CalculatedPoint moved = SwingLine(t->at, k->at, r->at, present, input.requiredArea);
    if (!moved.value)
        return moved.failure;
    MovePoint(folder, s, ends.moved, store, *moved.value);
    return {};
}

}  // namespace

Calculated<MovedLine> MoveLineParallel(const WorldPoint& w, const WorldPoint& p1, const WorldPoint& p2,
                                       const WorldPoint& x, double gain)
{
    const double a1 = kPi - AngleAt(p1, w, p2);
    const double a2 = kPi - AngleAt(p2, x, p1);
    const std::optional<double> curvature = GainCurvature(a1, a2);
    if (!curvature)
        return Failure::Failed(kNoValidSolution);
    // The quadratic divides by the curvature, so a value near 0 has to go the straight way: both
    // ends right, or parallel sides as with 60 and 120 degrees.
    if (std::fabs(*curvature) >= kRightAngleTolerance)
        return MoveByQuadratic(w, p1, p2, x, gain, *curvature, a1, a2);
    return MoveStraight(w, p1, p2, gain);
}

CalculatedPoint SwingLine(const WorldPoint& t, const WorldPoint& k, const WorldPoint& r, double present,
                          double required)
{
    const double e = AngleAt(t, k, r);
    const double tk = DistanceBetween(t, k);
    // A triangle without height gives no position to slide to.
    if (tk < 0.001 || std::fabs(std::sin(e)) < 1e-9)
        return CalculatedPoint::Failed({});
    // Only the triangle t, k, r changes. With tk 40, tr 30, a right angle at t and 1000 present,
    // it holds 600 and the rest 400. For 700 required it must hold 300, which puts r at 2 * 300 /
    // 40 = 15 from t.
    const double triangle = std::fabs(std::sin(e) * tk * DistanceBetween(t, r) / 2.0);
    const double rest = present - triangle;
    // Even with r moved right back to t, the rest of the lot remains.
    if (rest > required)
        return CalculatedPoint::Failed("There is no solution to give the area requested. (Try larger value)");
    return CalculatedPoint::Found(
        PointAtBearing(t, BearingBetween(t, r), std::fabs(2.0 * (required - rest) / tk / std::sin(e))));
}

std::string AdjustStringArea(CStringFolder& folder, int s, CPointStore& store, const MinimumAreaInput& input)
{
    double present = 0.0;
    folder.GetArea(s, present);
    // A difference under 0.001 counts as none, so no point is rewritten for it.
    if (std::fabs(present - input.requiredArea) < 0.001)
        return kNothingToDo;
    return input.method == AreaMethod::Swing ? AdjustBySwing(folder, s, store, present, input)
                                             : AdjustByParallelMove(folder, s, store, present, input);
}

}  // namespace qm
