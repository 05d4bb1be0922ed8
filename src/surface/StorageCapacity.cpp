/*
 * Computes area, surface area and volume below a series of levels inside a reservoir outline and
 * reports them as a table. The contour set supplies the lowest level and the outline, which is the
 * highest closed contour. Each triangle taking part is cut by a prism just at the levels near its
 * own height range; above that it enters running sums once, so high levels cost no further prisms.
 * The sums are then turned into text lines and opened as an RTF report.
 */
#include "surface/StorageCapacity.h"

#include "common/NumberText.h"
#include "common/PolygonGeometry.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "platform/UiServices.h"
#include "surface/ContourSet.h"
#include "surface/CutFill.h"
#include "surface/SurfaceVolume.h"
#include "surface/SurfaceVolumePairing.h"
#include "surface/VolumeReport.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr double kSmallestInterval = 0.001;
// Beyond the prism's matching band (0.001): a level this far above a triangle's highest corner
// cuts the whole triangle, one this far below its lowest corner cuts nothing.
constexpr double kWholeTriangleMargin = 0.002;
constexpr double kThird = 0.3333333333333333;
constexpr char kReportName[] = "damvol.rtf";
constexpr char kNoReservoir[] = "Internal error finding maximum dam volumeMake sure limit value set";

bool TakesPart(const VolumeTriangle& t, const std::vector<double>& es, const std::vector<double>& ns)
{
    // The shorter list sets the count, so neither is read past its end.
    const int count = static_cast<int>(std::min(es.size(), ns.size()));
    int inside = 0, onBoundary = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const int side = PointInPolygon(es.data(), ns.data(), count, t.e[k], t.n[k]);
        inside += side == 1 ? 1 : 0;
        onBoundary += side == -1 ? 1 : 0;
    }
    if (inside > 0)
        return true;
    // Three corners on the boundary can still span a bay outside the outline, so the centroid
    // decides.
    return onBoundary == 3 && PointInPolygon(es.data(), ns.data(), count, (t.e[0] + t.e[1] + t.e[2]) / 3.0,
                                             (t.n[0] + t.n[1] + t.n[2]) / 3.0) == 1;
}

}  // namespace

StorageLevels StorageCapacitySums(const CTriangleSet& set, const std::vector<double>& polygonEastings,
                                  const std::vector<double>& polygonNorthings, double lowest, double top,
                                  double interval)
{
    StorageLevels levels;
    levels.first = lowest;
    // A zero or negative interval also becomes 1, which keeps the divisions below valid.
    levels.interval = interval < kSmallestInterval ? 1.0 : interval;
    // From 100 to 102.5 at interval 1 this is trunc(2.5) + 1 = 3 levels: 100, 101 and 102. A top
    // below the lowest level still gives one.
    const auto count =
        static_cast<std::size_t>(std::max(0.0, std::trunc((top - lowest) / levels.interval))) + 1;
    levels.area.assign(count, 0.0);
    levels.surfaceArea.assign(count, 0.0);
    levels.volume.assign(count, 0.0);
    // From the first level above a triangle on, it adds its whole areas and
    // (mean height - level) x area, kept as the sums of area x mean height and of area.
    std::vector<double> wholeArea(count + 1, 0.0), wholeSurface(count + 1, 0.0), areaHeight(count + 1, 0.0),
        areaOnly(count + 1, 0.0);
    const double last = static_cast<double>(count - 1);
    for (const VolumeTriangle& t : ReadVolumeTriangles(set)) {
        if (!t.valid || t.nullHeight || !TakesPart(t, polygonEastings, polygonNorthings))
            continue;
        const auto [low, high] = std::minmax({t.h[0], t.h[1], t.h[2]});
        // Indices of the levels that need a prism of their own. With lowest 100, interval 1 and
        // corners from 101.5 to 103.2, from is ceil(1.498) = 2 and to is floor(3.202) = 3, so
        // levels 102 and 103 are cut one by one.
        const double from = std::max(0.0, std::ceil((low - kWholeTriangleMargin - lowest) / levels.interval));
        const double to =
            std::min(last, std::floor((high + kWholeTriangleMargin - lowest) / levels.interval));
        // Pairs the flat level with the ground height at each corner; the cut part is the ground
        // below the level.
        const auto prism = [&](double level) {
            return CutFillPrism({t.e[0], t.n[0], level, t.h[0]}, {t.e[1], t.n[1], level, t.h[1]},
                                {t.e[2], t.n[2], level, t.h[2]});
        };
        for (double k = from; k <= to; ++k) {
            const CutFillSums cut = prism(levels.Level(static_cast<std::size_t>(k)));
            const auto at = static_cast<std::size_t>(k);
            levels.area[at] += cut.cutArea;
            levels.surfaceArea[at] += cut.cutSurfaceArea;
            levels.volume[at] += cut.cutVolume;
        }
        // First level that takes the whole triangle. For a triangle 5 below the lowest level, to +
        // 1 is -4, and from, held at 0, keeps the index in range.
        const double above = std::max(to + 1.0, from);
        if (above > last)
            continue;
        // One unit above the highest corner the prism yields the full areas. Its volume is not
        // used, as that changes with the level.
        const CutFillSums whole = prism(high + 1.0);
        const auto at = static_cast<std::size_t>(above);
        wholeArea[at] += whole.cutArea;
        wholeSurface[at] += whole.cutSurfaceArea;
        areaHeight[at] += whole.cutArea * (t.h[0] + t.h[1] + t.h[2]) * kThird;
        areaOnly[at] += whole.cutArea;
    }
    // Running totals carry each whole triangle from its entry level to all higher ones. An area of
    // 10 with mean height 102 adds 1020 - 104 x 10 = -20 to the volume at level 104.
    double area = 0.0, surface = 0.0, heightSum = 0.0, areaSum = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        area += wholeArea[k];
        surface += wholeSurface[k];
        heightSum += areaHeight[k];
        areaSum += areaOnly[k];
        levels.area[k] += area;
        levels.surfaceArea[k] += surface;
        levels.volume[k] += heightSum - levels.Level(k) * areaSum;
    }
    return levels;
}

