/*
 * Tests the dialog that fits a curve with an entry and an exit spiral at an intersection point.
 * Show draws a preview, while Apply stores the key points, the centre and the points along both
 * spirals under consecutive numbers. The view removes a figure when it receives it a second time,
 * so counting figure requests tells whether a preview was drawn, redrawn or cleared. The fixture
 * starts from a valid curve, and the failing cases change one field of it.
 */
#include "cogo/ui/SpiralCurveDlg.h"

#include "common/PolarGeometry.h"
#include "testing/PointCalculationDlgTesting.h"
#include "testing/Screenshots.h"

#include <algorithm>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The curve at IP 4 (0, 100) from bearing 90° to 180°, radius 100, spirals of 20 m: a right-hand
// turn.
class SpiralCurveDlgTest : public PointCalculationDlgTest {
protected:
    // The base fixture goes first, then the dialog opens and receives a complete valid curve, so a
    // test types just what it wants to differ.
    void SetUp() override
    {
        PointCalculationDlgTest::SetUp();
        OpenDialog<CSpiralCurveDlg>();
        FillCurve();
    }

    // Also called between the failing cases, to undo the field that the previous one spoiled.
    void FillCurve()
    {
        Fill({{"ipPoint", "4"},
              {"bearingIn", "90.0000"},
              {"bearingOut", "180.0000"},
              {"radius", "100"},
              {"spiralIn", "20"},
              {"spiralOut", "20"},
              {"points", "3"},
              {"newPoint", "500"}});
    }

    void Apply()
    {
        Button("apply")->setFocus(Qt::TabFocusReason);
        Press(dialog_, Qt::Key_Return);
    }

    // The number must exist in the job, as the record found is passed on unchecked.
    std::string Code(int number) { return doc_.m_pointStore.GetCode(doc_.m_pointStore.FindByNumber(number)); }
    WorldPoint At(int number)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        return {doc_.m_pointStore.GetEasting(record), doc_.m_pointStore.GetNorthing(record)};
    }
    // Lists drawing and removing requests alike, in the order sent. One preview that has been
    // drawn and removed therefore counts twice.
    std::vector<int> FigureOpcodes() const
    {
        std::vector<int> opcodes;
        for (const auto& request : view_.requests)
            if (request.opcode == calc_msg::kRay || request.opcode == calc_msg::kLine ||
                request.opcode == calc_msg::kArc)
                opcodes.push_back(request.opcode);
        return opcodes;
    }
};

TEST_F(SpiralCurveDlgTest, ApplyStoresTheKeyPointsAndSpiralPointsNumberedFromEachSide)
{
    Apply();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    // With 3 points per spiral the numbers run 500 TS, 501 to 503 on the entry spiral, 504 SC, 505
    // the centre without a code, 506 CS, 507 to 509 on the exit spiral and 510 ST. That makes 2 *
    // 3 + 5 = 11 points.
    const std::vector<std::pair<int, const char*>> codes = {{500, "TS"}, {501, ""}, {502, ""},   {503, ""},
                                                            {504, "SC"}, {505, ""}, {506, "CS"}, {507, ""},
                                                            {508, ""},   {509, ""}, {510, "ST"}};
    for (const auto& [number, code] : codes)
        EXPECT_EQ(Code(number), code) << number;
    EXPECT_EQ(SortedNumbers().size(), JobNumbers().size() + 11);
    // The exit points rise from the CS towards the ST.
    EXPECT_LT(DistanceBetween(At(507), At(506)), DistanceBetween(At(508), At(506)));
    EXPECT_LT(DistanceBetween(At(508), At(506)), DistanceBetween(At(509), At(506)));
    // The TS lies back along bearing 90° from the IP, the ST on along 180°, the centre inside.
    EXPECT_NEAR(At(500).northing, 100.0, 1e-6);
    EXPECT_LT(At(500).easting, 0.0);
    EXPECT_NEAR(At(510).easting, 0.0, 1e-6);
    EXPECT_LT(At(510).northing, 100.0);
    // Point 505 is the centre: SC and CS both lie one radius, 100 m, away from it.
    EXPECT_NEAR(DistanceBetween(At(505), At(504)), 100.0, 1e-4);
    EXPECT_NEAR(DistanceBetween(At(505), At(506)), 100.0, 1e-4);
    EXPECT_LT(At(505).northing, 100.0);

    const auto lists = view_.StoredPointLists();
    ASSERT_EQ(lists.size(), 1u);
    // The list does not follow the numbering: the exit points appear as 509, 508, 507 between CS
    // and ST. It also holds the centre, and -1 closes it.
    EXPECT_THAT(lists[0], ElementsAre(500, 501, 502, 503, 504, 505, 506, 509, 508, 507, 510, -1));
    const auto arc = std::find_if(view_.requests.begin(), view_.requests.end(),
                                  [](const auto& request) { return request.opcode == calc_msg::kArc; });
    ASSERT_NE(arc, view_.requests.end());
    // Direction 1 goes with the right-hand turn from 90° to 180°.
    EXPECT_EQ(std::get<CalcArc>(arc->figure).direction, 1);
    // The preview is removed after Apply: every figure was sent twice.
    const std::vector<int> figures = FigureOpcodes();
    // Three points divide a spiral into 4 pieces, hence 4 + 4, plus the arc and two more figures:
    // 11, sent twice, makes 22.
    EXPECT_EQ(figures.size(), 2u * (2 + 4 + 4 + 1));
    // The number field stays at 500 instead of moving on to 511.
    EXPECT_EQ(Text("newPoint"), "500");
}

