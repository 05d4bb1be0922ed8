#pragma once

#include "common/ProgressText.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qm {

// The small modeless "Please Wait" window that long operations of the plan view show while they
// run: a short text (one character or none) goes to its edit box, a longer one to its text line.
// Cancel asks the running operation to stop; the operation reads the request.
class CPleaseWaitDlg : public QDialog, public ProgressTextWindow {
    Q_OBJECT

public:
    explicit CPleaseWaitDlg(QWidget* parent = nullptr);

    // Shows the window without making it modal.
    void Create();
    // A text of two or more characters to the text line, a shorter one to the edit box (UTF-8
    // texts).
    void SetText(const std::string& text) override;
    // True once the user pressed Cancel (or Escape) in the window.
    bool IsCancelRequested() const { return cancelRequested_; }

protected:
    // Cancel and Escape keep the window open and only record the request.
    void reject() override;

private:
    QLineEdit* shortText_ = nullptr;
    QLabel* longText_ = nullptr;
    bool cancelRequested_ = false;
};

}  // namespace qm
