/*
 * Tests four dialogs that calculate with a table or a list of points: grids, chained bearings and
 * distances, setting out by chainage and offset, and the chainage and offset report. Cells, fields
 * and keys are fed in as a user would, and the results are read from the point store, the view
 * requests, the messages and the files in the job folder. The shared fixture supplies the table
 * and keyboard helpers, and a fixture per dialog opens it and prepares its points. Bearings run
 * clockwise from north, so 90 points east, and positive offsets lie to the right.
 */
#include "cogo/BearingDistanceTableFile.h"
#include "cogo/ui/BearingDistanceTableDlg.h"
#include "cogo/ui/CalculateGridsDlg.h"
#include "cogo/ui/CalculationTableGrid.h"
#include "cogo/ui/ChainageOffsetDlg.h"
#include "cogo/ui/ChainageOffsetReportDlg.h"

#include "testing/FixtureBytes.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/RecordingShellOpen.h"
#include "testing/Screenshots.h"
#include "testing/UnrtfText.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TableDlgTest : public PointCalculationDlgTest {
protected:
    // Looked up afresh in the current dialog, because a test may close one and open another.
    CCalculationTableGrid* Table() const
    {
        return dialog_->findChild<CCalculationTableGrid*>(QStringLiteral("table"));
    }
    // The outer list holds rows and the inner ones columns, while SetCell wants the column first.
    // Rows may differ in length; cells not listed keep their contents.
    void SetCells(const std::vector<std::vector<const char*>>& rows)
    {
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < rows[row].size(); ++column)
                Table()->SetCell(static_cast<int>(column), static_cast<int>(row), rows[row][column]);
    }
    // Chooses by keyboard: Space checks the radio button that has the focus.
    void Choose(const char* radio)
    {
        auto* button = dialog_->findChild<QRadioButton*>(QString::fromLatin1(radio));
        ASSERT_NE(button, nullptr) << radio;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    // Space toggles the box, so a second call would untick it again.
    void Tick(const char* name)
    {
        auto* box = dialog_->findChild<QCheckBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
    }
    // Presses Apply as a user does: the focus on it, then Enter.
    void Apply()
    {
        Button("apply")->setFocus(Qt::TabFocusReason);
        Press(dialog_, Qt::Key_Return);
    }
    // The point must exist, as the record is not checked before the code is read.
    std::string Code(int number) { return doc_.m_pointStore.GetCode(doc_.m_pointStore.FindByNumber(number)); }
};

// --- Calculate Grids ------------------------------------------------------------------------------

class CalculateGridsDlgTest : public TableDlgTest {
protected:
    void SetUp() override
    {
        TableDlgTest::SetUp();
        OpenDialog<CCalculateGridsDlg>();
    }
};

TEST_F(CalculateGridsDlgTest, LaysOutTheGridWithTaggedCodesAndGoesOnFromTheLastPoint)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Calculate Grids"));
    EXPECT_EQ(FocusName(), "startPoint");
    Pick(1);
    EXPECT_EQ(Text("startPoint"), "1");
    EXPECT_EQ(FocusName(), "axis1Bearing");
    // Axis 1 runs east with 2 intervals of 10 m and axis 2 north with 1 interval of 20 m. That
    // gives 3 by 2 nodes: the start point, which keeps its number 1, and five new points from 200.
    Fill({{"axis1Bearing", "90.0000"},
          {"axis1Interval", "10"},
          {"axis1Number", "2"},
          {"axis1Tag", "A"},
          {"axis2Bearing", "0.0000"},
          {"axis2Interval", "20"},
          {"axis2Number", "1"},
          {"axis2Tag", "1"},
          {"nextPoint", "200"}});
    Apply();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    // The start point is the first node, so it receives a code too. Letters advance along axis 1
    // and digits along axis 2: two steps east and one north is C2.
    EXPECT_EQ(Code(1), "A1");
    const struct {
        int number;
        double easting;
        double northing;
        const char* code;
    } expected[] = {
        {200, 10, 0, "B1"}, {201, 20, 0, "C1"}, {202, 0, 20, "A2"}, {203, 10, 20, "B2"}, {204, 20, 20, "C2"}};
    for (const auto& node : expected) {
        ExpectPointAt(node.number, node.easting, node.northing);
        EXPECT_EQ(Code(node.number), node.code);
    }
    // The nodes are sent as five lists of one point each, not as one joined string.
    EXPECT_THAT(view_.StoredPointLists(),
                ElementsAre(ElementsAre(200, -1), ElementsAre(201, -1), ElementsAre(202, -1),
                            ElementsAre(203, -1), ElementsAre(204, -1)));
    // The last node becomes the next start point and the next free number is offered, ready for
    // another grid.
    EXPECT_EQ(Text("startPoint"), "204");
    EXPECT_EQ(Text("nextPoint"), "205");
    EXPECT_EQ(FocusName(), "startPoint");
    EXPECT_TRUE(dialog_->isVisible()) << "the dialog stays open after Apply";
    EXPECT_FALSE(SaveScreenshot(*dialog_, "CalculateGridsDlg").empty());
}

