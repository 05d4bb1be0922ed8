#pragma once

#include "document/QaPrompts.h"
#include "edit/DuplicatePairRows.h"
#include "edit/ui/QaDialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace qm {

class CPointStore;

// "QA Filter Duplicate Coordinates" for one pair: the values of Point A and Point B side by side
// (read-only, the coordinates in the coordinate order) and which of them to delete, if either. The
// warning "WARNING: Both points used in Strings" shows only when both are.
class CQaDuplicatePairDlg : public CQaDialog {
    Q_OBJECT

public:
    CQaDuplicatePairDlg(CPointStore& store, int recordA, int recordB, bool bothInStrings, int coordinateOrder,
                        QWidget* parent = nullptr);

    DuplicatePairChoice Choice() const { return choice_; }
    QLabel* Warning() const { return warning_; }
    QLabel* RowHead(int row) const { return heads_[static_cast<std::size_t>(row)]; }
    QLineEdit* Row(int point, int row) const
    {
        return rows_[static_cast<std::size_t>(point)][static_cast<std::size_t>(row)];
    }
    QRadioButton* ChoiceRadio(DuplicatePairChoice choice) const
    {
        return choices_[static_cast<std::size_t>(choice)];
    }

protected:
    bool Save() override;

private:
    DuplicatePairChoice choice_ = DuplicatePairChoice::Neither;
    QLabel* warning_ = nullptr;
    std::array<QLabel*, kDuplicatePairRowCount> heads_{};
    std::array<std::array<QLineEdit*, kDuplicatePairRowCount>, 2> rows_{};
    std::array<QRadioButton*, 3> choices_{};
};

}  // namespace qm
