/*
 * Checks how triangles are joined across shared edges and how the edges left over form the model's
 * outline. BuildEdges comes first: it gives each triangle its neighbours and collects the unpaired
 * edges. ChainBoundaryEdges then puts those into closed chains, which FirstBoundaryEdge and
 * NextBoundaryEdge walk. Large random models are compared with a plain pairing written out here,
 * and two small patches with results worked by hand.
 */
#include "TriangleModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Pairs the edges as the search of the open-edge list from its start does, for comparison.
struct DirectEdges {
    // Indexed by triangle slot, then edge; -1 stands for no neighbour.
    std::vector<std::array<int, 3>> neighbours;
    std::vector<BoundaryEdge> boundary;
};

// Keeps a list of edges seen once. A second triangle on the same two points becomes the neighbour
// of the first and takes the edge off the list, so what remains at the end is the boundary.
// Invalid slots keep their three -1 entries.
DirectEdges PairEdgesBySearch(const CTriangleSet& model)
{
    DirectEdges result;
    result.neighbours.assign(static_cast<std::size_t>(model.GetCount()), {-1, -1, -1});
    // Edge e lies opposite vertex e, so edge 0 joins vertices 1 and 2.
    constexpr std::size_t ends[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int j = 0; j < model.GetCount(); ++j) {
        if (model.IsValid(j) == 0)
            continue;
        std::array<std::int32_t, 3> points{};
        model.GetTrianglePoints(j, points);
        for (int e = 0; e < 3; ++e) {
            std::size_t low = ends[e][0];
            std::size_t high = ends[e][1];
            // The lower point number goes first, so an edge met as 3 to 1 in one triangle and 1 to
            // 3 in the other gives the same pair.
            if (points[high] < points[low])
                std::swap(low, high);
            std::size_t found = 0;
            while (found < result.boundary.size() &&
                   !(result.boundary[found].from == points[low] && result.boundary[found].to == points[high]))
                ++found;
            if (found == result.boundary.size()) {
                result.boundary.push_back({points[low], points[high],
                                           model.PointIndex(j, static_cast<int>(low)),
                                           model.PointIndex(j, static_cast<int>(high)), j, e});
                continue;
            }
            const BoundaryEdge record = result.boundary[found];
            result.neighbours[static_cast<std::size_t>(j)][static_cast<std::size_t>(e)] = record.triangle;
            result.neighbours[static_cast<std::size_t>(record.triangle)]
                             [static_cast<std::size_t>(record.edge)] = j;
            // The last entry fills the gap, so closing the first of A, B, C leaves C, B. The test
            // compares the lists in order, so this step must stay as it is.
            result.boundary[found] = result.boundary.back();
            result.boundary.pop_back();
        }
    }
    return result;
}

class EdgesRandomTest : public TriangleModelTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(EdgesRandomTest, TheEdgesArePairedAsTheSearchOfTheOpenEdgesPairsThem)
{
    AddRandomModel(GetParam(), 45, 40, 3.0, 1, 1000.0, 5000.0, GetParam() % 2 == 0);
    // A triangle on an edge that two others share already, and one repeating a live triangle.
    AddTriangle(1, 2, 47);
    // On an edge that two triangles have already closed, a third finds no entry and opens it
    // again, and a fourth then pairs with the third.
    AddTriangle(1, 2, 47);
    ASSERT_GT(model_.GetCount(), 3000);
    model_.BuildEdges();
    const DirectEdges direct = PairEdgesBySearch(model_);
    for (int j = 0; j < model_.GetCount(); ++j)
        for (int e = 0; e < 3; ++e)
            ASSERT_EQ(model_.GetNeighbour(j, e),
                      direct.neighbours[static_cast<std::size_t>(j)][static_cast<std::size_t>(e)])
                << j << " " << e;
    // Equal lists mean the same edges in the same order, held by the same triangles.
    EXPECT_EQ(model_.BoundaryEdges(), direct.boundary);
    EXPECT_FALSE(model_.BoundaryEdges().empty());
}

