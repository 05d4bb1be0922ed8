#pragma once

#include "cogo/ui/IntersectionDlg.h"

namespace qm {

// "Dist  Int": the new point at the two distances from Point 1 and Point 2. Apply draws the two
// circles; the next click in the plan chooses the crossing nearer to it.
class CDistanceIntersectionDlg final : public CIntersectionDlg {
    Q_OBJECT

public:
    explicit CDistanceIntersectionDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

protected:
    void Calculate(const WorldPoint& point1, const WorldPoint& point2) override;
};

}  // namespace qm
