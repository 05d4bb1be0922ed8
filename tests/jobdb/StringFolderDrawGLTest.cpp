#include "StringGeometryTesting.h"

#include "common/LineStrips3D.h"

#include <cmath>

namespace qm::test {
namespace {

class StringFolderDrawGLTest : public StringGeometryTest {
protected:
    // The i-th vertex of the strips, in drawing space.
    std::array<double, 3> Vertex(int i) const
    {
        const auto at = static_cast<std::size_t>(i) * 3;
        return {strips_.vertices[at], strips_.vertices[at + 1], strips_.vertices[at + 2]};
    }

    // The origin (100, 0, 0) in E, H, N and 10 world units a drawing unit.
    const DrawingMapping3D mapping_{100.0, 0.0, 0.0, 10.0};
    LineStrips3D strips_;
};

TEST_F(StringFolderDrawGLTest, AStraightArcAndStraightIsOneRedStripWithTheArcInTenChords)
{
    AddStraightArcStraightPoints();
    AddString("1,2,+3,4,5");
    strings_.DrawGL(mapping_, strips_);

    EXPECT_EQ(strips_.colour, (std::array<float, 3>{0.99f, 0.0f, 0.0f}));
    ASSERT_EQ(strips_.StripCount(), 1u);
    // Start, end of the straight, 9 inner chord ends, end of the arc, end of the last straight.
    ASSERT_EQ(strips_.counts[0], 1 + 1 + 9 + 1 + 1);
    EXPECT_EQ(Vertex(0), (std::array<double, 3>{-10.0, 1.0, 0.0}));
    EXPECT_EQ(Vertex(1), (std::array<double, 3>{0.0, 2.0, 0.0}));
    // Halfway round the arc about (100, -50): 45° clockwise from north, height halfway from 20 to 30.
    const auto middle = Vertex(1 + 5);
    EXPECT_NEAR(middle[0], 50.0 * std::sin(kPi / 4) / 10.0, 1e-5);
    EXPECT_NEAR(middle[1], 2.5, 1e-5);
    EXPECT_NEAR(middle[2], (-50.0 + 50.0 * std::cos(kPi / 4)) / 10.0, 1e-5);
    EXPECT_EQ(Vertex(11), (std::array<double, 3>{5.0, 3.0, -5.0}));
    EXPECT_EQ(Vertex(12), (std::array<double, 3>{5.0, 4.0, -15.0}));
}

TEST_F(StringFolderDrawGLTest, HiddenStringsAndMissingPointsAreNotDrawn)
{
    AddPoint(1, 0, 0, 1);
    AddPoint(2, 10, 0, 2);
    AddPoint(3, 20, 0, 3);
    AddPoint(4, 30, 0);
    AddPoint(5, 40, 0, 5);
    AddPoint(6, 50, 0, 6);
    const int hidden = AddString("1,2");
    strings_.GetStore().SetStringVisible(hidden, 0);
    // 99 is missing and 4 has no height: the line breaks at each, leaving 1-2-3 and 5-6.
    AddString("1,2,3,99,4,5,6");
    strings_.DrawGL(mapping_, strips_);

    ASSERT_EQ(strips_.StripCount(), 2u);
    EXPECT_EQ(strips_.firsts, (std::vector<int>{0, 3}));
    EXPECT_EQ(strips_.counts, (std::vector<int>{3, 2}));
    EXPECT_EQ(strips_.VertexCount(), 5);
    EXPECT_EQ(Vertex(3), (std::array<double, 3>{-6.0, 0.5, 0.0}));
}

}  // namespace
}  // namespace qm::test
