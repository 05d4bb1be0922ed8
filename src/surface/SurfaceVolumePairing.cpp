/*
 * Finds the pairs of base and overlay triangles that lie close enough to overlap in plan, so that
 * not all combinations have to be intersected. A set is first read into plain triangles whose
 * index is the slot number. ForEachOverlappingPair then takes the extents common to both lists,
 * sorts the overlay into a grid, and narrows the grid's candidates by coarse buckets and an exact
 * easting test. Those two tests take corner 0 as the westernmost and corner 2 as the easternmost,
 * so the vertices must be ordered by easting before the triangles are read.
 */
#include "surface/SurfaceVolumePairing.h"

#include "surface/TriangleSet.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Heights above this count as null; a height of exactly 1e10 does not.
constexpr double kNullHeight = 1e10;
// Wider than any tolerance of the overlap tests (segment ends meet within 0.01), so a pair whose
// boxes lie further apart cannot overlap.
constexpr double kPairMargin = 0.02;

// The bounds start inverted, so that the first corners taken replace them. With no valid triangle
// they stay inverted, the ranges are negative, and both the buckets and the grid fall back to
// index 0.
struct Extents {
    double minE = 1e10;
    double minN = 1e10;
    double maxE = -1e10;
    double maxN = -1e10;
    void Take(const std::vector<VolumeTriangle>& triangles)
    {
        for (const VolumeTriangle& t : triangles)
            if (t.valid)
                for (std::size_t k = 0; k < 3; ++k) {
                    minE = std::min(minE, t.e[k]);
                    maxE = std::max(maxE, t.e[k]);
                    minN = std::min(minN, t.n[k]);
                    maxN = std::max(maxN, t.n[k]);
                }
    }
};

// The four one-byte buckets of a triangle: lowest and highest easting and northing.
struct Buckets {
    int lowE = 0;
    int highE = 0;
    int lowN = 0;
    int highN = 0;
    bool Meet(const Buckets& other) const
    {
        return lowE <= other.highE && highE >= other.lowE && lowN <= other.highN && highN >= other.lowN;
    }
};

std::size_t Cells(int count)
{
    return static_cast<std::size_t>(count);
}

// Scales a value to 0..255 over the range and drops the fraction: halfway gives 127.5 and so 127,
// the maximum gives 255. A zero or negative range gives bucket 0, which also avoids dividing by
// zero.
int Bucket(double value, double minimum, double range)
{
    if (!(range > 0.0))
        return 0;
    return std::clamp(static_cast<int>((value - minimum) / range * 255.0), 0, 255);
}

Buckets BucketsOf(const VolumeTriangle& t, const Extents& x)
{
    const double rangeE = x.maxE - x.minE, rangeN = x.maxN - x.minN;
    Buckets b{Bucket(t.e[0], x.minE, rangeE), Bucket(t.e[2], x.minE, rangeE),
              Bucket(t.MinNorthing(), x.minN, rangeN), Bucket(t.MaxNorthing(), x.minN, rangeN)};
    // Widening by one bucket each way lets boxes with a small gap between them still meet: 126 to
    // 130 becomes 125 to 131. The limits keep the ends within 0..255.
    b.lowE = std::max(b.lowE - 1, 0);
    b.lowN = std::max(b.lowN - 1, 0);
    b.highE = std::min(b.highE + 1, 255);
    b.highN = std::min(b.highN + 1, 255);
    return b;
}

// The overlay's triangles by the grid cells their boxes (widened by the margin) cover; each cell's
// slots in slot order.
class OverlayGrid {
public:
    OverlayGrid(const std::vector<VolumeTriangle>& overlay, const Extents& extents) : extents_(extents)
    {
        const auto valid = static_cast<double>(
            std::count_if(overlay.begin(), overlay.end(), [](const VolumeTriangle& t) { return t.valid; }));
        // About as many cells as valid triangles: 10 triangles give ceil(3.16) = 4 a side, so 16
        // cells. The lower limit of 1 keeps an empty overlay from dividing by zero, and the upper
        // one bounds the memory.
        size_ = std::clamp(static_cast<int>(std::ceil(std::sqrt(valid))), 1, 2048);
        cellE_ = (extents.maxE - extents.minE) / size_;
        cellN_ = (extents.maxN - extents.minN) / size_;
        starts_.assign(Cells(size_) * Cells(size_) + 1, 0);
        // The first pass counts a cell's entries one place ahead, so the running sum turns counts
        // 2, 0, 3 into starts 0, 2, 2, 5. Cell k then owns the part of slots_ from starts_[k] up
        // to, but not including, starts_[k + 1].
        ForEachCell(overlay, [&](std::size_t, std::size_t cell) { ++starts_[cell + 1]; });
        for (std::size_t k = 1; k < starts_.size(); ++k)
            starts_[k] += starts_[k - 1];
        slots_.resize(static_cast<std::size_t>(starts_.back()));
        // A copy of the starts serves as write positions, so starts_ stays intact for Candidates.
        // Both passes must visit the same cells, or entries would land in a neighbour's part.
        std::vector<int> fill(starts_.begin(), starts_.end() - 1);
        ForEachCell(overlay, [&](std::size_t slot, std::size_t cell) {
            slots_[static_cast<std::size_t>(fill[cell]++)] = static_cast<int>(slot);
        });
    }

