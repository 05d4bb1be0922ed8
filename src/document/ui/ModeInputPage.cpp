/*
 * Builds the page from one table of prompt rows, loads it from a copy of the job's mode settings
 * and reads it back into that copy in SaveValues. The table holds pointers to members, so
 * building, loading and saving run the same loop and reach the right setting for each row. The
 * controls must exist before they are loaded, and the unit combos are connected only after the
 * load. A unit picked while the page is open goes to the status bar panes alone; the page's own
 * values take it in SaveValues.
 */
#include "document/ui/ModeInputPage.h"

#include "common/ui/DataExchange.h"
#include "common/ui/UnitCombos.h"
#include "document/UnitPanes.h"
#include "document/ui/SheetButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr int kDistancePrecision = 3;
constexpr int kConstantFieldWidth = 120;

// One prompt row: the mode it sets and its constant, of one of three kinds, with the Grade switch
// where the row has one.
struct PromptRow {
    const char* title;
    const char* name;
    int ModeSettings::*mode;
    // Each row sets exactly one of length, whole and text and leaves the other two null.
    // ExchangeConstants tests length, then whole, and takes text without a test, so a row with all
    // three null would go through a null member pointer.
    double ModeSettings::*length;
    int ModeSettings::*whole;
    std::string ModeSettings::*text;
    // Null in a row without the switch. The row's check box pointer then stays null too, so this
    // is tested before each use of the box.
    int ModeSettings::*grade;
};

// Row n here belongs to prompts_[n], so the table needs as many rows as that array has elements,
// 8. The order is also the order on the page.
constexpr PromptRow kPromptRows[] = {
    {"Prompt for Height", "height", &ModeSettings::heightMode, &ModeSettings::heightConstant, nullptr,
     nullptr, &ModeSettings::heightByGrade},
    {"Prompt for Road Number", "roadNumber", &ModeSettings::roadNumberMode, nullptr,
     &ModeSettings::roadNumberConstant, nullptr, nullptr},
    {"Prompt for Chainage", "chainage", &ModeSettings::chainageMode, &ModeSettings::chainageConstant, nullptr,
     nullptr, nullptr},
    {"Prompt for Offset", "offset", &ModeSettings::offsetMode, &ModeSettings::offsetConstant, nullptr,
     nullptr, nullptr},
    {"Prompt for Design Height", "designHeight", &ModeSettings::designHeightMode,
     &ModeSettings::designHeightConstant, nullptr, nullptr, &ModeSettings::designHeightByGrade},
    {"Prompt for Code", "code", &ModeSettings::codeMode, nullptr, nullptr, &ModeSettings::codeConstant,
     nullptr},
    {"Prompt for Description", "description", &ModeSettings::descriptionMode, nullptr, nullptr,
     &ModeSettings::descriptionConstant, nullptr},
    {"Prompt for Layer", "layer", &ModeSettings::layerMode, nullptr, nullptr, &ModeSettings::layerConstant,
     nullptr},
};

// The mode number indexes these texts directly, so the modes must stay within 0 to 2. The text
// also ends the button's object name: "height" and "Yes" give "heightYes".
constexpr const char* kModeTexts[] = {"Yes", "No", "Constant"};

// The unit a combo shows; one that shows none (the job's code is none of its units) keeps the code.
int ChosenUnit(const QComboBox* combo, int code)
{
    // The index itself is the unit code, so the combo's entries must stand in code order. Index 2
    // gives 2; index -1 with the code 9 gives 9.
    return combo->currentIndex() >= 0 ? combo->currentIndex() : code;
}

}  // namespace

