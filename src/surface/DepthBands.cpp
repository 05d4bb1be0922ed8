#include "surface/DepthBands.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// The lower limit of the first band.
constexpr double kBelowEveryBand = -1e15;

DepthCorner Between(const DepthCorner& from, const DepthCorner& to, double fraction)
{
    return {from.easting + (to.easting - from.easting) * fraction,
            from.northing + (to.northing - from.northing) * fraction,
            from.height + (to.height - from.height) * fraction};
}

// A corner with the height it is sorted and sliced by: its own, or the band limit it lies on.
struct SlicedCorner {
    DepthCorner corner;
    double level = 0.0;
};

SlicedCorner Between(const SlicedCorner& from, const SlicedCorner& to, double level)
{
    const double fraction = (level - from.level) / (to.level - from.level);
    return {Between(from.corner, to.corner, fraction), level};
}

// The height, or the band limit within the tolerance of it, so that a corner on a limit is taken
// as lying exactly on it.
double LevelOf(std::span<const ColourBand> bands, double height)
{
    const std::size_t k = FirstBandReaching(bands, height);
    if (k < bands.size() && std::fabs(bands[k].upperHeight - height) <= kBandLimitTolerance)
        return bands[k].upperHeight;
    return height;
}

void AddPiece(std::size_t band, std::initializer_list<SlicedCorner> corners, std::vector<DepthPiece>& pieces)
{
    DepthPiece& piece = pieces.emplace_back();
    piece.band = band;
    for (const SlicedCorner& corner : corners)
        piece.corners[static_cast<std::size_t>(piece.cornerCount++)] = corner.corner;
}

// A part of the triangle with its apex at one end of its heights and the level edge base1-base2 at
// the other, not level itself. Adds its piece between the heights lo and hi (exclusive of lo).
void SlicePart(const SlicedCorner& apex, const SlicedCorner& base1, const SlicedCorner& base2,
               std::size_t band, double lo, double hi, std::vector<DepthPiece>& pieces)
{
    const bool apexHigh = apex.level > base1.level;
    const double low = apexHigh ? base1.level : apex.level;
    const double high = apexHigh ? apex.level : base1.level;
    if (hi <= low || lo >= high)
        return;
    const bool toLow = lo <= low;
    const bool toHigh = hi >= high;
    const bool withApex = apexHigh ? toHigh : toLow;
    const bool withBase = apexHigh ? toLow : toHigh;
    // The band's limits, the one nearer the apex first.
    const double nearLevel = apexHigh ? hi : lo;
    const double farLevel = apexHigh ? lo : hi;
    if (withApex && withBase) {
        AddPiece(band, {apex, base1, base2}, pieces);
    } else if (withApex) {
        AddPiece(band, {apex, Between(apex, base1, farLevel), Between(apex, base2, farLevel)}, pieces);
    } else if (withBase) {
        AddPiece(band, {Between(apex, base1, nearLevel), base1, base2, Between(apex, base2, nearLevel)},
                 pieces);
    } else {
        AddPiece(band,
                 {Between(apex, base1, nearLevel), Between(apex, base1, farLevel),
                  Between(apex, base2, farLevel), Between(apex, base2, nearLevel)},
                 pieces);
    }
}

}  // namespace

std::size_t FirstBandReaching(std::span<const ColourBand> bands, double height)
{
    const auto first = std::partition_point(bands.begin(), bands.end(), [height](const ColourBand& band) {
        return band.upperHeight + kBandLimitTolerance < height;
    });
    return static_cast<std::size_t>(first - bands.begin());
}

void SliceTriangleIntoBands(std::array<DepthCorner, 3> corners, std::span<const ColourBand> bands,
                            std::vector<DepthPiece>& pieces)
{
    std::array<SlicedCorner, 3> sorted;
    for (std::size_t i = 0; i < 3; ++i)
        sorted[i] = {corners[i], LevelOf(bands, corners[i].height)};
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SlicedCorner& a, const SlicedCorner& b) { return a.level < b.level; });
    const SlicedCorner& lowest = sorted[0];
    const SlicedCorner& middle = sorted[1];
    const SlicedCorner& highest = sorted[2];
    for (std::size_t k = FirstBandReaching(bands, lowest.level); k < bands.size(); ++k) {
        const double lo = k == 0 ? kBelowEveryBand : bands[k - 1].upperHeight;
        const double hi = bands[k].upperHeight;
        if (highest.level <= lo)
            return;
        if (lowest.level >= lo && highest.level <= hi) {
            AddPiece(k, {sorted[0], sorted[1], sorted[2]}, pieces);
            return;
        }
        // Divided at the middle corner's height: the lower part below it, the upper part above.
        const SlicedCorner split = Between(lowest, highest, middle.level);
        if (middle.level > lowest.level)
            SlicePart(lowest, middle, split, k, lo, hi, pieces);
        if (highest.level > middle.level)
            SlicePart(highest, middle, split, k, lo, hi, pieces);
    }
}

}  // namespace qm
