/*
 * Puts the properties of one string into a read-only window. The constructor builds empty widgets
 * only; the values come from the public members, which showEvent copies into the widgets. The
 * opener therefore sets the members first, and can reuse the dialog for another string by setting
 * them again before the next show. Nothing is copied back from a widget to a member.
 */
#include "edit/ui/StringInfoDlg.h"

#include "document/ui/StringStyleButtons.h"
#include "edit/ui/StringDialogControls.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

using namespace string_dialogs;

CStringInfoDlg::CStringInfoDlg(LineStyleServices& lineStyles, QWidget* parent)
    : QDialog(parent), colour_(new StringColourButton("Pen", this)),
      line_(new StringLineButton("Line Type", lineStyles, this))
{
    setWindowTitle(QStringLiteral("String Info"));
    auto* form = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Builds one sunken label row and hands the label back for showEvent to fill. Plain text
    // format matters: a label left to detect the format would render an ID such as "<b>1" as
    // markup.
    const auto addText = [this, form](const char* caption, const char* name) {
        auto* text = new QLabel(this);
        text->setObjectName(QLatin1String(name));
        text->setTextFormat(Qt::PlainText);
        text->setFrameShape(QFrame::Panel);
        text->setFrameShadow(QFrame::Sunken);
        form->addRow(QLatin1String(caption), text);
        return text;
    };
    folder_ = addText("Folder", "folder");
    id_ = addText("ID", "id");
    dpNumber_ = addText("DP #", "dpNumber");
    class_ = addText("Class", "class");
    colour_->ShowOnly();
    line_->ShowOnly();
    form->addRow(colour_);
    form->addRow(line_);
    definition_ = new QPlainTextEdit(this);
    definition_->setObjectName(QStringLiteral("definition"));
    definition_->setReadOnly(true);
    definition_->setMaximumHeight(90);
    form->addRow(definition_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The widgets are set before the base class handles the event, so the window appears filled. A
// member changed while the dialog is open stays unseen until another show event.
void CStringInfoDlg::showEvent(QShowEvent* event)
{
    folder_->setText(Shown(m_folder));
    id_->setText(Shown(m_id));
    dpNumber_->setText(QString::number(m_dpNumber));
    class_->setText(Shown(m_class));
    colour_->SetColour(m_penWord);
    line_->SetLineStyle(m_lineType, m_lineWidth);
    definition_->setPlainText(QString::fromStdString(m_definition));
    QDialog::showEvent(event);
}

}  // namespace qm
