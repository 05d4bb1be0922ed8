// Chainage along a string: chainages at vertices, the chainage and offset of a point, the position
// at a chainage and offset, the arc at a chainage and the height at a distance along the string,
// answered by a walk over the string's pieces resolved once (StringChainageWalk).

#include "common/AngleConversions.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringChainageWalk.h"
#include "jobdb/StringElements.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Chainages this close count as equal.
constexpr double kChainageTolerance = 0.001;
// Widths and offsets are compared with this margin.
constexpr double kWidthTolerance = 0.001;
// A bearing this far outside an angle still lies within it.
constexpr double kAngleTolerance = 0.0001;
// How far a point may project beyond the end of a string's last segment.
constexpr double kBeyondLastSegment = 2;
// How far a point may project before the start of the first segment and of a later one.
constexpr double kBeforeFirstSegment = 10;
constexpr double kBeforeLaterSegment = 5;
// Segments shorter than this carry no height.
constexpr double kShortestHeightSegment = 0.001;

// The outputs of GetChainageOffset and GetPositionAtChainage when nothing is found.
constexpr double kNoChainageOffset = -1e10;
constexpr double kNoPosition = 1e20;

constexpr char kFirstPointMissingMessage[] = "First point in string is not in database";
constexpr char kInvalidChainageMessage[] = "point %d has invalid chainage";

// The chainage at vertex i from the walk's elements; 0 when no element ends there.
double ChainageAtVertex(const std::vector<StringElement>& elements, double startChainage, int i)
{
    if (i == 0)
        return startChainage;
    for (const StringElement& element : elements) {
        if (element.endVertex == i)
            return element.EndChainage();
    }
    return 0;
}

// Whether an offset lies within the string's left and right widths.
bool WithinWidths(double offset, double leftWidth, double rightWidth)
{
    return (offset < kWidthTolerance && -offset < std::fabs(leftWidth) + kWidthTolerance) ||
           (offset > -kWidthTolerance && offset < std::fabs(rightWidth) + kWidthTolerance);
}

// A point's chainage and offset against one piece of a string.
struct Candidate {
    bool found = false;
    double chainage = 0;
    double offset = 0;
};

// The corner at the vertex: the point lies between the two normals of the segments on one side
// (left first, offsets negative), within that side's width. The candidate's chainage is left for
// the caller, which finds it only for the corner taken.
Candidate CornerCandidate(const WorldPoint& previous, const WorldPoint& vertex, const WorldPoint& next,
                          const WorldPoint& point, double leftWidth, double rightWidth)
{
    // A point farther from the vertex than either width is within neither side: passed over before
    // any bearing is worked out, since a long string has a corner at every vertex.
    const double distance = DistanceBetween(vertex, point);
    if (distance >= kWidthTolerance &&
        distance >= std::max(std::fabs(leftWidth), std::fabs(rightWidth)) + kWidthTolerance)
        return {};
    const double inBearing = BearingBetween(previous, vertex);
    const double outBearing = BearingBetween(vertex, next);
    if (inBearing < 0 || outBearing < 0)
        return {};
    const double toPoint = BearingBetween(vertex, point);
    for (const double side : {-1.0, 1.0}) {
        const double normalIn = inBearing + side * kHalfPi;
        const double normalOut = outBearing + side * kHalfPi;
        const double between = AngleApart(normalIn, normalOut) + kAngleTolerance;
        if (AngleApart(toPoint, normalIn) <= between && AngleApart(toPoint, normalOut) <= between) {
            const double offset = side * distance;
            if (WithinWidths(offset, leftWidth, rightWidth))
                return {true, 0, offset};
        }
    }
    return {};
}

Candidate ArcCandidate(const StringElement& arc, const WorldPoint& point)
{
    const double toPoint = BearingBetween(arc.centre, point);
    const double turned = ReduceToTurn(arc.direction * (toPoint - arc.startBearing), kTwoPi);
    if (turned > arc.sweep + kAngleTolerance && turned < kTwoPi - kAngleTolerance)
        return {};
    const double distance = DistanceBetween(arc.centre, point);
    return {true, arc.startChainage + AngleApart(arc.startBearing, toPoint) * arc.radius,
            arc.direction * (arc.radius - distance)};
}

