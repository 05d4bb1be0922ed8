/*
 * Checks moving one side of a closed four-point lot until the lot encloses a required area, either
 * by sliding the side parallel to itself or by swinging it about one end. A test stores the
 * corners as points 1 to 4, strings them together, asks for the change and reads the points back
 * from the store. The resulting area is measured by GEOS, so the expected value doesn't come from
 * the code under test. A successful change returns an empty text; a refusal returns its message
 * and must leave the corners where they were.
 */
#include "cogo/MinimumArea.h"
#include "common/PolarGeometry.h"
#include "testing/CaseName.h"
#include "testing/PointStoreTesting.h"
#include "testing/StringFolderTesting.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qm::test {
namespace {

// The area of the polygon through the points, by GEOS.
double GeosArea(const std::vector<WorldPoint>& ring)
{
    // Declared first so that the context outlives the geometries made with it; every call below
    // needs the same handle.
    const std::unique_ptr<GEOSContextHandle_HS, decltype(&GEOS_finish_r)> geos(GEOS_init_r(), GEOS_finish_r);
    GEOSCoordSequence* sequence =
        GEOSCoordSeq_create_r(geos.get(), static_cast<unsigned>(ring.size() + 1), 2);
    // GEOS accepts a ring only if it ends on its first point, hence one extra pass: with four
    // corners, i = 4 wraps to corner 0. The ring must not be empty, since its size is the divisor.
    for (std::size_t i = 0; i <= ring.size(); ++i) {
        const WorldPoint& point = ring[i % ring.size()];
        GEOSCoordSeq_setXY_r(geos.get(), sequence, static_cast<unsigned>(i), point.easting, point.northing);
    }
    GEOSGeometry* shell = GEOSGeom_createLinearRing_r(geos.get(), sequence);
    // The ring took over the sequence and the polygon takes over the ring, so destroying the
    // polygon releases all three. Destroying the shell or sequence separately would free them
    // twice.
    GEOSGeometry* polygon = GEOSGeom_createPolygon_r(geos.get(), shell, nullptr, 0);
    double area = 0.0;
    EXPECT_EQ(GEOSArea_r(geos.get(), polygon, &area), 1);
    GEOSGeom_destroy_r(geos.get(), polygon);
    return area;
}

// A closed lot string "lot" through four points of the job.
class MinimumArea : public PointStoreTest {
protected:
    // Needs exactly four corners, because the string below names points 1, 2, 3, 4 and 1 again.
    // Corner i is stored as number i + 1. Call it before Adjust or LotArea.
    void Lot(const std::vector<WorldPoint>& corners)
    {
        for (std::size_t i = 0; i < corners.size(); ++i)
            Append(static_cast<int>(i + 1), corners[i].easting, corners[i].northing);
        folder_.SetPointStore(&store_);
        lot_ = AddPlainString(folder_, "lot", {1, 2, 3, 4, 1});
        folder_.UpdateClosedFlags();
    }

    WorldPoint At(int number)
    {
        // FindByNumber gives a record index, with 0xFFFF meaning that the number isn't stored.
        // EXPECT is used because the ASSERT macros can't return from a function that yields a
        // value.
        const std::uint16_t record = store_.FindByNumber(number);
        EXPECT_NE(record, 0xFFFF);
        return {store_.GetEasting(record), store_.GetNorthing(record)};
    }

    // Reads the corners from the store at each call, so it measures the lot as it stands after an
    // adjustment.
    double LotArea() { return GeosArea({At(1), At(2), At(3), At(4)}); }

    std::string Adjust(AreaMethod method, int first, int second, double required)
    {
        return AdjustStringArea(folder_, lot_, store_, {method, first, second, required});
    }

