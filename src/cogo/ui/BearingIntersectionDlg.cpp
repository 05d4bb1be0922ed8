/*
 * Finds the point where two bearings meet and stores it. Calculate has a single solution to deal
 * with, so it stores the point and closes without a choice, or shows why there is none. Show is
 * independent of it: it reads the points itself and draws one ray for each bearing, storing
 * nothing.
 */
#include "cogo/ui/BearingIntersectionDlg.h"

#include "cogo/BearingIntersection.h"

#include <QPushButton>

namespace qm {

namespace {

constexpr CIntersectionDlg::Layout kLayout{"Bear Int",
                                           {CIntersectionDlg::ValueKind::Bearing, "Bearing1", "bearing1"},
                                           {CIntersectionDlg::ValueKind::Bearing, "Bearing2", "bearing2"},
                                           false,
                                           true};

}  // namespace

CBearingIntersectionDlg::CBearingIntersectionDlg(const CalculationSetting& setting, QWidget* parent)
    : CIntersectionDlg(setting, kLayout, parent)
{
    connect(ShowButton(), &QPushButton::clicked, this, &CBearingIntersectionDlg::OnShow);
}

void CBearingIntersectionDlg::OnShow()
{
    // Both points have to be read before anything is drawn; if either is missing, neither ray
    // appears.
    const auto points = ReadPoints();
    if (!points)
        return;
    ShowFigure(calc_msg::kRay,
               CalcRay{Point1(), points->first.easting, points->first.northing, FirstValue()});
    ShowFigure(calc_msg::kRay,
               CalcRay{Point2(), points->second.easting, points->second.northing, SecondValue()});
}

void CBearingIntersectionDlg::Calculate(const WorldPoint& point1, const WorldPoint& point2)
{
    const CalculatedPoint found = IntersectTwoBearings(point1, FirstValue(), point2, SecondValue());
    if (found.value)
        StoreAndClose(*found.value);
    else
        ShowFailure(found.failure);
}

}  // namespace qm
