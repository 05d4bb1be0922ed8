// The label point of a string: the grid cell deepest inside its outline.

#include "common/PolygonGeometry.h"
#include "jobdb/StringElements.h"
#include "jobdb/StringFolder.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

// The label point grid: kLabelGridSize cells a side, the extent spanning kLabelGridSpan of them.
constexpr int kLabelGridSize = 16;
constexpr double kLabelGridSpan = 13;
constexpr int kLabelSmoothingPasses = 10;
constexpr double kLabelSmoothing = 0.2;
constexpr double kLabelCellEmpty = 0.0001;

}  // namespace

int CStringFolder::FindLabelPoint(int s, double& easting, double& northing)
{
    std::vector<double> eastings;
    std::vector<double> northings;
    PlainVertexPositions(*this, s, strings_.GetVertexCount(s), eastings, northings);
    if (eastings.size() < 3)
        return 0;
    const auto [minE, maxE] = std::minmax_element(eastings.begin(), eastings.end());
    const auto [minN, maxN] = std::minmax_element(northings.begin(), northings.end());
    const double originE = *minE;
    const double originN = *minN;
    const double cellE = (*maxE - originE) / kLabelGridSpan;
    const double cellN = (*maxN - originN) / kLabelGridSpan;
    const auto cellEasting = [&](int i) { return originE + (i - 1) * cellE; };
    const auto cellNorthing = [&](int j) { return originN + (j - 1) * cellN; };

    // Cells inside the polygon or on its boundary start at 1; smoothing lowers them by their
    // distance from the outside, so the highest cell lies deepest inside.
    std::vector<double> grid(kLabelGridSize * kLabelGridSize);
    const auto cell = [&](int i, int j) -> double& {
        return grid[static_cast<std::size_t>(j * kLabelGridSize + i)];
    };
    const int corners = static_cast<int>(eastings.size());
    for (int j = 0; j < kLabelGridSize; ++j) {
        for (int i = 0; i < kLabelGridSize; ++i) {
            const int inside =
                PointInPolygon(eastings.data(), northings.data(), corners, cellEasting(i), cellNorthing(j));
            cell(i, j) = inside != 0 ? 1 : 0;
        }
    }
    for (int pass = 0; pass < kLabelSmoothingPasses; ++pass) {
        for (int j = 1; j < kLabelGridSize - 1; ++j) {
            for (int i = 1; i < kLabelGridSize - 1; ++i) {
                const double v = cell(i, j);
                if (v > kLabelCellEmpty)
                    cell(i, j) = v - kLabelSmoothing * ((v - cell(i - 1, j)) + (v - cell(i + 1, j)) +
                                                        (v - cell(i, j - 1)) + (v - cell(i, j + 1)));
            }
        }
    }
    easting = originE;
    northing = originN;
    double best = 0;
    for (int i = 1; i < kLabelGridSize - 1; ++i) {
        for (int j = 1; j < kLabelGridSize - 1; ++j) {
            if (cell(i, j) > best) {
                best = cell(i, j);
                easting = cellEasting(i);
                northing = cellNorthing(j);
            }
        }
    }
    return 1;
}

}  // namespace qm
