#pragma once

#include "edit/ui/MoveSelectionDlg.h"

class QLineEdit;
class QPushButton;

namespace qm {

// "Rotate Selected Points": turns the selected points about a pivot point by an angle (d.mmss,
// clockwise when positive). A pick goes into the pivot while it has the focus, then the focus
// moves to the angle; Enter walks the two fields and OK runs once the OK button has the focus.
class CRotatePointsDlg final : public CMoveSelectionDlg {
    Q_OBJECT

public:
    explicit CRotatePointsDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

private:
    bool ExchangeData(bool saving);
    void OnOK() override;

    int pivotNumber_ = 0;
    double angleDms_ = 0.0;

    QLineEdit* pivot_ = nullptr;
    QLineEdit* angle_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
