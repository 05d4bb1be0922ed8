/*
 * Reorders the vertices of a string so that each is followed by the nearest one left, joins two
 * strings that way, and finds again a string remembered by name. ChainString is the core:
 * UnravelString runs it directly, while ReStringToLastPoint and SpliceStrings first swap the
 * wanted start to the front, which ChainString never moves. StringReference stands apart from
 * this; it keeps a folder pointer and a string index, which Find tests on each call before handing
 * them out.
 */
#include "edit/StringRechaining.h"

#include "common/CompareNatural.h"
#include "common/CoordMsg.h"
#include "common/PolarGeometry.h"
#include "common/WorldPoint.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace qm {

namespace {

// Distances at or beyond this are no candidates for the start of a splice.
constexpr double kNoNearVertex = 1e10;

// The first vertex of the string whose point is nearest to the position, of those that have one;
// -1 when none is nearer than the limit.
int NearestVertex(const std::vector<std::optional<WorldPoint>>& positions, std::size_t from,
                  const WorldPoint& to, double limit)
{
    // The comparison below is strict, so a vertex at the limit itself is no match, and of equally
    // near vertices the one with the lowest index wins.
    int best = -1;
    double bestDistance = limit;
    for (std::size_t j = from; j < positions.size(); ++j) {
        if (!positions[j])
            continue;
        const double distance = DistanceBetween(to, *positions[j]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(j);
        }
    }
    return best;
}

std::vector<std::optional<WorldPoint>> VertexPositions(CStringFolder& folder, int s)
{
    const int count = folder.GetStore().GetVertexCount(s);
    std::vector<std::optional<WorldPoint>> positions(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        positions[static_cast<std::size_t>(i)] = folder.GetVertexPosition(s, i);
    return positions;
}

// Swaps the points of two vertices: their numbers and cached record indexes, nothing else.
void SwapVertexPoints(CStringVertex& a, CStringVertex& b)
{
    std::swap(a.pointNumber, b.pointNumber);
    std::swap(a.recordIndex, b.recordIndex);
}

}  // namespace

void ChainString(CStringFolder& folder, int s)
{
    CStringHeader* header = folder.GetStore().GetString(s);
    if (header == nullptr)
        return;
    // The positions are read once and move with their points.
    std::vector<std::optional<WorldPoint>> positions = VertexPositions(folder, s);
    std::vector<CStringVertex>& vertices = header->vertices;
    // The last placed vertex that has a position, which the chain goes on from; none yet while the
    // first vertices have none.
    std::size_t from = 0;
    bool started = !positions.empty() && positions.front().has_value();
    // Points at 0, 10, 3 and 7 along a line become 0, 3, 10, 7 after the first step and 0, 3, 7,
    // 10 after the second. A vertex without a position keeps its index and is no candidate.
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        if (!positions[i])
            continue;
        if (started) {
            // Vertex i is itself a candidate and a finite distance lies below HUGE_VAL, so the
            // result is not -1 and the cast holds.
            const auto best =
                static_cast<std::size_t>(NearestVertex(positions, i, positions[from].value(), HUGE_VAL));
            SwapVertexPoints(vertices[i], vertices[best]);
            std::swap(positions[i], positions[best]);
        }
        from = i;
        started = true;
    }
}

void UnravelString(CStringFolder& folder, int s)
{
    if (folder.GetStore().GetVertexCount(s) >= 2)
        ChainString(folder, s);
}

bool ReStringToLastPoint(CStringFolder& folder, int s, int lastPoint)
{
    CStringHeader* header = folder.GetStore().GetString(s);
    if (header == nullptr || header->vertices.size() < 2 || lastPoint < 1)
        return false;
    std::vector<CStringVertex>& vertices = header->vertices;
    for (CStringVertex& vertex : vertices) {
        if (vertex.pointNumber == lastPoint) {
            // The wanted end is made the start, the rest is chained from it, and the reversal then
            // puts it last. With several vertices on the point, the first is taken.
            SwapVertexPoints(vertices.front(), vertex);
            ChainString(folder, s);
            folder.ReverseString(s);
            return true;
        }
    }
    return false;
}

