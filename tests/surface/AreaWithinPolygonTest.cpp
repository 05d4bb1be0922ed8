/*
 * Checks the plan and sloped areas that AreaWithinPolygon gives against areas worked out
 * independently, by GEOS or by hand. A ring goes two ways: ExpectedAreas intersects it with each
 * live triangle of model_ and sums the parts, while PolygonArrays turns it into the coordinate
 * arrays that the model's method takes. Two of the tests pass each ring both open and with its
 * first corner repeated, which must give the same areas.
 */
#include "TriangleModelFixture.h"

#include "common/DoubleArray.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace qm::test {
namespace {

using Ring = std::vector<std::pair<double, double>>;

// The area of the intersection of two simple polygons, by GEOS.
class GeosAreas {
public:
    // The context must outlive the geometries made with it, so IntersectionArea destroys its own
    // before it returns. Copying is deleted because a copy would finish the same context twice.
    GeosAreas() : context_(GEOS_init_r()) {}
    ~GeosAreas() { GEOS_finish_r(context_); }
    GeosAreas(const GeosAreas&) = delete;
    GeosAreas& operator=(const GeosAreas&) = delete;

    double IntersectionArea(const Ring& a, const Ring& b)
    {
        GEOSGeometry* first = Polygon(a);
        GEOSGeometry* second = Polygon(b);
        GEOSGeometry* common = GEOSIntersection_r(context_, first, second);
        double area = 0.0;
        if (common != nullptr)
            GEOSArea_r(context_, common, &area);
        GEOSGeom_destroy_r(context_, first);
        GEOSGeom_destroy_r(context_, second);
        if (common != nullptr)
            GEOSGeom_destroy_r(context_, common);
        return area;
    }

private:
    GEOSGeometry* Polygon(const Ring& ring)
    {
        GEOSCoordSequence* sequence =
            GEOSCoordSeq_create_r(context_, static_cast<unsigned>(ring.size() + 1), 2);
        // GEOS wants a linear ring whose last point equals its first, so k runs one past the end
        // and the remainder wraps to corner 0: a ring of 4 corners gives 5 points.
        for (std::size_t k = 0; k <= ring.size(); ++k) {
            const auto& [x, y] = ring[k % ring.size()];
            GEOSCoordSeq_setXY_r(context_, sequence, static_cast<unsigned>(k), x, y);
        }
        // The linear ring takes over the sequence and the polygon takes over the ring, so the
        // caller has only the polygon to destroy.
        return GEOSGeom_createPolygon_r(context_, GEOSGeom_createLinearRing_r(context_, sequence), nullptr,
                                        0);
    }

    GEOSContextHandle_t context_;
};

// A star-shaped polygon about a centre: one vertex in each of n equal sectors, at a random angle in
// it and a random distance, which makes it simple and concave.
Ring RandomConcavePolygon(std::mt19937& random, double centreE, double centreN, double radius)
{
    const int vertices = std::uniform_int_distribution<int>(5, 14)(random);
    const double sector = 2.0 * std::numbers::pi / vertices;
    // Stopping at 0.9 of the sector keeps the angles strictly rising, so no two edges cross.
    // Neighbours are less than 180 degrees apart even with 5 vertices, where a sector is 72
    // degrees and the widest gap 72 + 64.8 = 136.8, so the centre stays inside.
    std::uniform_real_distribution<double> within(0.0, 0.9 * sector);
    std::uniform_real_distribution<double> reach(0.25 * radius, radius);
    Ring ring;
    for (int k = 0; k < vertices; ++k) {
        const double a = k * sector + within(random);
        const double r = reach(random);
        ring.emplace_back(centreE + r * std::cos(a), centreN + r * std::sin(a));
    }
    return ring;
}

struct Arrays {
    CDoubleArray eastings;
    CDoubleArray northings;
};

Arrays PolygonArrays(const Ring& ring, bool closed)
{
    Arrays arrays;
    for (const auto& [e, n] : ring) {
        arrays.eastings.Add(e);
        arrays.northings.Add(n);
    }
    if (closed) {
        arrays.eastings.Add(ring.front().first);
        arrays.northings.Add(ring.front().second);
    }
    return arrays;
}

class AreaWithinPolygonTest : public TriangleModelTest {
protected:
    // The plan and sloped areas of the live triangles inside the ring (all of each triangle when there
    // is none), each triangle's part by GEOS and sloped by the triangle's own slope.
    std::pair<double, double> ExpectedAreas(const Ring* ring)
    {
        double plan = 0.0;
        double sloped = 0.0;
        for (int slot = 0; slot < model_.GetCount(); ++slot) {
            double e1, n1, e2, n2, e3, n3, z1, z2, z3;
            if (!model_.GetTriangleXY(slot, e1, n1, e2, n2, e3, n3) ||
                !model_.GetTriangleHeights(slot, z1, z2, z3))
                continue;
            // Half the cross product of two sides; fabs makes the triangle's winding of no
            // account.
            const double flat = std::fabs((e2 - e1) * (n3 - n1) - (n2 - n1) * (e3 - e1)) / 2.0;
            const double part = ring ? geos_.IntersectionArea({{e1, n1}, {e2, n2}, {e3, n3}}, *ring) : flat;
            const double ux = e2 - e1, uy = n2 - n1, uz = z2 - z1;
            const double vx = e3 - e1, vy = n3 - n1, vz = z3 - z1;
            // Half the length of the 3D cross product is the true area, and dividing by flat gives
            // the factor from plan to sloped area. A triangle is a plane, so the factor holds for
            // whichever part the ring covers. It needs a flat above 0.
            const double slope =
                std::hypot(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx) / 2.0 / flat;
            plan += part;
            sloped += part * slope;
        }
        return {plan, sloped};
    }