    CStringFolder folder_;
    int lot_ = -1;
};

const std::vector<WorldPoint> kRectangle{{0, 0}, {0, 20}, {40, 20}, {40, 0}};
// Encloses 1180 m² with no two sides parallel, so required areas above that make the lot grow and
// those below make it shrink.
const std::vector<WorldPoint> kSkewed{{0, 0}, {5, 30}, {45, 25}, {40, -3}};

TEST_F(MinimumArea, ARectangleMovesItsLineByTheAreaOverItsLength)
{
    Lot(kRectangle);
    // The 800 m² lot must gain 200 m² along a 40 m side, so points 2 and 3 both move 200 / 40 = 5
    // m outwards, from northing 20 to 25.
    EXPECT_EQ(Adjust(AreaMethod::Parallel, 2, 3, 1000.0), "");
    EXPECT_NEAR(At(2).easting, 0.0, 1e-9);
    EXPECT_NEAR(At(2).northing, 25.0, 1e-9);
    EXPECT_NEAR(At(3).easting, 40.0, 1e-9);
    EXPECT_NEAR(At(3).northing, 25.0, 1e-9);
    EXPECT_NEAR(LotArea(), 1000.0, 1e-6);
}

TEST_F(MinimumArea, TheMovedPointsTakeTheirPlacesInTheCoordinateOrders)
{
    Lot(kRectangle);
    // Side 3-4 is 20 m long and moves 10 m east, from 40 to 50. This extra point at easting 45
    // lies in between, so the easting order is right only if the moved points are sorted in again.
    Append(5, 45, 10);
    ASSERT_EQ(Adjust(AreaMethod::Parallel, 3, 4, 1000.0), "");
    EXPECT_NEAR(At(3).easting, 50.0, 1e-9);
    for (int position = 1; position < store_.GetCount(); ++position) {
        EXPECT_LE(store_.GetEasting(store_.GetEastingOrder(position - 1)),
                  store_.GetEasting(store_.GetEastingOrder(position)));
        EXPECT_LE(store_.GetNorthing(store_.GetNorthingOrder(position - 1)),
                  store_.GetNorthing(store_.GetNorthingOrder(position)));
    }
}

struct SkewedCase {
    const char* name;
    AreaMethod method;
    int first;
    int second;
    double required;
};

class SkewedLots : public MinimumArea, public ::testing::WithParamInterface<SkewedCase> {};

TEST_P(SkewedLots, ReachTheRequiredArea)
{
    const SkewedCase& c = GetParam();
    Lot(kSkewed);
    // Taken before the adjustment. A swing must leave its centre untouched, which is why the later
    // comparison is exact; a parallel move shifts both points, so it isn't compared there.
    const WorldPoint fixedBefore = At(c.first);
    EXPECT_EQ(Adjust(c.method, c.first, c.second, c.required), "");
    EXPECT_NEAR(LotArea(), c.required, 0.001);
    if (c.method == AreaMethod::Swing) {
        EXPECT_EQ(At(c.first).easting, fixedBefore.easting);
        EXPECT_EQ(At(c.first).northing, fixedBefore.northing);
    }
}

// The pairs cover both directions round the string: 3, 2 names a side backwards, 1, 4 is the side
// that closes the string, and 4, 3 swings the point before the centre instead of the one after it.
INSTANTIATE_TEST_SUITE_P(Cases, SkewedLots,
                         ::testing::Values(SkewedCase{"ParallelGrowing", AreaMethod::Parallel, 2, 3, 1500.0},
                                           SkewedCase{"ParallelShrinking", AreaMethod::Parallel, 3, 2, 900.0},
                                           SkewedCase{"ParallelAcrossTheWrap", AreaMethod::Parallel, 1, 4,
                                                      1400.0},
                                           SkewedCase{"SwingGrowing", AreaMethod::Swing, 2, 3, 1400.0},
                                           SkewedCase{"SwingShrinking", AreaMethod::Swing, 2, 3, 1000.0},
                                           SkewedCase{"SwingBackwards", AreaMethod::Swing, 4, 3, 1100.0}),
                         CaseName{});

TEST_F(MinimumArea, AParallelMoveKeepsTheLinesBearing)
{
    Lot(kSkewed);
    const double before = BearingBetween(At(2), At(3));
    ASSERT_EQ(Adjust(AreaMethod::Parallel, 2, 3, 1500.0), "");
    EXPECT_NEAR(BearingBetween(At(2), At(3)), before, 1e-9);
}

struct MessageCase {
    const char* name;
    AreaMethod method;
    int first;
    int second;
    double required;
    const char* message;
};

class MinimumAreaMessages : public MinimumArea, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MinimumAreaMessages, TellWhyNothingMoved)
{
    const MessageCase& c = GetParam();
    Lot(kRectangle);
    EXPECT_EQ(Adjust(c.method, c.first, c.second, c.required), c.message);
    // Whatever the message, the corners must still enclose the rectangle's 40 x 20 = 800 m².
    EXPECT_NEAR(LotArea(), 800.0, 1e-9);
}

// 800.0005 differs from the present area by half a thousandth and still counts as the same. Points
// 1 and 3, or 2 and 4, are opposite corners and share no side. Point 9 isn't on the string, and
// the wording then depends on the method.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinimumAreaMessages,
    ::testing::Values(MessageCase{"SameArea", AreaMethod::Parallel, 2, 3, 800.0005,
                                  "Required area is the same as original calculated area - Nothing to do"},
                      MessageCase{"SameAreaSwing", AreaMethod::Swing, 2, 3, 800.0,
                                  "Required area is the same as original calculated area - Nothing to do"},
                      MessageCase{"SecondPointNotAdjacent", AreaMethod::Parallel, 1, 3, 900.0,
                                  "point to be moved is not before or after the center point"},
                      MessageCase{"RotatedPointNotAdjacent", AreaMethod::Swing, 2, 4, 900.0,
                                  "point to be moved is not before or after the center point"},
                      MessageCase{"StartNotOnTheString", AreaMethod::Parallel, 9, 3, 900.0,
                                  "Start point of slide is not a member of string selected"},
                      MessageCase{"CentreNotOnTheString", AreaMethod::Swing, 9, 3, 900.0,
                                  "Center point is not a member of string selected"},
                      // Without the triangle 1-2-3 the rectangle keeps 400 m², more than the 300 wanted.
                      MessageCase{"SwingBelowTheRest", AreaMethod::Swing, 2, 3, 300.0,
                                  "There is no solution to give the area requested. (Try larger value)"}),
    CaseName{});

}  // namespace
}  // namespace qm::test
