/*
 * Runs three string operations from their commands on the grid job: rounding a corner with an arc,
 * splitting a string and splicing two. The strings are built in memory in one folder, the dialogs
 * are answered with clicks on their widgets and in the plan, and the resulting vertex lists are
 * compared point by point. The arc command asks in a modal dialog, so its answer is set up before
 * the command runs. The split and splice dialogs stay open beside the view, so they are fetched
 * from it after the command and take their input from clicks in the plan.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "edit/ui/ArcRadiusDlg.h"
#include "edit/ui/SpliceStringsDlg.h"
#include "edit/ui/SplitStringDlg.h"
#include "jobdb/StringFolder.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"
#include "testing/StringFolderTesting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The string operations from the plan view's commands on the grid job, picks by real clicks.
class StringOperationsEndToEndTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
        lots_ = AddJobFolder(*document_, "lots");
        // A fatal failure in SetUp makes the test framework skip the test's body, so the tests can
        // use the folder without checking it.
        ASSERT_NE(lots_, nullptr);
    }

    int AddString(const char* id, const std::vector<int>& numbers)
    {
        return AddPlainString(*lots_, id, numbers);
    }
    // Pairs of a point number and a code that is 0 for a plain vertex. An arc's centre stands in
    // the list as a vertex of its own, marked kArcClockwise for a clockwise arc.
    std::vector<std::pair<int, int>> Vertices(int s) const { return VertexList(*lots_, s); }

    // The grid point in that column and row.
    static int GridPoint(int column, int row) { return 20 * row + column + 1; }

    CStringFolder* lots_ = nullptr;
};

TEST_F(StringOperationsEndToEndTest, ReplacePointsWithArcsDrawsTheArcInTheCorner)
{
    // From (1000, 2000) north 100 m to the corner (1000, 2100), then east 150 m to (1150, 2100).
    const int start = GridPoint(0, 0);
    // Row 10 starts at 20 * 10 + 1 = 201, and the end 15 columns along is 216.
    const int corner = GridPoint(0, 10);
    const int end = GridPoint(15, 10);
    AddString("road", {start, corner, end});
    // The selected point tells the command which corner to replace.
    document_->SelectPoint(corner);
    QtArcRadiusPrompt prompt;
    const ScopedInstall<ArcRadiusPrompt> install(prompt);
    // Must be set up before the command runs, since the command does not return while its modal
    // dialog is open.
    WhenModalOpens<CArcRadiusDlg>([](CArcRadiusDlg& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("radius"))->text().trimmed().toStdString(),
                  "50.000");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    RunCommand(command::kReplacePointsWithArcs);

    // The corner 201 gives way to three new points, numbered after the job's highest number 402:
    // the arc's start 403, its centre 404 and its end 405. In a right-angled corner the arc begins
    // one radius from the corner, so with 50 m it runs from (1000, 2050) to (1050, 2100) about the
    // centre (1050, 2050).
    EXPECT_THAT(Vertices(0),
                ElementsAre(std::pair{start, 0}, std::pair{403, 0}, std::pair{404, kArcClockwise},
                            std::pair{405, 0}, std::pair{end, 0}));
    CPointStore& store = document_->m_pointStore;
    // Coordinates are read by record, not by point number, so the number is looked up first.
    const std::uint16_t centre = store.FindByNumber(404);
    ASSERT_NE(centre, kNotFound);
    EXPECT_NEAR(store.GetEasting(centre), 1050.0, 1e-6);
    EXPECT_NEAR(store.GetNorthing(centre), 2050.0, 1e-6);
    // The corner at 3 pixels a metre: the straight from the south, the arc, the straight to the east.
    ShowWindowFrom(960.0, 1960.0, 3.0);
    EXPECT_FALSE(SaveScreenshotImage(view_->grab().toImage(), "replace-points-with-arcs").empty());
}

TEST_F(StringOperationsEndToEndTest, SplitTakesItsPointsFromClicksInThePlan)
{
    AddString("kerb", {GridPoint(0, 1), GridPoint(1, 1), GridPoint(2, 1), GridPoint(3, 1), GridPoint(4, 1)});
    // The string to split is the one selected when the command starts.
    document_->ToggleStringSelection(lots_, 0);
    RunCommand(command::kSplitString);
    auto* dialog = qobject_cast<CSplitStringDlg*>(view_->CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("splitAtString")), Qt::LeftButton);
    // Point 22. The first click fills the start of the gap and proposes the string's next point as
    // its end.
    Click(PixelOf(1010, 2010));
    auto* lineEnd = dialog->findChild<QLineEdit*>(QStringLiteral("lineEnd"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("lineStart"))->text().toStdString(), "22");
    EXPECT_EQ(lineEnd->text().toStdString(), "23") << "proposed";
    // A second click replaces the proposed 23 with 24, which widens the gap over point 23.
    Click(PixelOf(1030, 2010));
    EXPECT_EQ(lineEnd->text().toStdString(), "24");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    ASSERT_EQ(lots_->GetStore().GetStringCount(), 2);
    // The first part keeps the string's place and ends at 22, the second starts at 24. Point 23
    // lies inside the gap and is in neither part.
    EXPECT_THAT(Vertices(0), ElementsAre(std::pair{21, 0}, std::pair{22, 0}));
    EXPECT_THAT(Vertices(1), ElementsAre(std::pair{24, 0}, std::pair{25, 0}));
    // Unlike the splice dialog, this one closes after its ok.
    EXPECT_EQ(view_->CurrentDialog(), nullptr);
}

TEST_F(StringOperationsEndToEndTest, SpliceTakesBothStringsFromClicksInThePlan)
{
    // Along the row 5: 101-102-103, then 103-105-104 collected out of order.
    AddString("west", {GridPoint(0, 5), GridPoint(1, 5), GridPoint(2, 5)});
    AddString("east", {GridPoint(2, 5), GridPoint(4, 5), GridPoint(3, 5)});
    RunCommand(command::kSpliceStrings);
    auto* dialog = qobject_cast<CSpliceStringsDlg*>(view_->CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Clicks beside the strings, off their points.
    Click(PixelOf(1005, 2050.5));
    // Half a metre above the row, between points 104 and 105, where only the string east runs.
    Click(PixelOf(1035, 2050.5));
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("string1"))->currentText().toStdString(), "west");
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("string2"))->currentText().toStdString(), "east");
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(lots_->GetStore().GetStringCount(), 1);
    // The shared point 103 appears once, and 105 and 104 are put in order along the line. The two
    // strings have become one, so the folder's count falls to 1.
    EXPECT_THAT(Vertices(0), ElementsAre(std::pair{101, 0}, std::pair{102, 0}, std::pair{103, 0},
                                         std::pair{104, 0}, std::pair{105, 0}));
    EXPECT_EQ(view_->CurrentDialog(), dialog) << "the dialog stays for the next splice";
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
}

}  // namespace
}  // namespace qm::test