SpliceOutcome SpliceStrings(CQm1Doc& document, CStringFolder& firstFolder, int first,
                            CStringFolder& secondFolder, int second)
{
    if (&firstFolder == &secondFolder && first == second)
        return SpliceOutcome::SameString;
    CStringStore& firstStrings = firstFolder.GetStore();
    CStringStore& secondStrings = secondFolder.GetStore();
    const int firstCount = firstStrings.GetVertexCount(first);
    const int secondCount = secondStrings.GetVertexCount(second);
    // The tests that can stop the splice all come before the first change, so NothingDone leaves
    // both strings as they were.
    if (firstCount < 2 || secondCount < 2)
        return SpliceOutcome::NothingDone;
    const std::optional<WorldPoint> end = firstFolder.GetVertexPosition(first, firstCount - 1);
    if (!end)
        return SpliceOutcome::NothingDone;
    const int nearest = NearestVertex(VertexPositions(secondFolder, second), 0, *end, kNoNearVertex);
    if (nearest < 0)
        return SpliceOutcome::NothingDone;

    std::vector<CStringVertex>& vertices = secondStrings.GetString(second)->vertices;
    SwapVertexPoints(vertices.front(), vertices[static_cast<std::size_t>(nearest)]);
    ChainString(secondFolder, second);
    const int lastPoint = firstStrings.GetVertexPoint(first, firstCount - 1);
    // A start that is also the first string's last point is not added twice: 1, 2, 3 joined with
    // 3, 5, 6 gives 1, 2, 3, 5, 6.
    for (int i = 0; i < secondCount; ++i) {
        const int number = secondStrings.GetVertexPoint(second, i);
        if (i == 0 && number == lastPoint)
            continue;
        firstFolder.InsertVertex(first, -1, number,
                                 VertexFlagsOfArcDirection(secondStrings.GetArcDirection(second, i)));
    }
    // Removed last, as its vertices are read until here. In a shared folder this moves the first
    // string down one index when it stood behind the second.
    document.RemoveString(&secondFolder, second);
    return SpliceOutcome::Spliced;
}

void StringReference::SetNames(const std::string& folderName, const std::string& stringId)
{
    if (folderName == folderName_ && stringId == stringId_)
        return;
    folderName_ = folderName;
    stringId_ = stringId;
    Forget();
}

// Keeping the picked index lets Find stay on that very string even when another in the folder has
// the same ID.
void StringReference::Take(const PickedString& picked)
{
    folderName_ = picked.folderName;
    stringId_ = picked.stringId;
    folder_ = picked.folder;
    index_ = picked.stringIndex;
}

void StringReference::Forget()
{
    folder_ = nullptr;
    index_ = -1;
}

bool StringReference::Find(CQm1Doc& document, CStringFolder*& folder, int& s)
{
    bool held = false;
    // The held pointer is compared but not followed, as the folder may have left the job since the
    // last call.
    for (const auto& item : document.GetStringFolders())
        held = held || (folder_ != nullptr && item->GetFolder() == folder_);
    if (!held)
        Forget();
    if (folder_ == nullptr) {
        folder_ = document.FindStringFolder(folderName_);
        if (folder_ == nullptr) {
            UiServices::Current().Message(kFolderNotInJobMessage);
            return false;
        }
    }
    // The index can name another string after a removal, so it is kept only while the ID there
    // still matches; otherwise FindString looks the ID up afresh.
    const bool indexNamesString = index_ >= 0 && index_ < folder_->GetStore().GetStringCount() &&
                                  CompareNatural(false, folder_->GetStringId(index_), stringId_) == 0;
    if (!indexNamesString) {
        index_ = folder_->FindString(stringId_);
        if (index_ < 0) {
            UiServices::Current().Message(kStringNotInFolderMessage);
            return false;
        }
    }
    // The outputs are set on success only; after a failure the caller's values are unchanged.
    folder = folder_;
    s = index_;
    return true;
}

}  // namespace qm