TEST_F(CalculateGridsDlgTest, ATagIsCleanedWhenItsFieldLosesTheFocusAndAMissingStartIsReported)
{
    // Cleaning turns the letter into a capital and drops the hyphen. It shows once the focus has
    // moved to another field.
    Type(Field("axis1Tag"), QStringLiteral("a-1"));
    Field("axis2Tag")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Text("axis1Tag"), "A1");
    Fill({{"startPoint", "77"},
          {"axis1Bearing", "0"},
          {"axis1Interval", "1"},
          {"axis2Bearing", "90"},
          {"axis2Interval", "1"}});
    Apply();
    EXPECT_THAT(ui_.Messages(), ElementsAre("Error point  77 is not in the database"));
    EXPECT_EQ(SortedNumbers(), JobNumbers());
}

TEST_F(CalculateGridsDlgTest, WithoutTagsTheStartPointKeepsItsCode)
{
    doc_.m_pointStore.SetCode(doc_.m_pointStore.FindByNumber(1), "STN");
    // Zero intervals on axis 1 leave a single line of nodes north of the start, at 5 m and 10 m.
    // That takes two new points, so 302 must not exist.
    Fill({{"startPoint", "1"},
          {"axis1Bearing", "90"},
          {"axis1Interval", "5"},
          {"axis1Number", "0"},
          {"axis2Bearing", "0"},
          {"axis2Interval", "5"},
          {"axis2Number", "2"},
          {"nextPoint", "300"}});
    Apply();
    EXPECT_EQ(Code(1), "STN");
    ExpectPointAt(300, 0, 5);
    ExpectPointAt(301, 0, 10);
    EXPECT_EQ(Code(300), "");
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(302), kNotFound);
}

// --- Bearing Distance via Table -------------------------------------------------------------------

class BearingDistanceTableDlgTest : public TableDlgTest {
protected:
    // Not part of SetUp, because one test changes a height before opening the dialog and another
    // opens it twice.
    CBearingDistanceTableDlg* OpenTable() { return OpenDialog<CBearingDistanceTableDlg>(); }
    std::filesystem::path TableFile() const { return folder_.Path() / "job.simpstad1"; }
};

