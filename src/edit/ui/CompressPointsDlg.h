#pragma once

#include "edit/ui/FieldWalkingDialog.h"

class QLineEdit;

namespace qm {

class CQm1Doc;

// "Compress Point Selection": the start number (1 at first) for the selected points' new numbers.
// OK renumbers them (CompressNumbering) or, when a new number would be below 1, too large or of an
// unselected point, says so and stays open with the focus on the start.
class CCompressPointsDlg : public CFieldWalkingDialog {
    Q_OBJECT

public:
    explicit CCompressPointsDlg(CQm1Doc& document, QWidget* parent = nullptr);

protected:
    void OnOK() override;

private:
    CQm1Doc& document_;
    int start_ = 1;
    QLineEdit* startEdit_ = nullptr;
};

// Compress Numbering (command 33030): the dialog over the active window; afterwards, whatever its
// answer, the next point number follows the highest live number.
void CompressPointNumbering(CQm1Doc& document);

}  // namespace qm
