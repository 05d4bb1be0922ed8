/*
 * Tests the dialog that sets out a road route from a table of intersection points: it stores
 * points along the straights and the curve, joins them in a centre line string, and writes a
 * folder file and a curve file. FillRoute enters one route with known geometry, and the tests run
 * it, change one entry or replace its rows before they press Apply. Successful runs are checked by
 * coordinates, codes and chainages, refused ones by ExpectNothingStored. The last tests deal with
 * the table's own cursor jumps and with picks in the plan.
 */
#include "cogo/ui/RouteCurveDlg.h"
#include "cogo/ui/RouteCurveGrid.h"

#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <fstream>
#include <numbers>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The route from 1 (0, 0) north to IP 4 (0, 100) and east to 6 (100, 100), radius 50 and no
// spirals, stores from point 200: the start, SC (0, 50), the centre (50, 50), arc points at 60, 80,
// 100, 120, CS (50, 100) and the end at 50 + 25π + 50.
class RouteCurveDlgTest : public PointCalculationDlgTest {
protected:
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        OpenDialog<CRouteCurveDlg>();
    }

    CRouteCurveGrid* Grid() const { return dialog_->findChild<CRouteCurveGrid*>(QStringLiteral("ipGrid")); }
    QComboBox* SpiralType() const { return dialog_->findChild<QComboBox*>(QStringLiteral("spiralType")); }
    QCheckBox* StoreString() const { return dialog_->findChild<QCheckBox*>(QStringLiteral("storeString")); }

    // Writes only the cells it is given. A shorter row or table leaves older entries standing, so
    // a test that sets several tables has to clear the grid between them.
    void SetRows(const std::vector<std::vector<const char*>>& rows)
    {
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < rows[row].size(); ++column)
                Grid()->SetCell(static_cast<int>(column), static_cast<int>(row), rows[row][column]);
    }

    void FillRoute(const char* folder = "road")
    {
        Fill({{"stringFolder", folder}, {"stringId", "cl"}, {"newPoint", "200"}});
        // The cells of the middle row are the point, the distance, the spiral in, the radius, the
        // spiral out and the curve number. The distance is left empty.
        SetRows({{"1"}, {"4", "", "0", "50", "0", "1"}, {"6"}});
    }

    double Chainage(int number)
    {
        // The store is read by record, so the point number is first turned into its record.
        return doc_.m_pointStore.GetChainage(doc_.m_pointStore.FindByNumber(number));
    }
    std::string Code(int number) { return doc_.m_pointStore.GetCode(doc_.m_pointStore.FindByNumber(number)); }

    // Covers the three things a successful run leaves behind: points, a folder passed to the view
    // and the curve file. It holds only until the first successful Apply in a test, as the files
    // stay in the job's folder.
    void ExpectNothingStored()
    {
        EXPECT_EQ(SortedNumbers(), JobNumbers());
        EXPECT_TRUE(view_.folders.empty());
        EXPECT_FALSE(std::filesystem::exists(folder_ / "crv1.job"));
    }
};