TEST_F(BearingDistanceTableDlgTest, OkSavesTheTableAndStoresTheChainedLegs)
{
    CBearingDistanceTableDlg* dialog = OpenTable();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bearing Distance via Table"));
    EXPECT_EQ(FocusName(), "ok");
    EXPECT_TRUE(Table()->isColumnHidden(2)) << "Grade shows only when ticked";
    Pick(1);
    EXPECT_EQ(Text("from"), "1");
    EXPECT_EQ(FocusName(), "ok") << "a pick leaves the focus where it is";
    // The legs are chained: 10 m east reaches (10, 0), 10 m north (10, 10) and 10 m west (0, 10).
    // The third row has no distance and is skipped without using up a number.
    SetCells({{"90.0000", "10"}, {"0.0000", "10"}, {"45.0000", ""}, {"270.0000", "10"}});
    QTest::mouseClick(Button("ok"), Qt::LeftButton);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    ExpectPointAt(101, 10, 0);
    ExpectPointAt(102, 10, 10);
    ExpectPointAt(103, 0, 10);
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(104), kNotFound);
    // A saved row takes three doubles: bearing, distance and a third value, which is 1e15 in these
    // rows without a grade.
    EXPECT_EQ(FileBytes(TableFile()), FixtureBytes()
                                          .F64(90.0)
                                          .F64(10.0)
                                          .F64(1e15)
                                          .F64(0.0)
                                          .F64(10.0)
                                          .F64(1e15)
                                          .F64(270.0)
                                          .F64(10.0)
                                          .F64(1e15)
                                          .Bytes())
        << "the row without a distance is not saved";
    DeleteClosedDialogs();
    EXPECT_EQ(view_.Opcodes().back(), calc_msg::kDialogClosing);

    // Reopening loads the saved rows in a fixed format. The skipped row was not written, so the
    // 270 leg moves up to row 2 and row 3 is empty.
    OpenTable();
    EXPECT_EQ(Table()->Cell(0, 0), " 90.0000");
    EXPECT_EQ(Table()->Cell(1, 2), "  10.000");
    EXPECT_EQ(Table()->Cell(0, 3), "");
}

TEST_F(BearingDistanceTableDlgTest, GradesSlopeTheHeightsAndAVerticalOneIsRefused)
{
    doc_.m_pointStore.SetHeight(doc_.m_pointStore.FindByNumber(1), 10.0);
    OpenTable();
    Tick("grade");
    EXPECT_FALSE(Table()->isColumnHidden(2));
    Fill({{"from", "1"}});
    // A grade of 90 would be level: 95 over 100 m raises the height by 100 * tan(5°) = 8.749, from
    // 10 to 18.749. A grade of 180 is vertical and has no finite rise.
    SetCells({{"0.0000", "100", "95.0000"}, {"0.0000", "10", "180.0000"}});
    QTest::mouseClick(Button("ok"), Qt::LeftButton);
    EXPECT_THAT(ui_.Messages(), ElementsAre("The Grade of row 2 is vertical."));
    // The sound first row is not stored either, so one refused grade holds back the whole table.
    EXPECT_EQ(SortedNumbers(), JobNumbers());
    EXPECT_TRUE(dialog_->isVisible());

    ui_.ClearRecords();
    // With the grade cleared the second leg is level and keeps the 18.749 reached by the first.
    // Numbering still begins at 101, as the refused attempt stored nothing.
    Table()->SetCell(2, 1, "");
    QTest::mouseClick(Button("ok"), Qt::LeftButton);
    const std::uint16_t record = doc_.m_pointStore.FindByNumber(101);
    ASSERT_NE(record, kNotFound);
    EXPECT_NEAR(doc_.m_pointStore.GetHeight(record), 18.749, 0.0005);
    EXPECT_NEAR(doc_.m_pointStore.GetHeight(doc_.m_pointStore.FindByNumber(102)), 18.749, 0.0005)
        << "an empty Grade cell keeps the leg level";
}

TEST_F(BearingDistanceTableDlgTest, MovingDownADistanceCellRepeatsTheOneAboveUnlessItHoldsAnEntry)
{
    OpenTable();
    SetCells({{"90", "12.5"}, {"0", ""}, {"180", "7"}, {"270", ""}});
    Table()->setFocus(Qt::MouseFocusReason);
    Table()->GotoCell(1, 0);
    // The move into the empty distance cell of row 1 is what copies 12.5 from row 0.
    QTest::keyClick(Table(), Qt::Key_Down);
    EXPECT_EQ(Table()->Cell(1, 1), "12.5");
    // Ends the edit of the repeated value before the next cell is entered.
    Table()->EndEditing();
    Table()->GotoCell(1, 2);
    EXPECT_EQ(Table()->Cell(1, 2), "7") << "an entry already made is kept";
    Table()->EndEditing();
    Table()->GotoCell(0, 3);
    EXPECT_EQ(Table()->Cell(0, 3), "270") << "the Bearing column is not repeated";
}

