#pragma once

#include "cogo/ParallelOffset.h"
#include "cogo/ui/OffsetDlg.h"

class QLabel;

namespace qm {

// "Radiation from Offset": the corner where two lines offset from the Corner Point meet, each
// parallel to its bearing at its offset (positive to the right) and followed both ways, with the
// bearing and distance from the Corner Point to it shown in the output units. A pick goes into
// Corner Point (then the first bearing) while it is the last point field to have the focus, until
// an offset or Next Point takes the focus.
class CRadiationOffsetDlg final : public COffsetDlg {
    Q_OBJECT

public:
    explicit CRadiationOffsetDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

protected:
    void ExchangeFields(DataExchange& dx) override;
    std::optional<WorldPoint> Calculate() override;
    void Calculated(const WorldPoint& point) override;

private:
    int corner_ = 0;
    WorldPoint cornerPosition_;
    OffsetLine line1_;
    OffsetLine line2_;

    QLineEdit* cornerEdit_ = nullptr;
    CBearingEdit* bearing1_ = nullptr;
    QLineEdit* offset1_ = nullptr;
    CBearingEdit* bearing2_ = nullptr;
    QLineEdit* offset2_ = nullptr;
    QLabel* calculatedBearing_ = nullptr;
    QLabel* calculatedDistance_ = nullptr;
};

}  // namespace qm
