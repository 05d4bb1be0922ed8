/*
 * Cuts a string by building new strings from copies of its vertices and then removing the old one.
 * SplitString refuses bad input first, while the folder is still untouched. For a cut at a point
 * or a line, the matching check turns point numbers into a Cut of vertex indexes and two ranges
 * are copied; for a cut by distance, the string is walked once and a further piece is opened at
 * each long segment. The pieces are appended behind the old string, so index s keeps naming it
 * until the removal at the end.
 */
#include "edit/StringSplitting.h"

#include "common/PolarGeometry.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"

#include <utility>

namespace qm {

namespace {

constexpr const char* kSameLineEnds = "Start of line is same as End of line";
constexpr const char* kPointNotInString = "Point is not in string or is a centre point";
constexpr const char* kPointNotUnique = "Point is not unique in string definition";
constexpr const char* kFirstOrLast = "Cannot use first or last point in string";
constexpr const char* kStartNotInString = "Start point of line is not in string or is a centre point";
constexpr const char* kEndNotInString = "End point of line is not in string or is a centre point";
constexpr const char* kStartNotUnique = "Start point of line is not unique in string definition";
constexpr const char* kEndNotUnique = "End point of line is not unique in string definition";

// Where a point occurs among the vertices that are not arc centres: how often, and the last place.
struct Occurrence {
    int count = 0;
    int position = -1;
};

// Counts on past the first match, so that the callers can tell an absent point from one the string
// passes twice. The position names a definite vertex just when the count is 1; a point used only
// as an arc centre gives a count of 0.
Occurrence FindPlainVertex(const CStringStore& strings, int s, int pointNumber)
{
    Occurrence found;
    for (int i = 0; i < strings.GetVertexCount(s); ++i) {
        if (!strings.IsArcCentre(s, i) && strings.GetVertexPoint(s, i) == pointNumber) {
            ++found.count;
            found.position = i;
        }
    }
    return found;
}

// The first vertex to keep in the first string and the vertex the second starts at; a refusal when
// the request names no such vertices.
struct Cut {
    // Both indexes are inclusive. In a string of points 1,2,3,4,5 the cut {2, 2} gives 1,2,3 and
    // 3,4,5, while {1, 3} gives 1,2 and 4,5 and drops 3.
    int firstEnd = 0;
    int secondStart = 0;
};

SplitRefusal CheckAtPoint(const CStringStore& strings, int s, int splitPoint, Cut& cut)
{
    const int last = strings.GetVertexCount(s) - 1;
    const Occurrence found = FindPlainVertex(strings, s, splitPoint);
    if (found.count == 0)
        return {kPointNotInString, SplitField::SplitPoint};
    if (found.count > 1)
        return {kPointNotUnique, SplitField::SplitPoint};
    // A cut at either end would leave a piece of a single vertex.
    if (found.position == 0 || found.position == last)
        return {kFirstOrLast, SplitField::SplitPoint};
    cut = {found.position, found.position};
    return {};
}

SplitRefusal CheckAtString(const CStringStore& strings, int s, int lineStart, int lineEnd, Cut& cut)
{
    const int last = strings.GetVertexCount(s) - 1;
    const Occurrence start = FindPlainVertex(strings, s, lineStart);
    const Occurrence end = FindPlainVertex(strings, s, lineEnd);
    if (start.count == 0)
        return {kStartNotInString, SplitField::LineStart};
    if (end.count == 0)
        return {kEndNotInString, SplitField::LineEnd};
    if (start.count > 1)
        return {kStartNotUnique, SplitField::LineStart};
    if (end.count > 1)
        return {kEndNotUnique, SplitField::LineEnd};
    for (const int position : {start.position, end.position})
        if (position == 0 || position == last)
            return {kFirstOrLast, SplitField::LineStart};
    cut = {start.position, end.position};
    // The line may be named against the string's direction. Without the swap a cut such as {3, 1}
    // would copy the overlapping ranges 0 to 3 and 1 to the end.
    if (cut.secondStart < cut.firstEnd)
        std::swap(cut.firstEnd, cut.secondStart);
    return {};
}

// A new string of the folder with the old string's attributes, made current.
int AddPiece(CStringFolder& folder, int s, const std::string& id)
{
    CStringStore& strings = folder.GetStore();
    const int piece = folder.AddStringRecord(id, "", strings.GetPenWord(s), strings.GetLineType(s),
                                             strings.GetLineGroup(s), 1);
    folder.SetCurrentString(piece);
    return piece;
}

void CopyVertex(CStringFolder& folder, int from, int i, int to)
{
    // The flags are rebuilt from the arc direction alone, so no other flag of the old vertex
    // reaches the piece.
    const CStringStore& strings = folder.GetStore();
    folder.InsertVertex(to, -1, strings.GetVertexPoint(from, i),
                        VertexFlagsOfArcDirection(strings.GetArcDirection(from, i)));
}

void CopyVertices(CStringFolder& folder, int from, int first, int last, int to)
{
    for (int i = first; i <= last; ++i)
        CopyVertex(folder, from, i, to);
}

// With gaps of 5, 20 and 5 between four vertices and a distance of 10, the first piece gets
// vertices 0 and 1 and the second gets 2 and 3. Each further cut adds a string under newId2 again;
// without a long segment the one piece, under newId1, holds the whole string.
void SplitAtDistance(CStringFolder& folder, int s, const SplitRequest& request)
{
    const CStringStore& strings = folder.GetStore();
    const int count = strings.GetVertexCount(s);
    int piece = AddPiece(folder, s, request.newId1);
    const auto copyWithNext = [&](int i) {
        CopyVertex(folder, s, i, piece);
        if (i + 1 < count)
            CopyVertex(folder, s, i + 1, piece);
    };
    int i = 0;
    while (i < count) {
        // A missing vertex or an arc centre is copied together with its successor and neither is
        // measured, which keeps an arc's centre and end in the same piece as its start. For start,
        // centre, end at 4, 5, 6 the walk jumps from 5 to 7, and the next segment measured is 6 to
        // 7.
        if (folder.IsVertexMissing(s, i) != 0 || strings.IsArcCentre(s, i)) {
            copyWithNext(i);
            i += 2;
            continue;
        }
        if (i > 0) {
            const std::optional<WorldPoint> from = folder.GetVertexPosition(s, i - 1);
            const std::optional<WorldPoint> to = folder.GetVertexPosition(s, i);
            // A segment whose earlier end is missing has no length and is not cut.
            if (from && to && DistanceBetween(*from, *to) > request.distance)
                piece = AddPiece(folder, s, request.newId2);
        }
        CopyVertex(folder, s, i, piece);
        ++i;
    }
}

}  // namespace

SplitRefusal SplitString(CQm1Doc& document, CStringFolder& folder, int s, const SplitRequest& request)
{
    // Checked here because CheckAtString would find one vertex for both ends and cut there as if a
    // split at a point had been asked for.
    if (request.mode == SplitMode::AtString && request.lineStart == request.lineEnd)
        return {kSameLineEnds, SplitField::LineStart};
    // Both IDs are checked in every mode, even when a split by distance turns out to need only the
    // first.
    for (const auto& [id, field] :
         {std::pair{&request.newId1, SplitField::NewId1}, std::pair{&request.newId2, SplitField::NewId2}}) {
        std::string problem;
        if (!IsStorableStringId(*id, &problem))
            return {problem, field};
    }
    const CStringStore& strings = folder.GetStore();
    if (request.mode == SplitMode::AtDistance) {
        SplitAtDistance(folder, s, request);
    } else {
        Cut cut;
        const SplitRefusal refusal = request.mode == SplitMode::AtPoint
                                         ? CheckAtPoint(strings, s, request.splitPoint, cut)
                                         : CheckAtString(strings, s, request.lineStart, request.lineEnd, cut);
        // An empty message is the sign that the check passed and filled in the cut.
        if (!refusal.message.empty())
            return refusal;
        CopyVertices(folder, s, 0, cut.firstEnd, AddPiece(folder, s, request.newId1));
        CopyVertices(folder, s, cut.secondStart, strings.GetVertexCount(s) - 1,
                     AddPiece(folder, s, request.newId2));
    }
    // The old string is the source of every copy, so it can go only after the last one.
    document.RemoveString(&folder, s);
    // The pieces moved down with the removal; the last stays current.
    folder.SetCurrentString(folder.GetStore().GetStringCount() - 1);
    document.ClearStringSelection();
    return {};
}

int ProposeLineEnd(const CStringFolder& folder, int s, int lineStart)
{
    const CStringStore& strings = folder.GetStore();
    // Stopping one short of the end guarantees a following vertex: in 5,7,9 a start of 7 proposes
    // 9, and a start of 9 proposes 0.
    for (int i = 0; i + 1 < strings.GetVertexCount(s); ++i)
        if (strings.GetVertexPoint(s, i) == lineStart)
            return strings.GetVertexPoint(s, i + 1);
    return 0;
}

}  // namespace qm
