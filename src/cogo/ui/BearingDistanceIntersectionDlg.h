#pragma once

#include "cogo/ui/IntersectionDlg.h"

namespace qm {

// The bearing-and-distance intersection ("Bear & Dist"): the new point where the line from Point 1
// along the bearing cuts the circle of the distance about Point 2. Apply draws the line and the
// circle; the next click in the plan chooses the crossing nearer to it. The labels show the units.
class CBearingDistanceIntersectionDlg final : public CIntersectionDlg {
    Q_OBJECT

public:
    explicit CBearingDistanceIntersectionDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

protected:
    void Calculate(const WorldPoint& point1, const WorldPoint& point2) override;
};

}  // namespace qm
