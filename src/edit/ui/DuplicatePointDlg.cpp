/*
 * Asks what to do about a point number that is already taken and collects the reply in answer_.
 * The defaults are worked out from the store first, as the message, the proposed number and the
 * state of Apply Remaining depend on them. OK and Apply Remaining both go through Finish, which
 * may refuse to close, while Cancel goes through reject; the caller reads Answer afterwards.
 */
#include "edit/ui/DuplicatePointDlg.h"

#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "edit/ui/AddPointDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Recalc / Select or Find point";
constexpr char kProposalFormat[] = "%1d";

QRadioButton* Choice(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QRadioButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

CDuplicatePointDlg::CDuplicatePointDlg(CPointStore& store, int number, QWidget* parent)
    : QDialog(parent), store_(store), defaults_(DuplicateNumberDefaultsFor(store, number))
{
    setWindowTitle(QLatin1String(kTitle));

    message_ = new QLabel(QString::fromStdString(defaults_.message), this);
    message_->setObjectName(QStringLiteral("message"));
    recalculate_ = Choice("Recalculate", "recalculate", this);
    reSelect_ = Choice("ReSelect", "reSelect", this);
    find_ = Choice("Find", "find", this);
    typedNumber_ = new QLineEdit(this);
    typedNumber_->setObjectName(QStringLiteral("typedNumber"));
    proposal_ = new QLabel(QString::fromStdString(FormatC(kProposalFormat, defaults_.suggestedNumber)), this);
    proposal_->setObjectName(QStringLiteral("proposal"));

    auto* choices = new QGridLayout;
    choices->addWidget(recalculate_, 0, 0);
    choices->addWidget(reSelect_, 1, 0);
    choices->addWidget(typedNumber_, 1, 1);
    choices->addWidget(find_, 2, 0);
    choices->addWidget(proposal_, 2, 1);
    choices->setColumnStretch(1, 1);

    ok_ = point_fields::Button("OK", "ok", this);
    ok_->setDefault(true);
    cancel_ = point_fields::Button("Cancel", "cancel", this);
    applyRemaining_ = point_fields::Button("Apply Remaining", "applyRemaining", this);
    applyRemaining_->setEnabled(defaults_.applyRemainingEnabled);
    connect(ok_, &QPushButton::clicked, this, [this] { Finish(kDuplicateEndOk); });
    connect(cancel_, &QPushButton::clicked, this, &CDuplicatePointDlg::reject);
    connect(applyRemaining_, &QPushButton::clicked, this, [this] { Finish(kDuplicateEndApplyRemaining); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(applyRemaining_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // One button is checked from the start, so there is always a choice for Finish to read.
    find_->setChecked(true);
    find_->setFocus(Qt::OtherFocusReason);
    // Both numbers are filled in at once, so the answer carries them whichever button is chosen in
    // the end.
    answer_.typedNumber = defaults_.reSelectNumber;
    answer_.foundNumber = defaults_.suggestedNumber;
    DataExchange dx(false);
    DDX_Int(dx, typedNumber_, answer_.typedNumber);
}

// Checks first and writes answer_ last, so a refused attempt leaves the answer as it was and the
// dialog open.
void CDuplicatePointDlg::Finish(int endCode)
{
    const DuplicateChoice choice = recalculate_->isChecked() ? DuplicateChoice::Recalculate
                                   : reSelect_->isChecked()  ? DuplicateChoice::ReSelect
                                                             : DuplicateChoice::Find;
    // The typed number counts only for ReSelect, and must then be a point number.
    int typed = answer_.typedNumber;
    // For Recalculate and Find the field is not read at all: even letters in it do no harm, and
    // the answer keeps the preset number.
    if (choice == DuplicateChoice::ReSelect) {
        DataExchange dx(true);
        DDX_PointNumber(dx, typedNumber_, typed);
        if (dx.Failed())
            return;
    }
    // On refusal typed holds the replacement, which is shown and selected for the user to confirm
    // or overwrite. With 120 as the highest live number, typing 57 when 57 is taken puts 121 in
    // the field, and a second OK then tries 121.
    if (choice == DuplicateChoice::ReSelect && !AcceptReSelectNumber(store_, typed)) {
        DataExchange show(false);
        DDX_Int(show, typedNumber_, typed);
        typedNumber_->setFocus(Qt::OtherFocusReason);
        typedNumber_->selectAll();
        return;
    }
    answer_.endCode = endCode;
    answer_.choice = choice;
    answer_.typedNumber = typed;
    done(endCode);
}

// Escape and the window's close box arrive here as well as the Cancel button, so the end code is
// set in this one place for all three.
void CDuplicatePointDlg::reject()
{
    answer_.endCode = kDuplicateEndCancel;
    QDialog::reject();
}

}  // namespace qm
