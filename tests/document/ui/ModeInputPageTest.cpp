/*
 * Checks the input page for units, prompts and constants: what it shows for given ModeSettings,
 * which status bar panes it updates, and what it saves. Show builds the page and then empties the
 * record of the scripted UI service, so that a test sees just what its own actions caused. Edits
 * are made by keyboard and mouse on child widgets found by name, and SaveValues has to succeed
 * before Values is read for the result.
 */
#include "document/ui/ModeInputPage.h"

#include "common/ui/DataExchange.h"
#include "document/UnitPanes.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace qm::test {
namespace {

class ModeInputPageTest : public ::testing::Test {
protected:
    void TearDown() override { page_.reset(); }

    CModeInputPage& Show(const ModeSettings& modes, int distanceUnit)
    {
        // The unit for typed distances is passed apart from the settings, so a test that wants
        // feet gives it in both.
        page_ = std::make_unique<CModeInputPage>(modes, distanceUnit);
        page_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        ui_.ClearRecords();
        return *page_;
    }
    template <typename T>
    T* Child(const char* name) const
    {
        T* child = page_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Replaces the whole content of a field, since the old text is selected before the keys are
    // sent.
    void Type(const char* field, const QString& text) const
    {
        QLineEdit* edit = Child<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // What the status bar's unit panes show for these units.
    std::map<int, std::string> PanesOf(const ModeSettings& modes)
    {
        // ShowUnitPanes is handed no service, so this local one stands in for ui_ during the call.
        // The expected texts are thus kept apart from those the page itself produced.
        ScriptedUiServices panes;
        ShowUnitPanes(modes, UnitPaneFill::All);
        return panes.PaneTexts();
    }

    // Declared before page_, so it is destroyed after the page that reports to it.
    ScriptedUiServices ui_;
    std::unique_ptr<CModeInputPage> page_;
};

TEST_F(ModeInputPageTest, EachUnitChoiceIsShownAtOnceInItsPane)
{
    ModeSettings modes;
    Show(modes, 0);
    // The member pointer lets one loop set a different unit field in each case; pane is the index
    // of the status bar pane that shows it.
    const struct {
        const char* combo;
        int pane;
        int ModeSettings::*unit;
    } cases[] = {{"distanceInput", 4, &ModeSettings::distanceInputUnit},
                 {"distanceOutput", 5, &ModeSettings::distanceOutputUnit},
                 {"bearingInput", 6, &ModeSettings::bearingInputUnit},
                 {"bearingOutput", 7, &ModeSettings::bearingOutputUnit}};
    // Gathers the choices as the page does: in the second case both distance units are 1, not just
    // the output unit.
    ModeSettings chosen = modes;
    for (const auto& c : cases) {
        QComboBox* combo = Child<QComboBox>(c.combo);
        combo->setFocus();
        // The default settings start each combo at item 0, so one Down press gives unit 1.
        QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), 1) << c.combo;
        chosen.*c.unit = 1;
        const std::map<int, std::string> expected = PanesOf(chosen);
        EXPECT_EQ(ui_.PaneTexts().at(c.pane), expected.at(c.pane)) << c.combo;
        // The pane text for unit 1 must differ from that for unit 0, or the comparison above would
        // prove nothing.
        EXPECT_NE(expected.at(c.pane), PanesOf(modes).at(c.pane));
    }
}

TEST_F(ModeInputPageTest, TheUnitsAreOfferedByTheirNames)
{
    Show(ModeSettings{}, 0);
    QComboBox* distances = Child<QComboBox>("distanceInput");
    ASSERT_EQ(distances->count(), 6);
    // The order matters, because the item's index is the unit number that is stored: item 1,
    // decimal feet, is unit 1.
    const char* distanceNames[] = {"Metres", "Feet (decimal)", "Feet & Inches",
                                   "Links",  "US Survey Feet", "Spanish Vara"};
    for (int item = 0; item < 6; ++item)
        EXPECT_EQ(distances->itemText(item), QLatin1String(distanceNames[item]));
    QComboBox* bearings = Child<QComboBox>("bearingOutput");
    ASSERT_EQ(bearings->count(), 4);
    const char* bearingNames[] = {"Degrees", "Grads", "Mills", "Quadrants"};
    for (int item = 0; item < 4; ++item)
        EXPECT_EQ(bearings->itemText(item), QLatin1String(bearingNames[item]));
}

TEST_F(ModeInputPageTest, ThePromptRowsShowAndTakeTheModesConstantsAndGrades)
{
    // The rows start in a mix of Constant, Prompt and No, so each kind of button is seen checked
    // on some row.
    ModeSettings modes;
    modes.distanceInputUnit = 1;  // feet
    modes.heightMode = kInputModeConstant;
    modes.heightConstant = 3.048;
    modes.heightByGrade = 1;
    modes.roadNumberMode = kInputModePrompt;
    modes.roadNumberConstant = 4;
    modes.offsetMode = kInputModeNo;
    modes.codeMode = kInputModeConstant;
    modes.codeConstant = "KB";
    modes.layerMode = kInputModeNo;
    modes.layerConstant = "TOPO";
    Show(modes, modes.distanceInputUnit);
    EXPECT_TRUE(Child<QRadioButton>("heightConstant")->isChecked());
    // The constant is held in metres and shown in the input unit: 3.048 m is 10 feet.
    EXPECT_EQ(Child<QLineEdit>("heightValue")->text().trimmed(), QStringLiteral("10.000"));
    EXPECT_TRUE(Child<QCheckBox>("heightGrade")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("designHeightGrade")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>("roadNumberYes")->isChecked());
    EXPECT_EQ(Child<QLineEdit>("roadNumberValue")->text(), QStringLiteral("4"));
    EXPECT_TRUE(Child<QRadioButton>("offsetNo")->isChecked());
    EXPECT_EQ(Child<QLineEdit>("codeValue")->text(), QStringLiteral("KB"));
    // The code row has no grade box. findChild is called directly because Child would count the
    // null as a failure.
    EXPECT_EQ(page_->findChild<QCheckBox*>(QStringLiteral("codeGrade")), nullptr);

    QTest::mouseClick(Child<QRadioButton>("layerConstant"), Qt::LeftButton);
    Type("layerValue", QStringLiteral("KERB"));
    Type("offsetValue", QStringLiteral("5"));
    Type("roadNumberValue", QStringLiteral("12"));
    // Both grade boxes are flipped, one from clear to set and the other from set to clear, so
    // saving is checked in both directions.
    QTest::mouseClick(Child<QCheckBox>("designHeightGrade"), Qt::LeftButton);
    QTest::mouseClick(Child<QCheckBox>("heightGrade"), Qt::LeftButton);
    QTest::mouseClick(Child<QRadioButton>("descriptionYes"), Qt::LeftButton);
    DataExchange dx(true);
    ASSERT_TRUE(page_->SaveValues(dx));
    const ModeSettings& saved = page_->Values();
    EXPECT_EQ(saved.layerMode, kInputModeConstant);
    EXPECT_EQ(saved.layerConstant, "KERB");
    // The offset row is still on No, yet its constant is saved: 5 * 0.3048 = 1.524 m.
    EXPECT_NEAR(saved.offsetConstant, 1.524, 1e-9);
    // The height was not touched and must survive the trip from metres to feet and back.
    EXPECT_NEAR(saved.heightConstant, 3.048, 1e-9);
    EXPECT_EQ(saved.roadNumberConstant, 12);
    EXPECT_EQ(saved.designHeightByGrade, 1);
    EXPECT_EQ(saved.heightByGrade, 0);
    EXPECT_EQ(saved.descriptionMode, kInputModePrompt);
    EXPECT_EQ(saved.distanceInputUnit, 1);
    SaveScreenshot(*page_, "modes-input-page");
}

TEST_F(ModeInputPageTest, AConstantThatCannotBeReadIsRefused)
{
    Show(ModeSettings{}, 0);
    // No mode is chosen first, so the text is checked on saving whatever mode the row opened with.
    Type("chainageValue", QStringLiteral("abc"));
    DataExchange dx(true);
    EXPECT_FALSE(page_->SaveValues(dx));
    EXPECT_EQ(dx.FailedControl(), Child<QLineEdit>("chainageValue"));
    EXPECT_EQ(ui_.Messages().size(), 1u);
}

}  // namespace
}  // namespace qm::test
