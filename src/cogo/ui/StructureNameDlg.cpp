#include "cogo/ui/StructureNameDlg.h"

#include "common/ui/DialogButtons.h"

#include "cogo/Structure.h"
#include "platform/UiServices.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kNoName[] = "You must enter a name";

}  // namespace

CStructureNameDlg::CStructureNameDlg(const std::string& title, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this))
{
    setWindowTitle(QString::fromStdString(title.empty() ? std::string("Enter Structure Name") : title));
    name_->setObjectName(QStringLiteral("structureName"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Structure Name"), name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
}

void CStructureNameDlg::accept()
{
    const std::string name = name_->text().toStdString();
    if (name.empty() || !IsStructureName(name)) {
        UiServices::Current().Message(name.empty() ? kNoName : kStructureNameMessage);
        name_->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_name = name;
    QDialog::accept();
}

std::optional<std::string> AskStructureName(const std::string& title, QWidget* parent)
{
    CStructureNameDlg dialog(title, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_name;
}

}  // namespace qm
