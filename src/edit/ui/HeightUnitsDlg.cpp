/*
 * Asks for a change of height units and applies it to the job's points. The dialog opens with the
 * profile's choice; OK checks the new choice, stores it and closes, and only then does
 * ConvertJobHeightUnits convert the point store and refresh the views. Cancel leaves both the
 * profile and the heights as they were.
 */
#include "edit/ui/HeightUnitsDlg.h"

#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Convert Height Units";

// The entries follow kHeightUnitNames, so an entry's index is the unit's number: unit 1 selects
// the second name. Reordering the names would change the meaning of the units kept in the profile.
QComboBox* UnitList(const char* name, int unit, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    for (const char* text : kHeightUnitNames)
        list->addItem(QLatin1String(text));
    list->setCurrentIndex(unit);
    return list;
}

}  // namespace

CHeightUnitsDlg::CHeightUnitsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QLatin1String(kTitle));
    const HeightUnitsChoice kept = HeightUnitsChoice::FromProfile();
    existing_ = UnitList("existingUnits", kept.existingUnit, this);
    new_ = UnitList("newUnits", kept.newUnit, this);
    heights_ = new QCheckBox(QStringLiteral("Heights"), this);
    heights_->setObjectName(QStringLiteral("heights"));
    heights_->setChecked(kept.heights);
    designHeights_ = new QCheckBox(QStringLiteral("Design Heights"), this);
    designHeights_->setObjectName(QStringLiteral("designHeights"));
    designHeights_->setChecked(kept.designHeights);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Existing Units"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("New Units"), this), 0, 1);
    grid->addWidget(existing_, 1, 0);
    grid->addWidget(new_, 1, 1);
    grid->addWidget(heights_, 2, 0);
    grid->addWidget(designHeights_, 2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CHeightUnitsDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

HeightUnitsChoice CHeightUnitsDlg::Choice() const
{
    // The values must stand in the order of the struct's fields. The two units are both integers
    // and the two checks both booleans, so a swapped pair would still compile.
    return {existing_->currentIndex(), new_->currentIndex(), heights_->isChecked(),
            designHeights_->isChecked()};
}

void CHeightUnitsDlg::OnOK()
{
    const HeightUnitsChoice choice = Choice();
    // A null result means that the choice passes. A refused one returns before the profile is
    // written, and the dialog stays open for a correction.
    if (const char* refusal = CheckHeightUnitsChoice(choice)) {
        UiServices::Current().Message(refusal, MessageIcon::Warning);
        return;
    }
    choice.WriteToProfile();
    accept();
}

void ConvertJobHeightUnits(CQm1Doc& document)
{
    CHeightUnitsDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    ConvertHeightUnits(document.m_pointStore, dialog.Choice());
    document.UpdateAllViews(kHintJobData);
}

}  // namespace qm
