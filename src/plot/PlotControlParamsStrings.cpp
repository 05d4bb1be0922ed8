#include "plot/PlotControlParams.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "jobdb/StringStore.h"

#include <algorithm>
#include <unordered_map>

namespace qm {

namespace {

// The vertex that carries the label flag of one segment.
struct LabelledVertex {
    CStringStore* store = nullptr;
    int string = 0;
    int vertex = 0;
};

// A segment's ends as one key, whichever way the segment runs.
std::uint64_t SegmentKey(int pointA, int pointB)
{
    const auto smaller = static_cast<std::uint32_t>(std::min(pointA, pointB));
    const auto larger = static_cast<std::uint32_t>(std::max(pointA, pointB));
    return (static_cast<std::uint64_t>(smaller) << 32) | larger;
}

}  // namespace

template <typename Visit>
void CPlotControlParams::ForEachString(Visit visit)
{
    if (!m_document)
        return;
    for (const std::unique_ptr<CStringFolderItem>& item : m_document->GetStringFolders()) {
        CStringFolder* folder = item ? item->GetFolder() : nullptr;
        if (!folder)
            continue;
        CStringStore& store = folder->GetStore();
        for (int s = 0; s < store.GetStringCount(); ++s) {
            store.SetStringWidth(s, m_pointSymbolSize);
            visit(store, s);
        }
    }
}

void CPlotControlParams::ApplyPointSymbol()
{
    const auto kind = static_cast<std::uint8_t>(m_pointSymbol);
    ForEachString([kind](CStringStore& store, int s) {
        for (int i = 0; i < store.GetVertexCount(s); ++i)
            store.SetVertexKind(s, i, kind);
    });
}

void CPlotControlParams::ApplyLabelModes()
{
    const int bearingMode = m_stringLabels[kBearingLabel].on ? kLabelWanted : 0;
    const int distanceMode = m_stringLabels[kDistanceLabel].on ? kLabelWanted : 0;
    ForEachString([bearingMode, distanceMode](CStringStore& store, int s) {
        for (int i = 0; i < store.GetVertexCount(s); ++i) {
            store.SetBearingLabel(s, i, bearingMode);
            store.SetDistanceLabel(s, i, distanceMode);
        }
    });
}

// Every segment gets its label flag; of the segments that join the same two points only the last
// met keeps it. Remembering the last segment of each pair of ends clears the same flags as
// comparing every pair of segments, in one pass.
void CPlotControlParams::MarkLabelledSegments()
{
    std::unordered_map<std::uint64_t, LabelledVertex> lastSegment;
    ForEachString([&lastSegment](CStringStore& store, int s) {
        const int count = store.GetVertexCount(s);
        for (int c = 1; c < count;) {
            // A straight segment ends at vertex c; an arc centred on vertex c ends at the next one.
            const bool arc = store.GetArcDirection(s, c) != kArcNone;
            if (arc && c + 1 >= count) {
                ++c;
                continue;
            }
            const int end = arc ? c + 1 : c;
            store.SetSegmentLabelled(s, c, true);
            const LabelledVertex segment{&store, s, c};
            const auto [found, added] = lastSegment.try_emplace(
                SegmentKey(store.GetVertexPoint(s, c - 1), store.GetVertexPoint(s, end)), segment);
            if (!added) {
                found->second.store->SetSegmentLabelled(found->second.string, found->second.vertex, false);
                found->second = segment;
            }
            c = end + 1;
        }
    });
}

}  // namespace qm
