#pragma once

#include <QDialog>

class QBoxLayout;
class QPushButton;

namespace qm {

// What the QA dialogs share: OK and Cancel at the foot, and Enter moving to the next control unless
// the OK button has the focus (Enter on another button presses it). OK closes the dialog only when
// Save takes the values; a centred dialog opens in the middle of its screen.
class CQaDialog : public QDialog {
    Q_OBJECT

public:
    CQaDialog(const char* title, bool centred, QWidget* parent);

    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    // Puts the body above the buttons; called once by the dialog's constructor.
    void SetBody(QLayout* body);
    // Reads the controls into the dialog's values; false keeps the dialog open.
    virtual bool Save() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Accept();

    bool centred_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
