/*
 * Measures how far a traverse ends from its target and spreads that error back over its vertices.
 * ReadTraverse takes a snapshot of the string's points, which Misclose turns into texts and the
 * two adjustments turn into corrected positions. The adjustments differ only in the weight they
 * give each leg; Distribute does the shared arithmetic. Nothing is written to the job until
 * MoveTraversePoints, which needs the same traverse the adjustment was computed from, since the
 * two are matched by vertex index. Failures come back as message texts in the variant.
 */
#include "edit/TraverseAdjustment.h"

#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"
#include "document/Qm1Doc.h"
#include "edit/PointMoves.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"

#include <cmath>

namespace qm {

namespace {

constexpr char kVertexMissing[] = "Point %d of the traverse is not in the database";
constexpr char kArcsInTraverse[] =
    "The traverse string has arcs: only a string of straight legs can be adjusted";
constexpr char kNoEastingBase[] = "No leg runs east or west to take the easting misclose";
constexpr char kNoNorthingBase[] = "No leg runs north or south to take the northing misclose";
constexpr char kNoLengthBase[] = "The legs have no length to take the misclose";
constexpr char kNotDistributable[] = "The misclose cannot be distributed over these legs";
constexpr char kPerfectClose[] = "Perfect Close";
// A misclose up to this, in the distance unit, is a perfect close.
constexpr double kPerfectCloseLimit = 0.001;

// Compares addresses only and never looks into the folder passed in, so it can be asked about a
// pointer whose folder may have been deleted.
bool IsFolderOfJob(CQm1Doc& document, const CStringFolder* folder)
{
    for (const auto& item : document.GetStringFolders())
        if (item->GetFolder() == folder)
            return true;
    return false;
}

// The share of each leg on one axis: the leg's weight over the sum of the weights, as a running
// total, so that the last vertex takes the whole misclose.
struct AxisShares {
    // The weights are never negative, so their sum is 0 only when each of them is 0. The vector is
    // as long as the list of vertices.
    std::vector<double> weights;  // weights[i] for the leg from vertex i-1 to vertex i; [0] unused
    const char* noBase;           // the message when the weights are all 0 and there is a misclose
};

// The corrected positions: vertex i moves back by the running share of the misclose.
std::variant<TraverseAdjustment, std::string> Distribute(const Traverse& traverse, const AxisShares& eastings,
                                                         const AxisShares& northings)
{
    // Points from the target to the last vertex, so the corrections are subtracted. The vertices
    // must have passed RefusalOfVertices, because their positions are dereferenced here and below
    // without a test.
    const WorldPoint misclose = traverse.Last() - traverse.target;
    const auto base = [](const AxisShares& shares) {
        double sum = 0.0;
        for (std::size_t i = 1; i < shares.weights.size(); ++i)
            sum += shares.weights[i];
        return sum;
    };
    const double eastingBase = base(eastings);
    const double northingBase = base(northings);
    // An axis without any extent is refused only if it has an error to take; a traverse running
    // due north with no easting misclose goes through.
    if (eastingBase == 0.0 && misclose.easting != 0.0)
        return std::string(eastings.noBase);
    if (northingBase == 0.0 && misclose.northing != 0.0)
        return std::string(northings.noBase);

    TraverseAdjustment adjustment;
    const std::size_t count = traverse.vertices.size();
    adjustment.positions.reserve(count);
    adjustment.positions.push_back(*traverse.vertices.front().position);
    double eastingDone = 0.0;
    double northingDone = 0.0;
    for (std::size_t i = 1; i < count; ++i) {
        // The totals add the weights in the same order as the base did, so the last share comes
        // out as 1 and the last vertex lands on the target. Weights 10, 20, 30 and a misclose of
        // 0.06 move the vertices back by 0.01, 0.03 and 0.06.
        eastingDone += eastings.weights[i];
        northingDone += northings.weights[i];
        // A base of 0 gets here only with no misclose on that axis; the share of 0 avoids dividing
        // 0 by 0.
        const double eastingShare = eastingBase > 0.0 ? eastingDone / eastingBase : 0.0;
        const double northingShare = northingBase > 0.0 ? northingDone / northingBase : 0.0;
        const WorldPoint& at = *traverse.vertices[i].position;
        const WorldPoint corrected{at.easting - eastingShare * misclose.easting,
                                   at.northing - northingShare * misclose.northing};
        // Extreme coordinates can overflow the sums to infinity or give a NaN; the whole
        // adjustment is then given up, so no such position can reach the points.
        if (!std::isfinite(corrected.easting) || !std::isfinite(corrected.northing))
            return std::string(kNotDistributable);
        adjustment.positions.push_back(corrected);
    }
    return adjustment;
}

// Every vertex's point present and no arc centre: the message otherwise.
std::optional<std::string> RefusalOfVertices(const Traverse& traverse)
{
    // Missing points are looked for along the whole string before arcs are, so a traverse with
    // both faults reports the missing point.
    for (const TraverseVertex& vertex : traverse.vertices)
        if (!vertex.position)
            return FormatC(kVertexMissing, vertex.number);
    for (const TraverseVertex& vertex : traverse.vertices)
        if (vertex.arcCentre)
            return std::string(kArcsInTraverse);
    return std::nullopt;
}

WorldPoint LegOf(const Traverse& traverse, std::size_t i)
{
    return *traverse.vertices[i].position - *traverse.vertices[i - 1].position;
}

}  // namespace

std::variant<TraverseString, std::string> FindTraverseString(CQm1Doc& document, const TraverseString& known,
                                                             const std::string& folderName,
                                                             const std::string& stringId)
{
    // The folder must be confirmed as one of the job's before GetStore is called on it, so the
    // order of these conditions matters.
    if (known.folder != nullptr && IsFolderOfJob(document, known.folder) && known.stringIndex >= 0 &&
        known.stringIndex < known.folder->GetStore().GetStringCount())
        return known;
    CStringFolder* folder = document.FindStringFolder(folderName);
    if (folder == nullptr)
        return std::string(kTraverseFolderMissing);
    const int stringIndex = folder->FindString(stringId);
    if (stringIndex < 0)
        return std::string(kTraverseStringMissing);
    return TraverseString{folder, stringIndex};
}

std::variant<Traverse, std::string> ReadTraverse(CStringFolder& folder, int stringIndex, CPointStore& store,
                                                 TraverseKind kind, int controlPoint)
{
    const CStringStore& strings = folder.GetStore();
    const int count = strings.GetVertexCount(stringIndex);
    // The minimum of three also guarantees that front() and back() below exist.
    if (count < 3)
        return std::string(kTraverseTooShort);
    Traverse traverse;
    traverse.kind = kind;
    if (kind == TraverseKind::Open) {
        const std::uint16_t control = store.FindByNumber(controlPoint);
        if (control == kNotFound)
            return std::string(kTraverseControlMissing);
        traverse.target = {store.GetEasting(control), store.GetNorthing(control)};
    }
    traverse.vertices.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TraverseVertex& vertex = traverse.vertices[static_cast<std::size_t>(i)];
        vertex.number = strings.GetVertexPoint(stringIndex, i);
        vertex.arcCentre = strings.IsArcCentre(stringIndex, i);
        // The record is looked up through the folder but read from the store passed in, so both
        // must belong to the same job. A missing point leaves the position empty and does not stop
        // the reading.
        vertex.record = folder.GetVertexRecord(stringIndex, i);
        if (vertex.record != kNotFound)
            vertex.position = WorldPoint{store.GetEasting(vertex.record), store.GetNorthing(vertex.record)};
    }
    // Only the two ends are required here, since they are all the misclose needs. A gap in the
    // middle still allows Misclose, and is refused later by the adjustments.
    for (const TraverseVertex* end : {&traverse.vertices.front(), &traverse.vertices.back()})
        if (!end->position)
            return FormatC(kVertexMissing, end->number);
    // Set only now because the first vertex is known to have a position once the ends have been
    // checked.
    if (kind == TraverseKind::Closed)
        traverse.target = *traverse.vertices.front().position;
    traverse.stringLength = folder.GetStringLength(stringIndex);
    return traverse;
}

