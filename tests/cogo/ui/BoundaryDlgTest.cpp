/*
 * Runs five calculation dialogs against one shared job: parallel points, truncations, minimum
 * area, stake-out and point monitoring. The tests fill named controls or send the dialog a pick,
 * start the run with a button or Enter, and look for the outcome in the point store, the recorded
 * messages, the requests sent to the view, the audit trail or a report file. The fixture adds
 * points 101 and 102 to the base job, and with point 10 they form the right-angled line on which
 * the expected boundary coordinates rest. Point monitoring dialogs are built on the stack, the
 * others through Open.
 */
#include "cogo/PointMonitoring.h"
#include "cogo/ui/CalculationTableGrid.h"
#include "cogo/ui/MinimumAreaDlg.h"
#include "cogo/ui/ParallelPointsDlg.h"
#include "cogo/ui/PointMonitoringDlg.h"
#include "cogo/ui/StakeOutDlg.h"
#include "cogo/ui/TruncationsDlg.h"
#include "common/AuditTrail.h"
#include "testing/CalculationJobTesting.h"
#include "testing/ModalDialogs.h"
#include "testing/RecordingShellOpen.h"
#include "testing/Screenshots.h"
#include "testing/StringFolderTesting.h"
#include "testing/UnrtfText.h"

#include <QFileDialog>
#include <QLabel>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <numbers>

namespace qm::test {
namespace {

// A job with station 10 at (1000, 2000) and more points for the boundary tools.
class BoundaryDlgTest : public CalculationJobTest {
protected:
    void SetUp() override
    {
        // The base job with points 10 and 100 comes first, then the added points. From 10 at
        // (1000, 2000) the line runs 10 m north to 101 and then 10 m east to 102.
        CalculationJobTest::SetUp();
        AddPoint(101, 1000.0, 2010.0);
        AddPoint(102, 1010.0, 2010.0);
    }

    void AddPoint(int number, double easting, double northing)
    {
        PointValues values;
        values.easting = easting;
        values.northing = northing;
        doc_.m_pointStore.addpoints(0, number, values, true);
    }

    // Position of the job's point, which must exist.
    WorldPoint At(int number)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        // 0xFFFF is the store's answer for a number it does not hold. A fatal ASSERT is not
        // possible in a function that returns a value, so the failure is recorded and names the
        // number.
        EXPECT_NE(record, 0xFFFF) << number;
        return {doc_.m_pointStore.GetEasting(record), doc_.m_pointStore.GetNorthing(record)};
    }

    void ExpectPoint(int number, double easting, double northing)
    {
        const WorldPoint at = At(number);
        EXPECT_NEAR(at.easting, easting, 1e-6) << number;
        EXPECT_NEAR(at.northing, northing, 1e-6) << number;
    }

    // Returns a copy of the trail's texts without the date line, so a trail that has had nothing
    // written to it reads as an empty list.
    std::vector<std::string> AuditLines()
    {
        std::vector<std::string> lines;
        const CAuditTrail* trail = doc_.GetAuditTrail();
        EXPECT_NE(trail, nullptr);
        if (trail == nullptr)
            return lines;
        for (const ReportLine& line : trail->Lines())
            lines.push_back(line.text);
        // The first line is the trail's date line.
        lines.erase(lines.begin());
        return lines;
    }

    // Judges closing by the message sent to the view, not by the widget's visibility. It searches
    // the whole list of recorded requests, so others before or after do not matter.
    bool Closed() const
    {
        const std::vector<int> opcodes = view_.Opcodes();
        return std::find(opcodes.begin(), opcodes.end(), calc_msg::kDialogClosing) != opcodes.end();
    }

    // Clicks a radio on its round indicator, which takes a click where the wide button's middle may not.
    static void ClickRadio(QRadioButton* radio)
    {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }

    template <typename Control>
    static Control* Child(QWidget* dialog, const char* name)
    {
        // findChild matches both the name and the type, so a control of another class under the
        // same name also comes back null and is reported here.
        auto* control = dialog->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
};

TEST_F(BoundaryDlgTest, ParallelPointsStoresTheOffsetBoundaryOnEnterAndCloses)
{
    auto* dialog = Open<CParallelPointsDlg>();
    auto* table = Child<CCalculationTableGrid>(dialog, "table");
    // SetCell takes the column first, then the row: column 0 holds points and column 1 offsets.
    // The offset in row 0 belongs to the line from 10 to 101.
    table->SetCell(0, 0, "10");
    table->SetCell(1, 0, "5");
    table->SetCell(0, 1, "101");
    table->SetCell(0, 2, "102");
    // Moving into the offset cell below repeats the offset above.
    table->GotoCell(1, 1);
    EXPECT_EQ(table->Cell(1, 1), "5");
    // With both boxes checked the run stores a point at each end as well as the corner between
    // them, three in all.
    Child<QCheckBox>(dialog, "firstOffset")->setChecked(true);
    Child<QCheckBox>(dialog, "lastOffset")->setChecked(true);
    QLineEdit* next = Child<QLineEdit>(dialog, "nextPoint");
    Type(next, "500");
    SaveScreenshot(*dialog, "ParallelPointsDlg");
    // Enter in a field runs the calculation at once.
    Press(dialog, Qt::Key_Return);

    // The offset lies to the right of the direction of travel. Going north from 10 that is 5 m
    // east, (1005, 2000); going east to 102 it is 5 m south, (1010, 2005); 501 is where the two
    // offset lines meet.
    ExpectPoint(500, 1005.0, 2000.0);
    ExpectPoint(501, 1005.0, 2005.0);
    ExpectPoint(502, 1010.0, 2005.0);
    EXPECT_EQ(view_.StoredPointLists(), (std::vector<std::vector<int>>{{500, -1}, {501, -1}, {502, -1}}));
    EXPECT_TRUE(Closed());
    EXPECT_EQ(AuditLines(),
              (std::vector<std::string>{
                  "Calculation of a parallel boundary:-", "Start point   10 ",
                  "Point        101  Offset     5.000", "New point    500  East    1005.000  North  2000.000",
                  "Point        102  Offset     5.000", "New point    501  East    1005.000  North  2005.000",
                  "New point    502  East    1010.000  North  2005.000", ""}));
    DeleteClosedDialogs();
}

TEST_F(BoundaryDlgTest, ParallelPointsNamesAMissingPointAndAnOffsetThatIsNoLength)
{
    auto* dialog = Open<CParallelPointsDlg>();
    auto* table = Child<CCalculationTableGrid>(dialog, "table");
    table->SetCell(0, 0, "10");
    table->SetCell(1, 0, "5");
    table->SetCell(0, 1, "77");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"point  77 not in database"}));

    ui_.ClearRecords();
    table->SetCell(0, 1, "101");
    table->SetCell(1, 0, "NULL");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"Please enter a distance."}));
    EXPECT_EQ(StoredNumbers(), (std::vector<int>{10, 100, 101, 102}));
    EXPECT_FALSE(Closed());
}

TEST_F(BoundaryDlgTest, TruncationsTakesAPickedCornerAndStoresTheTangentPoints)
{
    auto* dialog = Open<CTruncationsDlg>();
    dialog->OnCoordMsg(coord_msg::kPointNumber, CoordMsgPayload{10});
    EXPECT_EQ(Child<QLineEdit>(dialog, "intersection")->text(), "10");
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(dialog, "incoming"));
    Type(Child<QLineEdit>(dialog, "incoming"), "90");
    Type(Child<QLineEdit>(dialog, "outgoing"), "180");
    Type(Child<QLineEdit>(dialog, "splays"), "1");
    // The splays are sized either by length or by setback. Only the field of the chosen radio is
    // enabled, so the setback can be typed only after the click.
    EXPECT_FALSE(Child<QLineEdit>(dialog, "setback")->isEnabled());
    ClickRadio(Child<QRadioButton>(dialog, "bySetback"));
    EXPECT_TRUE(Child<QLineEdit>(dialog, "setback")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "splayLength")->isEnabled());
    Type(Child<QLineEdit>(dialog, "setback"), "5");
    Type(Child<QLineEdit>(dialog, "newPoint"), "600");
    Press(dialog, Qt::Key_Return);
    // The incoming line heads east (90) into the corner at (1000, 2000), so its tangent point is 5
    // m back, at easting 995. The outgoing line heads south (180), which puts the other 5 m on, at
    // northing 1995.
    ExpectPoint(600, 995.0, 2000.0);
    ExpectPoint(601, 1000.0, 1995.0);
    EXPECT_TRUE(Closed());
    const std::vector<std::string> lines = AuditLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Splays:-");
    EXPECT_EQ(lines[5], "Setback distance     5.000");
    EXPECT_EQ(lines[6], "New point    600  East     995.000  North  2000.000");
    DeleteClosedDialogs();
}

