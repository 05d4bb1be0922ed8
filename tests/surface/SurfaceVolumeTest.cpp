#include "surface/SurfaceVolume.h"
#include "TriangleModelFixture.h"
#include "testing/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace qm::test {
namespace {

// Heights and design heights on this tilted plane.
double Plane(double easting, double northing)
{
    return 20.0 + 0.05 * easting - 0.02 * northing;
}

// The base (model_, natural heights) and an overlay (design heights) over points of one store.
class SurfaceVolumeTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        overlay_.SetPointStore(&store_);
        overlay_.SetJobPath("", folder_.Folder(), "job");
        overlay_.SetSurfaceNumber(2);
        overlay_.SetSurfaceType(1);
    }
    // A regular grid of columns x rows cells from (west, south), points numbered from first; each
    // cell split along a random diagonal into the model. height(e, n) and design(e, n) give the
    // points' two heights.
    template <typename Height, typename Design>
    void AddGrid(CTriangleSetEx& model, int first, int columns, int rows, double cell, double west,
                 double south, unsigned seed, Height height, Design design)
    {
        std::mt19937 random(seed);
        const auto number = [&](int c, int r) { return first + r * (columns + 1) + c; };
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                const double e = west + c * cell, n = south + r * cell;
                AddPoint(number(c, r), e, n, height(e, n), design(e, n));
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const int a = number(c, r), b = number(c + 1, r), d = number(c, r + 1),
                          e = number(c + 1, r + 1);
                if (random() % 2 == 0) {
                    model.AddTriangleByNumbers(a, b, e);
                    model.AddTriangleByNumbers(a, e, d);
                } else {
                    model.AddTriangleByNumbers(a, b, d);
                    model.AddTriangleByNumbers(b, e, d);
                }
            }
    }
    CSurfaceVolume Compute()
    {
        CSurfaceVolume volume;
        volume.Compute(model_, overlay_, nullptr, 0, 2.0, 1.0);
        return volume;
    }
    static double PlanArea(const CSurfaceVolume& v) { return v.m_cutArea + v.m_fillArea + v.m_matchingArea; }

    CTriangleSetEx overlay_;
    ScriptedUiServices ui_;
};

// The three-dimensional area of a model's valid triangles.
double SpaceArea(const CTriangleSet& model)
{
    double area = 0.0;
    for (int i = 0; i < model.GetCount(); ++i) {
        double e[3], n[3], z[3];
        if (model.IsValid(i) == 0 || !model.GetTriangleXY(i, e[0], n[0], e[1], n[1], e[2], n[2]) ||
            !model.GetTriangleHeights(i, z[0], z[1], z[2]))
            continue;
        const double ux = e[1] - e[0], uy = n[1] - n[0], uz = z[1] - z[0];
        const double vx = e[2] - e[0], vy = n[2] - n[0], vz = z[2] - z[0];
        const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        area += std::sqrt(cx * cx + cy * cy + cz * cz) / 2.0;
    }
    return area;
}

TEST_F(SurfaceVolumeTest, IdenticalSurfacesOnlyMatch)
{
    AddRandomModel(7, 12, 10, 10.0);
    overlay_.SetSurfaceType(0);
    for (int i = 0; i < model_.GetCount(); ++i) {
        std::array<std::int32_t, 3> points{};
        model_.GetTrianglePoints(i, points);
        overlay_.AddTriangleByNumbers(points[0], points[1], points[2]);
    }
    const CSurfaceVolume v = Compute();
    EXPECT_EQ(v.m_cutArea + v.m_fillArea, 0.0);
    EXPECT_EQ(v.m_cutVolume + v.m_fillVolume, 0.0);
    EXPECT_NEAR(v.m_matchingSurfaceArea, SpaceArea(model_), 1e-6 * SpaceArea(model_));
    EXPECT_GT(v.m_matchingArea, 0.0);
    EXPECT_TRUE(v.m_notes.empty());
}

TEST_F(SurfaceVolumeTest, AnOverlayOneAboveFillsItsOverlapByOne)
{
    // Base 100 x 100 from (0, 0) in cells of 10; overlay 100 x 100 from (50, 40) in cells of 7.5 and
    // a bit: they overlap in 50 x 60.
    const auto plane = [](double e, double n) { return Plane(e, n); };
    const auto above = [](double e, double n) { return Plane(e, n) + 1.0; };
    AddGrid(model_, 1, 10, 10, 10.0, 0.0, 0.0, 3, plane, plane);
    AddGrid(overlay_, 1000, 13, 13, 100.0 / 13.0, 50.0, 40.0, 4, above, above);
    const CSurfaceVolume v = Compute();
    EXPECT_NEAR(v.m_fillArea, 3000.0, 1e-4);
    EXPECT_NEAR(PlanArea(v), 3000.0, 1e-4);
    EXPECT_EQ(v.m_cutArea, 0.0);
    EXPECT_EQ(v.m_cutVolume, 0.0);
    // Heights are kept in single precision.
    EXPECT_NEAR(v.m_fillVolume, 3000.0, 0.05);
    EXPECT_NEAR(v.m_fillSurfaceArea, 3000.0 * std::sqrt(1 + 0.05 * 0.05 + 0.02 * 0.02), 0.01);
}

