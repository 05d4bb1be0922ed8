/*
 * Rounds off corners of strings at the selected points. For each selected number the constructor
 * scans the visible strings, and ReplaceCorner handles the inner vertices with that number: it
 * finds the largest radius, asks for one, works out the arc, stores its points and then edits the
 * string. Storing comes before editing, so a failed store leaves the string's vertices untouched.
 * The sign of the turn at the corner decides both the side of the centre and the arc's direction.
 */
#include "edit/ReplacePointsWithArcs.h"

#include "common/Intersections.h"
#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "document/Qm1Doc.h"
#include "edit/ArcRadiusPrompt.h"
#include "edit/DropPointsFromStrings.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qm {

namespace {

constexpr const char* kStraightJoins = "No need for an arc the joins are straight";
constexpr const char* kNoMeeting = "Internal error - nothing done";
constexpr const char* kNoCentre = "error getting center point";
constexpr const char* kArcLayer = "center";
constexpr double kStraightTurn = 1e-6;

class PassingPrompt final : public ArcRadiusPrompt {
public:
    std::optional<double> Ask(double, double) override { return std::nullopt; }
};

// Positive when the string turns clockwise at P2.
double Turn(const WorldPoint& p1, const WorldPoint& p2, const WorldPoint& p3)
{
    // With P1 at easting 0, northing 0, P2 at 0, 10 and P3 at 10, 10 this gives 10 * 10 - 10 * 0 =
    // 100: north and then east is a clockwise turn.
    return (p3.easting - p1.easting) * (p2.northing - p1.northing) -
           (p3.northing - p1.northing) * (p2.easting - p1.easting);
}

// A quarter turn towards the inside of the corner.
double InsideTurn(double turn)
{
    return turn > 0.0 ? M_PI / 2.0 : -M_PI / 2.0;
}

// Stores the arc's three points under the numbers after the job's highest: their numbers as stored,
// or none when one was not stored (those stored before it are deleted again).
std::optional<std::array<int, 3>> StoreArcPoints(CQm1Doc& document, const CornerArc& arc)
{
    const auto none = static_cast<float>(kNullValue);
    // ReplaceCorner relies on this order: tangent point, centre, tangent point.
    const WorldPoint* points[3] = {&arc.tangentPoint1, &arc.centre, &arc.tangentPoint2};
    std::array<int, 3> numbers{};
    int number = NumberAfterHighest(document.m_pointStore);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const std::uint16_t record =
            document.StorePointWithModes(kArcLayer, number, points[k]->easting, points[k]->northing, none, "",
                                         "", 0, none, none, none, 0, false);
        if (record == kNotFound) {
            // Just the entries before k hold stored numbers: a failure at the third point deletes
            // two, at the first none.
            for (std::size_t stored = 0; stored < k; ++stored)
                document.m_pointStore.DeletePoint(numbers[stored], true);
            return std::nullopt;
        }
        numbers[k] = number;
        ++number;
    }
    return numbers;
}

// What the scan does next: Passed goes on to the string's next vertex, StringLeft ends the scan of
// that string but not of the others, and Replaced steps over the new vertices.
enum class CornerOutcome { Replaced, Passed, StringLeft };

CornerOutcome ReplaceCorner(CQm1Doc& document, CStringFolder& folder, int s, int k)
{
    // The caller keeps k off both ends of the string, so k - 1 and k + 1 exist. A vertex without a
    // position passes the corner without a message.
    const std::optional<WorldPoint> p1 = folder.GetVertexPosition(s, k - 1);
    const std::optional<WorldPoint> p2 = folder.GetVertexPosition(s, k);
    const std::optional<WorldPoint> p3 = folder.GetVertexPosition(s, k + 1);
    if (!p1 || !p2 || !p3)
        return CornerOutcome::Passed;
    const std::optional<double> maximum = MaximumCornerRadius(*p1, *p2, *p3);
    if (!maximum)
        return CornerOutcome::Passed;
    const std::optional<double> radius = ArcRadiusPrompt::Current().Ask(*maximum / 2.0, *maximum);
    if (!radius)
        return CornerOutcome::Passed;
    const std::optional<CornerArc> arc = ArcInCorner(*p1, *p2, *p3, *radius);
    if (!arc)
        return CornerOutcome::Passed;
    const std::optional<std::array<int, 3>> numbers = StoreArcPoints(document, *arc);
    if (!numbers)
        return CornerOutcome::StringLeft;
    // The first tangent point takes the corner's place k, the centre k + 1 and the second tangent
    // point k + 2. Just the centre carries the direction flags.
    folder.RemoveVertex(s, k);
    folder.InsertVertex(s, k, (*numbers)[0], 0);
    folder.InsertVertex(s, k + 1, (*numbers)[1],
                        VertexFlagsOfArcDirection(arc->clockwise ? kArcClockwise : kArcAnticlockwise));
    folder.InsertVertex(s, k + 2, (*numbers)[2], 0);
    return CornerOutcome::Replaced;
}

}  // namespace