TEST_F(BoundaryDlgTest, TruncationsRefusesAnEmptyBearingAndNamesAMissingCorner)
{
    auto* dialog = Open<CTruncationsDlg>();
    Type(Child<QLineEdit>(dialog, "intersection"), "55");
    Child<QLineEdit>(dialog, "incoming")->clear();
    Type(Child<QLineEdit>(dialog, "outgoing"), "180");
    Type(Child<QLineEdit>(dialog, "splays"), "3");
    Type(Child<QLineEdit>(dialog, "splayLength"), "4");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    // The bearing and corner 55 are both wrong, but only one message appears and the trail stays
    // untouched: the bearing is refused before the heading is written or the corner looked up.
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_TRUE(AuditLines().empty());

    ui_.ClearRecords();
    Type(Child<QLineEdit>(dialog, "incoming"), "90");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"point  55 not in database"}));
    // The heading stays in the trail; the setback of the splays is shown.
    EXPECT_EQ(AuditLines().size(), 6u);
    // Three splays share the 90 degree turn, 30 degrees each, so a chord of 4 = 2R sin 15° gives R
    // = 7.727. The setback is R tan 45°, which for a right-angled corner equals R, hence the
    // comparison with the radius.
    const double radius = 4.0 / (2.0 * std::sin(std::numbers::pi / 12.0));
    EXPECT_EQ(Child<QLineEdit>(dialog, "setback")->text().trimmed(), QString::number(radius, 'f', 3));
    EXPECT_FALSE(Closed());
}

// A picture of a truncated corner with its splay points, for a reviewer.
TEST_F(BoundaryDlgTest, DrawsATruncatedCorner)
{
    auto* dialog = Open<CTruncationsDlg>();
    Type(Child<QLineEdit>(dialog, "intersection"), "10");
    Type(Child<QLineEdit>(dialog, "incoming"), "90");
    Type(Child<QLineEdit>(dialog, "outgoing"), "180");
    Type(Child<QLineEdit>(dialog, "splays"), "3");
    Type(Child<QLineEdit>(dialog, "splayLength"), "4");
    Type(Child<QLineEdit>(dialog, "newPoint"), "700");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    ASSERT_TRUE(Closed());
    // The order along the curve is not the number order: the two tangent points are numbered first
    // (700 incoming, 701 outgoing), and the points between them follow as 702 and 703.
    const std::vector<WorldPoint> splay{At(700), At(702), At(703), At(701)};
    for (std::size_t i = 1; i < splay.size(); ++i)
        EXPECT_NEAR(
            std::hypot(splay[i].easting - splay[i - 1].easting, splay[i].northing - splay[i - 1].northing),
            4.0, 1e-9);

    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // 20 pixels a metre, the corner at (300, 100).
    const auto toPixel = [](const WorldPoint& p) {
        // Image rows count downwards, so the northing is subtracted. The ends of the dashed lines
        // fall on the image border: (985, 2000) becomes (0, 100) and (1000, 1985) becomes (300,
        // 400).
        return QPointF(300.0 + (p.easting - 1000.0) * 20.0, 100.0 - (p.northing - 2000.0) * 20.0);
    };
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.drawLine(toPixel({985, 2000}), toPixel({1000, 2000}));
    painter.drawLine(toPixel({1000, 2000}), toPixel({1000, 1985}));
    painter.setPen(QPen(Qt::blue, 2));
    for (std::size_t i = 1; i < splay.size(); ++i)
        painter.drawLine(toPixel(splay[i - 1]), toPixel(splay[i]));
    painter.setPen(QPen(Qt::red, 2));
    for (const WorldPoint& point : splay)
        painter.drawEllipse(toPixel(point), 4.0, 4.0);
    painter.end();
    EXPECT_FALSE(SaveScreenshotImage(image, "TruncatedCorner").empty());
    DeleteClosedDialogs();
}

