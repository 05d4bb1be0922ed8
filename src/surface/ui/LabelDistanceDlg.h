#pragma once

#include <QDialog>

class QLineEdit;

namespace qm {

// Dialog 333: the distance between automatic contour labels, exchanged as a double (0 at first).
class CLabelDistanceDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CLabelDistanceDlg(QWidget* parent = nullptr);

    int exec() override;
    void accept() override;

    double m_distance = 0.0;

private:
    QLineEdit* distance_;
};

}  // namespace qm
