#pragma once

#include <QDialog>

class QLineEdit;

namespace qm {

// "Change minimum distance between digitized points": a number from 0 to 100000.
class CDigitizerToleranceDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CDigitizerToleranceDlg(double tolerance, QWidget* parent = nullptr);

    double Tolerance() const { return tolerance_; }

private:
    void OnOk();

    double tolerance_;
    QLineEdit* distance_ = nullptr;
};

}  // namespace qm