TEST_F(RouteCurveDlgTest, ApplySetsTheRouteOutWithItsCentreLineAndCurveFile)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Route Curve Entry"));
    EXPECT_FALSE(Button("show")->isEnabled());
    EXPECT_EQ(SpiralType()->currentText(), QStringLiteral("Malaysian JKR"));
    EXPECT_EQ(Text("straightInterval"), "100.000");
    FillRoute();
    Click("apply");
    EXPECT_THAT(ui_.Messages(), IsEmpty());

    // The turn is a right angle, so the tangent is 50 * tan 45° = 50 and the curve starts at
    // chainage 50. Its length is a quarter circle, 50 * π / 2 = 25π, which ends it at about
    // 128.54.
    const double arcEnd = 50.0 + 25.0 * std::numbers::pi;
    // Arc points fall on multiples of 20 in chainage, not at 20 from the curve's start. The angle
    // at the centre is (chainage - 50) / 50, so 60 gives 0.2 and 120 gives 1.4. The centre is
    // stored as a point too, with chainage 0.
    const struct {
        int number;
        double easting;
        double northing;
        const char* code;
        double chainage;
    } expected[] = {
        {200, 0, 0, "", 0},
        {201, 0, 50, "SC", 50},
        {202, 50, 50, "", 0},
        {203, 50 - 50 * std::cos(0.2), 50 + 50 * std::sin(0.2), "", 60},
        {204, 50 - 50 * std::cos(0.6), 50 + 50 * std::sin(0.6), "", 80},
        {205, 50 - 50 * std::cos(1.0), 50 + 50 * std::sin(1.0), "", 100},
        {206, 50 - 50 * std::cos(1.4), 50 + 50 * std::sin(1.4), "", 120},
        {207, 50, 100, "CS", arcEnd},
        {208, 100, 100, "", arcEnd + 50},
    };
    for (const auto& point : expected) {
        SCOPED_TRACE(point.number);
        ExpectPointAt(point.number, point.easting, point.northing);
        EXPECT_EQ(Code(point.number), point.code);
        // The expected chainage is rounded to single precision before it is compared, which
        // matters for the values with π in them.
        EXPECT_NEAR(Chainage(point.number), static_cast<float>(point.chainage), 1e-4);
    }
    EXPECT_EQ(SortedNumbers().size(), JobNumbers().size() + 9);

    ASSERT_EQ(view_.folders.size(), 1u);
    const CStringFolder& folder = *view_.folders[0];
    EXPECT_EQ(folder.GetName(), "road");
    const CStringStore& strings = folder.GetStore();
    ASSERT_EQ(strings.GetStringCount(), 1);
    std::vector<int> vertices;
    for (int i = 0; i < strings.GetVertexCount(0); ++i)
        vertices.push_back(strings.GetVertexPoint(0, i));
    // The centre 202 stands between each two neighbouring points on the curve, so it comes back
    // five times. The straights at both ends join their points directly.
    EXPECT_THAT(vertices, ElementsAre(200, 201, 202, 203, 202, 204, 202, 205, 202, 206, 202, 207, 208));
    // Vertex 2 is the centre, and it carries the arc's direction: the route turns right from north
    // to east, so clockwise.
    EXPECT_EQ(strings.GetVertexFlags(0, 2) & kVertexArcBits, kVertexArcClockwise);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "road.job"));

    // Binary mode keeps the line ends as they are in the file, so the check can insist on \r\n.
    std::ifstream curveFile(folder_ / "crv1.job", std::ios::binary);
    const std::string curveText((std::istreambuf_iterator<char>(curveFile)),
                                std::istreambuf_iterator<char>());
    // A find that may only match at position 0 is a test of the file's beginning; what follows is
    // not compared.
    EXPECT_EQ(curveText.rfind("SPIRAL        N    100.000\r\nCIRCULAR  IP  4\r\n", 0), 0u);
    EXPECT_EQ(view_.Opcodes().back(), calc_msg::kDialogClosing);

    // The set-out for a reviewer: the stored points and the centre line through them.
    QImage image(420, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Three pixels to a unit, with the northing turned over because image rows count downwards:
    // (0, 0) goes to (60, 360) and (100, 100) to (360, 60).
    const auto device = [](double e, double n) { return QPointF(60 + 3 * e, 360 - 3 * n); };
    const auto position = [this](int number) {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        return std::pair{doc_.m_pointStore.GetEasting(record), doc_.m_pointStore.GetNorthing(record)};
    };
    painter.setPen(QPen(Qt::blue, 2));
    for (int i = 0; i + 1 < strings.GetVertexCount(0); ++i) {
        // Each piece between 201 and 207 has the centre at one end and would be drawn as a spoke,
        // so it is skipped. Only the two straights are drawn here.
        if ((strings.GetVertexFlags(0, i) & kVertexArcBits) != 0 ||
            (strings.GetVertexFlags(0, i + 1) & kVertexArcBits) != 0)
            continue;
        const auto [e1, n1] = position(strings.GetVertexPoint(0, i));
        const auto [e2, n2] = position(strings.GetVertexPoint(0, i + 1));
        painter.drawLine(device(e1, n1), device(e2, n2));
    }
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The quarter
    // from 90 to 180 degrees therefore runs from (50, 100) at the top to (0, 50) at the left.
    painter.drawArc(QRectF(device(0, 100), device(100, 0)), 90 * 16, 90 * 16);
    painter.setPen(QPen(Qt::black, 1));
    for (const auto& point : expected) {
        const QPointF at = device(point.easting, point.northing);
        painter.drawEllipse(at, 3, 3);
        painter.drawText(at + QPointF(6, -4),
                         QString::number(point.number) + QLatin1Char(' ') + QString::fromLatin1(point.code));
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    EXPECT_FALSE(SaveScreenshotImage(image, "route_curve_set_out").empty());
}

TEST_F(RouteCurveDlgTest, ClothoidGivesTheSameRouteAndAnyOtherSpiralTypeDoesNothing)
{
    FillRoute();
    // The type is compared exactly: a trailing space or another case makes it unknown, and Apply
    // then does nothing and gives no message.
    for (const char* type : {"Clothoid ", "clothoid", "Malaysian jkr"}) {
        SCOPED_TRACE(type);
        SpiralType()->setEditText(QString::fromLatin1(type));
        Click("apply");
        EXPECT_THAT(ui_.Messages(), IsEmpty());
        ExpectNothingStored();
    }
    SpiralType()->setEditText(QStringLiteral("Clothoid"));
    Click("apply");
    ExpectPointAt(201, 0, 50);
    EXPECT_EQ(Code(207), "CS");
}

TEST_F(RouteCurveDlgTest, AFailingTableStoresNothingAndKeepsTheDialogOpen)
{
    struct FailingCase {
        const char* name;
        std::vector<std::vector<const char*>> rows;
        const char* message;
    };
    // In the last case a radius of 150 at a right angle needs a tangent of 150 * tan 45° = 150,
    // while point 4 is only 100 from point 1.
    const FailingCase cases[] = {
        {"ip_not_in_the_job",
         {{"1"}, {"44", "", "0", "50", "0", "1"}, {"6"}},
         "Error point  44 is not in the database"},
        {"two_rows", {{"1"}, {"4"}}, "The route needs a start point, at least one I.P. and an end point"},
        {"curve_past_the_next_point",
         {{"1"}, {"4", "", "0", "150", "0", "1"}, {"6"}},
         "Warning: Curve   1 does not Fit\nAvaliable Tangent in length is  100.000\n"
         "Largest Circular Arc of radius  150.000 is  150.000"},
    };
    Fill({{"stringFolder", "road"}, {"newPoint", "200"}});
    for (const FailingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid is emptied first; otherwise the end point of the case before would still be in
        // the third row and complete the table of two rows.
        Grid()->ClearColumn(-1);
        SetRows(c.rows);
        ui_.ClearRecords();
        Click("apply");
        EXPECT_THAT(ui_.Messages(), ElementsAre(c.message));
        ExpectNothingStored();
        EXPECT_TRUE(dialog_->isVisible());
    }
}

TEST_F(RouteCurveDlgTest, AFieldOutOfRangeOrAnUnsafeFolderNameStopsApply)
{
    FillRoute();
    // One field is wrong at a time: 70000 is above the upper limit of 65535, and the number is put
    // back to 200 before the folder names are tried.
    Fill({{"newPoint", "70000"}});
    Click("apply");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Please enter an integer between 1 and 65535."));
    EXPECT_EQ(FocusName(), "newPoint");
    ExpectNothingStored();

    // The folder's name becomes a file name, as "road" gives road.job, so path parts, a drive
    // prefix and an empty name are refused. Only the number of messages is checked, not their
    // text.
    for (const char* name : {"../road", "a/b", "c:road", ""}) {
        SCOPED_TRACE(name);
        Fill({{"newPoint", "200"}, {"stringFolder", name}});
        ui_.ClearRecords();
        Click("apply");
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_EQ(FocusName(), "stringFolder");
        ExpectNothingStored();
    }
}

// An empty folder name stops Apply while the centre line is wanted. With the box cleared the name
// is not needed, and the points are stored without a string.
TEST_F(RouteCurveDlgTest, WithoutTheCentreLineStringNoFolderIsMade)
{
    FillRoute("");
    StoreString()->click();
    EXPECT_FALSE(Field("stringFolder")->isEnabled());
    EXPECT_FALSE(Field("stringId")->isEnabled());
    Click("apply");
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    ExpectPointAt(208, 100, 100);
    EXPECT_TRUE(view_.folders.empty());
}

TEST_F(RouteCurveDlgTest, TheGridJumpsOverCellsItFillsItself)
{
    CRouteCurveGrid* grid = Grid();
    grid->SetCell(kRouteColumnPoint, 0, "1");
    grid->GotoCell(kRouteColumnPoint, 0);
    // The first row has no point before it to measure from, so the cursor goes on to the point
    // cell of the next row.
    grid->GotoCell(kRouteColumnIpDistance, 0);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), kRouteColumnPoint);

    grid->SetCell(kRouteColumnPoint, 1, "4");
    grid->GotoCell(kRouteColumnIpDistance, 1);
    // The distance from (0, 0) to (0, 100), padded on the left. With the cell filled, the cursor
    // moves on to the next one.
    EXPECT_EQ(grid->Cell(kRouteColumnIpDistance, 1), " 100.000");
    EXPECT_EQ(grid->currentColumn(), kRouteColumnSpiralIn);

    // Point 77 is not in the job, so there is no distance to fill in and the cursor stays on the
    // empty cell.
    grid->SetCell(kRouteColumnPoint, 2, "77");
    grid->GotoCell(kRouteColumnPoint, 2);
    grid->GotoCell(kRouteColumnIpDistance, 2);
    EXPECT_EQ(grid->Cell(kRouteColumnIpDistance, 2), "");
    EXPECT_EQ(grid->currentColumn(), kRouteColumnIpDistance);

    // A radius of 0 leaves no curve for spirals to lead into, so both spiral cells are set to zero
    // and the cursor jumps to the curve number.
    grid->SetCell(kRouteColumnRadius, 1, "0");
    grid->GotoCell(kRouteColumnRadius, 1);
    grid->GotoCell(kRouteColumnSpiralOut, 1);
    EXPECT_EQ(grid->Cell(kRouteColumnSpiralIn, 1), "0.000");
    EXPECT_EQ(grid->Cell(kRouteColumnSpiralOut, 1), "0.000");
    EXPECT_EQ(grid->currentColumn(), kRouteColumnCurveNumber);
    SaveScreenshot(*dialog_, "route_curve_entry");
}

// Point 2 is neither the table's first point nor the new number, so a pick that got through to
// either would show.
TEST_F(RouteCurveDlgTest, PicksInThePlanChangeNothing)
{
    FillRoute();
    Pick(2);
    EXPECT_EQ(Grid()->Cell(kRouteColumnPoint, 0), "1");
    EXPECT_EQ(Text("newPoint"), "200");
}

}  // namespace
}  // namespace qm::test
