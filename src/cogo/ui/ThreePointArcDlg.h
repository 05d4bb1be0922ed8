#pragma once

#include "cogo/CircleThroughPoints.h"
#include "document/ui/CalculationDialog.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

// "3 Pt Arc": the circle through three points of the job. Radius shows its radius; Apply shows the
// circle, asks whether to store its centre as the New Point and shows the radius. Three successive
// picks fill the three points, the fourth starts again at Point 1.
class CThreePointArcDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CThreePointArcDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

protected:
    // The string editor keeps its picks while this dialog is active.
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    // The circle through the three points of the fields; none after the message was shown.
    std::optional<Circle> ComputeCircle();
    void OnRadius();
    void OnApply();

    int points_[3] = {0, 0, 0};
    int newPoint_ = 0;
    double radius_ = 0.0;

    QLineEdit* pointFields_[3] = {nullptr, nullptr, nullptr};
    QLineEdit* newPointField_ = nullptr;
    QLabel* radiusText_ = nullptr;
    QPushButton* radiusButton_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
