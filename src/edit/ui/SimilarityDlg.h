#pragma once

#include "edit/ui/MoveSelectionDlg.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace qm {

// "Similarity Transformation": moves the selected points from an old system into a new one given
// by two points in each (turned, scaled and shifted so that Old Point1 lands on New Point1 and Old
// Point2 on New point2). Picks fill the point field that last had the focus and move on: Old
// Point1, Old Point2, New Point1, New point2 and round again. OK (or Enter in a field) runs it;
// after a message the dialog stays open.
class CSimilarityDlg final : public CMoveSelectionDlg {
    Q_OBJECT

public:
    explicit CSimilarityDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

private:
    bool ExchangeData(bool saving);
    void OnOK() override;

    // Old Point1, Old Point2, New Point1, New point2.
    std::array<int, 4> numbers_{};
    std::array<QLineEdit*, 4> fields_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
