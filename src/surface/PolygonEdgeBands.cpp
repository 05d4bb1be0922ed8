#include "surface/PolygonEdgeBands.h"

#include "common/PolygonGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {

namespace {

// Polygons of fewer edges are tested edge by edge.
constexpr int kFewestIndexedEdges = 16;
// Each edge is put in the bands its range of y reaches, widened by more than the reach of the test.
constexpr double kBandMargin = 2.0 * kPolygonBoundaryTolerance;
// The index holds about this many entries an edge at most: a polygon of long edges across y gets
// fewer, taller bands.
constexpr double kMostEntriesPerEdge = 8.0;

}  // namespace

PolygonEdgeBands::PolygonEdgeBands(const double* xs, const double* ys, int count)
    : xs_(xs), ys_(ys), count_(std::max(count, 0))
{
    if (count_ < kFewestIndexedEdges)
        return;
    double minY = std::numeric_limits<double>::infinity();
    double maxY = -minY;
    for (int i = 0; i < count_; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]))
            return;
        minY = std::min(minY, ys[i]);
        maxY = std::max(maxY, ys[i]);
    }
    low_ = minY - kBandMargin;
    high_ = maxY + kBandMargin;
    const auto next = [this](int i) { return i + 1 < count_ ? i + 1 : 0; };
    double bandsSpanned = 0.0;
    for (int i = 0; i < count_; ++i)
        bandsSpanned += (std::fabs(ys[next(i)] - ys[i]) + 2.0 * kBandMargin) / (high_ - low_);
    double bands = count_;
    if (bandsSpanned * bands > kMostEntriesPerEdge * count_)
        bands = std::max(1.0, kMostEntriesPerEdge * count_ / bandsSpanned);
    bands_ = static_cast<int>(bands);
    bandHeight_ = (high_ - low_) / bands_;

    // Counted first, then filled, each band's edges in ascending order.
    bandStarts_.assign(static_cast<std::size_t>(bands_) + 1, 0);
    const auto reach = [&](int i, int& first, int& last) {
        first = BandOf(std::min(ys[i], ys[next(i)]) - kBandMargin);
        last = BandOf(std::max(ys[i], ys[next(i)]) + kBandMargin);
    };
    for (int i = 0; i < count_; ++i) {
        int first = 0, last = 0;
        reach(i, first, last);
        for (int b = first; b <= last; ++b)
            ++bandStarts_[static_cast<std::size_t>(b) + 1];
    }
    for (std::size_t b = 1; b < bandStarts_.size(); ++b)
        bandStarts_[b] += bandStarts_[b - 1];
    bandEdges_.resize(static_cast<std::size_t>(bandStarts_.back()));
    std::vector<int> filled(bandStarts_.begin(), bandStarts_.end() - 1);
    for (int i = 0; i < count_; ++i) {
        int first = 0, last = 0;
        reach(i, first, last);
        for (int b = first; b <= last; ++b)
            bandEdges_[static_cast<std::size_t>(filled[static_cast<std::size_t>(b)]++)] = i;
    }
}

int PolygonEdgeBands::BandOf(double y) const
{
    // (y - low) / height grows with y in floating point too, so a point's band lies within the
    // bands of every edge whose range of y, widened by the margin, holds the point.
    const double band = std::floor((y - low_) / bandHeight_);
    return static_cast<int>(std::clamp(band, 0.0, static_cast<double>(bands_ - 1)));
}

int PolygonEdgeBands::PointInPolygon(double x, double y) const
{
    if (bandStarts_.empty())
        return qm::PointInPolygon(xs_, ys_, count_, x, y);
    // No edge reaches a point beyond the margin (nor one whose y is not a number).
    if (!(y >= low_ && y <= high_))
        return 0;
    const auto band = static_cast<std::size_t>(BandOf(y));
    int crossings = 0;
    for (int k = bandStarts_[band]; k < bandStarts_[band + 1]; ++k) {
        const int i = bandEdges_[static_cast<std::size_t>(k)];
        const int next = i + 1 < count_ ? i + 1 : 0;
        const PolygonEdgeMeeting meeting =
            PointAgainstPolygonEdge(xs_[i], ys_[i], xs_[next], ys_[next], x, y);
        if (meeting == PolygonEdgeMeeting::OnBoundary)
            return -1;
        if (meeting == PolygonEdgeMeeting::Crossed)
            ++crossings;
    }
    return crossings % 2;
}

}  // namespace qm
