// Neighbours and boundary edges of a triangle model.

#include "platform/UiServices.h"
#include "surface/TriangleSet.h"
#include "surface/TriangleSetVertices.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace qm {

namespace {

constexpr const char* kNoEdgesMessage = "There are no triangle edges";

// The vertices each edge joins: edge 0 is opposite vertex 1, and so on.
constexpr std::size_t kEdgeEnds[3][2] = {{1, 2}, {0, 2}, {0, 1}};

std::uint64_t EdgeKey(std::int32_t low, std::int32_t high)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(low)) << 32) |
           static_cast<std::uint32_t>(high);
}

}  // namespace

int CTriangleSet::GetNeighbour(int i, int edge) const
{
    if (!SlotExists(i) || static_cast<std::size_t>(i) >= m_neighbours.size() || edge < 0 || edge > 2)
        return -1;
    return m_neighbours[static_cast<std::size_t>(i)][static_cast<std::size_t>(edge)];
}

// An edge is open from the first triangle that has it until the next one pairs with it. Each key has
// at most one open edge (a later triangle pairs with it rather than opening another), so the open
// edges are found through their key; a paired edge leaves the list as the list's last record moves
// into its place.
void CTriangleSet::BuildEdges()
{
    m_boundaryEdges.clear();
    m_neighbours.assign(static_cast<std::size_t>(m_count), {-1, -1, -1});
    m_edgeCursor = 0;
    if (m_pointStore == nullptr)
        return;
    StoreRecords records(*m_pointStore, StoreRecords::Reading::Once);
    std::unordered_map<std::uint64_t, std::size_t> openAt;
    openAt.reserve(static_cast<std::size_t>(m_count) * 2);
    for (int j = 0; j < m_count; ++j) {
        std::array<std::uint16_t, 3> vertexRecords{};
        bool valid = IsLive(j);
        for (int k = 0; k < 3 && valid; ++k) {
            vertexRecords[static_cast<std::size_t>(k)] = VertexRecord(j, k, records);
            valid = vertexRecords[static_cast<std::size_t>(k)] != kNotFound;
        }
        if (!valid)
            continue;
        const auto& points = m_points[static_cast<std::size_t>(j)];
        for (int e = 0; e < 3; ++e) {
            std::size_t lowVertex = kEdgeEnds[e][0];
            std::size_t highVertex = kEdgeEnds[e][1];
            if (points[highVertex] < points[lowVertex])
                std::swap(lowVertex, highVertex);
            const std::uint64_t key = EdgeKey(points[lowVertex], points[highVertex]);
            const auto open = openAt.find(key);
            if (open == openAt.end()) {
                openAt.emplace(key, m_boundaryEdges.size());
                m_boundaryEdges.push_back({points[lowVertex], points[highVertex], vertexRecords[lowVertex],
                                           vertexRecords[highVertex], j, e});
                continue;
            }
            const std::size_t position = open->second;
            const BoundaryEdge paired = m_boundaryEdges[position];
            m_neighbours[static_cast<std::size_t>(j)][static_cast<std::size_t>(e)] = paired.triangle;
            m_neighbours[static_cast<std::size_t>(paired.triangle)][static_cast<std::size_t>(paired.edge)] =
                j;
            openAt.erase(open);
            if (position + 1 != m_boundaryEdges.size()) {
                m_boundaryEdges[position] = m_boundaryEdges.back();
                openAt[EdgeKey(m_boundaryEdges[position].from, m_boundaryEdges[position].to)] = position;
            }
            m_boundaryEdges.pop_back();
        }
    }
}

int CTriangleSet::ChainBoundaryEdges()
{
    if (m_boundaryEdges.empty()) {
        UiServices::Current().Message(kNoEdgesMessage, MessageIcon::Warning);
        return 0;
    }
    const std::size_t count = m_boundaryEdges.size();
    std::int32_t chainStart = m_boundaryEdges[0].from;
    for (std::size_t j = 0; j + 1 < count; ++j) {
        const std::int32_t end = m_boundaryEdges[j].to;
        const auto next =
            std::find_if(m_boundaryEdges.begin() + static_cast<std::ptrdiff_t>(j + 1), m_boundaryEdges.end(),
                         [end](const BoundaryEdge& edge) { return edge.from == end || edge.to == end; });
        if (next == m_boundaryEdges.end())
            continue;
        if (next->to == end) {
            std::swap(next->from, next->to);
            std::swap(next->fromIndex, next->toIndex);
        }
        std::iter_swap(m_boundaryEdges.begin() + static_cast<std::ptrdiff_t>(j + 1), next);
        if (m_boundaryEdges[j + 1].to == chainStart) {
            // The chain is closed: the edge after its last starts the next one.
            ++j;
            if (j + 1 < count)
                chainStart = m_boundaryEdges[j + 1].from;
        }
    }
    m_edgeCursor = 0;
    return 1;
}

int CTriangleSet::FirstBoundaryEdge(std::int32_t& from, std::int32_t& to)
{
    m_edgeCursor = 0;
    if (m_boundaryEdges.empty())
        return 0;
    from = m_boundaryEdges[0].from;
    to = m_boundaryEdges[0].to;
    return 1;
}

int CTriangleSet::NextBoundaryEdge(std::int32_t& from, std::int32_t& to)
{
    if (static_cast<std::size_t>(m_edgeCursor) + 1 >= m_boundaryEdges.size())
        return 0;
    ++m_edgeCursor;
    from = m_boundaryEdges[static_cast<std::size_t>(m_edgeCursor)].from;
    to = m_boundaryEdges[static_cast<std::size_t>(m_edgeCursor)].to;
    return 1;
}

}  // namespace qm
