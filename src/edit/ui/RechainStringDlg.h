#pragma once

#include "document/ui/CalculationDialog.h"

#include <initializer_list>

class QFormLayout;
class QPushButton;

namespace qm {

// The frame of the re-chaining dialogs (Unravel String, Re-String, Splice Strings): fields over OK
// and Cancel. OK runs the operation while the OK button has the focus (else the focus moves on) and
// draws the job again; the dialog stays open for the next string.
class CRechainStringDlg : public CCalculationDialog {
    Q_OBJECT

protected:
    CRechainStringDlg(const CalculationSetting& setting, const char* title, QWidget* parent);

    QFormLayout& Form() { return *form_; }
    // Lays the form out over the buttons; Tab and Enter walk the fields, then OK and Cancel.
    void Finish(std::initializer_list<QWidget*> fields);
    QPushButton* OkButton() const { return ok_; }

    // The operation; true when it changed the job.
    virtual bool Rechain() = 0;

private:
    void OnOK();

    QFormLayout* form_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace qm
