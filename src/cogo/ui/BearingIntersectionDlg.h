#pragma once

#include "cogo/ui/IntersectionDlg.h"

namespace qm {

// "Bear Int": the new point where the bearings from Point 1 and Point 2 meet, ahead of both. Show
// draws the two bearings as rays from their points.
class CBearingIntersectionDlg final : public CIntersectionDlg {
    Q_OBJECT

public:
    explicit CBearingIntersectionDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

protected:
    void Calculate(const WorldPoint& point1, const WorldPoint& point2) override;

private:
    void OnShow();
};

}  // namespace qm
