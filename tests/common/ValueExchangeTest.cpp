/*
 * Checks how the text of an input field becomes a value and how a value is shown in a field. The
 * readers return an optional: none means that the text is refused or blank, while kNullValue is a
 * real answer, given when the user typed "null". The ReadRequired functions fold null into none as
 * well. Bearings are exchanged in d.mmss and distances in metres, whatever unit the field shows.
 * Several tests feed shown text back into the reader, so the two directions have to change
 * together.
 */
#include "common/ValueExchange.h"

#include "common/NullValue.h"
#include "common/UnitTables.h"
#include "testing/ProcessLocale.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace qm {
namespace {

struct BearingRead {
    const char* text;
    int unit;
    // When set, a leading minus is accepted and the quadrant unit is read as plain degrees.
    bool signedFlag;
    // In d.mmss, so 225.3 is 225 degrees 30 minutes.
    double expected;
};

void ExpectBearing(const BearingRead& c)
{
    const std::optional<double> dms = ReadBearingField(c.text, c.unit, c.signedFlag);
    // Must come before the dereference below. A failed ASSERT leaves only this helper, so the
    // caller's loop goes on with its next case.
    ASSERT_TRUE(dms.has_value()) << c.text << " unit " << c.unit << " signed " << c.signedFlag;
    EXPECT_NEAR(*dms, c.expected, 1e-6) << c.text << " unit " << c.unit << " signed " << c.signedFlag;
}

// Degree, minute and second marks separate the parts of d.mmss, and so does a first blank: "12 30"
// is 12.30. S 45 degrees 30' W is 180 plus 45 degrees 30', hence 225.3. Literals are split after
// \xB0 because the digits behind it would otherwise join the hex escape.
TEST(ReadBearingField, ReadsTheUnitsLettersAndMarks)
{
    // Texts are Windows-1252: \xB0 is the degree sign.
    const BearingRead cases[] = {
        // The quadrant unit: letters, or the quadrant in the hundreds.
        {"S 45\xB0"
         "30' W",
         kQuadrants, false, 225.3},
        {"N 10 E", kQuadrants, false, 10.0},
        {"245.3", kQuadrants, false, 134.3},  // S45°30'E
        {"445.3", kQuadrants, false, 314.3},
        {"N45\xB0"
         "00'00\"W",
         kQuadrants, false, 315.0},  // as the unit shows 315°
        {" 5\xB0"
         "00'00\"E",
         kQuadrants, false, 5.0},
        // Degrees, with marks, blanks and the signed flag.
        {"12\xB0"
         "30'15",
         kDegrees, false, 12.3015},
        {" 90\xB0"
         "00'00\"",
         kDegrees, false, 90.0},
        {"12 30 15", kDegrees, false, 12.30},  // the number ends at the second blank
        {"123.4559", kDegrees, false, 123.4559},
        {"-12\xB0"
         "30'",
         kDegrees, true, -12.3},
        {"245.3", kQuadrants, true, 245.3},  // signed: the quadrant unit reads as degrees
        // Grads and mils are converted to d.mmss.
        {"100.0000g", kGrads, false, 90.0},
        {"50", kGrads, false, 45.0},
        {"1600.000mil", kMils, false, 90.0},
        // Null in any case.
        {"NULL", kDegrees, false, kNullValue},
        {" null ", kGrads, false, kNullValue},
        {"Null", kQuadrants, true, kNullValue},
    };
    for (const BearingRead& c : cases)
        ExpectBearing(c);
}

TEST(ReadBearingField, QuadrantLettersNameTheQuadrantOfTheAngleInEveryUnit)
{
    // Letters used to add 100 times the quadrant before the unit's conversion, so that N10E read
    // as 110 in degrees and S45W as 345.
    const BearingRead cases[] = {
        {"N10E", kDegrees, false, 10.0},
        {"S45W", kDegrees, false, 225.0},
        {"S45E", kDegrees, false, 135.0},
        {"N45W", kDegrees, false, 315.0},
        {"s 30\xB0"
         "15'20 e",
         kDegrees, false, 149.4440},
        {"N10E", kGrads, false, 9.0},  // 10 grads are 9 degrees
        {"S50W", kGrads, false, 225.0},
        {"S50E", kGrads, false, 135.0},
        {"N50W", kGrads, false, 315.0},
        {"S800W", kMils, false, 225.0},  // 800 mils are 45 degrees
        {"N400E", kMils, false, 22.3},
        {"S45W", kQuadrants, false, 225.0},
        {"N10E", kQuadrants, false, 10.0},
        // N or S alone names no quadrant: the quadrant unit still reads the hundreds.
        {"N245.3", kQuadrants, false, 134.3},
        {"N45", kDegrees, false, 45.0},
    };
    for (const BearingRead& c : cases)
        ExpectBearing(c);
}

TEST(ReadBearingField, ReadsOnlyTheFirstEighteenCharacters)
{
    const std::string seventeenBlanks(17, ' ');
    // The digit is the 18th character and is still read. The fallback of -1 makes a refused text
    // fail the comparison.
    EXPECT_NEAR(ReadBearingField(seventeenBlanks + "5", kDegrees, false).value_or(-1.0), 5.0, 1e-12);
    // One more blank moves the digit to the 19th place, where it is cut off. What remains is blank
    // and gives none, not 0.
    EXPECT_FALSE(ReadBearingField(seventeenBlanks + " 5", kDegrees, false)) << "only blanks are read";
}

TEST(ReadBearingField, RefusesATextThatIsNoBearing)
{
    // Each of these used to read as the number at its start, or as 0 (so that a distance pointed
    // north), rather than being refused.
    const struct {
        const char* text;
        int unit;
        // Decides the fate of "-5": refused here without the flag, accepted below with it.
        bool signedFlag;
    } refused[] = {
        {"", kDegrees, false},
        {"abc", kDegrees, false},
        {"12abc", kDegrees, false},
        {"12,15", kDegrees, false},  // a point pair the view did not snap
        {"45.3000+10.4500", kDegrees, false},
        {"-5", kDegrees, false},  // a minus is a sign only where signs are taken
        {"5-", kDegrees, true},
        {"100g", kDegrees, false},  // another unit's mark
        {"1600mil", kGrads, false},
        {"\xB0", kDegrees, false},
        {"N", kQuadrants, false},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(ReadBearingField(c.text, c.unit, c.signedFlag)) << c.text << " unit " << c.unit;

    // The counterparts to the refusals above: the same marks and the same minus are fine in the
    // unit or mode they belong to, and a typed 0 is a bearing, not a missing one.
    const BearingRead accepted[] = {
        {"100g", kGrads, false, 90.0}, {"100 G", kGrads, false, 90.0}, {"1600mil", kMils, false, 90.0},
        {"-5", kDegrees, true, -5.0},  {"0", kDegrees, false, 0.0},
    };
    for (const BearingRead& c : accepted)
        ExpectBearing(c);
}

// Here "null" gives none, whereas ReadBearingField answers kNullValue, so a caller that needs a
// bearing has a single case to test. Zero is due north and must not be mistaken for an empty
// field.
TEST(ReadRequiredBearingField, GivesNoneForAnEmptyOrNullField)
{
    EXPECT_FALSE(ReadRequiredBearingField("", kDegrees, false));
    EXPECT_FALSE(ReadRequiredBearingField("   ", kDegrees, false));
    EXPECT_FALSE(ReadRequiredBearingField("null", kDegrees, false));
    EXPECT_EQ(ReadRequiredBearingField("0", kDegrees, false), 0.0);
    ASSERT_TRUE(ReadRequiredBearingField("S45W", kDegrees, false));
    EXPECT_NEAR(*ReadRequiredBearingField("S45W", kDegrees, false), 225.0, 1e-6);
}

struct BearingShown {
    // The stored bearing in d.mmss, not in the unit that is shown.
    double dms;
    int unit;
    const char* expected;
};

// Ten places are a minimum: degrees are padded to fit, but the mil and quadrant texts take eleven
// characters and are not cut. Large negative numbers such as -2e10 show as null too, not only
// kNullValue itself.
TEST(BearingFieldText, ShowsTheAngleUnitInTenPlaces)
{
    const BearingShown cases[] = {
        {90.0, kDegrees,
         " 90\xB0"
         "00'00\""},
        {12.3015, kDegrees,
         " 12\xB0"
         "30'15\""},
        {90.0, kGrads, " 100.0000g"},
        {90.0, kMils, "1600.000mil"},
        {315.0, kQuadrants,
         "N45\xB0"
         "00'00\"W"},
        {225.3, kQuadrants,
         "S45\xB0"
         "30'00\"W"},
        {kNullValue, kDegrees, "null"},
        {-2e10, kGrads, "null"},
    };
    for (const BearingShown& c : cases)
        EXPECT_EQ(BearingFieldText(c.dms, c.unit), c.expected) << c.dms << " unit " << c.unit;
}

TEST(BearingFieldText, ReadsBackAsTheSameBearingInEveryUnit)
{
    for (const int unit : {kDegrees, kGrads, kMils, kQuadrants}) {
        // 314.5959 lies one second below 315. An error that carried it over would change the
        // number from 314.5959 to 315.0 and be far outside the tolerance.
        for (const double dms : {0.0, 45.3015, 90.0, 134.3, 225.3, 314.5959}) {
            const std::string text = BearingFieldText(dms, unit);
            // The tolerance is half a second. Grads and mils are shown with a fixed number of
            // decimals, the last place of a grad being about 0.32 seconds, so the bearing cannot
            // come back exactly.
            EXPECT_NEAR(ReadBearingField(text, unit, false).value_or(-1.0), dms, 5e-5)
                << text << " unit " << unit;
        }
    }
}

struct DistanceRead {
    const char* text;
    int unit;
    // In metres; nullopt where the text must be refused, which differs from an expected
    // kNullValue.
    std::optional<double> expected;
};

// A feet mark overrides the unit, unlike in ParseDistance, where "5'6" in metres reads as 5. The
// sign may stand apart from the number and covers feet and inches together. Only the suffix of the
// field's own unit is taken, so "12.5ft" is refused in metres instead of being converted.
TEST(ReadDistanceField, ReadsTheUnitAndFeetAndInchesInAnyUnit)
{
    const DistanceRead cases[] = {
        {"12.5", kMetres, 12.5},
        {"12.5m", kMetres, 12.5},
        {"5'6", kMetres, 1.6764},  // a feet mark means feet and inches whatever the unit
        {"5'6", kLinks, 1.6764},
        {"-5'6", kDecimalFeet, -1.6764},
        {" - 5'6 ", kMetres, -1.6764},
        {"5'10 3/4", kFeetAndInches, (5 + 10.75 / 12) * 0.3048},
        {"5'10\" 3/4", kMetres, (5 + 10.75 / 12) * 0.3048},
        {"5'103/4", kMetres, (5 + 10.75 / 12) * 0.3048},
        {"10", kDecimalFeet, 3.048},
        {"-10", kDecimalFeet, -3.048},
        {"100", kLinks, 20.1168},
        {"null", kMetres, kNullValue},
        {"NULL", kFeetAndInches, kNullValue},
        {"12.5 M", kMetres, 12.5},  // the unit's suffix in either case
        {"10ft", kDecimalFeet, 3.048},
        {"+2", kMetres, 2.0},
        // Texts that are no length: each used to read as the number at its start, or as 0.
        {"abc", kMetres, std::nullopt},
        {"12abc", kMetres, std::nullopt},
        {"1,5", kMetres, std::nullopt},
        {"12.5ft", kMetres, std::nullopt},  // another unit's suffix
        {"0x10", kMetres, std::nullopt},
        {"inf", kMetres, std::nullopt},
        {"1e400", kMetres, std::nullopt},
        {"5'abc", kMetres, std::nullopt},
        {"5'1 1/0", kMetres, std::nullopt},  // an inch fraction over 0
        {"- x", kMetres, std::nullopt},
        // An empty field, or only a sign, is blank: no length either.
        {"", kMetres, std::nullopt},
        {"    ", kMetres, std::nullopt},
        {" - ", kDecimalFeet, std::nullopt},
    };
    for (const DistanceRead& c : cases) {
        const std::optional<double> metres = ReadDistanceField(c.text, c.unit);
        // Compares the presence before the values. It stops the test at the first mismatch, so the
        // dereference below has a value on both sides.
        ASSERT_EQ(metres.has_value(), c.expected.has_value()) << c.text;
        if (metres) {
            EXPECT_NEAR(*metres, *c.expected, 1e-9) << c.text << " unit " << c.unit;
        }
    }
}

// ReadDistanceField gives none both for an empty field and for nonsense. This function tells them
// apart, so that "abc" counts as typed and "null" as an entry of its own.
TEST(IsBlankDistanceField, IsEmptyOrOnlyASign)
{
    for (const char* blank : {"", "   ", "-", " - "})
        EXPECT_TRUE(IsBlankDistanceField(blank)) << '"' << blank << '"';
    for (const char* typed : {"0", "abc", "-1", "null"})
        EXPECT_FALSE(IsBlankDistanceField(typed)) << typed;
}

TEST(ReadRequiredDistanceField, GivesNoneForAnEmptyOrNullField)
{
    EXPECT_FALSE(ReadRequiredDistanceField("", kMetres));
    // A sign alone counts as blank and so gives none, while the "0" below is a real distance.
    EXPECT_FALSE(ReadRequiredDistanceField("-", kMetres));
    EXPECT_FALSE(ReadRequiredDistanceField("Null", kMetres));
    EXPECT_EQ(ReadRequiredDistanceField("0", kMetres), 0.0);
    EXPECT_EQ(ReadRequiredDistanceField("2.5", kMetres), 2.5);
    EXPECT_FALSE(ReadRequiredDistanceField("abc", kMetres));
}

struct DistanceShown {
    // Metres, or one of the markers kBlankDistance and kNullValue.
    double metres;
    int unit;
    int precision;
    const char* expected;
};

// Decimal numbers are right-aligned in eight places, and feet and inches take ten. The blank
// marker is recognised with some tolerance, as 0.3 above it still shows nothing. Null counts with
// either sign.
TEST(DistanceFieldText, ShowsTheUnitAndBlanksAndNulls)
{
    const DistanceShown cases[] = {
        {1.6764, kMetres, 3, "   1.676"},          {3.048, kDecimalFeet, 2, "   10.00"},
        {1.6764, kFeetAndInches, 3, "      5' 6"}, {123456.5, kMetres, 1, "123456.5"},
        {kBlankDistance, kMetres, 3, ""},          {kBlankDistance + 0.3, kDecimalFeet, 3, ""},
        {kNullValue, kMetres, 3, "null"},          {-kNullValue, kLinks, 3, "null"},
    };
    for (const DistanceShown& c : cases)
        EXPECT_EQ(DistanceFieldText(c.metres, c.unit, c.precision), c.expected)
            << c.metres << " unit " << c.unit;
}

TEST(AreaField, ReadsAndShowsTheSquareOfTheUnit)
{
    // The factor is squared: 100 square feet times 0.09290304 is 9.290304 square metres.
    EXPECT_NEAR(ReadAreaField("100", kDecimalFeet).value_or(0.0), 9.290304, 1e-12);
    EXPECT_NEAR(ReadAreaField("2.5", kMetres).value_or(0.0), 2.5, 1e-12);
    // Null must come back unscaled, or later comparisons with kNullValue would miss it.
    EXPECT_EQ(ReadAreaField("null", kMetres), kNullValue);
    EXPECT_EQ(ReadAreaField(" NULL ", kLinks), kNullValue);
    // Only the whole word is null here; a text that is no number is none.
    EXPECT_FALSE(ReadAreaField("NULL123", kMetres));
    EXPECT_FALSE(ReadAreaField("12abc", kMetres));
    // Area text is left-aligned and filled to eight places with blanks behind it; the ten
    // characters of the next value are kept whole.
    EXPECT_EQ(AreaFieldText(9.290304, kDecimalFeet, 1), "100.0   ");
    EXPECT_EQ(AreaFieldText(1234567.25, kMetres, 2), "1234567.25");
    EXPECT_EQ(AreaFieldText(kNullValue, kMetres, 2), "null");
}

// Looser than the area field, which refuses "NULL123": here a text that starts with "null" in any
// case, after blanks, is null whatever follows. Three letters are not enough, so "nul" is refused
// as no number.
TEST(NullableDoubleField, NullIsTheFirstFourCharacters)
{
    EXPECT_EQ(ReadNullableDoubleField("NULL123"), kNullValue);
    EXPECT_EQ(ReadNullableDoubleField("nullable"), kNullValue);
    EXPECT_EQ(ReadNullableDoubleField(" Null"), kNullValue);
    EXPECT_EQ(ReadNullableDoubleField("-0.25"), -0.25);
    // No number: these used to read as 0, 12.5 and null.
    EXPECT_FALSE(ReadNullableDoubleField("nul"));
    EXPECT_FALSE(ReadNullableDoubleField("12.5abc"));
    EXPECT_FALSE(ReadNullableDoubleField("1e400"));  // beyond a double
    EXPECT_EQ(NullableDoubleFieldText(7.5, 2), "7.50    ");
    EXPECT_EQ(NullableDoubleFieldText(-123456.125, 3), "-123456.125");
    EXPECT_EQ(NullableDoubleFieldText(kNullValue, 2), "null");
    EXPECT_EQ(NullableDoubleFieldText(-2e10, 2), "null");
}

// The text is filled to eight places with trailing blanks, which the reader has to accept for a
// shown value to read back. Null is stored as 0 in an integer field, so it cannot be told from a
// typed 0 afterwards.
TEST(NullableIntField, ShowsSevenAsSevenAndSevenBlanks)
{
    EXPECT_EQ(NullableIntFieldText(7), "7       ");
    EXPECT_EQ(NullableIntFieldText(-123456789), "-123456789");
    EXPECT_EQ(ReadNullableIntField("7"), 7);
    EXPECT_EQ(ReadNullableIntField(NullableIntFieldText(7)), 7);
    EXPECT_EQ(ReadNullableIntField("NULL"), 0);
    EXPECT_EQ(ReadNullableIntField("null"), 0);
    EXPECT_EQ(ReadNullableIntField("-5"), -5);
    // No whole number that fits: these used to read as 12 and as the ends of the int range.
    EXPECT_FALSE(ReadNullableIntField("12abc"));
    // Out of range is refused, not clamped to the nearest int.
    EXPECT_FALSE(ReadNullableIntField("99999999999"));
    EXPECT_FALSE(ReadNullableIntField("-99999999999"));
}

// Blanks around the number and one sign are allowed, but the rest must be used up by it: "1.5" is
// no int and is not cut to 1, and "+-5" has a sign too many. Doubles also take an exponent or a
// leading point, though not the words inf and nan.
TEST(PlainFields, TakeOnlyAWholeNumber)
{
    struct IntCase {
        const char* text;
        std::optional<int> expected;
    };
    const IntCase ints[] = {
        {"12", 12},
        {" 12 ", 12},
        {"+5", 5},
        {"-5", -5},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"+-5", std::nullopt},
        {"99999999999", std::nullopt},
        {"+", std::nullopt},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(ReadIntField(c.text), c.expected) << c.text;

    struct DoubleCase {
        const char* text;
        std::optional<double> expected;
    };
    const DoubleCase doubles[] = {
        {"1.5", 1.5},          {" -2.25 ", -2.25},    {"1e3", 1000.0},        {".5", 0.5},
        {"+7", 7.0},           {"abc", std::nullopt}, {"1.5x", std::nullopt}, {"", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(ReadDoubleField(c.text), c.expected) << c.text;

    EXPECT_EQ(IntFieldText(-3), "-3");
    EXPECT_EQ(DoubleFieldText(1000.5), "1000.5");
    // Fifteen significant digits hide the binary error of 0.1; seventeen would show
    // 0.10000000000000001.
    EXPECT_EQ(DoubleFieldText(0.1), "0.1");
    EXPECT_EQ(DoubleFieldText(1.0 / 3), "0.333333333333333");  // fifteen digits
}

// A German locale uses a decimal comma. Both directions must ignore it, since a shown "0,25" would
// be refused by a reader that expects a point.
TEST(ValueExchange, WritesAndReadsADecimalPointInAnyLocale)
{
    test::ProcessLocale german("de_DE.UTF-8");
    EXPECT_EQ(NullableDoubleFieldText(7.5, 2), "7.50    ");
    EXPECT_EQ(DistanceFieldText(1.6764, kMetres, 3), "   1.676");
    EXPECT_EQ(DoubleFieldText(0.25), "0.25");
    EXPECT_EQ(ReadDoubleField("0.25"), 0.25);
    EXPECT_EQ(ReadNullableDoubleField("12.5"), 12.5);
    EXPECT_NEAR(*ReadDistanceField("12.5", kMetres), 12.5, 1e-12);
    EXPECT_NEAR(ReadBearingField("45.3015", kDegrees, false).value_or(0.0), 45.3015, 1e-12);
}

}  // namespace
}  // namespace qm
