/*
 * Drives the traverse adjustment dialog as a user would, by typing in its fields, pressing its
 * buttons and passing it picks from the view, and then reads back its labels, its messages and the
 * stored points. The fixture puts two loops that don't close into the job, opens the dialog on
 * them and wipes the records of opening, so a test sees just what its own steps caused. Widgets
 * are found by object name, which ties the tests to the names set in the dialog.
 */
#include "edit/ui/TraverseAdjustDlg.h"

#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "jobdb/StringFolder.h"
#include "testing/CalculationJobTesting.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Folder "trav" with string "a", a loop that misses its start by 0.100 m (20, 21, 22, 23 back near
// 20), and string "b", a loop that misses by 0.050 m (30, 31, 32 back near 30).
class TraverseAdjustDlgTest : public CalculationJobTest {
protected:
    void SetUp() override
    {
        CalculationJobTest::SetUp();
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("trav"));
        folder->SetPointStore(&doc_.m_pointStore);
        AddString(*folder, "a", {{20, 0, 0}, {21, 100, 0}, {22, 100, 100}, {23, 0.06, -0.08}});
        AddString(*folder, "b", {{30, 500, 0}, {31, 600, 0}, {32, 500.05, 0}});
        doc_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        // The folder was moved into the document, which leaves the local pointer empty, so a
        // pointer for later picks is fetched by name.
        folder_ = doc_.FindStringFolder("trav");
        ASSERT_NE(folder_, nullptr);
        dialog_ = Open<CTraverseAdjustDlg>();
        // Opening may leave requests and messages behind; without this, tests that expect empty
        // records or an exact list would count them.
        view_.requests.clear();
        ui_.ClearRecords();
    }

    struct Station {
        int number;
        double easting;
        double northing;
    };
    void AddString(CStringFolder& folder, const char* id, const std::vector<Station>& stations)
    {
        // AppendVertex is given no string name, so the vertices have to be appended before another
        // string is added.
        folder.AddString(id, 1, 1);
        for (const Station& station : stations) {
            PointValues values;
            values.easting = station.easting;
            values.northing = station.northing;
            ASSERT_NE(doc_.m_pointStore.addpoints(0, station.number, values, true), kNotFound);
            folder.AppendVertex(station.number, 0);
        }
    }

    template <typename Widget>
    Widget* Child(const char* name) const
    {
        auto* child = dialog_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    std::string Shown(const char* name) const { return Child<QLabel>(name)->text().trimmed().toStdString(); }
    void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
    void Choose(const char* folder, const char* string)
    {
        // Each combo gets the focus before its text, because the dialog decides by the last
        // focused field where a pick goes. setEditText also takes names that aren't in the list,
        // which the message cases need.
        Child<QComboBox>("folder")->setFocus();
        Child<QComboBox>("folder")->setEditText(QString::fromLatin1(folder));
        Child<QComboBox>("string")->setFocus();
        Child<QComboBox>("string")->setEditText(QString::fromLatin1(string));
    }
    // The picked struct lives only for this call. The expected 1 doesn't mean the string was
    // taken: the dialog also answers 1 when it ignores the pick.
    void PickString(const char* id, int index)
    {
        const PickedString picked{"trav", id, folder_, index};
        EXPECT_EQ(dialog_->OnCoordMsg(coord_msg::kPickedString, &picked), 1);
    }
    WorldPoint At(int number)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        EXPECT_NE(record, kNotFound) << number;
        return {doc_.m_pointStore.GetEasting(record), doc_.m_pointStore.GetNorthing(record)};
    }

    CStringFolder* folder_ = nullptr;
    CTraverseAdjustDlg* dialog_ = nullptr;
};

TEST_F(TraverseAdjustDlgTest, OpensClosedWithTheControlPointOff)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Traverse Adjustment"));
    EXPECT_TRUE(Child<QRadioButton>("closed")->isChecked());
    EXPECT_FALSE(Child<QLineEdit>("controlPoint")->isEnabled());
    Child<QRadioButton>("open")->click();
    EXPECT_TRUE(Child<QLineEdit>("controlPoint")->isEnabled());
    Child<QRadioButton>("closed")->click();
    EXPECT_FALSE(Child<QLineEdit>("controlPoint")->isEnabled());
    // Enter moves on and runs nothing.
    Child<QComboBox>("folder")->setFocus();
    QTest::keyClick(dialog_->focusWidget(), Qt::Key_Return);
    QWidget* focused = dialog_->focusWidget();
    // An editable combo hands the focus to the line edit inside it, so either widget counts as the
    // string field.
    EXPECT_TRUE(focused == Child<QComboBox>("string") || Child<QComboBox>("string")->isAncestorOf(focused));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(TraverseAdjustDlgTest, MiscloseOfTheStringChosenInTheCombos)
{
    Choose("trav", "a");
    Click("misclose");
    // Point 23 lies 0.06 east and 0.08 south of point 20: the distance is the root of 0.0036 +
    // 0.0064, 0.100, and the bearing, clockwise from north, is 180° less the 36°52'12" whose
    // tangent is 0.06 / 0.08.
    EXPECT_THAT(Shown("bearing"), ::testing::HasSubstr("143°07'48\""));
    EXPECT_EQ(Shown("distance"), "0.100");
    EXPECT_EQ(Shown("accuracy"), "1:3414") << "341.436 m over 0.100 m";
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_TRUE(view_.requests.empty()) << "the dialog draws nothing";
    EXPECT_FALSE(SaveScreenshot(*dialog_, "TraverseAdjustDlg").empty());
}

