#pragma once

#include <QDialog>

class QLineEdit;

namespace qm {

// "Tolerance": the tolerance of the piling report in millimetres, a number. The caller sets
// m_tolerance before the run and reads it after OK.
class CPilingToleranceDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CPilingToleranceDlg(QWidget* parent = nullptr);

    double m_tolerance = 0.0;

protected:
    void showEvent(QShowEvent* event) override;

public:
    // Takes the values, or says what is wrong and stays open.
    void accept() override;

private:
    QLineEdit* tolerance_;
};

}  // namespace qm
