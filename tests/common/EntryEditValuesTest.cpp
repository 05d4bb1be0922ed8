/*
 * Pins the text an entry field gets when a typed or picked value is worked out: turned bearings,
 * sums, grades, range complaints and point numbers. Typed angles are read as degrees, a point,
 * then two digits each for minutes and seconds, so 45.3000 is 45°30'. Results are compared as
 * padded text, so their width counts too. An empty optional returned by a range check means no
 * complaint; from the other helpers it means the text is not of the form they work on.
 */
#include "common/EntryEditValues.h"

#include "common/AngleConversions.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/UnitTables.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace qm {
namespace {

// The messages are spelled out again here and compared whole, so a change of wording in the
// helpers must be made here too.
constexpr char kAngles[] = "Angles must be between -359 and 359 inclusive";
constexpr char kDegreesMessage[] = "Degrees must be between 0 and 359 inclusive";
constexpr char kMinutes[] = "Minutes must lie between 0 and 59 inclusive";
constexpr char kSeconds[] = "Seconds must lie between 0 and 59.9999 etc";

struct Turn {
    const char* text;
    char letter;
    bool quadrantDigit;
    const char* expected;
};

TEST(TurnBearing, TurnsAWholeCircleBearingByARightAngle)
{
    // Results are brought back into one turn: 300 + 90 = 390 gives 30, and 45°30' - 90° = -44°30'
    // gives 315°30'. Empty text counts as 0.
    const Turn cases[] = {
        {"300.0000", 'R', false, " 30.0000"}, {"45.0000", 'L', false, "315.0000"},
        {"45.3000", 'L', false, "315.3000"},  {"0", 'L', false, "270.0000"},
        {"270", 'R', false, "360.0000"},  // a full turn stays
        {"", 'R', false, " 90.0000"},         {"S45W", 'R', false, "315.0000"},
        {"345", 'R', true, "315.0000"},  // the quadrant digit: 345 is S45°W
        {"345", 'R', false, " 75.0000"},
    };
    for (const Turn& c : cases)
        EXPECT_EQ(TurnBearing(c.text, c.letter, c.quadrantDigit), c.expected) << c.text << ' ' << c.letter;
}

TEST(CompleteBearingSum, AddsOrSubtractsTheAngleAfterTheSign)
{
    struct Sum {
        const char* text;
        std::optional<std::string> expected;
    };
    // Minutes carry at 60: 45°30' + 10°45' = 56°15'. The result wraps both ways, 10 - 20 to 350
    // and 350 + 20 to 10. S45W is 225 before the 10 is added.
    const Sum cases[] = {
        {"45.3000+10.4500", " 56.1500"},
        {"10.0000-20.0000", "350.0000"},
        {"350+20", " 10.0000"},
        {"S45W+10", "235.0000"},
        {"45", std::nullopt},
        {"-10", std::nullopt},  // a sign in the first place is the value's own
        {"+10", std::nullopt},
        {"", std::nullopt},
    };
    for (const Sum& c : cases)
        EXPECT_EQ(CompleteBearingSum(c.text, false), c.expected) << c.text;
    // With the quadrant digit on, 345 is S45°W, or 225, so the sum is 235; read as a plain bearing
    // it would wrap to 355 instead.
    EXPECT_EQ(CompleteBearingSum("345+10", true), "235.0000");
}

struct RangeCase {
    const char* text;
    std::optional<std::string> expected;
};

TEST(AngleRangeMessage, ChecksDegreesMinutesAndSeconds)
{
    // The limit is looser than its message: 10 seconds past a full turn (360.001) pass, 20 seconds
    // (360.002) do not. Seconds keep their decimals, so 12.30601 is 60.1 seconds and is refused.
    const RangeCase cases[] = {
        {"12", std::nullopt},
        {"12.3", std::nullopt},
        {"12.3015", std::nullopt},
        {"12.30155", std::nullopt},  // 15.5 seconds
        {"-359.5959", std::nullopt},
        {"-360.0005", std::nullopt},
        {"360.001", std::nullopt},
        {"360.002", kAngles},
        {"-361", kAngles},
        {"359.6000", kMinutes},
        {"12.9", kMinutes},  // 90 minutes
        {"-12.3075", kSeconds},
        {"12.3060", kSeconds},
        {"12.306", kSeconds},  // 60 seconds used to pass
        {"12.30601", kSeconds},
        {"12.305999", std::nullopt},
        {"12.30599999", std::nullopt},  // 59.9999 seconds
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(AngleRangeMessage(c.text), c.expected) << c.text;
}

TEST(BearingRangeMessage, ChecksAWholeCircleBearing)
{
    // A few seconds outside the circle pass at either end, -0.0005 as well as 360.0005. 359.6000
    // is within the degrees, so its 60 minutes are what is reported.
    const RangeCase cases[] = {
        {"0", std::nullopt},     {"-0.0005", std::nullopt},    {"360.0005", std::nullopt},
        {"-1", kDegreesMessage}, {"360.002", kDegreesMessage}, {"359.6000", kMinutes},
        {"45.3060", kSeconds},   {"359.5959", std::nullopt},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(BearingRangeMessage(c.text), c.expected) << c.text;
}

TEST(AngleRangeMessage, PassesExactlyTheAnglesDmsToRadiansTakes)
{
    // A typed angle the check lets through must convert; one it refuses must not.
    for (const char* text : {"12.3059", "12.305999", "12.30599999", "12.306", "12.3060", "0.0060",
                             "0.00599999", "359.5959", "359.59599999", "359.596", "45.5999", "45.6", "12.9",
                             "12.59", "0.00155", "123.45599999", "45.30599999"}) {
        const bool checked = !AngleRangeMessage(text).has_value();
        // -1.0 is the refusal value of DmsToRadians. The angles listed are all positive, so no
        // converted one can be mistaken for it.
        const bool converts = DmsToRadians(ReadLeadingDouble(text)) != -1.0;
        EXPECT_EQ(checked, converts) << text;
    }
}

TEST(ChecksDegreeRanges, OnlyWithoutAJobOrInDegrees)
{
    // No unit at all stands for no job and is checked like degrees. Quadrant bearings are left out
    // although they are written in degrees.
    EXPECT_TRUE(ChecksDegreeRanges(std::nullopt));
    EXPECT_TRUE(ChecksDegreeRanges(kDegrees));
    EXPECT_FALSE(ChecksDegreeRanges(kGrads));
    EXPECT_FALSE(ChecksDegreeRanges(kMils));
    EXPECT_FALSE(ChecksDegreeRanges(kQuadrants));
}

TEST(GradeOfSlopeAngle, GivesTheGradeOfTheAngleAfterHa)
{
    struct Grade {
        const char* text;
        std::optional<std::string> expected;
    };
    // The grade is 100 tan of the angle: ha10.3 is 10°30', giving 18.534. At a right angle and
    // just past it the result is held at 999.999, without a minus sign even for ha-90.
    const Grade cases[] = {
        {"ha45", " 100.000"}, {"HA45", " 100.000"}, {"ha30", "  57.735"},      {"ha-45", "-100.000"},
        {"ha90", "999.999"},  {"ha-90", "999.999"}, {"ha90.00005", "999.999"}, {"ha10.3", "  18.534"},
        {"ha", std::nullopt}, {"45", std::nullopt}, {"h45", std::nullopt},     {"", std::nullopt},
    };
    for (const Grade& c : cases)
        EXPECT_EQ(GradeOfSlopeAngle(c.text), c.expected) << c.text;
}

TEST(ValuesBetweenPositions, BearingInTheUnitOrAsDms)
{
    // The members are easting, northing and height, in that order; the bearing runs clockwise from
    // north.
    const PickedPosition origin{0.0, 0.0, 10.0};
    const PickedPosition northEast{10.0, 10.0, 11.0};
    const PickedPosition south{0.0, -5.0, 10.0};
    const PickedPosition missing{kNullValue, 0.0, 0.0};
    EXPECT_EQ(BearingBetweenPositions(origin, northEast, std::nullopt), " 45.0000");
    EXPECT_EQ(BearingBetweenPositions(origin, south, std::nullopt), "180.0000");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // zeros of the minutes would become part of \xB0.
    EXPECT_EQ(BearingBetweenPositions(origin, northEast, kDegrees), "45\xB0"
                                                                    "00'00\"");
    EXPECT_EQ(BearingBetweenPositions(origin, northEast, kGrads), "50.0000g");
    // Due south sits on the border of two quadrants and is written from the east side.
    EXPECT_EQ(BearingBetweenPositions(origin, south, kQuadrants), "S 0\xB0"
                                                                  "00'00\"E");
    EXPECT_EQ(BearingBetweenPositions(origin, missing, kDegrees), "NULL");
    EXPECT_EQ(BearingBetweenPositions(missing, origin, std::nullopt), "NULL");
    // Two equal positions have no direction, which is reported apart from a missing coordinate.
    EXPECT_EQ(BearingBetweenPositions(origin, origin, std::nullopt), "NO BEARING.");
    EXPECT_EQ(BearingBetweenPositions(origin, origin, kDegrees), "NO BEARING.");
}

TEST(ValuesBetweenPositions, DistanceInTheUnitOrInMetres)
{
    const PickedPosition origin{100.0, 200.0, 0.0};
    const PickedPosition other{103.0, 204.0, 0.0};
    EXPECT_EQ(DistanceBetweenPositions(origin, other, std::nullopt), "   5.000");
    EXPECT_EQ(DistanceBetweenPositions(origin, other, kMetres), "   5.000");
    EXPECT_EQ(DistanceBetweenPositions(origin, other, kDecimalFeet), "  16.404");
    // 5 m is 16.404 ft, which leaves 4.85 inches; the fraction is 13.6 sixteenths and is cut down
    // to 13, not rounded to 14.
    EXPECT_EQ(DistanceBetweenPositions(origin, other, kFeetAndInches), "16' 4 13/16");
    // The null value marks a missing coordinate with either sign.
    EXPECT_EQ(DistanceBetweenPositions(origin, PickedPosition{-kNullValue, 0.0, 0.0}, kMetres), "NULL");
}

TEST(ValuesBetweenPositions, GradeInPercent)
{
    const PickedPosition low{0.0, 0.0, 10.0};
    // The rise of 1 over the 3-4-5 distance of 5 is 20 %; swapping the positions turns the sign.
    EXPECT_EQ(GradeBetweenPositions(low, PickedPosition{3.0, 4.0, 11.0}), "  20.000");
    EXPECT_EQ(GradeBetweenPositions(PickedPosition{3.0, 4.0, 11.0}, low), " -20.000");
    // Over 0.0005 the true grade would be 400000 %, so the capped value is given.
    EXPECT_EQ(GradeBetweenPositions(low, PickedPosition{0.0005, 0.0, 12.0}), "999.999");
    EXPECT_EQ(GradeBetweenPositions(low, PickedPosition{kNullValue, 4.0, 11.0}), "NULL");
    EXPECT_EQ(GradeBetweenPositions(low, PickedPosition{3.0, 4.0, kNullValue}), "NULL");
}

TEST(PickedPointNumbers, FormAPointPair)
{
    // The first pick leaves a trailing comma, which is how the second knows to complete the pair.
    EXPECT_EQ(WithPickedPointNumber("", 12), "12,");
    EXPECT_EQ(WithPickedPointNumber("12,", 15), "12,15");
    EXPECT_EQ(PointPairNumbers("12,15"), (std::pair{12, 15}));
    EXPECT_EQ(PointPairNumbers(" 7 , 9"), (std::pair{7, 9}));
    // A pair still waiting for its second number reads as 0 there; without a comma there is no
    // pair at all.
    EXPECT_EQ(PointPairNumbers("12,"), (std::pair{12, 0}));
    EXPECT_EQ(PointPairNumbers("12"), std::nullopt);
    EXPECT_EQ(PointPairNumbers("45.3000+10"), std::nullopt);
}

TEST(PointList, TakesOnlyPointListCharacters)
{
    // Backspace is on the list, so a key filter built on this still lets the user delete.
    for (const char c : std::string("0123456789+,-.\b"))
        EXPECT_TRUE(IsPointListCharacter(c)) << c;
    for (const char c : std::string("aBb /;'\xB0"))
        EXPECT_FALSE(IsPointListCharacter(c)) << c;
}

TEST(PointList, ACommaAfterANumberFinishesIt)
{
    struct Change {
        const char* previous;
        const char* current;
        bool finishes;
    };
    // A number is finished only when the one change is a comma typed after a digit. Going from 1
    // to 12, adds two characters, and going from 12,5 to 12, is a deletion that merely ends in a
    // comma.
    const Change cases[] = {
        {"12", "12,", true},    {"12,15-20", "12,15-20,", true},
        {"12,", "12,,", false}, {"", ",", false},
        {"12", "12.", false},   {"1", "12,", false},
        {"12,5", "12,", false},
    };
    for (const Change& c : cases)
        EXPECT_EQ(FinishesPointNumber(c.previous, c.current), c.finishes)
            << c.previous << " -> " << c.current;
}

}  // namespace
}  // namespace qm
