/*
 * Exercises the dialog that joins the points of one road within an offset band into a string.
 * SetUp stores four points near offset 5. The tests enter the band, name the folder and string by
 * simulated typing, press OK and read the result from the job's folders. Success leaves a new
 * string and a closed dialog; a refusal leaves a message, an open dialog and no folder.
 */
#include "cogo/ui/AutolineDlg.h"

#include "cogo/Autoline.h"
#include "document/JobFolders.h"
#include "document/ui/StringStyleButtons.h"
#include "jobdb/StringFolder.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"
#include "testing/StyleTesting.h"

#include <QComboBox>
#include <QRadioButton>

#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Points set out along road 1 at offsets about 5, and one of road 2:
//   201 ch 10 off 5   202 ch 0 off 4.9995   203 ch 20 off 4.998   204 road 2 ch 5 off 5
class AutolineDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        const struct {
            int number;
            int road;
            double chainage;
            double offset;
        } points[] = {{201, 1, 10, 5}, {202, 1, 0, 4.9995}, {203, 1, 20, 4.998}, {204, 2, 5, 5}};
        // Chainage and offset double as easting and northing, so a point's plan position agrees
        // with its road values. Point 204 would fit the band by its offset but belongs to the
        // other road.
        for (const auto& point : points) {
            PointValues values;
            values.easting = point.chainage;
            values.northing = point.offset;
            values.road = point.road;
            values.chainage = point.chainage;
            values.offset = point.offset;
            int number = point.number;
            ASSERT_NE(doc_.m_pointStore.AddPoint(values, number, true, false), kNotFound);
        }
        // Drops whatever storing the points recorded, so the tests see the dialog's messages
        // alone.
        ui_.ClearRecords();
        OpenDialog<CAutolineDlg>(lineStyles_);
    }
    QComboBox* Combo(const char* name) const
    {
        auto* combo = dialog_->findChild<QComboBox*>(QLatin1String(name));
        EXPECT_NE(combo, nullptr) << name;
        return combo;
    }
    void TypeInCombo(const char* name, const char* text)
    {
        QComboBox* combo = Combo(name);
        combo->setFocus(Qt::MouseFocusReason);
        combo->lineEdit()->selectAll();
        // Key clicks raise textEdited as a user's typing does, which setText would not. The
        // selection makes them replace the old text.
        QTest::keyClicks(combo->lineEdit(), QLatin1String(text));
    }
    // Replaces the field's text as a user does: everything selected, then typed over or deleted.
    static void Retype(QLineEdit& field, const char* text)
    {
        field.setFocus(Qt::MouseFocusReason);
        field.selectAll();
        // An empty string would send no keys and leave the old text in place, hence the Delete
        // key.
        if (*text == '\0')
            QTest::keyClick(&field, Qt::Key_Delete);
        else
            QTest::keyClicks(&field, QLatin1String(text));
    }
    static std::vector<int> Vertices(const CStringFolder& folder, int s)
    {
        std::vector<int> numbers;
        for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i)
            numbers.push_back(folder.GetStore().GetVertexPoint(s, i));
        return numbers;
    }

    // The dialog is opened with this object, so an answer set later by a test is what the line
    // button then yields.
    FakeLineStyles lineStyles_;
};

TEST_F(AutolineDlgTest, OnlyTheOffsetRangeCanBeChosen)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Autoline"));
    EXPECT_TRUE(Child<QRadioButton>(*dialog_, "offsetRange").isChecked());
    EXPECT_FALSE(Child<QRadioButton>(*dialog_, "offset").isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(*dialog_, "code").isEnabled());
    EXPECT_FALSE(Field("codeText")->isEnabled());
    EXPECT_EQ(Text("road"), "0");
}

