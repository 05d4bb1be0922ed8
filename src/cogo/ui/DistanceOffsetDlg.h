#pragma once

#include "cogo/DistanceOffset.h"
#include "cogo/ui/OffsetDlg.h"

namespace qm {

class CBearingEdit;
class CDistanceEdit;

// "Distance and Offset": the point at the Distance along the Bearing of Distance from the Origin of
// Distance, dropped at right angles onto the line from the Origin of Offset along the Bearing of
// Offset and moved the Offset from it (positive to the right). Picks go into Origin of Offset (then
// its bearing) or Origin of Distance (then its bearing).
class CDistanceOffsetDlg final : public COffsetDlg {
    Q_OBJECT

public:
    explicit CDistanceOffsetDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

protected:
    void ExchangeFields(DataExchange& dx) override;
    std::optional<WorldPoint> Calculate() override;

private:
    int offsetOrigin_ = 0;
    int distanceOrigin_ = 0;
    DistanceOffsetValues values_;

    QLineEdit* offsetOriginEdit_ = nullptr;
    CBearingEdit* offsetBearing_ = nullptr;
    QLineEdit* distanceOriginEdit_ = nullptr;
    CBearingEdit* distanceBearing_ = nullptr;
    CDistanceEdit* distance_ = nullptr;
    QLineEdit* offset_ = nullptr;
};

}  // namespace qm
