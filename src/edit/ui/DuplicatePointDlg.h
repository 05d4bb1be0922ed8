#pragma once

#include "jobdb/DuplicateNumberPrompt.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CPointStore;

// "Recalc / Select or Find point": a new point's number is already in the job. The user overwrites
// the existing point (Recalculate), gives a number of their own (ReSelect, preset to the highest
// live number + 1) or takes the free number the dialog proposes (Find, chosen on opening). A
// ReSelect number that is not free is replaced by the highest + 1 and the dialog stays open.
// "Apply Remaining" answers for the rest of a run of points and is offered only while the store
// adds such a run.
class CDuplicatePointDlg : public QDialog {
    Q_OBJECT

public:
    CDuplicatePointDlg(CPointStore& store, int number, QWidget* parent = nullptr);

    // The end code (OK, Cancel or Apply Remaining), the choice, the typed and the proposed number.
    const DuplicateNumberAnswer& Answer() const { return answer_; }

    void reject() override;

private:
    // OK and Apply Remaining: end with that code unless the ReSelect number is refused.
    void Finish(int endCode);

    CPointStore& store_;
    DuplicateNumberDefaults defaults_;
    DuplicateNumberAnswer answer_;

    QLabel* message_ = nullptr;
    QRadioButton* recalculate_ = nullptr;
    QRadioButton* reSelect_ = nullptr;
    QRadioButton* find_ = nullptr;
    QLineEdit* typedNumber_ = nullptr;
    QLabel* proposal_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* applyRemaining_ = nullptr;
};

}  // namespace qm
