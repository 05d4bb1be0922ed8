/*
 * Carries the settings in public members: exec() copies them into the controls and accept() copies
 * the controls back, so the caller works with the members alone.
 */
#include "surface/ui/SurfaceAreaDlg.h"

#include "common/ui/DialogButtons.h"
#include "document/ui/SheetButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace qm {

CSurfaceAreaDlg::CSurfaceAreaDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Surface Area Point Selection"));
    setObjectName(QStringLiteral("surfaceArea"));
    auto* layout = new QVBoxLayout(this);
    display_ = new QCheckBox(QStringLiteral("Display"), this);
    display_->setObjectName(QStringLiteral("display"));
    layout->addWidget(display_);
    auto* group = new QGroupBox(QStringLiteral("Select Points By"), this);
    auto* radios = new QVBoxLayout(group);
    choice_ = new QButtonGroup(this);
    AddRadio(*choice_, *radios, "Extents", QStringLiteral("extents"), kExtents);
    AddRadio(*choice_, *radios, "Window", QStringLiteral("window"), kWindow);
    AddRadio(*choice_, *radios, "Polygon", QStringLiteral("polygon"), kPolygon);
    AddRadio(*choice_, *radios, "Additional Polygons", QStringLiteral("additionalPolygons"),
             kAdditionalPolygons);
    AddRadio(*choice_, *radios, "INTRI Polygons", QStringLiteral("intriPolygons"), kIntriPolygons);
    layout->addWidget(group);
    // The clicked radio is already checked when this signal arrives, so accept() can read the
    // choice from the group and the signal's id is dropped.
    connect(choice_, &QButtonGroup::idClicked, this, &CSurfaceAreaDlg::accept);
    layout->addWidget(OkCancelButtons(this));
}

// Loads the controls on each call, so one dialog object can be run again with new members.
int CSurfaceAreaDlg::exec()
{
    display_->setChecked(m_display);
    CheckButton(*choice_, m_choice);
    choice_->button(kIntriPolygons)->setEnabled(m_intriEnabled);
    return QDialog::exec();
}

// Both OK and a radio click end here. Rejecting the dialog bypasses it, leaving the members as the
// caller set them.
void CSurfaceAreaDlg::accept()
{
    m_display = display_->isChecked();
    m_choice = choice_->checkedId();
    QDialog::accept();
}

}  // namespace qm
