/*
 * Asks which points are to be deleted along with a string and returns the answer; the deleting
 * itself is left to the caller. Ask builds a new dialog for each question, so the boxes start
 * unticked every time. OK and Repeat All hand over the same ticks and differ only in the result
 * code, from which Choice sets repeatAll.
 */
#include "edit/ui/DeletePointsAsWellDlg.h"

#include "platform/Cp1252.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Delete Points as well";

QCheckBox* Check(const char* text, const char* name, QWidget* parent)
{
    auto* check = new QCheckBox(QLatin1String(text), parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The text is converted because Qt reads a std::string as UTF-8: the byte 0xE9 must become C3 A9
// to show as an e acute. Plain text is set because a label otherwise guesses the format, and a
// name such as <b>A</b> would lose its brackets.
QLabel* JobText(const std::string& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(QString::fromStdString(Cp1252ToUtf8(text)), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

CDeletePointsAsWellDlg::CDeletePointsAsWellDlg(const std::string& folderName, const std::string& stringId,
                                               QWidget* parent)
    : QDialog(parent), centrePoints_(Check("Delete center points", "centrePoints", this)),
      endPoints_(Check("Delete end points", "endPoints", this)),
      otherPoints_(Check("Delete all other points", "otherPoints", this))
{
    setWindowTitle(QLatin1String(kTitle));
    auto* names = new QFormLayout;
    names->addRow(QStringLiteral("Folder"), JobText(folderName, "folder", this));
    names->addRow(QStringLiteral("ID"), JobText(stringId, "stringId", this));

    QPushButton* ok = Button("OK", "ok", this);
    ok->setDefault(true);
    QPushButton* repeatAll = Button("Repeat All", "repeatAll", this);
    QPushButton* cancel = Button("Cancel", "cancel", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The result must differ from Accepted (1) and Rejected (0), as Choice and Ask both tell the
    // endings apart by it.
    connect(repeatAll, &QPushButton::clicked, this, [this] { done(kRepeatAll); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, repeatAll, cancel})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    for (QCheckBox* check : {centrePoints_, endPoints_, otherPoints_})
        layout->addWidget(check);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The ticks can be read at any time, but repeatAll is meaningful only after the dialog has ended,
// since it rests on the result code.
DeletePointsChoice CDeletePointsAsWellDlg::Choice() const
{
    DeletePointsChoice choice;
    choice.centrePoints = centrePoints_->isChecked();
    choice.endPoints = endPoints_->isChecked();
    choice.otherPoints = otherPoints_->isChecked();
    choice.repeatAll = result() == kRepeatAll;
    return choice;
}

bool QtDeletePointsPrompt::Ask(const std::string& folderName, const std::string& stringId,
                               DeletePointsChoice& choice)
{
    CDeletePointsAsWellDlg dialog(folderName, stringId, QApplication::activeWindow());
    // Escape and the window's close box end as Rejected too. The caller's choice is then left
    // unchanged, whereas OK with no box ticked returns true with three false values.
    if (dialog.exec() == QDialog::Rejected)
        return false;
    choice = dialog.Choice();
    return true;
}

}  // namespace qm
