#pragma once

#include "document/ui/CalculationDialog.h"

class QLineEdit;
class QPushButton;

namespace qm {

class CBearingEdit;
class CDistanceEdit;

// "Fit a curve plus spiral": the spiral–arc–spiral curve at an IP of the job for the bearings of
// the two straights, a radius and the two spiral lengths. Show previews it on the plan (the two
// straights, each spiral as chords through its points, the arc); Apply stores TS, the entry spiral's
// points, SC, the centre, CS, the exit spiral's points (numbered from the CS side) and ST, and the
// dialog stays open for the next curve. A pick goes into IP.
class CSpiralCurveDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CSpiralCurveDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    // Computes the curve and previews it; storing, also stores its points first. False when it
    // stopped with a message or at a declined store.
    bool ShowCurve(bool storing);
    void OnApply();
    void OnPointsLeft();

    int ipPoint_ = 0;
    double bearingIn_ = 0.0;
    double bearingOut_ = 0.0;
    double radius_ = 0.0;
    double spiralIn_ = 0.0;
    double spiralOut_ = 0.0;
    int pointsPerSpiral_ = 0;
    int newPoint_ = 1;

    QLineEdit* ipField_ = nullptr;
    CBearingEdit* bearingInField_ = nullptr;
    CBearingEdit* bearingOutField_ = nullptr;
    CDistanceEdit* radiusField_ = nullptr;
    CDistanceEdit* spiralInField_ = nullptr;
    CDistanceEdit* spiralOutField_ = nullptr;
    QLineEdit* pointsField_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace qm