// Both parities are needed, as the last argument of AddRandomModel is true for seed 12 and false
// for 11 and 13.
INSTANTIATE_TEST_SUITE_P(Seeds, EdgesRandomTest, ::testing::Values(11u, 12u, 13u));

// Two separate patches: a square of two triangles (points 1 to 4) and a triangle (points 10 to 12).
class TwoPatchesTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        AddPoint(1, 0.0, 0.0);
        AddPoint(2, 10.0, 0.0);
        AddPoint(3, 10.0, 10.0);
        AddPoint(4, 0.0, 10.0);
        AddPoint(10, 50.0, 0.0);
        AddPoint(11, 60.0, 0.0);
        AddPoint(12, 55.0, 8.0);
        AddTriangle(1, 2, 3);
        // The separate patch takes slot 1, so the two triangles of the square, slots 0 and 2, are
        // not next to each other.
        AddTriangle(10, 11, 12);
        AddTriangle(1, 3, 4);
    }
    std::vector<std::pair<int, int>> Walk()
    {
        std::vector<std::pair<int, int>> edges;
        std::int32_t from = 0;
        std::int32_t to = 0;
        // Both calls return 0 when there is no edge to give, so a model without chains yields an
        // empty list.
        for (int more = model_.FirstBoundaryEdge(from, to); more != 0;
             more = model_.NextBoundaryEdge(from, to))
            edges.emplace_back(from, to);
        return edges;
    }
};

TEST_F(TwoPatchesTest, NeighboursAcrossTheSharedEdge)
{
    model_.BuildEdges();
    // Edge 1 of the first triangle (its vertices 1 and 3, points 1 and 3) is edge 2 of the third
    // (its vertices 1 and 2, points 1 and 3).
    EXPECT_EQ(model_.GetNeighbour(0, 1), 2);
    EXPECT_EQ(model_.GetNeighbour(2, 2), 0);
    EXPECT_EQ(model_.GetNeighbour(0, 0), -1);
    EXPECT_EQ(model_.GetNeighbour(1, 0), -1);
    // Three triangles have 9 sides, and the shared edge uses up 2 of them.
    EXPECT_EQ(model_.BoundaryEdges().size(), 7u);
}

TEST_F(TwoPatchesTest, BoundaryEdgesChainIntoTwoClosedChains)
{
    model_.BuildEdges();
    ASSERT_EQ(model_.ChainBoundaryEdges(), 1);
    const std::vector<std::pair<int, int>> edges = Walk();
    ASSERT_EQ(edges.size(), 7u);
    // Each chain's edges join end to start and the chain returns to where it began.
    std::size_t start = 0;
    int chains = 0;
    for (std::size_t k = 0; k < edges.size(); ++k) {
        // A chain goes on while the next edge starts where this one ends. After 1 to 2 comes 10 to
        // 12, so the first chain closes there, back at point 2 where it began.
        if (k + 1 < edges.size() && edges[k].second == edges[k + 1].first)
            continue;
        EXPECT_EQ(edges[k].second, edges[start].first) << "chain from edge " << start;
        ++chains;
        start = k + 1;
    }
    EXPECT_EQ(chains, 2);
    EXPECT_EQ(edges.front().first, 2);
    // The walk turns edges round where needed: the edge of points 1 and 4 is stored lower number
    // first but comes out as 4 to 1.
    EXPECT_THAT(edges, ElementsAre(std::pair{2, 3}, std::pair{3, 4}, std::pair{4, 1}, std::pair{1, 2},
                                   std::pair{10, 12}, std::pair{12, 11}, std::pair{11, 10}));
}

TEST_F(TriangleModelTest, AModelWithoutEdgesSaysSo)
{
    // The bare fixture has no triangles and BuildEdges was not called, so chaining reports that
    // and the walk ends at once.
    EXPECT_EQ(model_.ChainBoundaryEdges(), 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("There are no triangle edges"));
    std::int32_t from = 0;
    std::int32_t to = 0;
    EXPECT_EQ(model_.FirstBoundaryEdge(from, to), 0);
    EXPECT_EQ(model_.NextBoundaryEdge(from, to), 0);
}

}  // namespace
}  // namespace qm::test