TEST_F(BearingDistanceTableDlgTest, AMissingFromPointIsReportedAfterTheTableIsSaved)
{
    OpenTable();
    Fill({{"from", "77"}});
    SetCells({{"90", "5"}});
    QTest::mouseClick(Button("ok"), Qt::LeftButton);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Error point  77 is not in the database"));
    // One row of three 8-byte doubles. The table is written before the From point is looked up, so
    // the user's entries survive the error.
    EXPECT_EQ(FileBytes(TableFile()).size(), 24U);
    EXPECT_TRUE(dialog_->isVisible());
    QTest::mouseClick(Button("clear"), Qt::LeftButton);
    EXPECT_EQ(Table()->Cell(0, 0), "");
}

// --- Chainage and Offset --------------------------------------------------------------------------

class ChainageOffsetDlgTest : public TableDlgTest {
protected:
    void SetUp() override
    {
        TableDlgTest::SetUp();
        OpenDialog<CChainageOffsetDlg>();
    }
    // Checks the position and also the chainage and offset kept with the point, which are the
    // figures typed in the table.
    void ExpectStored(int number, double easting, double northing, double chainage, double offset)
    {
        ExpectPointAt(number, easting, northing, 1e-5);
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        EXPECT_NEAR(doc_.m_pointStore.GetChainage(record), chainage, 1e-5);
        EXPECT_NEAR(doc_.m_pointStore.GetOffset(record), offset, 1e-5);
    }
};

TEST_F(ChainageOffsetDlgTest, SetsOutAlongTwoPointsWithTheTablesChainagesKept)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Chainage and Offset"));
    EXPECT_EQ(FocusName(), "folder");
    Choose("twoPointsMode");
    EXPECT_TRUE(Field("firstPoint")->isVisible());
    EXPECT_FALSE(Field("bearing")->isVisible());
    Pick(1);
    Pick(4);
    EXPECT_EQ(Text("firstPoint"), "1");
    EXPECT_EQ(Text("secondPoint"), "4");
    // The line runs north from (0, 0) and starts at chainage 5, so chainage 10 lies 5 m along it
    // and offset 2 gives (2, 5). An empty offset counts as zero, while an empty chainage ends the
    // table and the last row is not read.
    SetCells({{"10", "2"}, {"20", "-2"}, {"30", ""}, {"", "9"}, {"40", "1"}});
    Fill({{"startChainage", "5"}, {"newPoint", "200"}});
    Apply();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    // The stored chainage is the table's 10, not the distance of 5 m from the first point.
    ExpectStored(200, 2, 5, 10, 2);
    ExpectStored(201, -2, 15, 20, -2);
    ExpectStored(202, 0, 25, 30, 0);
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(203), kNotFound) << "rows after an empty Chain cell are ignored";
    EXPECT_EQ(Text("newPoint"), "203");
}

TEST_F(ChainageOffsetDlgTest, PointAndBearingAndTheirFailures)
{
    Choose("pointBearingMode");
    Pick(6);
    EXPECT_EQ(FocusName(), "bearing");
    Fill({{"bearing", "90.0000"}, {"newPoint", "300"}});
    SetCells({{"50", "5"}});
    Apply();
    // Point 6 lies at (100, 100). Heading east, 50 m along and 5 m to the right, which is south,
    // gives (150, 95).
    ExpectStored(300, 150, 95, 50, 5);

    // The table row and the bearing typed above remain in place, so the points named here are what
    // fails.
    const struct {
        const char* mode;
        const char* first;
        const char* second;
        const char* message;
    } failures[] = {{"twoPointsMode", "77", "4", "Point 77 not in database"},
                    {"twoPointsMode", "1", "1", "Points arent far enough apart"},
                    {"pointBearingMode", "77", "", "Point 77 not in database"}};
    for (const auto& failure : failures) {
        ui_.ClearRecords();
        Choose(failure.mode);
        Fill({{"firstPoint", failure.first}});
        // The point and bearing case has no second point to type.
        if (*failure.second != '\0')
            Fill({{"secondPoint", failure.second}});
        Apply();
        EXPECT_THAT(ui_.Messages(), ElementsAre(failure.message)) << failure.mode;
    }
    ui_.ClearRecords();
    // Empties the chainage of the single row, which leaves the table without an entry.
    Table()->SetCell(0, 0, "");
    Apply();
    EXPECT_THAT(ui_.Messages(), ElementsAre("No entries in table."));
}

