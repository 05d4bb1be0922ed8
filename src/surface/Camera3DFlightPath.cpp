/*
 * Keeps the key frames of a flight path in parallel lists and generates table rows for two kinds
 * of path. RotationRows circles the first frame's target by means of OrbitInPlan; StringRows walks
 * along a string and reads eye and target from it. Both return plain rows and leave the lists
 * alone.
 */
#include "surface/Camera3DFlightPath.h"

#include "common/NumberText.h"
#include "jobdb/StringFolder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

constexpr double kRotationStep = std::numbers::pi / 8.0;
// By String's step lies within these fractions of the string.
constexpr double kSmallestStep = 0.005;
constexpr double kLargestStep = 0.2;
// The target lies this many times one unit of chainage ahead of the eye.
constexpr double kLookAhead = 10.0;

// The position and height of the string at a chainage.
Position3D StringPosition(CStringFolder& folder, int s, double chainage)
{
    Position3D position;
    folder.GetPositionAtChainage(s, chainage, 0.0, position.e, position.n, false);
    position.h = folder.GetHeightAtDistance(s, chainage);
    return position;
}

}  // namespace

KeyFrame FlightPathLists::At(int i) const
{
    return {{eyeE.GetAt(i), eyeN.GetAt(i), eyeH.GetAt(i)},
            {targetE.GetAt(i), targetN.GetAt(i), targetH.GetAt(i)}};
}

// The six lists must stay equally long: Count reads only eyeE, and At takes the same index from
// them all.
void FlightPathLists::Add(const KeyFrame& frame)
{
    eyeE.Add(frame.eye.e);
    eyeN.Add(frame.eye.n);
    eyeH.Add(frame.eye.h);
    targetE.Add(frame.target.e);
    targetN.Add(frame.target.n);
    targetH.Add(frame.target.h);
}

void FlightPathLists::RemoveAll()
{
    for (CDoubleArray* list : {&eyeE, &eyeN, &eyeH, &targetE, &targetN, &targetH})
        list->RemoveAll();
}

std::string FlightPathCellText(double value)
{
    // The width of 8 pads short numbers on the left, so 12.5 becomes 12.500 with two blanks before
    // it.
    return FormatC("%8.3f", value);
}

std::vector<FlightPathRow> RotationRows(const KeyFrame& first)
{
    const Position3D& target = first.target;
    std::vector<FlightPathRow> rows;
    // k = 15 is the last step below a full circle; k = 16 would repeat the first view.
    for (int k = 0; k * kRotationStep < 2.0 * std::numbers::pi; ++k) {
        const Position3D eye = OrbitInPlan(first.eye, target, k * kRotationStep);
        rows.push_back({eye.e, eye.n, target.h, target.e, target.n, target.h});
    }
    return rows;
}

std::vector<FlightPathRow> StringRows(CStringFolder& folder, int s, double distance)
{
    const int vertexCount = folder.GetStore().GetVertexCount(s);
    if (vertexCount < 1)
        return {};
    const double length = folder.GetVertexChainage(s, vertexCount - 1);
    // Written as a negation so that a length that is not a number is turned away as well.
    if (!(length > 0.0))
        return {};
    // On a string 100 long the step stays between 0.5 and 20. A distance of 30 becomes 20, which
    // gives 5 steps and rows at 0, 20, 40 and 60; a distance of 0.1 becomes 0.5 and gives 199
    // rows.
    const double step = std::clamp(distance, kSmallestStep * length, kLargestStep * length);
    const double steps = std::trunc(length / step);
    if (steps < 2.0)
        return {};
    std::vector<FlightPathRow> rows;
    for (int i = 0; i + 2 <= static_cast<int>(steps); ++i) {
        const double chainage = i * step;
        const Position3D eye = StringPosition(folder, s, chainage);
        const Position3D ahead = StringPosition(folder, s, chainage + 1.0);
        // The target is drawn out in a straight line from the eye through the point one unit
        // ahead, so on a bend it leaves the string. A rise of 0.05 over that unit puts the target
        // 0.5 higher than the eye.
        rows.push_back({eye.e, eye.n, eye.h, eye.e + kLookAhead * (ahead.e - eye.e),
                        eye.n + kLookAhead * (ahead.n - eye.n), eye.h + kLookAhead * (ahead.h - eye.h)});
    }
    return rows;
}

}  // namespace qm