// --- Minimum string area -------------------------------------------------------------------------

TEST_F(BoundaryDlgTest, MinimumStringAreaMovesThePickedLotsLine)
{
    AddPoint(103, 1010.0, 2000.0);
    CStringFolder* folder = AddJobFolder(doc_, "lots");
    ASSERT_NE(folder, nullptr);
    // The lot is a 10 m by 10 m square; the string repeats 10 at its end to close it, and the
    // closed flags are updated once it is in the folder.
    const int lot = AddPlainString(*folder, "lot1", {10, 101, 102, 103, 10});
    folder->UpdateClosedFlags();
    auto* dialog = Open<CMinimumAreaDlg>();
    SaveScreenshot(*dialog, "MinimumAreaDlg");
    const PickedString picked{"lots", "lot1", folder, lot};
    // The payload holds the address of picked, a local, so that object has to live until the call
    // returns. The pick fills both combos and makes the lot the folder's current string.
    dialog->OnCoordMsg(coord_msg::kPickedString, CoordMsgPayload{&picked});
    EXPECT_EQ(Child<QComboBox>(dialog, "folder")->currentText(), "lots");
    EXPECT_EQ(Child<QComboBox>(dialog, "stringId")->currentText(), "lot1");
    EXPECT_EQ(folder->GetCurrentString(), lot);

    QTest::mouseClick(Child<QPushButton>(dialog, "showArea"), Qt::LeftButton);
    EXPECT_EQ(Child<QLineEdit>(dialog, "area")->text().trimmed(), QStringLiteral("100.000"));
    EXPECT_FALSE(Child<QLineEdit>(dialog, "first")->isEnabled());
    ClickRadio(Child<QRadioButton>(dialog, "parallel"));
    EXPECT_TRUE(Child<QLineEdit>(dialog, "first")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "centre")->isEnabled());
    // The pick is meant for this field, so it gets the focus before point 101 is sent.
    Child<QLineEdit>(dialog, "first")->setFocus(Qt::MouseFocusReason);
    dialog->OnCoordMsg(coord_msg::kPointNumber, CoordMsgPayload{101});
    EXPECT_EQ(Child<QLineEdit>(dialog, "first")->text(), "101");
    Type(Child<QLineEdit>(dialog, "second"), "102");
    Type(Child<QLineEdit>(dialog, "area"), "150");
    Press(dialog, Qt::Key_Return);
    EXPECT_TRUE(ui_.Messages().empty()) << ui_.Messages().front();
    // The side from 101 to 102 keeps its direction and slides north: an area of 150 over a width
    // of 10 needs a height of 15, so both existing points move to northing 2015.
    ExpectPoint(101, 1000.0, 2015.0);
    ExpectPoint(102, 1010.0, 2015.0);
    EXPECT_FALSE(Closed());

    // 101 and 103 are opposite corners of the lot and not neighbours along the string, so the run
    // is refused with a message.
    Type(Child<QLineEdit>(dialog, "second"), "103");
    Type(Child<QLineEdit>(dialog, "area"), "200");
    Press(dialog, Qt::Key_Return);
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"point to be moved is not before or after the center point"}));
}

TEST_F(BoundaryDlgTest, MinimumStringAreaNamesAFolderOrStringNotInTheJob)
{
    auto* dialog = Open<CMinimumAreaDlg>();
    Child<QComboBox>(dialog, "folder")->setEditText("nowhere");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"String Folder selected doesn't exist in this job",
                                                        "Lot not yet defined"}));
    ui_.ClearRecords();
    // The folder is added while the dialog is open and its name typed in; only the string is then
    // missing, which gives a single message instead of two.
    AddJobFolder(doc_, "lots");
    Child<QComboBox>(dialog, "folder")->setEditText("lots");
    Child<QComboBox>(dialog, "stringId")->setEditText("none");
    QTest::mouseClick(Child<QPushButton>(dialog, "showArea"), Qt::LeftButton);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"String is not contained within the string folder"}));
}