// Whether the point lies on the segment's side of the line that closes the segment at its end and
// projects far enough along it.
bool OnStraightSegment(const std::vector<StringElement>& elements, std::size_t k, double along,
                       const WorldPoint& point)
{
    const StringElement& segment = elements[k];
    const StringElement* next = k + 1 < elements.size() ? &elements[k + 1] : nullptr;
    const bool arcFollows = next && next->resolved && next->IsArc();
    const double before = arcFollows ? 0 : (k == 0 ? kBeforeFirstSegment : kBeforeLaterSegment);
    if (along < -before)
        return false;
    if (arcFollows) {
        // The radius through the arc's start: the point on the segment's side of it.
        const WorldPoint radial = segment.end - next->centre;
        const auto side = [&](const WorldPoint& p) {
            return radial.easting * (p.northing - next->centre.northing) -
                   radial.northing * (p.easting - next->centre.easting);
        };
        return side(point) * side(segment.start) >= 0;
    }
    if (next && next->resolved && next->length > 0) {
        // The bisector of the corner: perpendicular to the sum of the two directions.
        const double sumE = std::sin(segment.bearing) + std::sin(next->bearing);
        const double sumN = std::cos(segment.bearing) + std::cos(next->bearing);
        return (point.easting - segment.end.easting) * sumE +
                   (point.northing - segment.end.northing) * sumN <=
               0;
    }
    // The last segment, or one whose next segment cannot be formed: the perpendicular beyond it.
    return along <= segment.length + kBeyondLastSegment;
}

Candidate StraightCandidate(const std::vector<StringElement>& elements, std::size_t k,
                            const WorldPoint& point)
{
    const StringElement& segment = elements[k];
    const double unitE = std::sin(segment.bearing);
    const double unitN = std::cos(segment.bearing);
    const WorldPoint fromStart = point - segment.start;
    const double along = fromStart.easting * unitE + fromStart.northing * unitN;
    if (!OnStraightSegment(elements, k, along, point))
        return {};
    const double offset = fromStart.easting * unitN - fromStart.northing * unitE;
    return {true, segment.startChainage + along, offset};
}

// The offset point at a vertex between two pieces: on the bisector of the corner, at the offset's
// distance or, with the mitre, where the two offset lines meet. False when the pieces fold back
// on each other and a mitre is wanted.
bool CornerPosition(const WorldPoint& vertex, double inBearing, double outBearing, double offset, bool mitre,
                    double& easting, double& northing)
{
    const double deflection = ReduceToTurn(outBearing - inBearing + kPi, kTwoPi) - kPi;
    double distance = offset;
    if (mitre) {
        if (kPi - std::fabs(deflection) < kChainageTolerance)
            return false;
        distance = offset / std::cos(deflection / 2);
    }
    const WorldPoint position = PointAtBearing(vertex, inBearing + kHalfPi + deflection / 2, distance);
    easting = position.easting;
    northing = position.northing;
    return true;
}

// The offset point on an arc: the radius shrinks by the offset to the right, which lies towards
// the centre of a clockwise arc.
void ArcPosition(const StringElement& arc, double chainage, double offset, double& easting, double& northing)
{
    const WorldPoint position = PointAtBearing(
        arc.centre, arc.startBearing + arc.direction * (chainage - arc.startChainage) / arc.radius,
        arc.radius - arc.direction * offset);
    easting = position.easting;
    northing = position.northing;
}

// The offset point on a straight segment, interpolated (or carried on beyond its ends) by chainage.
void StraightPosition(const StringElement& segment, double chainage, double offset, double& easting,
                      double& northing)
{
    const double fraction = (chainage - segment.startChainage) / segment.length;
    const WorldPoint onSegment = segment.start + fraction * (segment.end - segment.start);
    const WorldPoint position = PointAtBearing(onSegment, segment.bearing + kHalfPi, offset);
    easting = position.easting;
    northing = position.northing;
}

}  // namespace

