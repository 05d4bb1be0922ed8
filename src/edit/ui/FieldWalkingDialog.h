#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace qm {

// A dialog whose Enter walks the fields: it runs OnOK only while the OK button has the focus (or when
// EnterAccepts says so), presses
// another focused button, and otherwise moves the focus to the next control with its text selected.
// A click on OK runs OnOK too.
class CFieldWalkingDialog : public QDialog {
    Q_OBJECT

public:
    explicit CFieldWalkingDialog(QWidget* parent = nullptr) : QDialog(parent) {}

protected:
    // The dialog's OK and Cancel buttons, named "ok" and "cancel", at the right of a row.
    QHBoxLayout* MakeOkCancelRow();
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // What OK does; it ends the dialog itself when the values pass.
    virtual void OnOK() = 0;
    // Whether Enter runs OnOK wherever the focus is.
    virtual bool EnterAccepts() const { return false; }

    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
