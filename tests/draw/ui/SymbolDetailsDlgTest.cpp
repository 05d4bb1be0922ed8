/*
 * Drives the symbol details dialog with simulated key presses and clicks, and checks what it
 * lists, what it works out on OK and which entries it refuses. The fixture points an environment
 * variable at a temporary folder, writes a small symbol library there and shows the dialog. Enter
 * then fills the fields and presses OK. Results are read from the dialog's public members,
 * refusals from the messages that the scripted UI services collect.
 */
#include "draw/ui/SymbolDetailsDlg.h"

#include "SymbolTestPictures.h"
#include "testing/ScopedEnvironment.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SymbolDetailsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two entries share the name gate.emf but differ in flag and size, so the tests can tell
        // that the name is listed once and that the first entry's 5.0 by 3.0 is the one used.
        WriteLibrary(variable_.Path(), {{"gate.emf", 1, 5.0, 3.0, 0.0, 0.0},
                                        {"gate.emf", 0, 9.0, 9.0, 0.0, 0.0},
                                        {"Tree.emf", 0, 2.0, 1.0, 0.0, 0.0}});
        dialog_.show();
        dialog_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
    }

    template <typename Widget>
    Widget* Field(const char* name)
    {
        auto* field = dialog_.findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    // Types the three fields as a user does and presses OK.
    void Enter(const char* name, const char* scale, const char* rotation)
    {
        for (const auto& [field, text] : {std::pair{Field<QLineEdit>("scale"), scale},
                                          std::pair{Field<QLineEdit>("rotation"), rotation}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        auto* combo = Field<QComboBox>("symbolName");
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), name);
        auto* buttons = dialog_.findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    ScriptedUiServices ui_;
    TempFolder variable_;
    // Members are built in this order: the variable has to point at the folder before dialog_
    // exists. The library is written later, in SetUp, so the tests rely on it being read after
    // construction.
    ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
    CSymbolDetailsDlg dialog_;
};

TEST_F(SymbolDetailsDlgTest, OpensAtRotationNinetyAndScaleOneAndListsEachNameOnce)
{
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Symbol Details"));
    EXPECT_DOUBLE_EQ(dialog_.m_rotation, 90.0);
    EXPECT_DOUBLE_EQ(dialog_.m_scaleFactor, 1.0);
    auto* combo = Field<QComboBox>("symbolName");
    // The list is dropped down twice because a second drop must not add the names again.
    for (int drop = 0; drop < 2; ++drop) {
        combo->showPopup();
        combo->hidePopup();
    }
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    EXPECT_EQ(names, (QStringList{"gate.emf", "Tree.emf"}));
    EXPECT_FALSE(SaveScreenshot(dialog_, "symbol-details-dialog").empty());
}

TEST_F(SymbolDetailsDlgTest, OkGivesTheSizesOfTheChosenSymbolAtTheScale)
{
    Enter("gate.emf", "2", "45");
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(dialog_.m_symbolName, "gate.emf");
    // 5.0 by 3.0 at scale 2 is 10 by 6, and the results are ten times that: 100 and 60. The second
    // gate.emf, 9.0 by 9.0, would give 180 for both.
    EXPECT_DOUBLE_EQ(dialog_.m_scaledWidth, 100.0);
    EXPECT_DOUBLE_EQ(dialog_.m_scaledHeight, 60.0);
    EXPECT_DOUBLE_EQ(dialog_.m_symbolSize, 5.0);
    EXPECT_EQ(dialog_.m_isScaled, 1);
    EXPECT_DOUBLE_EQ(dialog_.m_rotation, 45.0);
    EXPECT_DOUBLE_EQ(dialog_.m_scaleFactor, 2.0);
}

TEST_F(SymbolDetailsDlgTest, ValuesOutOfRangeAndNamesNotInTheLibraryAreRefused)
{
    Enter("gate.emf", "0", "90");
    Enter("gate.emf", "1", "400");
    // The library holds Tree.emf, so this refusal shows that names are matched with their case.
    Enter("tree.emf", "1", "90");
    // One message per try, in order: a refused value ends that OK, and the dialog stays open for
    // the next Enter.
    EXPECT_THAT(ui_.Messages(), ElementsAre("Please enter a number between 0.001 and 99999999.",
                                            "Please enter a number between 0 and 360.",
                                            "Symbol selected is not yet in symbol library"));
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_NE(dialog_.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace qm::test
