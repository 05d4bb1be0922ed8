#pragma once

#include "edit/CodeSplitting.h"
#include "edit/ui/FieldWalkingDialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qm {

class CCodeSplittingGrid;
class CQm1Doc;

// "Code Splitting": Split Character mode (the character and where the text before and after it
// goes) or Fixed Length mode (the block layout of the grid). Each mode enables its own controls;
// the grid's cells are grey while Split Character is chosen. Enter walks the fields.
class CCodeSplittingDlg : public CFieldWalkingDialog {
    Q_OBJECT

public:
    explicit CCodeSplittingDlg(QWidget* parent = nullptr);

    CCodeSplittingGrid& Grid() { return *grid_; }
    // What the dialog holds after OK.
    const CodeSplitting& Splitting() const { return splitting_; }

protected:
    void OnOK() override;

private:
    void OnModeChanged();

    CodeSplitting splitting_;
    QRadioButton* splitCharacterMode_ = nullptr;
    QRadioButton* fixedLengthMode_ = nullptr;
    QLineEdit* character_ = nullptr;
    QComboBox* prefix_ = nullptr;
    QComboBox* suffix_ = nullptr;
    CCodeSplittingGrid* grid_ = nullptr;
};

// Code Splitting (command 33125): the dialog over the active window, then the split of the selected
// points' codes; the views are told.
void SplitSelectedCodes(CQm1Doc& document);

}  // namespace qm
