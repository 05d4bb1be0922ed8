#pragma once

#include <QDialog>

class QLineEdit;

namespace qm {

// "Zoom Magnification": one number, the factor the view zooms by, from 1e-7 to 99999999999. OK with
// a number outside that range, or with text that is not a number, says so and keeps the dialog open
// with the field's text selected for typing again. The field opens with its text selected.
class CZoomMagnificationDlg : public QDialog {
    Q_OBJECT

public:
    explicit CZoomMagnificationDlg(QWidget* parent = nullptr);

    // The factor accepted with OK (1 until then, or what SetFactor gave).
    double Factor() const { return factor_; }
    // Sets the factor and shows it in the field.
    void SetFactor(double factor);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Takes the typed factor and closes the dialog when it is a number in range.
    void Take();
    // Puts the focus in the field with its text selected.
    void FocusField();

    double factor_ = 1.0;
    QLineEdit* field_ = nullptr;
};

}  // namespace qm