// --- Stake out -----------------------------------------------------------------------------------

struct EnablingCase {
    const char* radio;
    bool radial;
    bool road;
    bool setup;
    bool numberOrder;
    bool chainageOrder;
    bool selectedOrder;
};

TEST_F(BoundaryDlgTest, StakeOutEnablesTheControlsEachSelectionKindUses)
{
    // Selected before the dialog opens, because the starting kind depends on it: with a selection
    // it is selectedKind, and without one, as the next test shows, pointRangeKind.
    doc_.SelectPoint(101);
    auto* dialog = Open<CStakeOutDlg>();
    EXPECT_TRUE(Child<QRadioButton>(dialog, "selectedKind")->isChecked());
    EXPECT_EQ(Child<QLabel>(dialog, "selected")->text(), "101,");
    const EnablingCase cases[] = {
        {"radialKind", true, false, true, true, true, false},
        {"selectedKind", false, false, true, true, true, true},
        {"pointRangeKind", false, false, false, false, false, false},
        {"chainageRangeKind", false, true, false, false, false, false},
    };
    // The cases run one after another on the same dialog, so each click must also switch off what
    // the kind before it had enabled.
    for (const EnablingCase& c : cases) {
        ClickRadio(Child<QRadioButton>(dialog, c.radio));
        EXPECT_EQ(Child<QLineEdit>(dialog, "radial")->isEnabled(), c.radial) << c.radio;
        EXPECT_EQ(Child<QLineEdit>(dialog, "road")->isEnabled(), c.road) << c.radio;
        EXPECT_EQ(Child<QLineEdit>(dialog, "setup")->isEnabled(), c.setup) << c.radio;
        EXPECT_EQ(Child<QRadioButton>(dialog, "numberOrder")->isEnabled(), c.numberOrder) << c.radio;
        EXPECT_EQ(Child<QRadioButton>(dialog, "chainageOrder")->isEnabled(), c.chainageOrder) << c.radio;
        EXPECT_EQ(Child<QRadioButton>(dialog, "selectedOrder")->isEnabled(), c.selectedOrder) << c.radio;
    }
    SaveScreenshot(*dialog, "StakeOutDlg");
}

TEST_F(BoundaryDlgTest, StakeOutWithoutASelectionStartsOnPointRanges)
{
    auto* dialog = Open<CStakeOutDlg>();
    EXPECT_TRUE(Child<QRadioButton>(dialog, "pointRangeKind")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "selectedKind")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "setup")->isEnabled());
    EXPECT_EQ(Child<CCalculationTableGrid>(dialog, "table")->rowCount(), CStakeOutDlg::kTableRows);
}

TEST_F(BoundaryDlgTest, StakeOutWritesTheReportIntoTheJobFolderAndOpensIt)
{
    RecordingShellOpen shell;
    auto* dialog = Open<CStakeOutDlg>();
    ClickRadio(Child<QRadioButton>(dialog, "radialKind"));
    dialog->OnCoordMsg(coord_msg::kPointNumber, CoordMsgPayload{10});
    EXPECT_EQ(Child<QLineEdit>(dialog, "setup")->text(), "10");
    // Radius 12 around station 10: point 101 is 10 m away and is listed, while 102 is √200 = 14.14
    // m away and is left out.
    Type(Child<QLineEdit>(dialog, "radial"), "12");
    QTest::mouseClick(Child<QPushButton>(dialog, "ok"), Qt::LeftButton);
    ASSERT_EQ(shell.OpenedPaths(), (std::vector<std::string>{dialog->ReportPath()}));
    EXPECT_EQ(dialog->ReportPath(), folder_.Folder() + "lotlist.rtf");
    const std::string text = UnrtfText(dialog->ReportPath());
    EXPECT_NE(text.find("Setup Station 10 at 1000.000 2000.000"), std::string::npos) << text;
    EXPECT_NE(text.find("POINT EASTING NORTHING BEARING DISTANCE"), std::string::npos) << text;
    EXPECT_NE(text.find(" 101 1000.000 2010.000"), std::string::npos) << text;
    EXPECT_EQ(text.find(" 102 "), std::string::npos) << text;
    EXPECT_FALSE(Closed());
}

