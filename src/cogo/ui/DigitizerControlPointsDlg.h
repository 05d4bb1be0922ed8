#pragma once

#include "common/NullValue.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qm {

// "Digitiser Control Points": the ground coordinates of the control point just clicked on the
// tablet and the minimum distance between digitised points (in the job's distance input unit).
// Next and Finish store the edits and end the dialog with their own result; Finish is disabled
// until a control point is held. Enter moves to the next control.
class CDigitizerControlPointsDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kNext = 213;
    static constexpr int kFinish = 733;

    CDigitizerControlPointsDlg(double tolerance, int controlPointsHeld, int distanceUnit,
                               QWidget* parent = nullptr);

    double Easting() const { return easting_; }
    double Northing() const { return northing_; }
    double Tolerance() const { return tolerance_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Store(int result);

    double easting_ = kNullValue;
    double northing_ = kNullValue;
    double tolerance_;
    int distanceUnit_;
    QLineEdit* eastingField_ = nullptr;
    QLineEdit* northingField_ = nullptr;
    QLineEdit* toleranceField_ = nullptr;
};

}  // namespace qm
