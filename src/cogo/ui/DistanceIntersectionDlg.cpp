/*
 * Finds the points at two given distances from two known points, and either reports why there are
 * none or offers them together with the circles to draw.
 */
#include "cogo/ui/DistanceIntersectionDlg.h"

#include "cogo/DistanceIntersection.h"

namespace qm {

namespace {

constexpr CIntersectionDlg::Layout kLayout{"Dist  Int",
                                           {CIntersectionDlg::ValueKind::Distance, "Distance", "distance1"},
                                           {CIntersectionDlg::ValueKind::Distance, "Distance", "distance2"}};

}  // namespace

CDistanceIntersectionDlg::CDistanceIntersectionDlg(const CalculationSetting& setting, QWidget* parent)
    : CIntersectionDlg(setting, kLayout, parent)
{
}

void CDistanceIntersectionDlg::Calculate(const WorldPoint& point1, const WorldPoint& point2)
{
    const CalculatedSolutions found = IntersectTwoDistances(point1, FirstValue(), point2, SecondValue());
    if (!found.value) {
        ShowFailure(found.failure);
        return;
    }
    // Each radius must stay with the same centre as in the intersection call; swapped, the circles
    // would not cross at the solutions offered.
    const CalcTwoCircles circles{{point1.easting, point1.northing, FirstValue()},
                                 {point2.easting, point2.northing, SecondValue()}};
    OfferSolutions(*found.value, calc_msg::kTwoCircles, circles);
}

}  // namespace qm