TEST_F(AutolineDlgTest, AStringPickedInThePlanFillsTheFolderAndIdLists)
{
    CStringFolder* road = FindOrAddJobFolder(doc_, "Kerbs");
    ASSERT_NE(road, nullptr);
    road->AddString("k1", 0, 1);
    const PickedString picked{"Kerbs", "k1", road, 0};
    // OnCoordMsg returns 1 for a string and also for the point number below, which changes nothing
    // in the lists.
    EXPECT_EQ(receiver_->OnCoordMsg(coord_msg::kPickedString, &picked), 1);
    EXPECT_EQ(Combo("folder")->currentText(), QStringLiteral("Kerbs"));
    EXPECT_EQ(Combo("stringId")->currentText(), QStringLiteral("k1"));
    // A picked point is not a string: the lists stay.
    EXPECT_EQ(receiver_->OnCoordMsg(coord_msg::kPointNumber, 1), 1);
    EXPECT_EQ(Combo("stringId")->currentText(), QStringLiteral("k1"));
}

TEST_F(AutolineDlgTest, OkJoinsTheBandsPointsInChainageOrderInTheChosenStyleAndCloses)
{
    Fill({{"road", "1"}, {"minOffset", "5"}, {"maxOffset", "5"}});
    TypeInCombo("folder", "edges");
    TypeInCombo("stringId", "e5");
    ASSERT_TRUE(ChooseColour(Child<QPushButton>(*dialog_, "colour"), QColor(0, 0, 255)));
    // The answer has to be set before the click that asks for it. Its first value, 3, is the line
    // type read back below.
    lineStyles_.answer = std::make_pair(3, 2);
    QTest::mouseClick(&Child<QPushButton>(*dialog_, "line"), Qt::LeftButton);
    EXPECT_FALSE(SaveScreenshot(*dialog_, "AutolineDlg").empty());
    PressOk();

    EXPECT_THAT(ui_.Messages(), IsEmpty());
    CStringFolder* edges = FindJobFolder(doc_, "edges");
    ASSERT_NE(edges, nullptr);
    ASSERT_EQ(edges->GetStore().GetStringCount(), 1);
    EXPECT_EQ(edges->GetStore().GetStringId(0), "e5");
    // A band from 5 to 5 takes 4.9995, which is 0.0005 away, so the limits have a small tolerance.
    // Chainage 0 puts 202 before 201, at chainage 10, against the order of their numbers.
    EXPECT_EQ(Vertices(*edges, 0), (std::vector<int>{202, 201})) << "4.998 is outside the band";
    // Blue's 0xFF sits in bits 16 to 23, whereas Qt's own RGB value has blue in the low byte.
    EXPECT_EQ(edges->GetStore().GetPenWord(0), 0xFF0000u) << "blue as the string header keeps it";
    EXPECT_EQ(edges->GetStore().GetLineType(0), 3);
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(AutolineDlgTest, FewerThanTwoPointsOrAMissingOffsetLeaveTheDialogOpen)
{
    struct Case {
        const char* road;
        const char* minOffset;
        const char* maxOffset;
        const char* message;
    };
    // Road 2 has the lone point 204, and a band at 4.998 holds 203 alone, as 4.9995 is 0.0015
    // away. One point makes no line. "NULL" counts as a missing offset just as an empty field
    // does.
    const Case cases[] = {
        {"2", "5", "5", kAutolineNothing},
        {"1", "4.998", "4.998", kAutolineNothing},
        {"1", "NULL", "5", "Please enter a distance."},
        {"1", "5", "", "Please enter a distance."},
    };
    // Typed once, because a refused OK keeps the dialog open with these names for the later rows.
    TypeInCombo("folder", "edges");
    TypeInCombo("stringId", "e5");
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.road) + " " + test.minOffset + " " + test.maxOffset);
        ui_.ClearRecords();
        for (const auto& [name, text] : {std::pair{"road", test.road}, std::pair{"minOffset", test.minOffset},
                                         std::pair{"maxOffset", test.maxOffset}})
            Retype(*Field(name), text);
        PressOk();
        EXPECT_THAT(ui_.Messages(), ElementsAre(std::string(test.message)));
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(FindJobFolder(doc_, "edges"), nullptr);
    }
}

}  // namespace
}  // namespace qm::test