TEST_F(ChainageOffsetDlgTest, ARowWithoutAPositionOnTheStringStoresNothingAndIsNamedOnce)
{
    auto folder = std::make_unique<CStringFolder>();
    ASSERT_TRUE(folder->SetName("road"));
    doc_.FindOrCreateStringFolder(std::move(folder), 0, 1);
    // The folder was moved into the document, so it has to be fetched again before strings can be
    // added.
    CStringFolder& road = *doc_.FindStringFolder("road");
    // Points 1 (0, 0) and 2 (100, 0), a straight of 100 m east, then on to point 99, which the job
    // lacks: no position lies past point 2.
    ASSERT_GE(road.AddString("CL", 0, 1), 0);
    road.AppendVertex(1, 0);
    road.AppendVertex(2, 0);
    road.AppendVertex(99, 0);
    EXPECT_TRUE(Field("firstPoint")->isHidden());
    const PickedString picked{"road", "CL", nullptr, 0};
    // The string arrives as a message, the way a pick in the plan does, and 1 is the answer
    // expected.
    EXPECT_EQ(receiver_->OnCoordMsg(coord_msg::kPickedString, &picked), 1);
    Tick("enterHeight");
    EXPECT_FALSE(Table()->isColumnHidden(2));
    // Rows 2 and 4 (chainages 150 and 101) lie past the 100 m that can be calculated. Row 1 lies 3
    // m left of an eastward line, at (25, 3), and row 3 lies on the line.
    SetCells({{"25", "-3", "7.5"}, {"150", "0", ""}, {"60", "0", ""}, {"101", "1", ""}});
    Fill({{"newPoint", "400"}});
    Apply();
    ExpectStored(400, 25, 3, 25, -3);
    EXPECT_NEAR(doc_.m_pointStore.GetHeight(doc_.m_pointStore.FindByNumber(400)), 7.5, 1e-6);
    // A skipped row uses up no number: the third row becomes 401, right after 400.
    ExpectStored(401, 60, 0, 60, 0);
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(402), kNotFound);
    EXPECT_THAT(
        ui_.Messages(),
        ElementsAre("Rows 2, 4 lie beyond the string or on a missing point; nothing was stored for them."));

    ui_.ClearRecords();
    const PickedString other{"kerb", "CL", nullptr, 0};
    // The pick is accepted even though the job has no such folder; the error comes with Apply.
    EXPECT_EQ(receiver_->OnCoordMsg(coord_msg::kPickedString, &other), 1);
    Apply();
    EXPECT_THAT(ui_.Messages(), ElementsAre("String Folder selected doesn't exist in this job"));
}

// --- Chainage and Offset Report -------------------------------------------------------------------

class ChainageOffsetReportDlgTest : public TableDlgTest {
protected:
    void SetUp() override
    {
        TableDlgTest::SetUp();
        for (const auto& [number, easting, northing] :
             {std::tuple{7, 3.0, 4.0}, std::tuple{8, -3.0, -4.0}, std::tuple{9, 10.0, 0.0},
              std::tuple{11, 12.0, 0.0}}) {
            PointValues values;
            values.easting = easting;
            values.northing = northing;
            // The loop's number is const, so a copy that can be changed is passed.
            int stored = number;
            ASSERT_NE(doc_.m_pointStore.AddPoint(values, stored, true, false), kNotFound);
        }
        // Set before the dialog opens, because its point field is filled from the selection. The
        // order and the repeated 8 are deliberate, to show sorting and the removal of duplicates.
        doc_.GetSelectedPoints() = {8, 7, 8};
        ui_.ClearRecords();
        OpenDialog<CChainageOffsetReportDlg>();
    }
    std::string Output() const
    {
        return dialog_->findChild<QPlainTextEdit*>(QStringLiteral("output"))->toPlainText().toStdString();
    }
};

