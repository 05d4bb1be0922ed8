/*
 * Asks how a new selection of points is to be combined with the one already there. It only takes
 * the answer and changes no selection itself: the caller runs it and, once it is accepted, reads
 * Choice.
 */
#include "edit/ui/SelectedPointsDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Selected Points";
constexpr char kExplanation[] =
    "Some points were previously selected. You have the option of replacing the previous selection; "
    "adding together both selections or oring the selections. ";

QRadioButton* Radio(const char* text, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(QLatin1String(text), parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

}  // namespace

// The three radio buttons share the dialog as parent, which makes them exclusive: checking one
// clears the others.
CSelectedPointsDlg::CSelectedPointsDlg(QWidget* parent)
    : QDialog(parent), replace_(Radio("Replace previous selection", "replace", this)),
      orSelections_(Radio("Or (selections added together)", "or", this)),
      andSelections_(Radio("And ( Intersection of selections)", "and", this))
{
    setWindowTitle(QLatin1String(kTitle));
    auto* explanation = new QLabel(QLatin1String(kExplanation), this);
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    for (QRadioButton* radio : {replace_, orSelections_, andSelections_})
        layout->addWidget(radio);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // One button is checked from the start, so OK without a click means Replace.
    replace_->setChecked(true);
}

// Replace is what remains when neither of the others is checked. With points 1 and 2 selected
// before and 2 and 3 new, the labels promise 2 for And, 1 to 3 for Or, and 2 and 3 for Replace.
// The answer says nothing about OK or Cancel, so the caller must test the result of exec first.
SelectionCombine CSelectedPointsDlg::Choice() const
{
    if (andSelections_->isChecked())
        return SelectionCombine::And;
    if (orSelections_->isChecked())
        return SelectionCombine::Or;
    return SelectionCombine::Replace;
}

}  // namespace qm
