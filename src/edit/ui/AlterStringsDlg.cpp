#include "edit/ui/AlterStringsDlg.h"

#include "common/ui/DataExchange.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CAlterStringsDlg::CAlterStringsDlg(CQm1Doc& document, QWidget* parent)
    : QDialog(parent), document_(document), class_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Alter Selected Strings"));
    class_->setObjectName(QStringLiteral("class"));
    // A class typed, even an empty one, is a change; one never touched is not.
    connect(class_, &QLineEdit::textEdited, this, [this] { changes_.stringClass = EditText(class_); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Class"), class_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CAlterStringsDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CAlterStringsDlg::OnOK()
{
    AlterSelectedStrings(document_, changes_);
    accept();
}

void AlterStrings(CQm1Doc& document)
{
    CAlterStringsDlg dialog(document, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace qm
