#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

namespace qm {

// Dialog 233 "Eye and view position": the eye's and the target's easting, northing and height,
// exchanged as doubles (all 0 at first).
class CEyePositionDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CEyePositionDlg(QWidget* parent = nullptr);

    int exec() override;
    void accept() override;

    double m_eyeE = 0.0;
    double m_eyeN = 0.0;
    double m_eyeH = 0.0;
    double m_targetE = 0.0;
    double m_targetN = 0.0;
    double m_targetH = 0.0;

private:
    // The six values in control order (696 to 701).
    std::array<double*, 6> Values();

    std::array<QLineEdit*, 6> edits_{};
};

}  // namespace qm