ArcRadiusPrompt& ArcRadiusPrompt::Fallback()
{
    static PassingPrompt passing;
    return passing;
}

std::optional<double> MaximumCornerRadius(const WorldPoint& p1, const WorldPoint& p2, const WorldPoint& p3)
{
    const double turn = Turn(p1, p2, p3);
    if (std::fabs(turn) < kStraightTurn) {
        UiServices::Current().Message(kStraightJoins);
        return std::nullopt;
    }
    const double inside = InsideTurn(turn);
    // For a right angle with legs of 10 and 6 the perpendiculars at P1 and P3 meet 6 from P1 and
    // 10 from P3, so the result is 6, the length of the shorter leg.
    const Intersection meeting =
        IntersectBearingBearing(p1, BearingBetween(p1, p2) + inside, p3, BearingBetween(p2, p3) + inside);
    if (meeting.kind != IntersectionKind::One) {
        UiServices::Current().Message(kNoMeeting);
        return std::nullopt;
    }
    return std::min(DistanceBetween(meeting.points[0], p1), DistanceBetween(meeting.points[0], p3));
}

std::optional<CornerArc> ArcInCorner(const WorldPoint& p1, const WorldPoint& p2, const WorldPoint& p3,
                                     double radius)
{
    const double turn = Turn(p1, p2, p3);
    const double inside = InsideTurn(turn);
    const double b1 = BearingBetween(p1, p2);
    const double b2 = BearingBetween(p2, p3);
    // Each leg is moved inwards by the radius, so the point where the moved legs cross is that far
    // from both. Legs from 0, 0 to 0, 10 to 10, 10 with radius 4 give the centre 4, 6 and the
    // tangent points 0, 6 and 4, 10. With radius 12 the moved segments do not cross, and no arc
    // results.
    const WorldPoint s1a = PointAtBearing(p1, b1 + inside, radius);
    const WorldPoint s1b = PointAtBearing(p2, b1 + inside, radius);
    const WorldPoint s2a = PointAtBearing(p2, b2 + inside, radius);
    const WorldPoint s2b = PointAtBearing(p3, b2 + inside, radius);
    const Intersection centre = IntersectSegments(s1a, s1b, s2a, s2b);
    if (!centre.Meets()) {
        UiServices::Current().Message(kNoCentre);
        return std::nullopt;
    }
    CornerArc arc;
    arc.centre = centre.points[0];
    arc.tangentPoint1 = PointAtBearing(arc.centre, BearingBetween(s1a, s1b) - inside, radius);
    arc.tangentPoint2 = PointAtBearing(arc.centre, BearingBetween(s2a, s2b) - inside, radius);
    arc.clockwise = turn > 0.0;
    return arc;
}

CReplacePointsWithArcs::CReplacePointsWithArcs(CQm1Doc& document)
{
    if (!ConfirmPointSelectionForStrings(document))
        return;
    // A copy: the selection is the document's, and storing points leaves it as it is.
    const std::vector<std::int32_t> selected = document.GetSelectedPoints();
    for (const std::int32_t number : selected) {
        for (const auto& item : document.GetStringFolders()) {
            CStringFolder& folder = *item->GetFolder();
            const CStringStore& strings = folder.GetStore();
            for (int s = 0; s < strings.GetStringCount(); ++s) {
                if (!strings.IsStringVisible(s))
                    continue;
                // The end vertices are left out because a corner needs a neighbour on each side.
                // The count is read anew at each step, as a replacement adds two vertices.
                for (int k = 1; k + 1 < strings.GetVertexCount(s); ++k) {
                    if (strings.GetVertexPoint(s, k) != number)
                        continue;
                    const CornerOutcome outcome = ReplaceCorner(document, folder, s, k);
                    if (outcome == CornerOutcome::StringLeft)
                        break;
                    // With k = 3 the new vertices are at 3, 4 and 5; k becomes 5 and the loop's
                    // own step moves on to 6, the vertex that was at 4.
                    if (outcome == CornerOutcome::Replaced)
                        k += 2;
                }
            }
        }
    }
}

}  // namespace qm
