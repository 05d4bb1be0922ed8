/*
 * Drives the cul-de-sac dialog from a picked road centreline to the stored bulb points. The
 * fixture builds the string before the dialog opens, PickCentreline sends it through the receiver
 * as a pick in the drawing would, and FillBulb enters sizes that solve. Tests then change single
 * values or the job itself before pressing OK, and read the stored points and messages.
 */
#include "cogo/ui/CulDeSacDlg.h"

#include "cogo/CulDeSac.h"
#include "document/JobFolders.h"
#include "jobdb/StringFolder.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"

#include <QComboBox>
#include <QRadioButton>

#include <cmath>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A road centreline "cl" in folder "road" from point 1 (0, 0) north to point 4 (0, 100); new
// points from 101.
class CulDeSacDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        AddCentreline();
        doc_.SetNextPointNumber(101);
        OpenDialog<CCulDeSacDlg>();
    }
    void AddCentreline()
    {
        CStringFolder* road = FindOrAddJobFolder(doc_, "road");
        ASSERT_NE(road, nullptr);
        road->AddString("cl", 0, 1);
        road->AppendVertex(1, 0);
        road->AppendVertex(4, 0);
    }
    void PickCentreline()
    {
        // The folder is looked up anew for each pick, because ReadStringFolders can replace the
        // folders of the job.
        CStringFolder* road = FindJobFolder(doc_, "road");
        const PickedString picked{"road", "cl", road, 0};
        EXPECT_EQ(receiver_->OnCoordMsg(coord_msg::kPickedString, &picked), 1);
    }
    std::string ComboText(const char* name) const
    {
        return dialog_->findChild<QComboBox*>(QString::fromLatin1(name))->currentText().toStdString();
    }
    // Width 10, fillets 5, bulb 15 at point 4.
    void FillBulb()
    {
        Fill({{"endPoint", "4"},
              {"roadWidth", "10"},
              {"leftRadius", "5"},
              {"rightRadius", "5"},
              {"radius", "15"}});
    }
};

TEST_F(CulDeSacDlgTest, APickedStringFillsTheListsAndTheBulbStoresNinePoints)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("CUL-DE-SAC Design"));
    EXPECT_TRUE(dialog_->findChild<QRadioButton*>(QStringLiteral("centrePoint"))->isChecked());
    PickCentreline();
    EXPECT_EQ(ComboText("folder"), "road");
    EXPECT_EQ(ComboText("stringId"), "cl");
    FillBulb();
    EXPECT_FALSE(SaveScreenshot(*dialog_, "CulDeSacDlg").empty());
    PressOk();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(view_.StoredPointLists().size(), 9u);
    // The right road edge is 5 from the centreline and the fillet centre 5 further out, so 10
    // across. It lies 15 + 5 = 20 from the bulb centre, hence sqrt(400 - 100) = sqrt(300) back
    // along the road.
    ExpectPointAt(101, 5.0, 100.0 - std::sqrt(300.0), 1e-6);
    ExpectPointAt(109, 15.0, 100.0, 1e-6);
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(CulDeSacDlgTest, TheTangentPointKindSetsTheCentreBeyondTheEnd)
{
    PickCentreline();
    FillBulb();
    dialog_->findChild<QRadioButton*>(QStringLiteral("tangentPoint"))->click();
    PressOk();
    EXPECT_EQ(view_.StoredPointLists().size(), 10u);
    // The centre moves sqrt(300) beyond point 4, which puts the fillet's tangent point level with
    // the road end. It is stored first, making ten points instead of nine.
    ExpectPointAt(101, 0.0, 100.0 + std::sqrt(300.0), 1e-6);
}

TEST_F(CulDeSacDlgTest, AnEndPointInsideTheStringOrANarrowBulbStoresNothing)
{
    PickCentreline();
    FillBulb();
    // The string runs from 1 to 4, so point 2 is neither of its ends.
    Fill({{"endPoint", "2"}});
    PressOk();
    EXPECT_THAT(ui_.Messages(), ElementsAre(kEndNotAtEnd));
    EXPECT_TRUE(dialog_->isVisible());
    // Half of 40 plus the fillet of 5 is 25 across, more than the 20 between the bulb and fillet
    // centres, so no fillet can touch both.
    Fill({{"endPoint", "4"}, {"roadWidth", "40"}});
    PressOk();
    EXPECT_EQ(ui_.Messages().back(), kCulDeSacNoSolution);
    EXPECT_EQ(SortedNumbers(), JobNumbers());
}

TEST_F(CulDeSacDlgTest, APickIsNotUsedAfterTheFoldersWereReadAgain)
{
    PickCentreline();
    FillBulb();
    doc_.ReadStringFolders();
    PressOk();
    EXPECT_THAT(ui_.Messages(), ElementsAre("String Folder selected doesn't exist in this job"));
    // Putting back a folder and string of the same names is enough for OK to work without a new
    // pick.
    AddCentreline();
    PressOk();
    EXPECT_EQ(view_.StoredPointLists().size(), 9u);
}

}  // namespace
}  // namespace qm::test
