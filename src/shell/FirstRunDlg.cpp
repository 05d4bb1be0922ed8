/*
 * Asks for the coordinate order and four units in a dialog and hands the answers over as plain
 * numbers. The constructor builds the controls, Choice reads what they show at that moment, and
 * QtFirstRunPrompt::Ask joins the two by running the dialog and reading it only after it was
 * accepted. The controls hold the only state, so Ask must read them before its dialog goes out of
 * scope.
 */
#include "shell/FirstRunDlg.h"

#include "common/ui/UnitCombos.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Each entry becomes a label of its own, so the line breaks are fixed here and not left to word
// wrap.
constexpr const char* kIntroductionLines[] = {
    "Please check the default units shown below and",
    "make any appropriate adjustments. ",
    "USA users should note that there are decimal feet ",
    "as well as US Survey feet.",
};

// These two numbers are what Choice hands out as the coordinate order.
constexpr int kEastingFirst = 0;
constexpr int kNorthingFirst = 1;

QRadioButton* OrderButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QRadioButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

CFirstRunDlg::CFirstRunDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("First Time Initialization"));

    auto* introduction = new QVBoxLayout;
    introduction->setSpacing(0);
    for (const char* line : kIntroductionLines)
        introduction->addWidget(new QLabel(QLatin1String(line), this));

    // Both radio buttons get this box as parent, and Qt makes radio buttons with the same parent
    // exclusive, so checking one clears the other.
    auto* order = new QGroupBox(QStringLiteral("Coordinate order"), this);
    eastingFirst_ = OrderButton("E,N", "eastingFirst", order);
    northingFirst_ = OrderButton("N,E", "northingFirst", order);
    eastingFirst_->setChecked(true);
    auto* orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(eastingFirst_);
    orderLayout->addWidget(northingFirst_);
    orderLayout->addStretch();

    distanceInput_ = MakeDistanceUnitCombo(QStringLiteral("distanceInput"), this);
    distanceOutput_ = MakeDistanceUnitCombo(QStringLiteral("distanceOutput"), this);
    bearingInput_ = MakeAngleUnitCombo(QStringLiteral("bearingInput"), this);
    bearingOutput_ = MakeAngleUnitCombo(QStringLiteral("bearingOutput"), this);
    auto* units = new QFormLayout;
    units->addRow(QStringLiteral("Distance input"), distanceInput_);
    units->addRow(QStringLiteral("Distance output"), distanceOutput_);
    units->addRow(QStringLiteral("Bearing input"), bearingInput_);
    units->addRow(QStringLiteral("Bearing output"), bearingOutput_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(introduction);
    layout->addWidget(order);
    layout->addLayout(units);
    layout->addWidget(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

FirstRunChoice CFirstRunDlg::Choice() const
{
    FirstRunChoice choice;
    // Looking at one button is enough, since the pair is exclusive and starts with one checked.
    choice.coordinateOrder = northingFirst_->isChecked() ? kNorthingFirst : kEastingFirst;
    // The position in the list is itself the unit code, so the order of the entries in the combos
    // matters to whoever reads the choice.
    choice.distanceInputUnit = distanceInput_->currentIndex();
    choice.distanceOutputUnit = distanceOutput_->currentIndex();
    choice.bearingInputUnit = bearingInput_->currentIndex();
    choice.bearingOutputUnit = bearingOutput_->currentIndex();
    return choice;
}

bool QtFirstRunPrompt::Ask(FirstRunChoice& choice)
{
    CFirstRunDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's choice is written only here, so a cancelled dialog leaves it as it was.
    choice = dialog.Choice();
    return true;
}

}  // namespace qm