StringChainageWalk::StringChainageWalk(CStringFolder& folder, int s) : folder_(folder), s_(s)
{
    const CStringStore& strings = folder.GetStore();
    vertexCount_ = strings.GetVertexCount(s);
    const std::uint16_t firstRecord = folder.GetVertexRecord(s, 0);
    firstPointMissing_ = firstRecord == kNotFound;
    firstChainageInvalid_ =
        !firstPointMissing_ && std::isnan(folder.GetPointStore()->GetChainage(firstRecord));
    closed_ = strings.IsClosed(s);
    startChainage_ = StartChainage(folder, s);
    elements_ = StringElementsOf(folder, s);
    while (resolvedPieces_ < elements_.size() && elements_[resolvedPieces_].resolved)
        ++resolvedPieces_;
    double along = 0;
    heightDistances_.reserve(elements_.size() + 1);
    for (const StringElement& element : elements_) {
        heightDistances_.push_back(along);
        if (element.length >= kShortestHeightSegment)
            along += element.length;
    }
    heightDistances_.push_back(along);
}

std::size_t StringChainageWalk::FirstPieceReaching(double chainage) const
{
    const auto resolvedEnd = elements_.begin() + static_cast<std::ptrdiff_t>(resolvedPieces_);
    const auto reaching =
        std::partition_point(elements_.begin(), resolvedEnd, [chainage](const StringElement& e) {
            return e.EndChainage() + kChainageTolerance < chainage;
        });
    const auto first = static_cast<std::size_t>(reaching - elements_.begin());
    return elements_.empty() ? 0 : std::min(first, elements_.size() - 1);
}

double StringChainageWalk::VertexChainage(int i) const
{
    if (firstPointMissing_ || folder_.GetStore().IsArcCentre(s_, i))
        return 0;
    return ChainageAtVertex(elements_, startChainage_, i);
}

double CStringFolder::GetVertexChainage(int s, int i)
{
    return StringChainageWalk(*this, s).VertexChainage(i);
}

double CStringFolder::GetStringLength(int s)
{
    return GetVertexChainage(s, strings_.GetVertexCount(s) - 1) - GetVertexChainage(s, 0);
}

int CStringFolder::GetChainageOffset(int s, double easting, double northing, double leftWidth,
                                     double rightWidth, double& chainage, double& offset,
                                     double chainageOrigin, double offsetShift)
{
    chainage = kNoChainageOffset;
    offset = kNoChainageOffset;
    if (!std::isfinite(easting) || !std::isfinite(northing))
        return -1;
    const WorldPoint point{easting, northing};
    const std::vector<StringElement> elements = StringElementsOf(*this, s);
    const double startChainage = StartChainage(*this, s);
    const auto answer = [&](const Candidate& found) {
        chainage = chainageOrigin - startChainage + found.chainage;
        offset = found.offset - offsetShift;
        return 1;
    };

    // Corners: inner vertices between two straight segments whose points all exist.
    for (std::size_t k = 0; k + 1 < elements.size(); ++k) {
        const StringElement& in = elements[k];
        const StringElement& out = elements[k + 1];
        if (!in.resolved || !out.resolved || in.IsArc() || out.IsArc() || in.endVertex != out.startVertex ||
            in.startVertex + 1 != in.endVertex || out.startVertex + 1 != out.endVertex)
            continue;
        Candidate corner = CornerCandidate(in.start, in.end, out.end, point, leftWidth, rightWidth);
        if (corner.found) {
            corner.chainage = in.EndChainage();
            return answer(corner);
        }
    }

    for (std::size_t k = 0; k < elements.size(); ++k) {
        const StringElement& element = elements[k];
        if (!element.resolved || element.length <= 0 || strings_.IsArcCentre(s, element.startVertex))
            continue;
        const Candidate found =
            element.IsArc() ? ArcCandidate(element, point) : StraightCandidate(elements, k, point);
        if (found.found && WithinWidths(found.offset, leftWidth, rightWidth))
            return answer(found);
    }
    return -1;
}

