/*
 * Draws or inserts a structure at a position, scaled and turned. PlaceStructureVertex holds the
 * geometry for both uses: PreviewStructure only sends the placed lines and arcs to a view, while
 * InsertStructure adds points and strings to the job. Insertion settles the position, base height
 * and first number, then feeds the segments in their stored order to a StructureBuilder, which
 * goes on with the running string when a segment starts where the one before ended. That order
 * therefore decides how the drawing is split into strings.
 */
#include "cogo/StructureInsertion.h"

#include "cogo/Structure.h"
#include "common/AngleConversions.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "document/CalcMsg.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"

#include <cmath>
#include <memory>

namespace qm {

namespace {

// Positions nearer than this in both east and north are one.
constexpr double kSamePosition = 0.001;
// A snap tolerance up to this value turns snapping off.
constexpr double kSmallestSnapTolerance = 0.001;
// Stands for no position yet, so far out that the first segment counts as apart from it and starts
// a string.
constexpr double kNoPosition = -1e15;

// East and north are compared separately: 0.0009 off in both is still the same position, though
// the distance is about 0.0013.
bool Differs(const WorldPoint& a, const WorldPoint& b)
{
    return std::fabs(a.easting - b.easting) > kSamePosition ||
           std::fabs(a.northing - b.northing) > kSamePosition;
}

// An upper bound of the points an insertion adds: 3 an arc, 1 a line that goes on from the last
// segment's end, 2 any other line.
int CountNeededPoints(const StructureSegmentList& list)
{
    // A square of four lines counts 2 + 1 + 1 + 1 = 5, though its last line returns to the first
    // point and only 4 are added.
    int count = 0;
    double lastE = kNoPosition;
    double lastN = kNoPosition;
    for (const StructureSegment& segment : list.segments) {
        const StructureVertex& start = segment.vertices[0];
        if (segment.IsArc())
            count += 3;
        else if (std::fabs(start.east - lastE) <= kSamePosition &&
                 std::fabs(start.north - lastN) <= kSamePosition)
            count += 1;
        else
            count += 2;
        lastE = segment.End().east;
        lastN = segment.End().north;
    }
    return count;
}

// With 250 as the highest number, -1 gives 251, and a first number of 300 is used as it is. A
// first number of 100 asks the store for a free run long enough for the whole structure, because
// the builder numbers its points one after another.
int FirstNewNumber(CPointStore& store, int firstNumber, const StructureSegmentList& list)
{
    const int highest = store.GetHighestNumber();
    if (firstNumber == -1)
        return highest + 1;
    if (highest < firstNumber)
        return firstNumber;
    const int free = store.NextFreeNumber(firstNumber, CountNeededPoints(list));
    // No free run below the highest number: the numbers after it are free.
    return free > 0 ? free : highest + 1;
}

// Adds the structure's points and strings as the insertion walk goes.
class StructureBuilder {
public:
    StructureBuilder(CPointStore& store, CStringFolder& folder, int firstNumber, double heightBase,
                     std::string description)
        : store_(store), folder_(folder), number_(firstNumber), heightBase_(heightBase),
          description_(std::move(description))
    {
    }

    // The order of calls matters: each segment is compared with the end of the one before.
    void AddSegment(const StructureSegment& segment, const std::array<WorldPoint, 3>& placed)
    {
        if (Differs(placed[0], previousEnd_))
            StartString(segment, placed);
        else
            ContinueString(segment, placed);
    }

    int Added() const { return added_; }

private:
    void StartString(const StructureSegment& segment, const std::array<WorldPoint, 3>& placed)
    {
        stringStart_ = placed[0];
        // Strings are named by a counter that starts again with each insertion: "1", "2" and so
        // on.
        folder_.AddString(FormatC("%1d", stringCounter_++), 1, 1);
        // Kept so that a closing line can use this point again.
        stringFirstNumber_ = AddPointAndVertex(placed[0], segment.vertices[0], 0);
        if (segment.IsArc()) {
            ++number_;
            AddArcRest(segment, placed);
            return;
        }
        // A line that ends where it starts adds no second point; its vertex repeats the first
        // number.
        if (std::fabs(placed[1].easting - placed[0].easting) >= kSamePosition ||
            std::fabs(placed[1].northing - placed[0].northing) >= kSamePosition) {
            ++number_;
            AddPointAndVertex(placed[1], segment.vertices[1], 0);
        } else {
            AppendVertex(stringFirstNumber_, 0);
        }
        // Both branches leave number_ at the next number to use, which ContinueString relies on.
        ++number_;
        previousEnd_ = placed[1];
    }

    void ContinueString(const StructureSegment& segment, const std::array<WorldPoint, 3>& placed)
    {
        if (segment.IsArc()) {
            AddArcRest(segment, placed);
            return;
        }
        // A line back to the string's start closes it with the first number: a square numbered
        // from 1 has points 1 to 4 and the vertices 1, 2, 3, 4, 1. An arc gets an end point of its
        // own even there.
        if (Differs(placed[1], stringStart_)) {
            AddPointAndVertex(placed[1], segment.vertices[1], 0);
            ++number_;
        } else {
            AppendVertex(stringFirstNumber_, 0);
        }
        previousEnd_ = placed[1];
    }

    // The centre and the end of an arc, each numbered on.
    void AddArcRest(const StructureSegment& segment, const std::array<WorldPoint, 3>& placed)
    {
        // The direction goes on the centre vertex; the end vertex has no flags, so a line can
        // follow it.
        AddPointAndVertex(placed[1], segment.vertices[1], VertexFlagsOfArcDirection(segment.ArcDirection()));
        ++number_;
        AddPointAndVertex(placed[2], segment.vertices[2], 0);
        ++number_;
        previousEnd_ = placed[2];
    }

