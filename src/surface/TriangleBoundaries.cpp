/*
 * Cuts a triangle model along its boundary strings and deletes the triangles on the unwanted side
 * of the closed ones. The split comes first, so that triangles no longer cross a string and can be
 * classified whole. Two passes follow: the first deletes what no remove-outside polygon holds, the
 * second deletes what a remove-inside polygon holds. Both work on the model's slots in place, and
 * a triangle that still straddles a polygon is reported by its point numbers.
 */
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"
#include "surface/TriangleSetEx.h"

#include <cctype>
#include <cstdio>

namespace qm {

namespace {

// The resolved vertices of string s as a polygon.
void StringPolygon(CStringFolder& folder, int s, std::vector<double>& eastings,
                   std::vector<double>& northings)
{
    // The caller reuses both vectors from string to string, so the last string's vertices must go
    // first.
    eastings.clear();
    northings.clear();
    for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i)
        if (const auto position = folder.GetVertexPosition(s, i)) {
            eastings.push_back(position->easting);
            northings.push_back(position->northing);
        }
}

}  // namespace

int CTriangleSetEx::BoundarySideOfId(const std::string& id)
{
    // The cast matters because tolower is undefined for a negative char. "Outer" gives 'o' and so
    // kRemoveOutside; an empty id gives 0 and stays undecided.
    const int first = id.empty() ? 0 : std::tolower(static_cast<unsigned char>(id[0]));
    return first == 'i' ? kRemoveInside : first == 'o' ? kRemoveOutside : kSideUndecided;
}

int CTriangleSetEx::ClipToBoundaries(CStringFolder& folder, const std::vector<int>& sides)
{
    const int strings = folder.GetStore().GetStringCount();
    std::vector<PlanSegment> segments;
    for (int s = 0; s < strings; ++s) {
        // Reset for each string, so that no segment joins the end of one string to the start of
        // the next.
        std::optional<WorldPoint> previous;
        for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i) {
            const auto position = folder.GetVertexPosition(s, i);
            if (previous && position)
                segments.push_back(
                    {previous->easting, previous->northing, position->easting, position->northing});
            // Assigned even when empty: an unresolved vertex breaks the line, and no segment spans
            // the gap.
            previous = position;
        }
    }
    if (SplitAlongSegments(segments, 0.0) != 0)
        return -1;

    // IsClosed is read in both passes below, so the flags are refreshed before either.
    folder.UpdateClosedFlags();
    const auto sideOf = [&](int s) {
        return static_cast<std::size_t>(s) < sides.size() ? sides[static_cast<std::size_t>(s)] : 0;
    };
    const auto showStraddling = [&](int slot) {
        std::array<std::int32_t, 3> p{};
        GetTrianglePoints(slot, p);
        char text[96];
        std::snprintf(text, sizeof text, "\nTriangle boundary error pts %ld,%ld,%ld", static_cast<long>(p[0]),
                      static_cast<long>(p[1]), static_cast<long>(p[2]));
        UiServices::Current().Message(text, MessageIcon::Warning);
    };
    std::vector<double> eastings, northings;

    // Sized after the split, so that m_count includes slots the split added.
    std::vector<bool> kept(static_cast<std::size_t>(m_count), false);
    bool keepingInside = false;
    for (int s = 0; s < strings; ++s) {
        if (sideOf(s) != kRemoveOutside || !folder.GetStore().IsClosed(s))
            continue;
        keepingInside = true;
        StringPolygon(folder, s, eastings, northings);
        PolygonVertexSides polygon(eastings, northings);
        for (int slot = 0; slot < m_count; ++slot) {
            if (!IsLive(slot))
                continue;
            const PolygonSide side = ClassifyAgainstPolygon(slot, polygon);
            if (side == PolygonSide::Kept)
                kept[static_cast<std::size_t>(slot)] = true;
            else if (side == PolygonSide::Straddling)
                showStraddling(slot);
        }
    }
    // A triangle survives if at least one remove-outside polygon holds it, so deletion waits until
    // all of them are tested. Without such a polygon nothing is marked, and the flag stops the
    // whole model from being deleted.
    if (keepingInside)
        for (int slot = 0; slot < m_count; ++slot)
            if (!kept[static_cast<std::size_t>(slot)] && IsLive(slot))
                DeleteTriangle(slot);

    for (int s = 0; s < strings; ++s) {
        if (sideOf(s) != kRemoveInside || !folder.GetStore().IsClosed(s))
            continue;
        StringPolygon(folder, s, eastings, northings);
        PolygonVertexSides polygon(eastings, northings);
        for (int slot = 0; slot < m_count; ++slot) {
            if (!IsLive(slot))
                continue;
            const PolygonSide side = ClassifyAgainstPolygon(slot, polygon);
            // Here the result that saved a triangle in the first pass deletes it; a straddling one
            // is reported and stays.
            if (side == PolygonSide::Kept)
                DeleteTriangle(slot);
            else if (side == PolygonSide::Straddling)
                showStraddling(slot);
        }
    }
    return 0;
}

}  // namespace qm
