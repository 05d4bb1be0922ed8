/*
 * Measures cut and fill between two heights, g and h, over triangles and grid cells. The depth is
 * g minus h, so fill volumes are positive and cut volumes negative. A triangle is divided along
 * its line of zero depth, and each piece is booked whole as cut, fill or matching by its mean
 * depth. Grid cells take a coarser way of their own, by quarters that are not divided at the zero
 * line.
 */
#include "surface/CutFill.h"

#include "common/HeronArea.h"
#include "common/PolarGeometry.h"

#include <cmath>
#include <utility>

namespace qm {

namespace {

constexpr double kMatchingDepth = 0.001;
// Much tighter than the matching band: it decides whether a corner lies on the zero line itself,
// not whether the surfaces agree.
constexpr double kZeroDepth = 1e-6;
constexpr double kThird = 0.3333333333333333;

// A corner of a sub-triangle: plan position, compared height and depth.
struct SubCorner {
    double e = 0.0;
    double n = 0.0;
    double g = 0.0;
    double d = 0.0;
};

// Measured with g as the height, so the surface areas are those of the g surface, not of the h
// surface.
double SpaceDistance(const SubCorner& a, const SubCorner& b)
{
    const double de = b.e - a.e, dn = b.n - a.n, dg = b.g - a.g;
    return std::sqrt(de * de + dn * dn + dg * dg);
}

// Depth varies linearly over the piece, so mean corner depth times plan area is its volume: depths
// 0, 0 and 3 over an area of 10 give 1 * 10 = 10 of fill. A matching piece adds its areas but no
// volume.
void AddSubTriangle(const SubCorner& a, const SubCorner& b, const SubCorner& c, CutFillSums& sums)
{
    const double planArea =
        HeronArea(DistanceBetween(a.e, a.n, b.e, b.n), DistanceBetween(b.e, b.n, c.e, c.n),
                  DistanceBetween(c.e, c.n, a.e, a.n));
    const double meanDepth = (a.d + b.d + c.d) * kThird;
    const double volume = meanDepth * planArea;
    const double surfaceArea = HeronArea(SpaceDistance(a, b), SpaceDistance(b, c), SpaceDistance(c, a));
    if (meanDepth > kMatchingDepth) {
        sums.fillArea += planArea;
        sums.fillSurfaceArea += surfaceArea;
        sums.fillVolume += volume;
    } else if (meanDepth < -kMatchingDepth) {
        sums.cutArea += planArea;
        sums.cutSurfaceArea += surfaceArea;
        sums.cutVolume += volume;
    } else {
        sums.matchingArea += planArea;
        sums.matchingSurfaceArea += surfaceArea;
    }
}

// The point on the side from a to b where the depth is zero (a's and b's depths of opposite signs).
SubCorner ZeroPointOnSide(const SubCorner& a, const SubCorner& b)
{
    // Opposite signs keep the divisor away from zero and t between 0 and 1: depths 2 and -1 give t
    // = -2 / -3, two thirds of the way to b.
    const double t = -a.d / (b.d - a.d);
    return {a.e + (b.e - a.e) * t, a.n + (b.n - a.n) * t, a.g + (b.g - a.g) * t, 0.0};
}

bool SameSign(double a, double b)
{
    return (a > 0.0) == (b > 0.0);
}

}  // namespace

CutFillSums& CutFillSums::operator+=(const CutFillSums& other)
{
    cutArea += other.cutArea;
    fillArea += other.fillArea;
    matchingArea += other.matchingArea;
    cutSurfaceArea += other.cutSurfaceArea;
    fillSurfaceArea += other.fillSurfaceArea;
    matchingSurfaceArea += other.matchingSurfaceArea;
    cutVolume += other.cutVolume;
    fillVolume += other.fillVolume;
    return *this;
}

void CutFillSums::CopyTo(double& cut, double& fill, double& matching, double& cutSurface, double& fillSurface,
                         double& matchingSurface, double& cutVol, double& fillVol) const
{
    cut = cutArea;
    fill = fillArea;
    matching = matchingArea;
    cutSurface = cutSurfaceArea;
    fillSurface = fillSurfaceArea;
    matchingSurface = matchingSurfaceArea;
    cutVol = cutVolume;
    fillVol = fillVolume;
}

CutFillSums CutFillPrism(const PrismCorner& p1, const PrismCorner& p2, const PrismCorner& p3)
{
    CutFillSums sums;
    SubCorner c1{p1.e, p1.n, p1.g, p1.g - p1.h};
    SubCorner c2{p2.e, p2.n, p2.g, p2.g - p2.h};
    SubCorner c3{p3.e, p3.n, p3.g, p3.g - p3.h};
    const auto allWithin = [&](double limit) {
        return std::fabs(c1.d) < limit && std::fabs(c2.d) < limit && std::fabs(c3.d) < limit;
    };
    // The order of the tests matters: once this one and the next have failed, one corner is at
    // least 0.001 deep in fill and another in cut, so a zero line must cross the triangle.
    if (allWithin(kMatchingDepth)) {
        c1.d = c2.d = c3.d = 0.0;
        AddSubTriangle(c1, c2, c3, sums);
    } else if ((c1.d > -kMatchingDepth && c2.d > -kMatchingDepth && c3.d > -kMatchingDepth) ||
               (c1.d < kMatchingDepth && c2.d < kMatchingDepth && c3.d < kMatchingDepth)) {
        AddSubTriangle(c1, c2, c3, sums);
    } else if (std::fabs(c1.d) >= kZeroDepth && std::fabs(c2.d) >= kZeroDepth &&
               std::fabs(c3.d) >= kZeroDepth) {
        // The zero line crosses two sides: corner 1 becomes the one on its own side.
        if (SameSign(c1.d, c2.d))
            std::swap(c1, c3);
        else if (SameSign(c1.d, c3.d))
            std::swap(c1, c2);
        // Corner 1 now stands alone on its side. Depths 2, 1, -1 become -1, 1, 2 by the swap,
        // which puts a halfway along 1-2 and b a third along 1-3.
        const SubCorner a = ZeroPointOnSide(c1, c2);
        const SubCorner b = ZeroPointOnSide(c1, c3);
        AddSubTriangle(c1, a, b, sums);
        // The rest is a four-sided piece, divided by its diagonal from a to corner 3.
        AddSubTriangle(a, c2, c3, sums);
        AddSubTriangle(a, b, c3, sums);
    } else {
        // One corner on the zero line, the other two on either side of it.
        if (std::fabs(c2.d) < kZeroDepth)
            std::swap(c1, c2);
        else if (std::fabs(c3.d) < kZeroDepth)
            std::swap(c1, c3);
        // Corner 1 is on the zero line, so the line runs from it to m and two pieces are enough.
        const SubCorner m = ZeroPointOnSide(c2, c3);
        AddSubTriangle(c1, m, c2, sums);
        AddSubTriangle(c1, m, c3, sums);
    }
    return sums;
}

void CutFillPrism(double e1, double n1, double h1, double g1, double e2, double n2, double h2, double g2,
                  double e3, double n3, double h3, double g3, double& cutArea, double& fillArea,
                  double& matchingArea, double& cutSurfaceArea, double& fillSurfaceArea,
                  double& matchingSurfaceArea, double& cutVolume, double& fillVolume)
{
    // The results replace what the output arguments held; a caller that wants totals must add them
    // up itself.
    CutFillPrism({e1, n1, h1, g1}, {e2, n2, h2, g2}, {e3, n3, h3, g3})
        .CopyTo(cutArea, fillArea, matchingArea, cutSurfaceArea, fillSurfaceArea, matchingSurfaceArea,
                cutVolume, fillVolume);
}

void GridCellCutFill(double e1, double n1, double h1, double g1, double e2, double n2, double h2, double g2,
                     double e3, double n3, double h3, double g3, double e4, double n4, double h4, double g4,
                     double& cutArea, double& fillArea, double& matchingArea, double& cutVolume,
                     double& fillVolume)
{
    (void)e4;
    (void)n4;
    cutArea = fillArea = matchingArea = cutVolume = fillVolume = 0.0;
    const double d1 = g1 - h1, d2 = g2 - h2, d3 = g3 - h3, d4 = g4 - h4;
    const double centre = ((g1 + g2 + g3 + g4) - (h1 + h2 + h3 + h4)) / 4.0;
    // The area comes from sides 1-2 and 1-3, so the cell must be a rectangle with corners 2 and 3
    // both next to corner 1, and 4 opposite it.
    const double quarter = DistanceBetween(e1, n1, e2, n2) * DistanceBetween(e1, n1, e3, n3) / 4.0;
    // Each depth is the mean of a quarter's four corners: the cell corner, two side midpoints and
    // the centre. With d1 = 4 and the others 0 the centre is 1, and the quarters get 2.25, 0.75,
    // 0.25 and 0.75.
    const double quarterDepths[4] = {
        (2.0 * d1 + (d2 + d3) / 2.0 + centre) / 4.0,
        (2.0 * d3 + (d1 + d4) / 2.0 + centre) / 4.0,
        (2.0 * d4 + (d2 + d3) / 2.0 + centre) / 4.0,
        (2.0 * d2 + (d1 + d4) / 2.0 + centre) / 4.0,
    };
    for (const double depth : quarterDepths) {
        if (std::fabs(depth) < kMatchingDepth) {
            matchingArea += quarter;
        } else if (depth <= kMatchingDepth) {
            cutArea += quarter;
            cutVolume += depth * quarter;
        } else {
            fillArea += quarter;
            fillVolume += depth * quarter;
        }
    }
}

// The share along the edge is taken from x, or from y when the ends have nearly the same x. It is
// a ratio of absolute distances, so the point must lie between the ends: x = 4 on an edge from 0
// to 10 with heights 100 and 110 gives 104. An edge without length returns 1e20, which is no
// height.
double InterpolateAlongEdge(double x1, double y1, double z1, double x2, double y2, double z2, double x,
                            double y)
{
    double t = 0.0;
    if (std::fabs(x2 - x1) >= 1e-6)
        t = std::fabs(x - x1) / std::fabs(x2 - x1);
    else if (std::fabs(y2 - y1) >= 1e-6)
        t = std::fabs(y - y1) / std::fabs(y2 - y1);
    else
        return 1e20;
    return z1 + t * (z2 - z1);
}

}  // namespace qm