TEST_F(TraverseAdjustDlgTest, ChoosingAnotherStringInTheCombosSwitchesToIt)
{
    Choose("trav", "a");
    Click("misclose");
    // Nothing of string a may linger after its misclose was worked out; Bowditch must use the
    // texts now in the combos.
    Choose("trav", "b");
    Click("bowditch");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Bowditch misclose performed"));
    EXPECT_NEAR(At(32).easting, 500, 1e-9) << "string b adjusted";
    // Untouched coordinates are compared exactly, adjusted ones within 1e-9 since they come out of
    // arithmetic.
    EXPECT_EQ(At(23), (WorldPoint{0.06, -0.08})) << "string a left as it was";
}

TEST_F(TraverseAdjustDlgTest, PickedStringIsTakenAndKept)
{
    Choose("trav", "b");
    PickString("a", 0);
    EXPECT_EQ(Child<QComboBox>("string")->currentText(), QStringLiteral("a"));
    EXPECT_EQ(Child<QComboBox>("folder")->currentText(), QStringLiteral("trav"));
    Click("transit");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Transit misclose performed"));
    EXPECT_NEAR(At(23).easting, 0, 1e-9);
    EXPECT_NEAR(At(23).northing, 0, 1e-9);
    EXPECT_EQ(At(32), (WorldPoint{500.05, 0}));
}

TEST_F(TraverseAdjustDlgTest, PickedPointGoesIntoTheControlPointWhileItHasTheFocus)
{
    Child<QRadioButton>("open")->click();
    auto* control = Child<QLineEdit>("controlPoint");
    control->setFocus();
    EXPECT_EQ(dialog_->OnCoordMsg(coord_msg::kPointNumber, 10), 1);
    EXPECT_EQ(control->text(), QStringLiteral("10"));
    // While the control point has the focus, a picked string is not taken.
    PickString("b", 1);
    EXPECT_EQ(Child<QComboBox>("string")->currentText(), QString());
    // After the combos had the focus, a picked point is not taken.
    Child<QComboBox>("folder")->setFocus();
    EXPECT_EQ(dialog_->OnCoordMsg(coord_msg::kPointNumber, 100), 1);
    EXPECT_EQ(control->text(), QStringLiteral("10"));
}

TEST_F(TraverseAdjustDlgTest, MessagesOfTheSharedSteps)
{
    struct Case {
        const char* folder;
        const char* string;
        bool open;
        const char* control;
        const char* message;
    };
    // The first two cases fail on the folder and the string before the control point matters; the
    // last two need the open traverse, where 0 and an unknown number get the same answer.
    const Case cases[] = {
        {"nowhere", "a", false, "0", "String Folder selected doesn't exist in this job"},
        {"trav", "zz", false, "0", "String is not contained within the string folder"},
        {"trav", "a", true, "0", "End control point of the open traverse not found in database"},
        {"trav", "a", true, "77", "End control point of the open traverse not found in database"},
    };
    for (const Case& c : cases) {
        // One dialog serves all the cases, so old messages are dropped and every field is set
        // anew.
        ui_.ClearRecords();
        Choose(c.folder, c.string);
        (c.open ? Child<QRadioButton>("open") : Child<QRadioButton>("closed"))->click();
        Child<QLineEdit>("controlPoint")->setText(QString::fromLatin1(c.control));
        Click("transit");
        EXPECT_THAT(ui_.Messages(), ElementsAre(c.message)) << c.folder << " " << c.string;
        EXPECT_EQ(At(23), (WorldPoint{0.06, -0.08}));
    }
}

TEST_F(TraverseAdjustDlgTest, CancelTellsTheViewAndCloses)
{
    Click("cancel");
    // SetUp emptied the requests, so closing must be the one thing the view hears.
    EXPECT_THAT(view_.Opcodes(), ElementsAre(calc_msg::kDialogClosing));
}

}  // namespace
}  // namespace qm::test