    GeosAreas geos_;
};

TEST_F(AreaWithinPolygonTest, AreasAgreeWithTheIntersectionsOfTheTrianglesWithConcavePolygons)
{
    AddRandomModel(21, 30, 30, 3.0, 1, 1000.0, 5000.0, true);
    std::mt19937 random(22);
    std::uniform_real_distribution<double> centre(1010.0, 1080.0);
    std::uniform_real_distribution<double> radius(3.0, 40.0);
    for (int p = 0; p < 40; ++p) {
        // One distribution serves both axes: adding 4000 turns 1010 to 1080 into northings of 5010
        // to 5080.
        const Ring ring =
            RandomConcavePolygon(random, centre(random), centre(random) + 4000.0, radius(random));
        const auto [plan, sloped] = ExpectedAreas(&ring);
        for (const bool closed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "polygon " << p << (closed ? " closed" : " open"));
            const Arrays polygon = PolygonArrays(ring, closed);
            double planArea = -1.0;
            const double slopedArea = model_.AreaWithinPolygon(polygon.eastings, polygon.northings, planArea);
            // The relative part suits large areas; 1e-12 leaves room for rounding when plan is 0,
            // as for a polygon that misses the model.
            EXPECT_NEAR(planArea, plan, 1e-9 * plan + 1e-12);
            EXPECT_NEAR(slopedArea, sloped, 1e-9 * sloped + 1e-12);
        }
    }
}

TEST_F(AreaWithinPolygonTest, APolygonAroundTheWholeModelGivesItsTotalAreas)
{
    AddRandomModel(23, 20, 20, 5.0, 1, 1000.0, 5000.0, true);
    const auto [plan, sloped] = ExpectedAreas(nullptr);
    const Arrays polygon =
        PolygonArrays({{900.0, 4900.0}, {1200.0, 4900.0}, {1200.0, 5200.0}, {900.0, 5200.0}}, false);
    double planArea = 0.0;
    const double slopedArea = model_.AreaWithinPolygon(polygon.eastings, polygon.northings, planArea);
    EXPECT_NEAR(planArea, plan, 1e-9 * plan);
    EXPECT_NEAR(slopedArea, sloped, 1e-9 * sloped);
}

// One flat triangle (0, 0), (10, 0), (0, 10) against polygons that cut it in the ways the counting
// rules meet.
TEST_F(AreaWithinPolygonTest, TheAreaOfOneTriangleUnderPolygonsThatCutIt)
{
    AddPoint(1, 0.0, 0.0, 5.0);
    AddPoint(2, 10.0, 0.0, 5.0);
    AddPoint(3, 0.0, 10.0, 5.0);
    AddTriangle(1, 2, 3);
    // A negative area asks GEOS for the value; the others are worked out by hand. In the first
    // case the corner at (2, 2) and the long side x + y = 10 leave a right triangle with legs of
    // 6, so the area is 6 * 6 / 2 = 18.
    const struct {
        const char* name;
        Ring ring;
        double area;
    } cases[] = {
        {"a polygon corner inside the triangle", {{2.0, 2.0}, {20.0, 2.0}, {20.0, 20.0}, {2.0, 20.0}}, 18.0},
        {"a polygon inside the triangle", {{1.0, 1.0}, {3.0, 1.0}, {3.0, 3.0}, {1.0, 3.0}}, 4.0},
        {"a notch into a triangle whose corners are all inside",
         {{-5.0, -5.0}, {20.0, -5.0}, {20.0, 20.0}, {4.0, 20.0}, {3.0, 3.0}, {2.0, 20.0}, {-5.0, 20.0}},
         -1.0},
        {"corners on the boundary, inside", {{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}, {-5.0, 5.0}}, 50.0},
        {"corners on the boundary, outside",
         {{0.0, 0.0}, {-10.0, 0.0}, {-10.0, 20.0}, {20.0, 20.0}, {20.0, -10.0}, {10.0, 0.0}, {0.0, 10.0}},
         0.0},
        {"the polygon away from the triangle", {{20.0, 20.0}, {30.0, 20.0}, {30.0, 30.0}}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double area =
            c.area >= 0.0 ? c.area : geos_.IntersectionArea({{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}}, c.ring);
        // This guards the case itself: the whole triangle has 50, so the notch must take more than
        // 0.5 to test anything.
        if (c.area < 0.0) {
            EXPECT_LT(area, 49.5) << "the notch takes some of the triangle";
        }
        for (const bool closed : {false, true}) {
            const Arrays polygon = PolygonArrays(c.ring, closed);
            double planArea = -1.0;
            const double slopedArea = model_.AreaWithinPolygon(polygon.eastings, polygon.northings, planArea);
            EXPECT_NEAR(planArea, area, 1e-9) << closed;
            // All three heights are 5, so the sloped area equals the plan area.
            EXPECT_NEAR(slopedArea, area, 1e-9) << closed;
        }
    }
}

TEST_F(AreaWithinPolygonTest, ATooSmallPolygonHasNoArea)
{
    AddPoint(1, 0.0, 0.0, 5.0);
    AddPoint(2, 10.0, 0.0, 5.0);
    AddPoint(3, 0.0, 10.0, 5.0);
    AddTriangle(1, 2, 3);
    const Arrays polygon = PolygonArrays({{1.0, 1.0}, {2.0, 2.0}}, false);
    // Starting at -1 shows that the method writes the plan area even when two corners enclose
    // nothing.
    double planArea = -1.0;
    EXPECT_EQ(model_.AreaWithinPolygon(polygon.eastings, polygon.northings, planArea), 0.0);
    EXPECT_EQ(planArea, 0.0);
}

}  // namespace
}  // namespace qm::test