CModeInputPage::CModeInputPage(const ModeSettings& modes, int distanceUnit, QWidget* parent)
    : QWidget(parent), values_(modes), distanceUnit_(distanceUnit)
{
    setObjectName(QStringLiteral("modesInputPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeUnits());
    layout->addWidget(MakePrompts());
    layout->addStretch();

    // A code outside a combo's list leaves it with no current entry, which ChosenUnit later turns
    // back into the stored code.
    bearingInput_->setCurrentIndex(values_.bearingInputUnit);
    bearingOutput_->setCurrentIndex(values_.bearingOutputUnit);
    distanceInput_->setCurrentIndex(values_.distanceInputUnit);
    distanceOutput_->setCurrentIndex(values_.distanceOutputUnit);
    for (std::size_t row = 0; row < prompts_.size(); ++row) {
        const PromptRow& prompt = kPromptRows[row];
        CheckButton(*prompts_[row].mode, values_.*prompt.mode);
        // Any non-zero setting shows as checked, and SaveValues writes a checked box back as 1.
        if (prompt.grade != nullptr)
            prompts_[row].grade->setChecked(values_.*prompt.grade != 0);
    }
    // A loading pass: the routine that reads the fields for SaveValues fills them here.
    DataExchange load(false);
    ExchangeConstants(load);

    // Connected only now, so that setting the stored units above does not rewrite the status bar
    // panes.
    for (QComboBox* combo : {bearingInput_, bearingOutput_, distanceInput_, distanceOutput_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ShowChosenUnits(); });
}

QWidget* CModeInputPage::MakeUnits()
{
    auto* box = new QGroupBox(QStringLiteral("Units"), this);
    auto* grid = new QGridLayout(box);
    bearingInput_ = MakeAngleUnitCombo(QStringLiteral("bearingInput"), box);
    bearingOutput_ = MakeAngleUnitCombo(QStringLiteral("bearingOutput"), box);
    distanceInput_ = MakeDistanceUnitCombo(QStringLiteral("distanceInput"), box);
    distanceOutput_ = MakeDistanceUnitCombo(QStringLiteral("distanceOutput"), box);
    grid->addWidget(new QLabel(QStringLiteral("Bearings Input"), box), 0, 0);
    grid->addWidget(bearingInput_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bearings Output"), box), 0, 2);
    grid->addWidget(bearingOutput_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Distance Input"), box), 1, 0);
    grid->addWidget(distanceInput_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Distance Output"), box), 1, 2);
    grid->addWidget(distanceOutput_, 1, 3);
    // The empty last column takes the spare width and keeps the combos together on the left.
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* CModeInputPage::MakePrompts()
{
    auto* box = new QGroupBox(QStringLiteral("Stored points"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    for (std::size_t row = 0; row < prompts_.size(); ++row) {
        const PromptRow& prompt = kPromptRows[row];
        const QString name = QLatin1String(prompt.name);
        const int gridRow = static_cast<int>(row);
        PromptControls& controls = prompts_[row];
        grid->addWidget(new QLabel(QLatin1String(prompt.title), box), gridRow, 0);
        // One group for each row. All the radio buttons share the box as parent, and without
        // groups Qt would let only one of them be checked in the whole box.
        controls.mode = new QButtonGroup(this);
        for (int mode = kInputModePrompt; mode <= kInputModeConstant; ++mode) {
            QRadioButton* radio = MakeRadio(kModeTexts[mode], name + QLatin1String(kModeTexts[mode]), box);
            // The mode is the button's id, so checkedId in SaveValues gives the setting with no
            // translation.
            controls.mode->addButton(radio, mode);
            grid->addWidget(radio, gridRow, 1 + mode);
        }
        controls.constant = new QLineEdit(box);
        controls.constant->setObjectName(name + QStringLiteral("Value"));
        controls.constant->setFixedWidth(kConstantFieldWidth);
        // Column 0 holds the title, 1 to 3 the modes and 4 the constant; column 5 stays empty in
        // rows without Grade.
        grid->addWidget(controls.constant, gridRow, 4);
        if (prompt.grade != nullptr) {
            controls.grade = new QCheckBox(QStringLiteral("Grade"), box);
            controls.grade->setObjectName(name + QStringLiteral("Grade"));
            grid->addWidget(controls.grade, gridRow, 5);
        }
    }
    grid->setColumnStretch(6, 1);
    return box;
}

bool CModeInputPage::SaveValues(DataExchange& dx)
{
    // The constants go first because only they can be refused; a refusal returns before any unit,
    // mode or Grade setting is taken from the controls.
    ExchangeConstants(dx);
    if (dx.Failed())
        return false;
    values_.bearingInputUnit = ChosenUnit(bearingInput_, values_.bearingInputUnit);
    values_.bearingOutputUnit = ChosenUnit(bearingOutput_, values_.bearingOutputUnit);
    values_.distanceInputUnit = ChosenUnit(distanceInput_, values_.distanceInputUnit);
    values_.distanceOutputUnit = ChosenUnit(distanceOutput_, values_.distanceOutputUnit);
    for (std::size_t row = 0; row < prompts_.size(); ++row) {
        const PromptRow& prompt = kPromptRows[row];
        values_.*prompt.mode = prompts_[row].mode->checkedId();
        if (prompt.grade != nullptr)
            values_.*prompt.grade = prompts_[row].grade->isChecked() ? 1 : 0;
    }
    return true;
}

// The direction comes from dx, so loading and saving cannot differ in which field belongs to which
// setting. Lengths use the unit given to the constructor even after another Distance Input is
// picked: the fields were filled in that unit, and reading an untouched 100 in the new one would
// change the length.
void CModeInputPage::ExchangeConstants(DataExchange& dx)
{
    for (std::size_t row = 0; row < prompts_.size(); ++row) {
        const PromptRow& prompt = kPromptRows[row];
        QLineEdit* edit = prompts_[row].constant;
        if (prompt.length != nullptr)
            DDX_Distance(dx, edit, values_.*prompt.length, distanceUnit_, kDistancePrecision);
        else if (prompt.whole != nullptr)
            DDX_Int(dx, edit, values_.*prompt.whole);
        else
            DDX_Text(dx, edit, values_.*prompt.text);
    }
}

void CModeInputPage::ShowChosenUnits()
{
    // A temporary object with just the four units filled in. Leaving values_ alone keeps the
    // original codes at hand for a combo that shows no entry.
    ModeSettings chosen;
    chosen.bearingInputUnit = ChosenUnit(bearingInput_, values_.bearingInputUnit);
    chosen.bearingOutputUnit = ChosenUnit(bearingOutput_, values_.bearingOutputUnit);
    chosen.distanceInputUnit = ChosenUnit(distanceInput_, values_.distanceInputUnit);
    chosen.distanceOutputUnit = ChosenUnit(distanceOutput_, values_.distanceOutputUnit);
    ShowUnitPanes(chosen, UnitPaneFill::All);
}

}  // namespace qm
