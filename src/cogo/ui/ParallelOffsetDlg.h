#pragma once

#include "cogo/ParallelOffset.h"
#include "cogo/ui/OffsetDlg.h"

namespace qm {

// "Parallel Offset": the point where two lines meet, each parallel to its bearing through its point
// at its offset (positive to the right), ahead of both offset points. Picks go into First Point
// (then its bearing) or Second Point (then its bearing).
class CParallelOffsetDlg final : public COffsetDlg {
    Q_OBJECT

public:
    explicit CParallelOffsetDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

protected:
    void ExchangeFields(DataExchange& dx) override;
    std::optional<WorldPoint> Calculate() override;

private:
    int point1_ = 0;
    int point2_ = 0;
    OffsetLine line1_;
    OffsetLine line2_;

    QLineEdit* point1Edit_ = nullptr;
    CBearingEdit* bearing1_ = nullptr;
    QLineEdit* offset1_ = nullptr;
    QLineEdit* point2Edit_ = nullptr;
    CBearingEdit* bearing2_ = nullptr;
    QLineEdit* offset2_ = nullptr;
};

}  // namespace qm
