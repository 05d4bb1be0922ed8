#pragma once

#include "document/ui/CalculationDialog.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace qm {

// "Add triangle to surface": three point numbers, typed or picked in the plan, for a triangle that
// the plan view adds to the job's surface model and draws. Each pick fills the current field and
// moves the focus on to the next one, after the third to OK. OK checks that the three numbers are
// different points of the job, sends them to the view ("CalcMsg" 18) and stays open for the next
// triangle, the focus back in the first field; a refused number keeps the fields as typed.
class CAddTriangleDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CAddTriangleDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    void OnOK();

private:
    // The three numbers when each names a different live point of the job; false after the message,
    // with the focus in the field at fault.
    bool ReadCorners(std::array<int, 3>& numbers);

    std::array<QLineEdit*, 3> fields_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