    // The number the point was stored under, 0 when the store refused it.
    int AddPointAndVertex(const WorldPoint& position, const StructureVertex& vertex, std::uint8_t flags)
    {
        PointValues values;
        values.layer = kStructureLayer;
        values.easting = position.easting;
        values.northing = position.northing;
        // Structure heights are relative to the insertion point, so the base is added back; if
        // either is missing, the point gets no height rather than a wrong one.
        values.height =
            IsNullValue(vertex.height) || IsNullValue(heightBase_) ? kNullValue : vertex.height + heightBase_;
        values.code = kStructureCode;
        values.description = description_;
        values.chainage = 0.0;
        values.offset = 0.0;
        // A copy goes to the store, so number_ itself is moved on only by the calling methods.
        int number = number_;
        // A refused point gets no vertex and is not counted, but the callers still move number_
        // on.
        if (store_.AddPoint(values, number, true, true) == kNotFound)
            return 0;
        ++added_;
        AppendVertex(number, flags);
        return number;
    }

    void AppendVertex(int number, std::uint8_t flags)
    {
        // A string's first point refused by the store leaves nothing to repeat.
        if (number > 0)
            folder_.AppendVertex(number, flags);
    }

    CPointStore& store_;
    CStringFolder& folder_;
    int number_;
    double heightBase_;
    std::string description_;
    int stringCounter_ = 1;
    int stringFirstNumber_ = 0;
    int added_ = 0;
    WorldPoint previousEnd_{kNoPosition, kNoPosition};
    WorldPoint stringStart_{kNoPosition, kNoPosition};
};

}  // namespace

std::string StructureRotationDescription(double rotation)
{
    // The rotation is written as given, not in the degrees used for placing: 45.3 gives "$Rotation
    // 45.300".
    return FormatC("$Rotation %8.3f", rotation);
}

WorldPoint PlaceStructureVertex(const StructureVertex& vertex, const WorldPoint& at, double scale,
                                double rotation)
{
    // The offset is turned into a distance and a bearing, so scale and rotation apply separately.
    // A vertex on the insertion point has distance 0 and stays there whatever the rotation.
    const WorldPoint offsetEnd{at.easting + vertex.east, at.northing + vertex.north};
    const double distance = DistanceBetween(at, offsetEnd);
    const double bearing = BearingBetween(at, offsetEnd);
    // The factor is pi / 180. Taking off 90 means that a rotation of 90 leaves the drawing as
    // stored, while 0 takes a quarter turn off each bearing.
    return PointAtBearing(at, bearing + (DmsToDegrees(rotation) - 90.0) * 0.017453292519943295,
                          distance * scale);
}

// Uses the position as given; the snap to an existing point happens only in InsertStructure, so
// the two can differ by that shift.
void PreviewStructure(CalcMsgReceiver& view, const CStructure& structure, const WorldPoint& at, double scale,
                      double rotation)
{
    const StructureSegmentList* content = structure.Content();
    if (content == nullptr)
        return;
    for (const StructureSegment& segment : content->segments) {
        const WorldPoint p1 = PlaceStructureVertex(segment.vertices[0], at, scale, rotation);
        const WorldPoint p2 = PlaceStructureVertex(segment.vertices[1], at, scale, rotation);
        if (!segment.IsArc()) {
            view.OnCalcMsg(calc_msg::kLine, CalcLine{p1.easting, p1.northing, p2.easting, p2.northing});
            continue;
        }
        const WorldPoint p3 = PlaceStructureVertex(segment.vertices[2], at, scale, rotation);
        view.OnCalcMsg(calc_msg::kArc, CalcArc{p1.easting, p1.northing, p2.easting, p2.northing, p3.easting,
                                               p3.northing, segment.ArcDirection()});
    }
}

int InsertStructure(CQm1Doc& document, const CStructure& structure, const StructurePlacement& placement)
{
    const StructureSegmentList* content = structure.Content();
    if (content == nullptr)
        return 0;
    CPointStore& store = document.m_pointStore;
    WorldPoint at = placement.at;
    // Stays missing when no point is snapped to, and then the points added have no height.
    double heightBase = kNullValue;
    if (placement.snapTolerance > kSmallestSnapTolerance) {
        std::vector<int> candidates;
        store.FindWithinRadius(at.easting, at.northing, placement.snapTolerance, candidates);
        // The callback runs only when there is a choice. The list is read after it: the first
        // entry is used, and an empty list keeps the position given.
        if (candidates.size() > 1 && placement.choosePoint)
            placement.choosePoint(candidates);
        if (!candidates.empty()) {
            at = {store.GetEasting(candidates.front()), store.GetNorthing(candidates.front())};
            heightBase = store.GetHeight(candidates.front());
        }
    }
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName(content->name);
    folder->SetJobPath(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName());
    folder->SetPointStore(&store);
    // The first number is settled before any point is added, since it depends on the numbers
    // already in the store.
    StructureBuilder builder(store, *folder, FirstNewNumber(store, placement.firstNumber, *content),
                             heightBase, StructureRotationDescription(placement.rotation));
    for (const StructureSegment& segment : content->segments) {
        // For a line the third position keeps its default and is not read.
        std::array<WorldPoint, 3> placed{};
        for (std::size_t k = 0; k < (segment.IsArc() ? 3u : 2u); ++k)
            placed[k] = PlaceStructureVertex(segment.vertices[k], at, placement.scale, placement.rotation);
        builder.AddSegment(segment, placed);
    }
    // The builder refers to the folder, so all segments must be added before it is handed over;
    // Added then reads only a counter.
    document.FindOrCreateStringFolder(std::move(folder), 0, 0);
    return builder.Added();
}

}  // namespace qm
