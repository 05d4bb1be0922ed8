#pragma once

#include "edit/ArcRadiusPrompt.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qm {

// "Enter radius of arc": the radius (3 decimals, above 0) under the largest radius the corner
// takes. The caller sets both before the run and reads the radius after OK.
class CArcRadiusDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CArcRadiusDlg(QWidget* parent = nullptr);

    double m_radius = 0.0;
    double m_maximumRadius = 0.0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    QLineEdit* radius_;
    QLabel* maximum_;
};

// The dialog as the program installs it (ArcRadiusPrompt::Install).
class QtArcRadiusPrompt final : public ArcRadiusPrompt {
public:
    std::optional<double> Ask(double proposed, double maximum) override;
};

}  // namespace qm
