#pragma once

#include "common/PilingGridGeometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

class CPlotControlParams;
class CPointStore;
class CQm1Doc;
class CStringFolder;

// The ten piling grids of a view's plot parameters with their nodes.
std::vector<PilingGridNodes> PilingGridsOf(const CPlotControlParams& plot);

// Snaps a position to the grids: the first node of grids 1 to 10 (rows outer, columns inner) nearer
// than the tolerance gives its reference; else the live point of the smallest record index nearer
// than the tolerance gives an empty reference. Either way the position moves there and the tolerance
// becomes 0. With neither, an empty reference and the position and tolerance as they were.
std::string FindPilingGridRef(std::span<const PilingGridNodes> grids, CPointStore& store,
                              WorldPoint& position, double& tolerance);

// The first step of FindPilingGridRef alone: the first node nearer than the tolerance gives its
// reference, the position moves there and the tolerance becomes 0; none otherwise.
std::optional<std::string> SnapToPilingNode(std::span<const PilingGridNodes> grids, WorldPoint& position,
                                            double& tolerance);

// A pile's rotation in degrees from its design point's description: what follows "$Rotation " (the
// description from its eleventh character) when the description holds "$Rotation", else 90.
double PileRotationOf(const std::string& description);

// A designed pile: a string vertex whose point number lies in the design range.
struct DesignPile {
    CStringFolder* folder = nullptr;
    int string = 0;
    int vertex = 0;
    int number = 0;
    std::uint16_t record = 0;
    WorldPoint at;
};

// Every designed pile of the job's folders, strings and vertices in order, passing over vertices
// whose point is missing and the last vertex of a string that repeats its first point. Stops when
// visit returns false.
void ForEachDesignPile(CQm1Doc& document, int designFrom, int designTo,
                       const std::function<bool(const DesignPile& pile)>& visit);

// The distance within which a surveyed point belongs to a pile.
inline constexpr double kSurveyedPileReach = 0.5;

// The surveyed point of a pile: walking the easting order down and then up from beside the pile's
// own point while the eastings differ by at most kSurveyedPileReach, the live point in the surveyed
// range nearest to the pile and nearer than kSurveyedPileReach (the first found on equal distances):
// its record and distance, the record kNotFound when there is none. None at all when the pile's
// point is not in the easting order.
struct SurveyedPile {
    std::uint16_t record = 0xFFFF;
    double distance = 0.0;
};
std::optional<SurveyedPile> FindSurveyedPile(CPointStore& store, const DesignPile& pile, int surveyedFrom,
                                             int surveyedTo);

}  // namespace qm