// The upper limit of the points field: 2 * 99 + 5 = 203 points, so numbers 500 to 702, the last
// being the ST.
TEST_F(SpiralCurveDlgTest, NinetyNinePointsPerSpiralStoreTwoHundredAndThree)
{
    Fill({{"points", "99"}});
    Apply();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_EQ(SortedNumbers().size(), JobNumbers().size() + 203);
    EXPECT_EQ(Code(702), "ST");
}

TEST_F(SpiralCurveDlgTest, ShowTwiceLeavesOnePreviewAndCancelClearsIt)
{
    Click("show");
    const std::vector<int> first = FigureOpcodes();
    EXPECT_EQ(first.size(), 2u + 4 + 4 + 1);
    Click("show");
    // The second Show sends the first preview again (removing it) and then draws its own.
    EXPECT_EQ(FigureOpcodes().size(), 3 * first.size());
    SaveScreenshot(*dialog_, "spiral_curve_fit");
    Click("cancel");
    // Cancel sends the second preview once more to remove it: 11 drawn, 11 removed, 11 drawn, 11
    // removed.
    EXPECT_EQ(FigureOpcodes().size(), 4 * first.size());
    // The preview must be gone before the closing message, which is the last request.
    EXPECT_EQ(view_.Opcodes().back(), calc_msg::kDialogClosing);
    EXPECT_EQ(SortedNumbers(), JobNumbers());
}

TEST_F(SpiralCurveDlgTest, CurvesThatCannotBeFittedStoreAndDrawNothing)
{
    // The fields listed override the valid curve. A null focus means that the case does not check
    // where the focus ends up.
    struct FailingCase {
        const char* name;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* message;
        const char* focus;
    };
    const FailingCase cases[] = {
        {"ip_missing", {{"ipPoint", "44"}}, "IP point is not in the database", "ipPoint"},
        {"spirals_too_long",
         {{"spiralIn", "200"}},
         "Insufficient lengthEither reduce spirals or increase radius",
         nullptr},
        {"zero_radius",
         {{"radius", "0"}},
         "Insufficient lengthEither reduce spirals or increase radius",
         nullptr},
        {"negative_spiral",
         {{"spiralOut", "-5"}},
         "The radius and the spiral lengths cannot be negative",
         nullptr},
        {"points_out_of_range", {{"points", "100"}}, "Please enter an integer between 0 and 99.", "points"},
    };
    for (const FailingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillCurve();
        for (const auto& [name, text] : c.fields)
            Type(Field(name), QString::fromLatin1(text));
        // Cleared after the typing, so that the checks below see just what Apply itself reports
        // and draws.
        ui_.ClearRecords();
        view_.requests.clear();
        Apply();
        EXPECT_THAT(ui_.Messages(), ElementsAre(c.message));
        if (c.focus != nullptr) {
            EXPECT_EQ(FocusName(), c.focus);
        }
        EXPECT_EQ(SortedNumbers(), JobNumbers());
        EXPECT_THAT(FigureOpcodes(), IsEmpty());
    }
}

}  // namespace
}  // namespace qm::test
