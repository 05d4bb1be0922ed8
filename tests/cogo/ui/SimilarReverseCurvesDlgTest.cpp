/*
 * Drives the dialog that joins two circles with a straight tangent, by filling fields, picking
 * points and clicking buttons. Show sends two circles and a line to the view, Other swaps the line
 * for its mirror image, and Ok stores the line's two ends as points. The checks read the recorded
 * view requests, the job's point store and the messages the user would see. With centres 100
 * apart, the radii alone decide whether a tangent exists.
 */
#include "cogo/ui/SimilarReverseCurvesDlg.h"
#include "cogo/CircleTangents.h"

#include "CurveDlgTesting.h"
#include "testing/Screenshots.h"

#include <QRadioButton>

#include <cmath>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Centres 1 (0, 0) and 2 (100, 0).
class SimilarReverseCurvesDlgTest : public CurveDlgTest {
protected:
    // True opens the dialog with the similar button checked, false with the reverse one.
    CSimilarReverseCurvesDlg* OpenKind(bool similar) { return OpenDialog<CSimilarReverseCurvesDlg>(similar); }
    // Radii are passed as text so that a test can also type something that is no number. The
    // centres stay at points 1 and 2, which fixes their distance at 100.
    void FillCircles(const char* firstRadius, const char* secondRadius)
    {
        Fill({{"firstCentre", "1"},
              {"firstRadius", firstRadius},
              {"secondCentre", "2"},
              {"secondRadius", secondRadius}});
    }
    // Searches backwards because Other leaves earlier line requests in the record; the newest one
    // is the line now on the plan. A request that removes a line looks the same, so call this
    // while a line is shown.
    CalcLine ShownLine() const
    {
        for (auto request = view_.requests.rbegin(); request != view_.requests.rend(); ++request)
            if (request->opcode == calc_msg::kLine)
                return std::get<CalcLine>(request->figure);
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded and a default line goes back.
        ADD_FAILURE() << "no line";
        return {};
    }
    QRadioButton* Radio(const char* name) const
    {
        return dialog_->findChild<QRadioButton*>(QString::fromLatin1(name));
    }
};

TEST_F(SimilarReverseCurvesDlgTest, OpensWithTheKindOfItsCommand)
{
    OpenKind(true);
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Similar / Reverse Curves"));
    EXPECT_TRUE(Radio("similar")->isChecked());
    EXPECT_EQ(FocusName(), "firstCentre");
    Pick(1);
    EXPECT_EQ(FocusName(), "firstRadius");
    Pick(6);
    EXPECT_EQ(Text("firstCentre"), "1") << "a radius field takes no pick";
    // The radius field kept the focus when it ignored the pick, so the focus has to be moved
    // before the next centre can be picked.
    Field("secondCentre")->setFocus();
    Pick(2);
    EXPECT_EQ(Text("secondCentre"), "2");
    EXPECT_EQ(FocusName(), "secondRadius");
    EXPECT_FALSE(SaveScreenshot(*dialog_, "SimilarReverseCurvesDlg").empty());
    OpenKind(false);
    EXPECT_TRUE(Radio("reverse")->isChecked());
}

TEST_F(SimilarReverseCurvesDlgTest, ReverseShowsTheInnerTangentsAndOtherTogglesThem)
{
    OpenKind(false);
    FillCircles("10", "10");
    Click("show");
    EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 2);
    EXPECT_EQ(FiguresLeft(calc_msg::kLine), 1);
    const CalcLine first = ShownLine();
    // An inner tangent touches at the angle whose cosine is the sum of the radii over the
    // distance: (10 + 10) / 100 = 0.2. On the first circle that gives about (2, 9.798).
    const double alpha = std::acos(0.2);
    EXPECT_NEAR(first.easting1, 10 * std::cos(alpha), 1e-9);
    EXPECT_NEAR(first.northing1, 10 * std::sin(alpha), 1e-9);
    Click("other");
    const CalcLine second = ShownLine();
    EXPECT_NEAR(second.easting1, first.easting1, 1e-9);
    EXPECT_NEAR(second.northing1, -first.northing1, 1e-9) << "the mirror image";
    // The old line must go when its mirror image comes, or two would be left.
    EXPECT_EQ(FiguresLeft(calc_msg::kLine), 1);
    Click("other");
    EXPECT_NEAR(ShownLine().northing1, first.northing1, 1e-9) << "twice shows the first again";
    EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 2);
}

