/*
 * Exercises the dialog that sets out new points along a road centreline at chosen chainages and
 * offsets. SetUp builds the centreline as a string in the job, opens the dialog and finds its two
 * grids. A test picks the centreline through a plan message, sets radios, ticks and cells, and
 * presses OK. The radios and ticks decide which cells are live, and a grey background marks the
 * others.
 */
#include "cogo/ui/AutoroadDlg.h"

#include "cogo/ui/CalculationTableGrid.h"
#include "document/JobFolders.h"
#include "jobdb/StringFolder.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A road centreline "cl" in folder "road" from point 1 (0, 0) north to point 4 (0, 100); new
// points from 101.
class AutoroadDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        CStringFolder* road = FindOrAddJobFolder(doc_, "road");
        ASSERT_NE(road, nullptr);
        road->AddString("cl", 0, 1);
        road->AppendVertex(1, 0);
        road->AppendVertex(4, 0);
        doc_.SetNextPointNumber(101);
        OpenDialog<CAutoroadDlg>();
        ranges_ = dialog_->findChild<CCalculationTableGrid*>(QStringLiteral("ranges"));
        offsets_ = dialog_->findChild<CAutoroadOffsetGrid*>(QStringLiteral("offsets"));
    }
    void PickCentreline()
    {
        // The last 0 is the index of "cl", the first string in its folder.
        const PickedString picked{"road", "cl", FindJobFolder(doc_, "road"), 0};
        EXPECT_EQ(receiver_->OnCoordMsg(coord_msg::kPickedString, &picked), 1);
    }
    template <typename Control>
    Control* Child(const char* name) const
    {
        return dialog_->findChild<Control*>(QString::fromLatin1(name));
    }
    static bool Grey(const CGridCtrl& grid, int column, int row)
    {
        // This helper takes the column first, as SetCell does, while item takes the row first.
        return grid.item(row, column)->background().color() == QColor(128, 128, 128);
    }

    // Both grids are children of dialog_ and go when it is deleted.
    CCalculationTableGrid* ranges_ = nullptr;
    CAutoroadOffsetGrid* offsets_ = nullptr;
};

TEST_F(AutoroadDlgTest, TheGridsGreyOutWithTheirRadiosAndTicks)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Autoroad Calculation"));
    EXPECT_TRUE(Child<QRadioButton>("alignment")->isChecked());
    EXPECT_FALSE(ranges_->isEnabled());
    EXPECT_TRUE(Grey(*ranges_, 0, 0));
    EXPECT_EQ(offsets_->GetCellText(0, 0), QStringLiteral("0"));
    // Row 0 holds the offsets and row 1 their height adjustments, so one column can be half grey.
    EXPECT_TRUE(Grey(*offsets_, 0, 1)) << "Ht Adj is grey while heights are not copied";
    EXPECT_FALSE(Grey(*offsets_, 0, 0));
    EXPECT_FALSE(Child<QCheckBox>("asDesignHeights")->isEnabled());

    Child<QRadioButton>("chainage")->click();
    EXPECT_TRUE(ranges_->isEnabled());
    EXPECT_FALSE(Grey(*ranges_, 2, 10));
    Child<QCheckBox>("copyHeights")->click();
    EXPECT_FALSE(Grey(*offsets_, 3, 1));
    EXPECT_TRUE(Child<QCheckBox>("asDesignHeights")->isEnabled());
    Child<QRadioButton>("alignment")->click();
    EXPECT_TRUE(Grey(*ranges_, 1, 5));
}

TEST_F(AutoroadDlgTest, CentrelineHeightsModeTicksTheHeightsUnderItsOwnTitle)
{
    static_cast<CAutoroadDlg*>(dialog_)->SetCentrelineHeightsMode(1);
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Centreline Heights Calculation"));
    EXPECT_TRUE(Child<QCheckBox>("copyHeights")->isChecked());
    EXPECT_FALSE(Grey(*offsets_, 0, 1));
}

TEST_F(AutoroadDlgTest, APickedCentrelineIsSetOutAtTheRangesChainagesAndOffsets)
{
    PickCentreline();
    EXPECT_EQ(Child<QComboBox>("folder")->currentText(), QStringLiteral("road"));
    EXPECT_EQ(Child<QComboBox>("stringId")->currentText(), QStringLiteral("cl"));
    Child<QRadioButton>("chainage")->click();
    // From 0 to 100 in steps of 50 gives the chainages 0, 50 and 100.
    ranges_->SetCell(0, 0, "0");
    ranges_->SetCell(1, 0, "100");
    ranges_->SetCell(2, 0, "50");
    // The first cell already holds 0, so this adds a second offset: 3 chainages × 2 offsets = 6
    // points.
    offsets_->SetCellText(1, 0, QStringLiteral("-5"));
    Child<QCheckBox>("storeStrings")->click();
    EXPECT_FALSE(SaveScreenshot(*dialog_, "AutoroadDlg").empty());
    PressOk();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(view_.StoredPointLists().size(), 6u);
    // Numbers run along one offset before the next: 101 to 103 on the centreline, 104 to 106 at
    // -5. So 102 and 105 share chainage 50, and a negative offset lies left of the line, here
    // west.
    ExpectPointAt(102, 0.0, 50.0);
    ExpectPointAt(105, -5.0, 50.0);
    CStringFolder* strings = FindJobFolder(doc_, "lotrd0");
    ASSERT_NE(strings, nullptr);
    // One string for the points of each offset.
    EXPECT_EQ(strings->GetStore().GetStringCount(), 2);
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(AutoroadDlgTest, ABadRangeCellStopsWithTheDialogOpen)
{
    PickCentreline();
    Child<QRadioButton>("both")->click();
    // The "both" choice brings the ranges into use, so the cell is checked. The message counts
    // rows from 1, and no point may be stored before the ranges are known to be good.
    ranges_->SetCell(0, 0, "NULL");
    PressOk();
    EXPECT_THAT(ui_.Messages(), ElementsAre("Row 1: enter a length for \"From\""));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(SortedNumbers(), JobNumbers());
}

}  // namespace
}  // namespace qm::test