TEST_F(ChainageOffsetReportDlgTest, ListsThePointsOfTheSelectionFromEachElement)
{
    EXPECT_EQ(Text("pointSelection"), "7,8,") << "the selection sorted, repeats dropped";
    EXPECT_TRUE(Field("bearing")->isEnabled());
    EXPECT_FALSE(Field("centre")->isEnabled());
    Fill({{"point", "1"}, {"bearing", "0.0000"}});
    Click("outputButton");
    // On a line north from (0, 0) the chainage equals the northing and the offset the easting:
    // point 7 at (3, 4) gives 4 and 3. Point 8 lies behind the start and to the left, so both
    // values are negative.
    EXPECT_EQ(Output(), "  7  chainage         4.000 offset    3.000\n"
                        "  8  chainage        -4.000 offset   -3.000\n");

    Choose("rightCurve");
    EXPECT_FALSE(Field("point")->isEnabled());
    EXPECT_TRUE(Field("tangentPoint")->isEnabled());
    // The radius is 100, from the centre (0, 0) to the tangent point (0, 100). Points 9 and 11 lie
    // due east of the centre, a quarter turn on: 100 * π / 2 = 157.080. Their offsets run inwards
    // from the arc: 100 - 10 = 90 and 100 - 12 = 88.
    Fill({{"tangentPoint", "4"}, {"centre", "1"}, {"pointSelection", "11,9"}});
    Click("outputButton");
    // A typed list keeps its order, 11 before 9, unlike the selection taken over at the start.
    EXPECT_EQ(Output(), " 11  chainage       157.080 offset   88.000\n"
                        "  9  chainage       157.080 offset   90.000\n");
    EXPECT_THAT(ui_.Messages(), IsEmpty());

    Fill({{"centre", "77"}});
    Click("outputButton");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Center point not found in the database"));
    // A failed calculation also empties the output, so the earlier results cannot be mistaken for
    // new ones.
    EXPECT_EQ(Output(), "");
}

TEST_F(ChainageOffsetReportDlgTest, APickIntoThePointSelectionReplacesTheList)
{
    Field("pointSelection")->setFocus(Qt::MouseFocusReason);
    Pick(9);
    EXPECT_EQ(Text("pointSelection"), "9");
    // With the focus on another field, a pick goes there and leaves the list alone.
    Field("point")->setFocus(Qt::MouseFocusReason);
    Pick(2);
    EXPECT_EQ(Text("point"), "2");
    EXPECT_EQ(Text("pointSelection"), "9");
}

TEST_F(ChainageOffsetReportDlgTest, FormattedOutputWritesTheReportIntoTheJobFolderAndOpensIt)
{
    // Must exist before the click, so that opening the report is recorded.
    RecordingShellOpen shell;
    Choose("line");
    Fill({{"point", "1"}, {"secondPoint", "4"}});
    Click("formattedOutput");
    const std::filesystem::path report = folder_.Path() / "lotlist.rtf";
    ASSERT_TRUE(std::filesystem::exists(report));
    EXPECT_THAT(shell.OpenedPaths(), ElementsAre(report.string()));
    const std::string text = UnrtfText(report);
    EXPECT_THAT(text, HasSubstr("JOB NAME:"));
    EXPECT_THAT(text, HasSubstr("job"));
    EXPECT_THAT(text, HasSubstr("Line. Start point 1 to End point 4"));
    // The line from point 1 to point 4 runs north, so point 7 has the same values as with bearing
    // 0. The text is read back from the RTF file with single spaces instead of padded columns.
    EXPECT_THAT(text, HasSubstr("7 chainage 4.000 offset 3.000"));
    EXPECT_FALSE(SaveScreenshot(*dialog_, "ChainageOffsetReportDlg").empty());
}

}  // namespace
}  // namespace qm::test