TEST_F(SimilarReverseCurvesDlgTest, OkStoresTheTangentShownAndClearsThePlan)
{
    OpenKind(true);
    FillCircles("30", "10");
    Click("show");
    Click("other");
    Click("ok");
    // The radius-10 circle about point 2 comes first though it was typed second.
    const std::uint16_t first = doc_.m_pointStore.FindByNumber(101);
    // Stops here if the point is missing, since the lines below use the record as an index into
    // the store.
    ASSERT_NE(first, kNotFound);
    EXPECT_NEAR(std::hypot(doc_.m_pointStore.GetEasting(first) - 100, doc_.m_pointStore.GetNorthing(first)),
                10, 1e-9);
    const std::uint16_t second = doc_.m_pointStore.FindByNumber(102);
    ASSERT_NE(second, kNotFound);
    EXPECT_NEAR(std::hypot(doc_.m_pointStore.GetEasting(second), doc_.m_pointStore.GetNorthing(second)), 30,
                1e-9);
    // Both ends go to the view as one list, closed by -1.
    EXPECT_THAT(view_.StoredPointLists(), ElementsAre(ElementsAre(101, 102, -1)));
    EXPECT_EQ(Text("newPoint"), "103");
    EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 0);
    EXPECT_EQ(FiguresLeft(calc_msg::kLine), 0);
    // Other with nothing shown does nothing.
    const std::size_t requests = view_.requests.size();
    Click("other");
    EXPECT_EQ(view_.requests.size(), requests);
}

// The first Ok acts like Show: the line appears but the job is unchanged. The second Ok finds a
// line shown and stores its two points.
TEST_F(SimilarReverseCurvesDlgTest, OkWithNothingShownShowsAndStoresNothing)
{
    OpenKind(false);
    FillCircles("10", "10");
    Click("ok");
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
    EXPECT_EQ(FiguresLeft(calc_msg::kLine), 1);
    Click("ok");
    EXPECT_EQ(SortedNumbers().size(), CurveJobNumbers().size() + 2);
}

TEST_F(SimilarReverseCurvesDlgTest, NoSolutionsAndRefusedFieldsAreReported)
{
    const struct {
        bool similar;
        const char* firstRadius;
        const char* secondRadius;
        // With centres 100 apart, 20 and 20.0005 count as the same size, 200 encloses the other
        // circle since 200 > 100 + 10, and 60 + 50 = 110 exceeds the distance, leaving no inner
        // tangent. A null message means that just the number of messages is checked.
        const char* message;
    } cases[] = {{true, "20", "20.0005", kCirclesSameSize},
                 {true, "200", "10", kCircleContained},
                 {false, "60", "50", kCirclesTooClose},
                 {false, "0", "10", "Please enter a radius greater than zero."},
                 {false, "10", "NULL", nullptr}};
    for (const auto& c : cases) {
        OpenKind(c.similar);
        ui_.ClearRecords();
        FillCircles(c.firstRadius, c.secondRadius);
        Click("show");
        ASSERT_EQ(ui_.Messages().size(), 1u) << c.firstRadius;
        if (c.message != nullptr) {
            EXPECT_EQ(ui_.Messages()[0], c.message);
        }
        EXPECT_EQ(FiguresLeft(calc_msg::kLine), 0);
        EXPECT_EQ(FiguresLeft(calc_msg::kCircle), 0);
    }
    EXPECT_EQ(SortedNumbers(), CurveJobNumbers());
}

TEST_F(SimilarReverseCurvesDlgTest, AMissingCentreIsReported)
{
    OpenKind(true);
    Fill({{"firstCentre", "77"}, {"firstRadius", "10"}, {"secondCentre", "2"}, {"secondRadius", "30"}});
    Click("show");
    EXPECT_THAT(ui_.Messages(), ElementsAre("First Centre point used was not found in the database"));
    ui_.ClearRecords();
    // The radii typed above stay in their fields, so the second centre is now the one thing wrong.
    Fill({{"firstCentre", "1"}, {"secondCentre", "77"}});
    Click("show");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Second Centre point used was not found in the database"));
    EXPECT_THAT(view_.StoredPointLists(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
