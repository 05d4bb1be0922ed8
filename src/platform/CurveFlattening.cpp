/*
 * Turns arcs, ellipses, rounded rectangles and cubic Bézier curves into lists of points. The
 * elliptic shapes share one angle convention: y grows downwards, so sines are subtracted and
 * growing angles run towards -y. ArcPoints and EllipsePoints first reduce their rectangle to a
 * centre and radii, then step an angle through At.
 */
#include "platform/CurveFlattening.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr int kFewestSegments = 8;
constexpr int kMostSegments = 512;
constexpr double kUnitsPerSegment = 4.0;

struct Ellipse {
    double cx;
    double cy;
    double rx;
    double ry;
};

Ellipse EllipseIn(const RectF& bounds)
{
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2,
            std::abs(bounds.right - bounds.left) / 2, std::abs(bounds.bottom - bounds.top) / 2};
}

// The angle on the ellipse where the ray from its centre through point meets it, growing from the
// x axis towards -y.
double AngleOf(const Ellipse& e, PointF point)
{
    // Dividing by the radii turns the ellipse into a unit circle, so the result is the angle At
    // expects: with radii 20 and 10, an offset of (20, -10) gives 45 degrees. A zero radius leaves
    // the offset undivided.
    const double dx = e.rx > 0 ? (point.x - e.cx) / e.rx : point.x - e.cx;
    const double dy = e.ry > 0 ? (point.y - e.cy) / e.ry : point.y - e.cy;
    return std::atan2(-dy, dx);
}

PointF At(const Ellipse& e, double angle)
{
    return {e.cx + e.rx * std::cos(angle), e.cy - e.ry * std::sin(angle)};
}

}  // namespace

int SegmentsForLength(double length)
{
    // The negation also catches a NaN length. 100 units give 25 segments; 10 units would give 2
    // and are raised to 8.
    if (!(length > 0.0))
        return kFewestSegments;
    return static_cast<int>(
        std::clamp(length / kUnitsPerSegment, double{kFewestSegments}, double{kMostSegments}));
}

std::vector<PointF> ArcPoints(const RectF& bounds, PointF start, PointF end, bool towardsMinusY, int segments)
{
    const Ellipse e = EllipseIn(bounds);
    const double from = AngleOf(e, start);
    double sweep = AngleOf(e, end) - from;
    if (!towardsMinusY)
        sweep = -sweep;
    sweep = std::fmod(sweep, kTurn);
    // Coinciding rays become a whole turn here. With 32 segments, 0 to 90 degrees towards -y takes
    // 8 steps; the other way covers 270 degrees in 24.
    if (sweep <= 0.0)
        sweep += kTurn;
    const int steps = std::max(1, static_cast<int>(std::ceil(segments * sweep / kTurn)));
    const double step = (towardsMinusY ? sweep : -sweep) / steps;
    std::vector<PointF> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i)
        points.push_back(At(e, from + step * i));
    return points;
}

std::vector<PointF> EllipsePoints(const RectF& bounds, int segments)
{
    const Ellipse e = EllipseIn(bounds);
    std::vector<PointF> points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i)
        points.push_back(At(e, kTurn * i / segments));
    return points;
}

std::vector<PointF> RoundRectPoints(const RectF& bounds, double cornerWidth, double cornerHeight,
                                    int segments)
{
    const double left = std::min(bounds.left, bounds.right);
    const double right = std::max(bounds.left, bounds.right);
    const double top = std::min(bounds.top, bounds.bottom);
    const double bottom = std::max(bounds.top, bounds.bottom);
    // Radii stop at half a side, so opposite corners cannot overlap.
    const double rx = std::min(std::abs(cornerWidth) / 2, (right - left) / 2);
    const double ry = std::min(std::abs(cornerHeight) / 2, (bottom - top) / 2);
    const int quarter = std::max(1, segments / 4);
    // The centres of the corners in the order the quarter turns run: top right, top left, bottom
    // left, bottom right.
    const PointF centres[4] = {
        {right - rx, top + ry}, {left + rx, top + ry}, {left + rx, bottom - ry}, {right - rx, bottom - ry}};
    std::vector<PointF> points;
    points.reserve(4 * (static_cast<std::size_t>(quarter) + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of each quarter are emitted; the straight sides arise between one corner's
        // last point and the next corner's first.
        for (int i = 0; i <= quarter; ++i) {
            const double angle = kTurn / 4 * (corner + static_cast<double>(i) / quarter);
            points.push_back(
                {centres[corner].x + rx * std::cos(angle), centres[corner].y - ry * std::sin(angle)});
        }
    }
    return points;
}

void AppendBezier(std::vector<PointF>& out, PointF p0, PointF c1, PointF c2, PointF p3, int segments)
{
    // Starting at 1 lets curves be chained without doubling the joint; the last step has t = 1 and
    // lands on p3.
    for (int i = 1; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const double u = 1.0 - t;
        const double a = u * u * u;
        const double b = 3 * u * u * t;
        const double c = 3 * u * t * t;
        const double d = t * t * t;
        out.push_back({a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y});
    }
}

}  // namespace qm