    // The overlay slots in the cells a box (widened by the margin) covers, each once, in slot order.
    void Candidates(const VolumeTriangle& t, std::vector<int>& stamps, int stamp,
                    std::vector<int>& found) const
    {
        found.clear();
        int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
        CellRange(t, c0, c1, r0, r1);
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) {
                const std::size_t cell = Cells(c) * Cells(size_) + Cells(r);
                for (int k = starts_[cell]; k < starts_[cell + 1]; ++k) {
                    const int slot = slots_[static_cast<std::size_t>(k)];
                    // A triangle that spans several cells is listed in each of them; the stamp
                    // shows it was already found in this call. A fresh stamp per call saves
                    // clearing the array, so a caller must not use the same one twice.
                    if (stamps[static_cast<std::size_t>(slot)] != stamp) {
                        stamps[static_cast<std::size_t>(slot)] = stamp;
                        found.push_back(slot);
                    }
                }
            }
        // The walk goes cell by cell, which mixes the slots, so slot order has to be restored
        // here.
        std::sort(found.begin(), found.end());
    }

private:
    int Cell(double value, double minimum, double cell) const
    {
        if (!(cell > 0.0))
            return 0;
        // The clamp works on the double, before the cast, so a far-off value cannot overflow the
        // int. Boxes that the margin pushes past the extents go into the edge cells.
        return static_cast<int>(
            std::clamp(std::floor((value - minimum) / cell), 0.0, static_cast<double>(size_ - 1)));
    }
    void CellRange(const VolumeTriangle& t, int& c0, int& c1, int& r0, int& r1) const
    {
        const auto [minE, maxE] = std::minmax({t.e[0], t.e[1], t.e[2]});
        c0 = Cell(minE - kPairMargin, extents_.minE, cellE_);
        c1 = Cell(maxE + kPairMargin, extents_.minE, cellE_);
        r0 = Cell(t.MinNorthing() - kPairMargin, extents_.minN, cellN_);
        r1 = Cell(t.MaxNorthing() + kPairMargin, extents_.minN, cellN_);
    }
    template <typename Visit>
    void ForEachCell(const std::vector<VolumeTriangle>& overlay, Visit visit) const
    {
        for (std::size_t slot = 0; slot < overlay.size(); ++slot) {
            if (!overlay[slot].valid)
                continue;
            int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
            CellRange(overlay[slot], c0, c1, r0, r1);
            for (int c = c0; c <= c1; ++c)
                for (int r = r0; r <= r1; ++r)
                    visit(slot, Cells(c) * Cells(size_) + Cells(r));
        }
    }

    Extents extents_;
    int size_ = 1;
    double cellE_ = 0.0;
    double cellN_ = 0.0;
    std::vector<int> starts_;
    std::vector<int> slots_;
};

}  // namespace

double VolumeTriangle::PlaneHeight(double easting, double northing) const
{
    return PlaneHeightAt(easting, northing, e[0], n[0], h[0], e[1], n[1], h[1], e[2], n[2], h[2]);
}

// The corners are not ordered by northing, so all three have to be compared, here and in
// MaxNorthing.
double VolumeTriangle::MinNorthing() const
{
    return std::min({n[0], n[1], n[2]});
}

double VolumeTriangle::MaxNorthing() const
{
    return std::max({n[0], n[1], n[2]});
}

std::vector<VolumeTriangle> ReadVolumeTriangles(const CTriangleSet& set)
{
    std::vector<VolumeTriangle> triangles(static_cast<std::size_t>(set.GetCount()));
    for (int slot = 0; slot < set.GetCount(); ++slot) {
        VolumeTriangle& t = triangles[static_cast<std::size_t>(slot)];
        // A slot that fails one of these reads stays in the list as not valid, perhaps half
        // filled, so that indices go on matching slots.
        if (set.IsValid(slot) == 0 || !set.GetTrianglePoints(slot, t.points) ||
            !set.GetTriangleXY(slot, t.e[0], t.n[0], t.e[1], t.n[1], t.e[2], t.n[2]) ||
            !set.GetTriangleHeights(slot, t.h[0], t.h[1], t.h[2]))
            continue;
        t.valid = true;
        // A null height does not make the triangle invalid: the pairing still hands it to take,
        // which has to look at nullHeight itself.
        t.nullHeight = t.h[0] > kNullHeight || t.h[1] > kNullHeight || t.h[2] > kNullHeight;
    }
    return triangles;
}

void ForEachOverlappingPair(const std::vector<VolumeTriangle>& base,
                            const std::vector<VolumeTriangle>& overlay,
                            const std::function<bool(const VolumeTriangle&, const VolumeTriangle&)>& take)
{
    // Both lists must go into the extents before a bucket is worked out, because bucket numbers
    // can be compared only when they are scaled over the same range.
    Extents extents;
    extents.Take(overlay);
    extents.Take(base);
    std::vector<Buckets> overlayBuckets(overlay.size());
    for (std::size_t k = 0; k < overlay.size(); ++k)
        if (overlay[k].valid)
            overlayBuckets[k] = BucketsOf(overlay[k], extents);
    const OverlayGrid grid(overlay, extents);
    // The stamps are base indices, so -1 matches none of them and nothing counts as found at the
    // start.
    std::vector<int> stamps(overlay.size(), -1);
    std::vector<int> candidates;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const VolumeTriangle& b = base[i];
        if (!b.valid)
            continue;
        const Buckets baseBuckets = BucketsOf(b, extents);
        grid.Candidates(b, stamps, static_cast<int>(i), candidates);
        for (const int j : candidates) {
            const VolumeTriangle& o = overlay[static_cast<std::size_t>(j)];
            if (!baseBuckets.Meet(overlayBuckets[static_cast<std::size_t>(j)]) || o.e[0] > b.e[2] ||
                o.e[2] < b.e[0])
                continue;
            if (!take(b, o))
                break;
        }
    }
}

}  // namespace qm
