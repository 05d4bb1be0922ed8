#pragma once

#include <vector>

namespace qm {

// A polygon's edges indexed by bands of y, for PointInPolygon's test of many points against one
// polygon: the same results, each point tested only against the edges that reach its band. The
// coordinates are the caller's and must outlive the index. A small polygon, or one with a
// coordinate that is not finite, is tested edge by edge as PointInPolygon does.
class PolygonEdgeBands {
public:
    PolygonEdgeBands(const double* xs, const double* ys, int count);

    // PointInPolygon(xs, ys, count, x, y).
    int PointInPolygon(double x, double y) const;

private:
    int BandOf(double y) const;

    const double* xs_;
    const double* ys_;
    int count_;
    double low_ = 0.0;
    double high_ = 0.0;
    double bandHeight_ = 0.0;
    int bands_ = 0;
    // Band b's edges are bandEdges_[bandStarts_[b]] up to bandEdges_[bandStarts_[b + 1]], in
    // ascending order; none when the polygon is tested edge by edge.
    std::vector<int> bandStarts_;
    std::vector<int> bandEdges_;
};

}  // namespace qm