// --- Point monitoring ----------------------------------------------------------------------------

TEST_F(BoundaryDlgTest, PointMonitoringBrowseFillsItsField)
{
    const std::string other = WriteJob(folder_.Path(), "survey", {MakeRecord(10, 1000.0, 2000.0)});
    CPointMonitoringDlg dialog(doc_);
    dialog.show();
    QLineEdit* oldField = Child<QLineEdit>(&dialog, "oldDatabase");
    EXPECT_EQ(oldField->text().toStdString(), dialog.JobPointFile());
    QStringList filters;
    // Registered before the click, because the file dialog is modal and the click does not return
    // until it has been closed.
    WhenModalOpens<QFileDialog>([&](QFileDialog& files) {
        filters = files.nameFilters();
        ChooseFileIn(files, other);
    });
    QTest::mouseClick(Child<QPushButton>(&dialog, "browseOld"), Qt::LeftButton);
    EXPECT_EQ(filters, QStringList{"Databases (db.*)"});
    EXPECT_EQ(oldField->text().toStdString(), other);
    EXPECT_EQ(Child<QLineEdit>(&dialog, "newDatabase")->text().toStdString(), dialog.JobPointFile());
}

TEST_F(BoundaryDlgTest, PointMonitoringReadsRowsBeyondTheHundredthAndReportsInTheJobFolder)
{
    RecordingShellOpen shell;
    // Point 10 is at easting 999 in the other job and at 1000 in this one, with the same northing
    // and height.
    const std::string other = WriteJob(folder_.Path(), "survey", {MakeRecord(10, 999.0, 2000.0, 50.0f)});
    CPointMonitoringDlg dialog(doc_);
    dialog.show();
    Child<QLineEdit>(&dialog, "oldDatabase")->setText(QString::fromStdString(other));
    auto* table = Child<CCalculationTableGrid>(&dialog, "table");
    // Row 500 is filled and the rows above it are left empty, so reading must not stop at the
    // first blank row.
    table->SetCell(0, 500, "10");
    table->SetCell(1, 500, "10");
    table->SetCell(2, 500, "1");
    QTest::mouseClick(Child<QPushButton>(&dialog, "ok"), Qt::LeftButton);
    ASSERT_EQ(shell.OpenedPaths(), (std::vector<std::string>{folder_.Folder() + "monitor.rtf"}));
    const std::string text = UnrtfText(dialog.ReportPath());
    EXPECT_NE(text.find("Orig Pt New Pt Bearing Distance Height Diff Delta E Delta N"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" 10 10 "), std::string::npos) << text;
    // In the order of the heading: distance 1.000, height difference 0.000, delta E 1000 - 999 =
    // 1.000, delta N 0.000.
    EXPECT_NE(text.find(" 1.000 0.000 1.000 0.000"), std::string::npos) << text;
}

TEST_F(BoundaryDlgTest, PointMonitoringNamesADatabaseItCannotOpen)
{
    RecordingShellOpen shell;
    CPointMonitoringDlg dialog(doc_);
    dialog.show();
    // The test creates no file of this name, so the store cannot be opened. The message is built
    // from the path, no report is opened and the dialog stays up.
    const std::string missing = folder_.Folder() + "db.gone";
    Child<QLineEdit>(&dialog, "newDatabase")->setText(QString::fromStdString(missing));
    QTest::mouseClick(Child<QPushButton>(&dialog, "ok"), Qt::LeftButton);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{MonitoredStoreUnopened(missing)}));
    EXPECT_TRUE(shell.OpenedPaths().empty());
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace qm::test
