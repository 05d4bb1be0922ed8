#include "surface/ui/AddSurfaceDlg.h"

#include "document/ui/SheetButtons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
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
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CAddSurfaceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAddSurfaceDlg::reject);
    layout->addWidget(buttons);
}

void CAddSurfaceDlg::accept()
{
    m_type = type_->checkedId();
    QDialog::accept();
}

}  // namespace qm
