#pragma once

#include "cogo/GpsOptions.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace qm {

// "GPS Options": when GPS fixes become points, how the plan view follows them and the toolbar's
// thresholds. The seconds and distance edits are enabled only while their check boxes are ticked.
// OK acts only while the OK button has the focus; Enter elsewhere moves to the next control.
class CGpsOptionsDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CGpsOptionsDlg(const GpsOptionsValues& values, QWidget* parent = nullptr);

    const GpsOptionsValues& Values() const { return values_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Moves the values into the edits (saving false) or out of them; false when an edit is refused.
    bool Exchange(bool saving);
    void EnableEdits();
    void OnOk();

    GpsOptionsValues values_;
    QLineEdit* startPoint_ = nullptr;
    QCheckBox* byTime_ = nullptr;
    QLineEdit* interval_ = nullptr;
    QCheckBox* byDistance_ = nullptr;
    QLineEdit* distance_ = nullptr;
    QCheckBox* localCoords_ = nullptr;
    QLineEdit* localNorth_ = nullptr;
    QLineEdit* localEast_ = nullptr;
    QLineEdit* localHeight_ = nullptr;
    QButtonGroup* displayMode_ = nullptr;
    QLineEdit* warningSatellites_ = nullptr;
    QLineEdit* alarmSatellites_ = nullptr;
    QLineEdit* warningDeviation1_ = nullptr;
    QLineEdit* alarmDeviation1_ = nullptr;
    QLineEdit* warningDeviation2_ = nullptr;
    QLineEdit* alarmDeviation2_ = nullptr;
};

}  // namespace qm