int StringChainageWalk::PositionAtChainage(double chainage, double offset, double& easting, double& northing,
                                           bool mitre) const
{
    easting = kNoPosition;
    northing = kNoPosition;
    if (vertexCount_ == 0)
        return -1;
    if (firstPointMissing_) {
        UiServices::Current().Message(kFirstPointMissingMessage, MessageIcon::Warning);
        return 0;
    }
    if (firstChainageInvalid_)
        UiServices::Current().Message(
            FormatC(kInvalidChainageMessage, folder_.GetStore().GetVertexPoint(s_, 0)), MessageIcon::Warning);
    if (vertexCount_ < 2 || !std::isfinite(chainage) || !std::isfinite(offset))
        return -1;

    const std::vector<StringElement>& elements = elements_;
    // The end of a closed string is its start, where the offset turns the corner to the first piece.
    if (closed_ && std::fabs(chainage - ChainageAtVertex(elements, startChainage_, vertexCount_ - 1)) <
                       kChainageTolerance)
        chainage = startChainage_;

    for (std::size_t k = FirstPieceReaching(chainage); k < elements.size(); ++k) {
        const StringElement& element = elements[k];
        if (!element.resolved)
            return -1;
        if (element.length <= 0)
            continue;
        if (element.IsArc()) {
            if (chainage < element.startChainage - kChainageTolerance ||
                chainage > element.EndChainage() + kChainageTolerance)
                continue;
            ArcPosition(element, chainage, offset, easting, northing);
            return 1;
        }
        const bool first = k == 0;
        const bool last = k + 1 == elements.size();
        if (std::fabs(chainage - element.startChainage) < kChainageTolerance && (!first || closed_)) {
            const StringElement* previous = first ? &elements.back() : &elements[k - 1];
            if (!previous->resolved)
                return -1;
            if (previous->length > 0)
                return CornerPosition(element.start, previous->TangentAtEnd(), element.bearing, offset, mitre,
                                      easting, northing)
                           ? 1
                           : -1;
        }
        // At the end of the segment the next straight segment turns the corner.
        const StringElement* next = last ? nullptr : &elements[k + 1];
        if (next && next->resolved && !next->IsArc() && next->length > 0 &&
            std::fabs(chainage - element.EndChainage()) < kChainageTolerance)
            continue;
        if ((first || chainage >= element.startChainage) && (last || chainage <= element.EndChainage())) {
            StraightPosition(element, chainage, offset, easting, northing);
            return 1;
        }
    }
    return -1;
}

int CStringFolder::GetPositionAtChainage(int s, double chainage, double offset, double& easting,
                                         double& northing, bool mitre)
{
    UpdateClosedFlags();
    return StringChainageWalk(*this, s).PositionAtChainage(chainage, offset, easting, northing, mitre);
}

int StringChainageWalk::ArcAtChainage(double chainage, int& centrePoint) const
{
    centrePoint = 0;
    for (std::size_t k = FirstPieceReaching(chainage); k < elements_.size(); ++k) {
        const StringElement& element = elements_[k];
        if (!element.resolved)
            continue;
        if (!element.IsArc()) {
            if (element.EndChainage() >= chainage - kChainageTolerance)
                return -1;
            continue;
        }
        if (chainage > element.startChainage + kChainageTolerance &&
            chainage < element.EndChainage() + kChainageTolerance) {
            centrePoint = folder_.GetStore().GetVertexPoint(s_, element.centreVertex);
            return element.direction;
        }
    }
    return 0;
}

int CStringFolder::FindArcAtChainage(int s, double chainage, int& centrePoint)
{
    return StringChainageWalk(*this, s).ArcAtChainage(chainage, centrePoint);
}

double StringChainageWalk::HeightAtDistance(double distance) const
{
    if (!std::isfinite(distance) || distance < 0)
        return kNullValue;
    // The first piece that may hold the distance: the pieces before it end before it.
    const auto reaching =
        std::partition_point(heightDistances_.begin() + 1,
                             heightDistances_.begin() + 1 + static_cast<std::ptrdiff_t>(resolvedPieces_),
                             [distance](double end) { return end < distance; });
    for (auto k = static_cast<std::size_t>(reaching - (heightDistances_.begin() + 1)); k < elements_.size();
         ++k) {
        const StringElement& element = elements_[k];
        if (!element.resolved)
            return kNullValue;
        if (element.length < kShortestHeightSegment)
            continue;
        const double along = heightDistances_[k];
        if (distance <= along + element.length) {
            if (IsNullValue(element.startH) || IsNullValue(element.endH))
                return kNullValue;
            return element.startH + (distance - along) / element.length * (element.endH - element.startH);
        }
    }
    return kNullValue;
}

double CStringFolder::GetHeightAtDistance(int s, double distance)
{
    return StringChainageWalk(*this, s).HeightAtDistance(distance);
}

}  // namespace qm
