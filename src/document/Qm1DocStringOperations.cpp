// The document's string operations: the IP of a curve replaced by its arc.
#include "common/PolarGeometry.h"
#include "document/CalcMsg.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"

namespace qm {

namespace {

// The arc of the pairs with the positions of its tangent points; none when the pairs are not a
// tangent point, a centre and a tangent point that the job holds.
struct IpArc {
    int tangentPoint1 = 0;
    int centre = 0;
    int tangentPoint2 = 0;
    int sense = 0;
    WorldPoint position1;
    WorldPoint position2;
};

std::optional<IpArc> ArcOfPairs(CPointStore& store, std::span<const ArcPointPair> pairs)
{
    if (pairs.size() < 3 || pairs[0].flag != 0 || (pairs[1].flag != 1 && pairs[1].flag != 2) ||
        pairs[2].flag != 0)
        return std::nullopt;
    WorldPoint positions[3];
    for (std::size_t k = 0; k < 3; ++k) {
        if (pairs[k].pointNumber == kSkippedPointEntry)
            return std::nullopt;
        const std::uint16_t record = store.FindByNumber(pairs[k].pointNumber);
        if (record == kNotFound)
            return std::nullopt;
        positions[k] = {store.GetEasting(record), store.GetNorthing(record)};
    }
    return IpArc{pairs[0].pointNumber, pairs[1].pointNumber, pairs[2].pointNumber,
                 pairs[1].flag,        positions[0],         positions[2]};
}

}  // namespace

int CQm1Doc::ReplaceIpWithArc(int ipNumber, std::span<const ArcPointPair> pairs)
{
    const std::optional<IpArc> arc = ArcOfPairs(m_pointStore, pairs);
    if (!arc)
        return 0;
    const WaitCursorScope wait;
    int replaced = 0;
    for (const auto& item : m_stringFolders) {
        CStringFolder& folder = *item->GetFolder();
        const CStringStore& strings = folder.GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s) {
            for (int i = 1; i + 1 < strings.GetVertexCount(s); ++i) {
                if (strings.GetVertexPoint(s, i) != ipNumber)
                    continue;
                const std::optional<WorldPoint> previous = folder.GetVertexPosition(s, i - 1);
                // From the tangent point nearer the string's way in; sense 2 turns clockwise from
                // tangent point 1 to tangent point 2.
                const bool backwards = previous && DistanceBetween(arc->position2, *previous) <=
                                                       DistanceBetween(arc->position1, *previous);
                const bool clockwise = (arc->sense == 2) != backwards;
                folder.RemoveVertex(s, i);
                folder.InsertVertex(s, i, backwards ? arc->tangentPoint2 : arc->tangentPoint1, 0);
                folder.InsertVertex(s, i + 1, arc->centre,
                                    VertexFlagsOfArcDirection(clockwise ? kArcClockwise : kArcAnticlockwise));
                folder.InsertVertex(s, i + 2, backwards ? arc->tangentPoint1 : arc->tangentPoint2, 0);
                i += 2;
                ++replaced;
            }
        }
    }
    if (replaced > 0)
        m_stringsOrganised = 0;
    return replaced;
}

}  // namespace qm
