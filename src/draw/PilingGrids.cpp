/*
 * Builds node grids from the plot parameters, snaps a position to a grid node or else to a job
 * point, and pairs designed piles with surveyed ones. The snap functions hand their result back
 * through the position and tolerance they are given, setting the tolerance to 0 on a hit.
 * ForEachDesignPile walks the job's strings and passes each pile to a callback; the DesignPile it
 * builds is what FindSurveyedPile starts its search from.
 */
#include "draw/PilingGrids.h"

#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "plot/PlotControlParams.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr char kRotationMark[] = "$Rotation";
// Where the rotation's number starts: after "$Rotation" and one blank.
constexpr std::size_t kRotationStart = 10;
constexpr double kDefaultPileRotation = 90.0;

PilingGridValues ValuesOf(const PilingGridTable& table)
{
    const PilingAxis& first = table.axes[0];
    const PilingAxis& second = table.axes[1];
    PilingGridValues values;
    values.firstOrigin = {first.originEast, first.originNorth};
    values.secondOrigin = {second.originEast, second.originNorth};
    values.firstBearing = first.bearing;
    values.secondBearing = second.bearing;
    values.firstSpacing = first.spacing;
    values.firstCount = first.count;
    values.secondSpacing = second.spacing;
    values.secondCount = second.count;
    values.firstLabel = first.startLabel;
    values.secondLabel = second.startLabel;
    return values;
}

// Numbers of 0 or below are never in range, so a range of 0 to 0 matches nothing, nor does one
// whose start lies above its end.
bool InRange(int number, int from, int to)
{
    return number > 0 && number >= from && number <= to;
}

}  // namespace

std::vector<PilingGridNodes> PilingGridsOf(const CPlotControlParams& plot)
{
    std::vector<PilingGridNodes> grids;
    grids.reserve(plot.m_pilingGrids.size());
    for (const PilingGridTable& table : plot.m_pilingGrids)
        grids.emplace_back(ValuesOf(table));
    return grids;
}

std::optional<std::string> SnapToPilingNode(std::span<const PilingGridNodes> grids, WorldPoint& position,
                                            double& tolerance)
{
    for (const PilingGridNodes& grid : grids) {
        // The first grid with a node in reach wins, even when a later grid has a nearer one.
        if (const std::optional<PilingNode> node = grid.FirstNodeWithin(position, tolerance)) {
            position = grid.NodePosition(*node);
            tolerance = 0.0;
            return grid.NodeReference(*node);
        }
    }
    return std::nullopt;
}

std::string FindPilingGridRef(std::span<const PilingGridNodes> grids, CPointStore& store,
                              WorldPoint& position, double& tolerance)
{
    if (std::optional<std::string> reference = SnapToPilingNode(grids, position, tolerance))
        return *reference;
    std::vector<int> hits;
    store.FindWithinRadius(position.easting, position.northing, tolerance, hits);
    std::optional<int> first;
    for (int record : hits) {
        const WorldPoint at{store.GetEasting(record), store.GetNorthing(record)};
        // No order of the hits is assumed, so the smallest record is tracked; it wins even over a
        // nearer point. Points with a negative number are passed over, and a point exactly at the
        // tolerance is left out.
        if (store.GetNumber(record) >= 0 && DistanceBetween(position, at) < tolerance &&
            (!first || record < *first))
            first = record;
    }
    if (first) {
        position = {store.GetEasting(*first), store.GetNorthing(*first)};
        tolerance = 0.0;
    }
    return {};
}

double PileRotationOf(const std::string& description)
{
    if (description.find(kRotationMark) == std::string::npos)
        return kDefaultPileRotation;
    // "$Rotation 45" gives 45, while "$Rotation" with no number after it gives 0, not the default
    // 90.
    return description.size() > kRotationStart
               ? ReadLeadingDouble(std::string_view(description).substr(kRotationStart))
               : 0.0;
}

void ForEachDesignPile(CQm1Doc& document, int designFrom, int designTo,
                       const std::function<bool(const DesignPile& pile)>& visit)
{
    CPointStore& store = document.m_pointStore;
    for (const auto& item : document.GetStringFolders()) {
        CStringFolder* folder = item->GetFolder();
        if (folder == nullptr)
            continue;
        const CStringStore& strings = folder->GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s) {
            const int count = strings.GetVertexCount(s);
            for (int i = 0; i < count; ++i) {
                const int number = strings.GetVertexPoint(s, i);
                // A closed string through points 5, 6, 7, 5 gives three piles, not four. The test
                // i > 0 keeps the vertex of a one-point string, which would otherwise count as
                // repeating itself.
                if (i == count - 1 && i > 0 && number == strings.GetVertexPoint(s, 0))
                    continue;
                if (!InRange(number, designFrom, designTo))
                    continue;
                const std::optional<WorldPoint> at = folder->GetVertexPosition(s, i);
                const std::uint16_t record = store.FindByNumber(number);
                if (!at || record == kNotFound)
                    continue;
                // Returning here leaves all three loops, so no later folder is visited either.
                if (!visit({folder, s, i, number, record, *at}))
                    return;
            }
        }
    }
}

std::optional<SurveyedPile> FindSurveyedPile(CPointStore& store, const DesignPile& pile, int surveyedFrom,
                                             int surveyedTo)
{
    const int start = store.FindEastingPosition(pile.number);
    if (start < 0)
        return std::nullopt;
    SurveyedPile nearest;
    // Starting from the reach puts the limit and the search for the nearest into one comparison. A
    // point 0.4 off in both directions passes the easting test but lies 0.57 away, so it is not
    // taken.
    double best = kSurveyedPileReach;
    const auto look = [&](int position) {
        const std::uint16_t record = store.GetEastingOrder(position);
        // An entry without a record is stepped over and does not end the walk.
        if (record == kNotFound)
            return true;
        const double easting = store.GetEasting(record);
        // In easting order the points beyond this one are farther off still, so this direction is
        // finished.
        if (std::fabs(easting - pile.at.easting) > kSurveyedPileReach)
            return false;
        if (InRange(store.GetNumber(record), surveyedFrom, surveyedTo)) {
            const double distance = DistanceBetween(pile.at, {easting, store.GetNorthing(record)});
            if (distance < best) {
                best = distance;
                nearest = {record, distance};
            }
        }
        return true;
    };
    // Both walks begin beside the pile's own point, so a pile is not matched with its own entry
    // even when the design and surveyed ranges overlap.
    for (int position = start - 1; position >= 0 && look(position); --position) {
    }
    const int count = store.GetCount();
    for (int position = start + 1; position < count && look(position); ++position) {
    }
    return nearest;
}

}  // namespace qm
