#pragma once

#include "cogo/PointsAroundCircle.h"
#include "document/ui/CalculationDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CDistanceEdit;

// "Arc / Chord Distance calculations": new points around the circle about the Center Point through
// the Start point, at an arc or chord length clockwise or anticlockwise. With Absolute Distances
// each Apply measures from the start point; with Chained Distances each point from the previous
// one: one point per Apply, the start moving on to it, or with Multiple ticked Number points at
// once, the start staying. Picks fill the centre and then the start point.
class CArcChordDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CArcChordDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnSpacingChosen();
    void OnApply();

    double length_ = 0.0;
    int centrePoint_ = 0;
    int startPoint_ = 0;
    int number_ = 1;
    int newPoint_ = 0;

    CDistanceEdit* lengthField_ = nullptr;
    QRadioButton* arcs_ = nullptr;
    QRadioButton* chords_ = nullptr;
    QLineEdit* centreField_ = nullptr;
    QLineEdit* startField_ = nullptr;
    QRadioButton* absolute_ = nullptr;
    QRadioButton* chained_ = nullptr;
    QRadioButton* clockwise_ = nullptr;
    QRadioButton* anticlockwise_ = nullptr;
    QCheckBox* multiple_ = nullptr;
    QLineEdit* numberField_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
