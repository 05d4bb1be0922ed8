#include "surface/Predicates.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>

namespace qm::test {
namespace {

// The exact signs, in rational arithmetic.
int ExactOrientSign(double ax, double ay, double bx, double by, double cx, double cy)
{
    const mpq_class determinant =
        (mpq_class(ax) - cx) * (mpq_class(by) - cy) - (mpq_class(ay) - cy) * (mpq_class(bx) - cx);
    return sgn(determinant);
}

int ExactInCircleSign(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const mpq_class adx = mpq_class(ax) - dx, ady = mpq_class(ay) - dy;
    const mpq_class bdx = mpq_class(bx) - dx, bdy = mpq_class(by) - dy;
    const mpq_class cdx = mpq_class(cx) - dx, cdy = mpq_class(cy) - dy;
    const mpq_class determinant = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                                  (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                                  (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    return sgn(determinant);
}

int Sign(double value)
{
    return (value > 0.0) - (value < 0.0);
}

TEST(PredicatesTest, SimpleTurnsAndCircles)
{
    EXPECT_GT(Orient2d(0, 0, 1, 0, 0, 1), 0.0);
    EXPECT_LT(Orient2d(0, 0, 0, 1, 1, 0), 0.0);
    EXPECT_EQ(Orient2d(1, 1, 2, 2, 3, 3), 0.0);
    // The unit square's corners lie on one circle; its centre inside, a far point outside.
    EXPECT_EQ(InCircle(0, 0, 1, 0, 1, 1, 0, 1), 0.0);
    EXPECT_GT(InCircle(0, 0, 1, 0, 1, 1, 0.5, 0.5), 0.0);
    EXPECT_LT(InCircle(0, 0, 1, 0, 1, 1, 3, 3), 0.0);
    // Clockwise corners reverse the sign.
    EXPECT_LT(InCircle(0, 0, 1, 1, 1, 0, 0.5, 0.5), 0.0);
}

// Points a few units in the last place off a line, far from the other two points: floating point
// alone gets many of these signs wrong.
TEST(PredicatesTest, NearlyCollinearPointsGiveTheExactSign)
{
    double x = 0.5;
    for (int i = 0; i < 128; ++i, x = std::nextafter(x, 1.0)) {
        double y = 0.5;
        for (int j = 0; j < 128; ++j, y = std::nextafter(y, 1.0))
            ASSERT_EQ(Sign(Orient2d(x, y, 12, 12, 24, 24)), ExactOrientSign(x, y, 12, 12, 24, 24))
                << i << " " << j;
    }
}

// A point a few units in the last place off the circle through three others.
TEST(PredicatesTest, NearlyCocircularPointsGiveTheExactSign)
{
    // 7² + 24² = 25²: (7, 24) lies on the circle through the other three.
    double x = 7.0;
    for (int i = 0; i < 64; ++i, x = std::nextafter(x, 8.0)) {
        double y = 24.0;
        for (int j = 0; j < 64; ++j, y = std::nextafter(y, 23.0))
            ASSERT_EQ(Sign(InCircle(25, 0, 0, 25, -25, 0, x, y)),
                      ExactInCircleSign(25, 0, 0, 25, -25, 0, x, y))
                << i << " " << j;
    }
}

// Grid points far from the origin are exactly cocircular four at a time.
TEST(PredicatesTest, GridSquaresAreExactlyCocircular)
{
    for (const double spacing : {0.1, 1.0 / 3.0, 30.0}) {
        const double x0 = 712345.1 + spacing;
        const double y0 = 7123456.7;
        const double x1 = x0 + spacing;
        const double y1 = y0 + spacing;
        EXPECT_EQ(Sign(InCircle(x0, y0, x1, y0, x1, y1, x0, y1)),
                  ExactInCircleSign(x0, y0, x1, y0, x1, y1, x0, y1))
            << spacing;
        EXPECT_EQ(Sign(Orient2d(x0, y0, x1, y1, x1 + spacing, y1 + spacing)),
                  ExactOrientSign(x0, y0, x1, y1, x1 + spacing, y1 + spacing))
            << spacing;
    }
}

}  // namespace
}  // namespace qm::test
