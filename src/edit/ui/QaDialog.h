#pragma once

#include "edit/ui/FieldWalkingDialog.h"

class QLayout;

namespace qm {

// What the QA dialogs share: OK and Cancel at the foot and Enter walking the fields
// (CFieldWalkingDialog). OK closes the dialog only when Save takes the values; a centred dialog
// opens in the middle of its screen.
class CQaDialog : public CFieldWalkingDialog {
    Q_OBJECT

public:
    CQaDialog(const char* title, bool centred, QWidget* parent);

    using CFieldWalkingDialog::CancelButton;
    using CFieldWalkingDialog::OkButton;

protected:
    // Puts the body above the buttons; called once by the dialog's constructor.
    void SetBody(QLayout* body);
    // Reads the controls into the dialog's values; false keeps the dialog open.
    virtual bool Save() = 0;

    void OnOK() override;
    void showEvent(QShowEvent* event) override;

private:
    bool centred_;
};

}  // namespace qm
