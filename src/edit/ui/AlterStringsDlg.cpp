/*
 * Gathers attribute changes for the selected strings and applies them to the document itself when
 * OK is pressed. Signals from the controls write each choice into changes_ as it is made, so OnOK
 * reads no widgets and simply passes changes_ on.
 */
#include "edit/ui/AlterStringsDlg.h"

#include "common/ui/DataExchange.h"
#include "document/ui/StringStyleButtons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CAlterStringsDlg::CAlterStringsDlg(CQm1Doc& document, LineStyleServices& lineStyles, QWidget* parent)
    : QDialog(parent), document_(document), colour_(new StringColourButton("Pen", this)),
      line_(new StringLineButton("Line Type", lineStyles, this)), class_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Alter Selected Strings"));
    class_->setObjectName(QStringLiteral("class"));
    // A colour, line style or class given, even the one shown at the start or an empty class, is a
    // change; one never touched is not.
    connect(colour_, &StringColourButton::ColourChosen, this,
            [this] { changes_.penWord = colour_->Colour(); });
    // One choice in this control sets both the type and the group, so the two are recorded
    // together.
    connect(line_, &StringLineButton::LineStyleChosen, this, [this] {
        changes_.lineType = line_->LineType();
        changes_.lineGroup = line_->LineWidth();
    });
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // would not count as a change.
    connect(class_, &QLineEdit::textEdited, this, [this] { changes_.stringClass = EditText(class_); });
    auto* form = new QFormLayout;
    form->addRow(colour_);
    form->addRow(line_);
    form->addRow(QStringLiteral("Class"), class_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CAlterStringsDlg::OnOK);
    // Cancel closes the dialog without touching the document; the recorded changes go away with
    // the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Applies the changes before closing. This also runs when nothing was touched, with changes_ still
// as it was constructed.
void CAlterStringsDlg::OnOK()
{
    AlterSelectedStrings(document_, changes_);
    accept();
}

// The result of exec is not needed, because OnOK has already altered the strings by the time the
// dialog closes.
void AlterStrings(CQm1Doc& document, LineStyleServices& lineStyles)
{
    CAlterStringsDlg dialog(document, lineStyles, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace qm
