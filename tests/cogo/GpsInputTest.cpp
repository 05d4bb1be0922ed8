/*
 * Checks how a comma-separated position text becomes a fix, when a session stores that fix, and
 * how the map window follows it. The session tests build their fixes through the same parser, so a
 * parser failure can show up there too. They pass in made-up time points instead of reading the
 * clock. The order of calls matters, because the session remembers its origin, its last stored fix
 * and its last decision.
 */
#include "cogo/GpsInput.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::test {
namespace {

using namespace std::chrono_literals;

struct ParseCase {
    const char* name;
    std::string text;
    GpsFixExtent extent;
};

class GpsInputParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GpsInputParseTest, TheTextGoesAsFarAsItsFieldsAndCommas)
{
    EXPECT_EQ(ParseGpsInput(GetParam().text).extent, GetParam().extent) << GetParam().text;
}

// Three plain numbers with nothing after them are Whole, but once a fourth field begins, Whole
// needs the comma behind the eighth as well; short of that the first three still count as
// Position. A bad number among the first three gives None, while a bad deviation only lowers the
// result to Position.
INSTANTIATE_TEST_SUITE_P(
    Texts, GpsInputParseTest,
    ::testing::Values(ParseCase{"ThreeFields", "351000.5,6123000.25,12.5", GpsFixExtent::Whole},
                      ParseCase{"SixFields", "351000.5,6123000.25,12.5,0.8,1.1,7", GpsFixExtent::Position},
                      ParseCase{"EightWithTheLastComma", "1,2,3,0.8,1.1,7,RTK,fixed,", GpsFixExtent::Whole},
                      ParseCase{"EightWithoutTheLastComma", "1,2,3,0.8,1.1,7,RTK,fixed",
                                GpsFixExtent::Position},
                      ParseCase{"NoCommaAfterEasting", "1", GpsFixExtent::None},
                      ParseCase{"NoCommaAfterNorthing", "1,2", GpsFixExtent::None},
                      ParseCase{"NoCommaAfterDeviation1", "1,2,3,0.8", GpsFixExtent::Position},
                      ParseCase{"NoCommaAfterDeviation2", "1,2,3,0.8,1.1", GpsFixExtent::Position},
                      ParseCase{"NoCommaAfterText1", "1,2,3,0.8,1.1,7,RTK", GpsFixExtent::Position},
                      ParseCase{"NanEasting", "nan,2,3", GpsFixExtent::None},
                      ParseCase{"InfHeight", "1,2,inf", GpsFixExtent::None},
                      ParseCase{"NanDeviation", "1,2,3,nan,1,7,a,b,", GpsFixExtent::Position},
                      ParseCase{"HugeNorthing", "1,1e10,3", GpsFixExtent::None},
                      ParseCase{"NotANumber", "east,2,3", GpsFixExtent::None},
                      ParseCase{"Empty", "", GpsFixExtent::None}),
    [](const ::testing::TestParamInfo<ParseCase>& parameter) { return std::string(parameter.param.name); });

TEST(GpsInputTest, TheFieldsAreReadInTheCLocaleAsAtofDoes)
{
    // The numbers may carry leading blanks, a plus sign and trailing letters, as in "7x" read as
    // 7. Text fields keep their blanks, and what follows the eighth comma is dropped.
    const GpsFix fix = ParseGpsInput(" 351000.5m, +6123000.25,12.5,0.8,1.125,7x, RTK ,fixed,ignored");
    ASSERT_EQ(fix.extent, GpsFixExtent::Whole);
    EXPECT_EQ(fix.easting, 351000.5);
    EXPECT_EQ(fix.northing, 6123000.25);
    EXPECT_EQ(fix.height, 12.5);
    EXPECT_EQ(fix.deviation1, 0.8);
    EXPECT_EQ(fix.deviation2, 1.125);
    EXPECT_EQ(fix.quality, 7);
    EXPECT_EQ(fix.text1, " RTK ");
    EXPECT_EQ(fix.text2, "fixed");

    // With three fields only, the deviations take the huge value 1e15 rather than 0, which would
    // look like an exact position.
    const GpsFix three = ParseGpsInput("1,2,3");
    EXPECT_EQ(three.deviation1, 1e15);
    EXPECT_EQ(three.quality, 0);
    EXPECT_TRUE(three.text1.empty());
}

TEST(GpsInputTest, OnlyTheFirst255CharactersAreRead)
{
    const std::string start = "1,2,3,0.5,0.5,4,";
    // The start is 16 characters long, so 237 letters and ",b," bring the text to 256: its last
    // comma is the first character beyond the limit.
    std::string text = start + std::string(255 - start.size() - 2, 'a') + ",b,";
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(ParseGpsInput(text).extent, GpsFixExtent::Position)
        << "the comma after the eighth field is cut off";
    text = start + "a,b," + std::string(300 - start.size() - 4, 'z');
    EXPECT_EQ(ParseGpsInput(text).extent, GpsFixExtent::Whole);
}

