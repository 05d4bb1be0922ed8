/*
 * Computes a smoothed polyline by taking each segment with its two neighbouring vertices, deriving
 * a tangent at both ends and sampling a cubic Hermite curve between them. The input is copied
 * first and the output arrays are filled last, which lets them be the same arrays.
 */
#include "common/SmoothPolyline.h"

#include "common/DoubleArray.h"
#include "common/PolarGeometry.h"
#include "common/WorldPoint.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

// Mirrors a point through another, giving an open end a neighbour that continues its chord
// straight on.
WorldPoint Reflect(const WorldPoint& about, const WorldPoint& other)
{
    return 2 * about - other;
}

// The unit direction from a to b; a chord shorter than 0.001 has none.
WorldPoint Direction(const WorldPoint& a, const WorldPoint& b, double length)
{
    if (length < 0.001)
        return {0, 0};
    const WorldPoint chord = b - a;
    return {chord.easting / length, chord.northing / length};
}

// The spline parameters of the five points each segment gives.
constexpr double kSteps[] = {0.2, 0.4, 0.6, 0.8, 1.0};

void Replace(CDoubleArray& out, const std::vector<double>& values)
{
    out.RemoveAll();
    out.SetSize(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        out.SetAt(static_cast<std::int32_t>(i), values[i]);
}

}  // namespace

void SmoothPolyline(double tension, const CDoubleArray& xIn, const CDoubleArray& yIn, CDoubleArray& xOut,
                    CDoubleArray& yOut)
{
    // Surplus values in the longer array are ignored.
    const std::int32_t count = std::min(xIn.GetSize(), yIn.GetSize());
    std::vector<WorldPoint> v;
    for (std::int32_t i = 0; i < count; ++i)
        v.push_back({xIn.GetAt(i), yIn.GetAt(i)});
    const std::size_t n = v.size();

    std::vector<double> xs;
    std::vector<double> ys;
    const auto emit = [&](const WorldPoint& p) {
        xs.push_back(p.easting);
        ys.push_back(p.northing);
    };
    if (n <= 2) {
        for (const WorldPoint& p : v)
            emit(p);
    } else {
        const bool closed = DistanceBetween(v[0], v[n - 1]) < 5;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const WorldPoint& p1 = v[i];
            const WorldPoint& p2 = v[i + 1];
            // In a closed line the first and last vertices stand for the same corner, so the
            // neighbour across the join is the one next to the far end.
            const WorldPoint p0 = i > 0 ? v[i - 1] : closed ? v[n - 2] : Reflect(v[0], v[1]);
            const WorldPoint p3 = i + 2 < n ? v[i + 2] : closed ? v[1] : Reflect(v[n - 1], v[n - 2]);
            const double m = DistanceBetween(p0, p1);
            const double o = DistanceBetween(p1, p2);
            const double r = DistanceBetween(p2, p3);
            // Taking the shortest chord keeps a long neighbour from stretching the tangents on a
            // short segment. Adjoining segments share the tangent's direction at their vertex, but
            // its length can differ.
            const double scale = tension * std::min({m, o, r});
            const WorldPoint d01 = Direction(p0, p1, m);
            const WorldPoint d12 = Direction(p1, p2, o);
            const WorldPoint d23 = Direction(p2, p3, r);
            const WorldPoint t1 = scale * (d01 + d12);
            const WorldPoint t2 = scale * (d12 + d23);
            emit(p1);
            for (const double s : kSteps) {
                // Hermite weights: at s = 0.2 they are 0.896 and 0.104 for the ends, 0.128 and
                // -0.032 for the tangents. At s = 1 only p2 remains, so inner vertices appear
                // twice in the output, as one segment's end and the next one's start.
                const double h00 = 2 * s * s * s - 3 * s * s + 1;
                const double h01 = 1 - h00;
                const double h10 = s + s * s * s - 2 * s * s;
                const double h11 = s * s * s - s * s;
                emit(h00 * p1 + h01 * p2 + h10 * t1 + h11 * t2);
            }
        }
        emit(v[n - 1]);
    }
    Replace(xOut, xs);
    Replace(yOut, ys);
}

}  // namespace qm
