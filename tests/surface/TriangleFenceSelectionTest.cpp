#include "surface/TriangleFenceSelection.h"

#include "TriangleModelFixture.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Points 1 to 9 on a 10 m grid from (0, 0), three across, and the four cells' eight triangles;
// slot 6 deleted and slot 7 on a point missing from the job.
class TriangleFenceSelectionTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                AddPoint(row * 3 + column + 1, 10.0 * column, 10.0 * row, 5.0);
        // Slots 0 to 5: the lower cells and the upper left one, two triangles each.
        AddTriangle(1, 2, 5);
        AddTriangle(1, 5, 4);
        AddTriangle(2, 3, 6);
        AddTriangle(2, 6, 5);
        AddTriangle(4, 5, 8);
        AddTriangle(4, 8, 7);
        AddTriangle(5, 6, 9);
        model_.DeleteTriangle(6);
        model_.AddTriangle(5, 9, 99, 4, 8, 40);
    }
};

TEST_F(TriangleFenceSelectionTest, APolygonTakesTheValidTrianglesWithEveryCornerInsideOrOnIt)
{
    const struct {
        const char* name;
        std::vector<WorldPoint> polygon;
        std::vector<int> triangles;
    } cases[] = {
        {"the lower left cell exactly, its corners on the fence",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {0, 1}},
        {"the lower row", {{-1, -1}, {21, -1}, {21, 11}, {-1, 11}}, {0, 1, 2, 3}},
        {"the lower row but point 6", {{-1, -1}, {21, -1}, {21, 5}, {15, 11}, {-1, 11}}, {0, 1}},
        {"around everything: no deleted or invalid slot",
         {{-5, -5}, {25, -5}, {25, 25}, {-5, 25}},
         {0, 1, 2, 3, 4, 5}},
        {"clockwise works as well", {{-5, -5}, {-5, 25}, {25, 25}, {25, -5}}, {0, 1, 2, 3, 4, 5}},
        {"too few vertices", {{0, 0}, {30, 30}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrianglesInsidePolygon(model_, c.polygon), c.triangles) << c.name;
}

TEST_F(TriangleFenceSelectionTest, APolylineTakesEachTriangleItCrossesOnce)
{
    const struct {
        const char* name;
        std::vector<WorldPoint> polyline;
        std::vector<int> triangles;
    } cases[] = {
        // Into slot 2 (2, 3, 6) and back out and in again: slot 2 once.
        {"crossing one triangle twice", {{25, 1}, {15, 2}, {25, 3}, {15, 4}}, {2}},
        {"along the lower row", {{-1, 5}, {21, 5}}, {0, 1, 2, 3}},
        {"a segment wholly inside", {{15, 1}, {16, 1}}, {2}},
        {"missing everything", {{-5, -5}, {-5, 30}}, {}},
        {"one vertex only", {{5, 5}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrianglesCrossedByPolyline(model_, c.polyline), c.triangles) << c.name;
}

}  // namespace
}  // namespace qm::test