TEST_F(SurfaceVolumeTest, CrossingSurfacesSplitTheirOverlapIntoCutAndFill)
{
    // The overlay tilts through the base along easting 50: fill to the east, cut to the west, the
    // volumes equal and opposite, the areas adding up to the overlap.
    const auto flat = [](double, double) { return 10.0; };
    const auto tilted = [](double e, double) { return 10.0 + 0.1 * (e - 50.0); };
    AddGrid(model_, 1, 8, 8, 12.5, 0.0, 0.0, 5, flat, flat);
    AddGrid(overlay_, 1000, 11, 11, 100.0 / 11.0, 0.0, 0.0, 6, tilted, tilted);
    const CSurfaceVolume v = Compute();
    EXPECT_NEAR(PlanArea(v), 10000.0, 1e-4);
    EXPECT_NEAR(v.m_fillArea, 5000.0, 1.0);
    EXPECT_NEAR(v.m_cutArea, 5000.0, 1.0);
    // 0.1 x 50 / 2 x 50 x 100 on each side.
    EXPECT_NEAR(v.m_fillVolume, 12500.0, 1.0);
    EXPECT_NEAR(v.m_cutVolume, -12500.0, 1.0);
}

TEST_F(SurfaceVolumeTest, AnOverlayOutsideTheBaseGivesNothing)
{
    const auto plane = [](double e, double n) { return Plane(e, n); };
    AddGrid(model_, 1, 4, 4, 10.0, 0.0, 0.0, 3, plane, plane);
    AddGrid(overlay_, 1000, 4, 4, 10.0, 40.05, 0.0, 4, plane, plane);
    const CSurfaceVolume v = Compute();
    const CutFillSums sums = v.Sums();
    for (const double value :
         {sums.cutArea, sums.fillArea, sums.matchingArea, sums.cutSurfaceArea, sums.fillSurfaceArea,
          sums.matchingSurfaceArea, sums.cutVolume, sums.fillVolume})
        EXPECT_EQ(value, 0.0);
}

TEST_F(SurfaceVolumeTest, ANullCornerIsNotedOnceAndTakesNoPart)
{
    const auto plane = [](double e, double n) { return Plane(e, n); };
    const auto above = [](double e, double n) { return Plane(e, n) + 2.0; };
    AddGrid(model_, 1, 1, 1, 40.0, 0.0, 0.0, 3, plane, plane);
    AddGrid(overlay_, 1000, 8, 8, 5.0, 0.0, 0.0, 4, above, above);
    // Point 4, (40, 40), loses its height: both base triangles hold it.
    store_.SetHeight(store_.FindByNumber(4), 1e15);
    const CSurfaceVolume v = Compute();
    ASSERT_EQ(v.m_notes.size(), 2u);
    std::array<std::int32_t, 3> first{}, second{};
    model_.GetTrianglePoints(0, first);
    model_.GetTrianglePoints(1, second);
    const auto note = [](const std::array<std::int32_t, 3>& p) {
        return "base triangle " + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
               std::to_string(p[2]) + " has a NULL height - ignoring";
    };
    EXPECT_EQ(v.m_notes[0], note(first));
    EXPECT_EQ(v.m_notes[1], note(second));
    EXPECT_EQ(PlanArea(v), 0.0);
}

TEST_F(SurfaceVolumeTest, DeletedAndInvalidSlotsTakeNoPart)
{
    const auto plane = [](double e, double n) { return Plane(e, n); };
    const auto above = [](double e, double n) { return Plane(e, n) + 1.0; };
    AddGrid(model_, 1, 4, 4, 10.0, 0.0, 0.0, 3, plane, plane);
    AddGrid(overlay_, 1000, 4, 4, 10.0, 0.0, 0.0, 3, above, above);
    model_.DeleteTriangle(0);
    overlay_.AddTriangleByNumbers(1000, 1001, 99999);  // a point the store lacks
    const CSurfaceVolume v = Compute();
    EXPECT_NEAR(v.m_fillArea, 1600.0 - 50.0, 1e-6);
    EXPECT_TRUE(v.m_notes.empty());
}

}  // namespace
}  // namespace qm::test
