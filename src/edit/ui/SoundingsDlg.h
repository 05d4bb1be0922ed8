#pragma once

#include "edit/ui/FieldWalkingDialog.h"

class QLineEdit;
class QProgressBar;

namespace qm {

class CQm1Doc;

// "Convert Soundings To Levels": the job's lowest and highest heights (read-only) and the datum
// level. OK turns every sounding into datum - sounding, the progress bar showing the records done;
// a datum that is not a number is said and nothing is converted.
class CSoundingsDlg : public CFieldWalkingDialog {
    Q_OBJECT

public:
    explicit CSoundingsDlg(CQm1Doc& document, QWidget* parent = nullptr);

protected:
    void OnOK() override;
    void showEvent(QShowEvent* event) override;

private:
    CQm1Doc& document_;
    QLineEdit* minimum_ = nullptr;
    QLineEdit* maximum_ = nullptr;
    QLineEdit* datum_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

// Convert Soundings to Levels (command 33051): the dialog over the active window; the views are told
// after a conversion.
void ConvertSoundings(CQm1Doc& document);

}  // namespace qm