MiscloseTexts Misclose(const Traverse& traverse, int angleUnit, int distanceUnit)
{
    const bool closed = traverse.kind == TraverseKind::Closed;
    const WorldPoint& start = closed ? traverse.target : traverse.Last();
    const WorldPoint& end = closed ? traverse.Last() : traverse.target;
    const double metres = DistanceBetween(start, end);
    MiscloseTexts texts;
    FormatAngle(angleUnit, BearingBetween(start, end), texts.bearing, 12);
    const double shown = MetresToDisplayValue(distanceUnit, metres);
    FormatDistance(distanceUnit, shown, texts.distance, 8, 3);
    // The limit is compared in the display unit, while the ratio uses the unconverted distance.
    // This branch also keeps a misclose of 0 out of the division.
    if (shown > kPerfectCloseLimit)
        texts.accuracy = FormatC("1:%.0f", std::trunc(traverse.stringLength / metres));
    else
        texts.accuracy = kPerfectClose;
    return texts;
}

std::variant<TraverseAdjustment, std::string> TransitAdjustment(const Traverse& traverse)
{
    if (const std::optional<std::string> refusal = RefusalOfVertices(traverse))
        return *refusal;
    AxisShares eastings{std::vector<double>(traverse.vertices.size()), kNoEastingBase};
    AxisShares northings{std::vector<double>(traverse.vertices.size()), kNoNorthingBase};
    for (std::size_t i = 1; i < traverse.vertices.size(); ++i) {
        const WorldPoint leg = LegOf(traverse, i);
        // Absolute values keep legs in opposite directions from cancelling. In a closed traverse
        // the signed differences would add up to no more than the misclose itself. Legs of +30 and
        // -10 weigh 30 and 10, so a misclose of 0.08 moves their end vertices by 0.06 and 0.08.
        eastings.weights[i] = std::abs(leg.easting);
        northings.weights[i] = std::abs(leg.northing);
    }
    return Distribute(traverse, eastings, northings);
}

std::variant<TraverseAdjustment, std::string> BowditchAdjustment(const Traverse& traverse)
{
    if (const std::optional<std::string> refusal = RefusalOfVertices(traverse))
        return *refusal;
    AxisShares lengths{std::vector<double>(traverse.vertices.size()), kNoLengthBase};
    for (std::size_t i = 1; i < traverse.vertices.size(); ++i) {
        const WorldPoint leg = LegOf(traverse, i);
        // The leg is a difference of two positions, so its distance from the origin is its length.
        lengths.weights[i] = DistanceBetween(WorldPoint{}, leg);
    }
    // The same weights serve both axes, so each vertex moves parallel to the misclose. If all legs
    // have no length, only a traverse with a misclose is refused.
    return Distribute(traverse, lengths, lengths);
}

void MoveTraversePoints(CPointStore& store, const Traverse& traverse, const TraverseAdjustment& adjustment)
{
    std::vector<PointMove> moves;
    moves.reserve(traverse.vertices.size());
    // Starts at 1 because the first vertex is held fixed. Each record is valid here, as an
    // adjustment exists only for a traverse without missing points.
    for (std::size_t i = 1; i < traverse.vertices.size(); ++i)
        moves.push_back({traverse.vertices[i].record, adjustment.positions[i]});
    WritePointMoves(store, moves);
}

}  // namespace qm
