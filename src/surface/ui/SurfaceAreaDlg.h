#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

namespace qm {

// "Surface Area Point Selection": how the area of a surface is given. Clicking one of the five
// choices closes the dialog at once, as OK, with that choice. The caller sets the display switch and
// whether the INTRI choice is offered before exec() and reads both afterwards.
class CSurfaceAreaDlg final : public QDialog {
public:
    enum Choice { kExtents = 0, kWindow = 1, kPolygon = 2, kAdditionalPolygons = 3, kIntriPolygons = 4 };

    explicit CSurfaceAreaDlg(QWidget* parent = nullptr);

    bool m_display = false;
    // -1 while none is chosen.
    int m_choice = -1;
    bool m_intriEnabled = false;

    int exec() override;
    void accept() override;

private:
    QCheckBox* display_ = nullptr;
    QButtonGroup* choice_ = nullptr;
};

}  // namespace qm