class GpsSessionTest : public ::testing::Test {
protected:
    static GpsFix Fix(double easting, double northing)
    {
        GpsFix fix = ParseGpsInput("0,0,0");
        fix.easting = easting;
        fix.northing = northing;
        return fix;
    }

    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::time_point{} + 1000h;
    GpsSession session_;
};

TEST_F(GpsSessionTest, TheFirstFixSetsTheOriginOnce)
{
    GpsFix first = Fix(351000.0, 6123000.0);
    first.height = 45.0;
    // The origin is set back from the fix by 1000 in easting and northing and by 10 in height: 45
    // - 10 = 35.
    session_.TakeOrigin(first);
    EXPECT_EQ(session_.originEasting, 350000.0);
    EXPECT_EQ(session_.originNorthing, 6122000.0);
    EXPECT_EQ(session_.originHeight, 35.0);
    session_.TakeOrigin(Fix(1.0, 2.0));
    EXPECT_EQ(session_.originEasting, 350000.0);
}

TEST_F(GpsSessionTest, ByTimeTheFirstFixStartsTheIntervalAndTwentySecondsLaterOneIsStored)
{
    const GpsStoreOptions defaults;
    // A refusal, yet the call has an effect: it starts the interval that the next two calls are
    // measured against.
    EXPECT_FALSE(session_.ShouldStore(defaults, Fix(0, 0), start_));
    EXPECT_FALSE(session_.ShouldStore(defaults, Fix(0, 0), start_ + 19999ms));
    EXPECT_TRUE(session_.ShouldStore(defaults, Fix(0, 0), start_ + 20s));
    session_.Stored(Fix(0, 0), start_ + 20s);
    EXPECT_FALSE(session_.ShouldStore(defaults, Fix(0, 0), start_ + 39s));
}

TEST_F(GpsSessionTest, ByDistanceTheFirstFixIsStoredAndCloserOnesAreNot)
{
    const GpsStoreOptions byDistance{false, 20, true, 10.0, 0};
    EXPECT_TRUE(session_.ShouldStore(byDistance, Fix(100, 100), start_));
    session_.Stored(Fix(100, 100), start_);
    // 6 and 7.99 give about 9.992, just short of 10; 6 and 8 give exactly 10, which is enough.
    EXPECT_FALSE(session_.ShouldStore(byDistance, Fix(106, 107.99), start_ + 1s));
    EXPECT_TRUE(session_.ShouldStore(byDistance, Fix(106, 108), start_ + 1s));
}

TEST_F(GpsSessionTest, BothSwitchesMustAgreeAndNeitherStoresEveryFix)
{
    const GpsStoreOptions both{true, 5, true, 10.0, 0};
    session_.Stored(Fix(0, 0), start_);
    EXPECT_FALSE(session_.ShouldStore(both, Fix(9, 0), start_ + 6s)) << "not far enough";
    EXPECT_FALSE(session_.ShouldStore(both, Fix(50, 0), start_ + 4s)) << "not long enough";
    EXPECT_TRUE(session_.ShouldStore(both, Fix(50, 0), start_ + 5s));
    const GpsStoreOptions neither{false, 5, false, 10.0, 0};
    EXPECT_TRUE(session_.ShouldStore(neither, Fix(0, 0), start_));
}

TEST_F(GpsSessionTest, OnlyTheFirstViewDecidesOnAFix)
{
    // The first caller with a given number gets the decision; a repeat with the same number is
    // refused.
    EXPECT_TRUE(session_.TakeDecision(1));
    EXPECT_FALSE(session_.TakeDecision(1));
    EXPECT_TRUE(session_.TakeDecision(2));
}

TEST(GpsFollowTest, AutoPanPutsThePositionAThirdInFromTheEdgeItCrossed)
{
    const WorldExtents window{0.0, 300.0, 0.0, 150.0};
    EXPECT_FALSE(IsOutsideWindow(window, 300.0, 150.0));
    EXPECT_TRUE(IsOutsideWindow(window, 300.5, 10.0));
    // The window is 300 wide, so it starts 200 west of the position and ends 100 east of it.
    // Northing 10 lies inside, so that axis stays as it was.
    const WorldExtents east = PanWindowTo(window, 301.0, 10.0);
    EXPECT_DOUBLE_EQ(east.minE, 301.0 - 200.0) << "w × 2/3 west of the position";
    EXPECT_DOUBLE_EQ(east.maxE, 401.0);
    EXPECT_EQ(east.minN, 0.0);
    EXPECT_EQ(east.maxN, 150.0);
    // Both axes move: a third of the width is 100 and of the height 50, giving -3 - 100 and -6 -
    // 50.
    const WorldExtents southWest = PanWindowTo(window, -3.0, -6.0);
    EXPECT_DOUBLE_EQ(southWest.minE, -103.0);
    EXPECT_DOUBLE_EQ(southWest.maxE, 197.0);
    EXPECT_DOUBLE_EQ(southWest.minN, -56.0);
    EXPECT_DOUBLE_EQ(southWest.maxN, 94.0);
}

}  // namespace
}  // namespace qm::test
