/*
 * Asks for a structure's name, scale and rotation through public members that the caller sets
 * before showing the dialog. showEvent copies them into the widgets and accept copies them back,
 * so they must be set before the show. The name list is filled from the structure files only when
 * it drops down.
 */
#include "cogo/ui/InsertStructureDlg.h"

#include "common/ui/DialogButtons.h"

#include "cogo/Structure.h"
#include "common/ui/DataExchange.h"
#include "document/ui/DropDownCombo.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kDefaultTitle[] = "Insert a Structure";

}  // namespace

CInsertStructureDlg::CInsertStructureDlg(CQm1Doc* document, const std::string& title, QWidget* parent)
    : QDialog(parent), document_(document), name_(new DropDownCombo([this] { OnDropDownName(); }, this)),
      scale_(new QLineEdit(this)), rotation_(new QLineEdit(this))
{
    setWindowTitle(QString::fromStdString(title.empty() ? std::string(kDefaultTitle) : title));
    name_->setObjectName(QStringLiteral("structureName"));
    name_->setEditable(true);
    // A typed name stays in the edit and is not added to the list on Enter.
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setMinimumWidth(200);
    scale_->setObjectName(QStringLiteral("scale"));
    rotation_->setObjectName(QStringLiteral("rotation"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name"), name_);
    fields->addRow(QStringLiteral("Scale"), scale_);
    fields->addRow(QStringLiteral("Rotation"), rotation_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
}

void CInsertStructureDlg::showEvent(QShowEvent* event)
{
    // Done here and not in the constructor, because the caller sets the members after
    // construction.
    DataExchange dx(false);
    DDX_Double(dx, rotation_, m_rotation);
    DDX_Double(dx, scale_, m_scale);
    name_->setEditText(QString::fromStdString(m_name));
    name_->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void CInsertStructureDlg::OnDropDownName()
{
    // clear() also empties the edit, and adding the first item to an empty combo makes it current.
    // The typed text is therefore saved first and put back after the loop.
    const QString typed = name_->currentText();
    name_->clear();
    CStructure files(document_, kDefaultTitle);
    for (const StructureSegmentList* found = files.FindFirst(); found != nullptr; found = files.FindNext())
        name_->addItem(QString::fromStdString(found->name));
    name_->setEditText(typed);
}

void CInsertStructureDlg::accept()
{
    DataExchange dx(true);
    DDX_Double(dx, rotation_, m_rotation);
    DDX_Double(dx, scale_, m_scale);
    if (dx.Failed())
        return;
    // Reached only when both numbers were read. The name is taken as it stands in the edit, listed
    // or not.
    m_name = name_->currentText().toStdString();
    QDialog::accept();
}

}  // namespace qm
