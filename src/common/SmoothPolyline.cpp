#include "common/SmoothPolyline.h"

#include "common/DoubleArray.h"
#include "common/PolarGeometry.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

struct Vertex {
    double x;
    double y;
};

Vertex Reflect(const Vertex& about, const Vertex& other)
{
    return {2 * about.x - other.x, 2 * about.y - other.y};
}

// The unit direction from a to b; a chord shorter than 0.001 has none.
Vertex Direction(const Vertex& a, const Vertex& b, double length)
{
    if (length < 0.001)
        return {0, 0};
    return {(b.x - a.x) / length, (b.y - a.y) / length};
}

double Length(const Vertex& a, const Vertex& b)
{
    return DistanceBetween(a.x, a.y, b.x, b.y);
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
    const int n = std::min(xIn.GetSize(), yIn.GetSize());
    std::vector<Vertex> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[i] = {xIn.GetAt(i), yIn.GetAt(i)};

    std::vector<double> xs;
    std::vector<double> ys;
    const auto emit = [&](const Vertex& p) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    };
    if (n <= 2) {
        for (const Vertex& p : v)
            emit(p);
    } else {
        const bool closed = Length(v[0], v[n - 1]) < 5;
        for (int i = 0; i + 1 < n; ++i) {
            const Vertex& p1 = v[i];
            const Vertex& p2 = v[i + 1];
            const Vertex p0 = i > 0 ? v[i - 1] : closed ? v[n - 2] : Reflect(v[0], v[1]);
            const Vertex p3 = i + 2 < n ? v[i + 2] : closed ? v[1] : Reflect(v[n - 1], v[n - 2]);
            const double m = Length(p0, p1);
            const double o = Length(p1, p2);
            const double r = Length(p2, p3);
            const double scale = tension * std::min({m, o, r});
            const Vertex d01 = Direction(p0, p1, m);
            const Vertex d12 = Direction(p1, p2, o);
            const Vertex d23 = Direction(p2, p3, r);
            const Vertex t1 = {scale * (d01.x + d12.x), scale * (d01.y + d12.y)};
            const Vertex t2 = {scale * (d12.x + d23.x), scale * (d12.y + d23.y)};
            emit(p1);
            for (const double s : kSteps) {
                const double h00 = 2 * s * s * s - 3 * s * s + 1;
                const double h01 = 1 - h00;
                const double h10 = s + s * s * s - 2 * s * s;
                const double h11 = s * s * s - s * s;
                emit({h00 * p1.x + h01 * p2.x + h10 * t1.x + h11 * t2.x,
                      h00 * p1.y + h01 * p2.y + h10 * t1.y + h11 * t2.y});
            }
        }
        emit(v[n - 1]);
    }
    Replace(xOut, xs);
    Replace(yOut, ys);
}

}  // namespace qm
