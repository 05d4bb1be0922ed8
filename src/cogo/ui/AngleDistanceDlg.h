#pragma once

#include "cogo/AngleDistance.h"
#include "document/ui/CalculationDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qm {

class CAngleEdit;
class CDistanceEdit;

// "Angle & Distance": new points from the station (From Point) by an angle turned clockwise from
// the Back Sight Point and a distance. In Traverse mode each stored point becomes the station and
// the old station the backsight; in Radiate mode both stay. Picks go into Back Sight Point (then
// From Point is next) or From Point (then the angle); the dialog stays open for the next point.
class CAngleDistanceDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CAngleDistanceDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    // Cancel also forgets the Apply Remaining answer, so a later calculation asks again.
    void OnCancel() override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnApply();

    AngleDistanceRun run_;
    AngleDistanceValues values_;

    QComboBox* mode_ = nullptr;
    QLineEdit* backsight_ = nullptr;
    QLineEdit* fromPoint_ = nullptr;
    CAngleEdit* angle_ = nullptr;
    CDistanceEdit* distance_ = nullptr;
    QLineEdit* newPoint_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
