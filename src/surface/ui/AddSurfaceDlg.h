#pragma once

#include <QDialog>

class QButtonGroup;

namespace qm {

// "Add A Surface": the type of the surface to add, 0 Natural to 4 Difference; -1 while none is
// chosen.
class CAddSurfaceDlg final : public QDialog {
public:
    explicit CAddSurfaceDlg(QWidget* parent = nullptr);

    int m_type = -1;

    void accept() override;

private:
    QButtonGroup* type_ = nullptr;
};

}  // namespace qm
