/*
 * Offers five radio buttons in one button group and hands the chosen one to the caller as a
 * number. The numbers 0 to 4 given with the buttons are the ids that accept reads back from the
 * group.
 */
#include "surface/ui/AddSurfaceDlg.h"

#include "common/ui/DialogButtons.h"
#include "document/ui/SheetButtons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qm {

CAddSurfaceDlg::CAddSurfaceDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Add A Surface"));
    setObjectName(QStringLiteral("addSurface"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select type of Surface"), this));
    type_ = new QButtonGroup(this);
    AddRadio(*type_, *layout, "Natural", QStringLiteral("natural"), 0);
    AddRadio(*type_, *layout, "Design", QStringLiteral("design"), 1);
    AddRadio(*type_, *layout, "Combined", QStringLiteral("combined"), 2);
    AddRadio(*type_, *layout, "Contours Only", QStringLiteral("contoursOnly"), 3);
    AddRadio(*type_, *layout, "Difference", QStringLiteral("difference"), 4);
    layout->addWidget(OkCancelButtons(this));
}

void CAddSurfaceDlg::accept()
{
    // QButtonGroup reports -1 when no button is checked, so OK without a choice leaves m_type at
    // -1.
    m_type = type_->checkedId();
    QDialog::accept();
}

}  // namespace qm