std::vector<std::string> StorageCapacityReportLines(const StorageLevels& levels,
                                                    const std::string& companyName, const std::string& date)
{
    std::vector<std::string> lines{CompanyLine(21, companyName),
                                   std::string(17, ' ') + "Calculation of Dam Volumes",
                                   "",
                                   "Date:  " + date,
                                   "",
                                   "Level        Area           Surface Area        Volume"};
    for (std::size_t k = 0; k < levels.Count(); ++k)
        lines.push_back(FormatC("%8.3f%15.3f%15.3f%15.3f", levels.Level(k), levels.area[k],
                                levels.surfaceArea[k], std::fabs(levels.volume[k])));
    return lines;
}

bool CSurfaceVolume::CalcStorageCapacityVolumes(CTriangleSet& triangleSet, CContourSet& contourSet,
                                                double limit, double interval)
{
    UiServices& ui = UiServices::Current();
    double lowest = 0.0, highest = 0.0;
    int vertexCount = 0;
    contourSet.LowestClosedLevel(lowest);
    const int highestLine = contourSet.HighestClosedContour(vertexCount, highest);
    // A vertex count still at zero means no closed contour was found, so the levels read above are
    // not used.
    if (vertexCount == 0) {
        ui.Message(kNoReservoir, MessageIcon::Warning);
        return false;
    }
    ui.Message(FormatC("Min closed contour is at %8.3f and max closed contour is %8.3f", lowest, highest));
    std::vector<double> eastings, northings;
    contourSet.ReadLineVertices(highestLine, eastings, northings);
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    // With contours from 100 to 105, a limit of 110 gives 105 and a limit of 0 gives 100, a single
    // level.
    const double top = std::clamp(limit, lowest, std::max(lowest, highest));
    const StorageLevels levels = StorageCapacitySums(triangleSet, eastings, northings, lowest, top, interval);
    CReportLines lines;
    for (const std::string& line : StorageCapacityReportLines(levels, m_companyName, FormatToday('/')))
        lines.AddLiteral(line);
    // The file name is fixed, so contour sets in one folder share the same report path.
    return OpenRtfReport(lines, contourSet.GetDrive() + contourSet.GetFolder() + kReportName, false);
}

}  // namespace qm
