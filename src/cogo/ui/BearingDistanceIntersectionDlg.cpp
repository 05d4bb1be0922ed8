/*
 * Finds where a bearing from one point cuts a distance circle about another and offers the
 * crossings for a choice. The two fields come from kLayout, and Calculate reads them back as
 * FirstValue and SecondValue. A failed calculation ends in a message with nothing drawn; a good
 * one goes to OfferSolutions.
 */
#include "cogo/ui/BearingDistanceIntersectionDlg.h"

#include "cogo/BearingDistanceIntersection.h"
#include "common/AngleConversions.h"

namespace qm {

namespace {

constexpr CIntersectionDlg::Layout kLayout{"Bear & Dist",
                                           {CIntersectionDlg::ValueKind::Bearing, "Bearing", "bearing"},
                                           {CIntersectionDlg::ValueKind::Distance, "Distance", "distance"},
                                           true};

}  // namespace

CBearingDistanceIntersectionDlg::CBearingDistanceIntersectionDlg(const CalculationSetting& setting,
                                                                 QWidget* parent)
    : CIntersectionDlg(setting, kLayout, parent)
{
}

void CBearingDistanceIntersectionDlg::Calculate(const WorldPoint& point1, const WorldPoint& point2)
{
    const CalculatedSolutions found =
        IntersectBearingAndDistance(point1, FirstValue(), point2, SecondValue());
    if (!found.value) {
        ShowFailure(found.failure);
        return;
    }
    // The intersection takes the bearing in its degrees-minutes-seconds form, while the figure
    // takes degrees, so it is converted here only.
    const CalcRayAndCircle figure{point1.easting,
                                  point1.northing,
                                  DmsToDegrees(FirstValue()),
                                  {point2.easting, point2.northing, SecondValue()}};
    OfferSolutions(*found.value, calc_msg::kRayAndCircle, figure);
}

}  // namespace qm
