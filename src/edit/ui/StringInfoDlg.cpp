#include "edit/ui/StringInfoDlg.h"

#include "edit/ui/StringDialogControls.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

using namespace string_dialogs;

CStringInfoDlg::CStringInfoDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("String Info"));
    auto* form = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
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
    colour_ = addText("Pen", "colour");
    lineType_ = addText("Line Type", "lineType");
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

void CStringInfoDlg::showEvent(QShowEvent* event)
{
    folder_->setText(Shown(m_folder));
    id_->setText(Shown(m_id));
    dpNumber_->setText(QString::number(m_dpNumber));
    class_->setText(Shown(m_class));
    // The pen word holds red in its low byte, then green and blue.
    colour_->setText(QStringLiteral("RGB(%1, %2, %3)")
                         .arg(m_penWord & 0xFFu)
                         .arg((m_penWord >> 8) & 0xFFu)
                         .arg((m_penWord >> 16) & 0xFFu));
    lineType_->setText(QStringLiteral("%1, width %2").arg(m_lineType).arg(m_lineWidth));
    definition_->setPlainText(QString::fromStdString(m_definition));
    QDialog::showEvent(event);
}

}  // namespace qm
