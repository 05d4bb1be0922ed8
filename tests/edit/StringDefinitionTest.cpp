/*
 * Checks the path a string definition such as "1,3.6,+9" takes from text to folder vertices and
 * back. ParseStringDefinition turns the text into vertices or an error, FindUnknownPoint compares
 * the parsed numbers with a point store, AppendDefinition puts them into a folder and
 * FormatStringDefinition writes them out again. The plain tests need no store, while those on
 * StringDefinitionStoreTest share a store with deliberate gaps in its numbering and a folder tied
 * to it. The last tests cover picking, where a cursor becomes a slot and a picked token is
 * inserted at that slot.
 */
#include "testing/PointStoreTesting.h"

#include "edit/StringDefinition.h"
#include "jobdb/StringFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

// A vertex as the tables write it: "+7" a clockwise centre, "-7" an anticlockwise one, "*7" marked
// missing, a plain number otherwise.
std::vector<std::string> Describe(const ParsedDefinition& parsed)
{
    std::vector<std::string> out;
    for (const DefinitionVertex& v : parsed.vertices) {
        // The star comes before the sign, so a missing anticlockwise centre 12 reads "*-12", the
        // same order the definitions use.
        std::string text = v.missing ? "*" : "";
        if (v.arcDirection == kArcClockwise)
            text += '+';
        else if (v.arcDirection == kArcAnticlockwise)
            text += '-';
        out.push_back(text + std::to_string(v.pointNumber));
    }
    return out;
}

TEST(StringDefinitionTest, DefinitionsGiveTheirVertices)
{
    struct Case {
        const char* text;
        std::vector<std::string> vertices;
    };
    // A dot runs to the next number in either direction, and a turning point appears once: "3.6.4"
    // climbs to 6 and comes back without a second 6. "10.10" still gives two vertices. Empty
    // tokens, spaces and line breaks add nothing, so a trailing comma is harmless. In "1.+3" the
    // sign belongs to the end of the run alone. 2147483647 is the largest 32-bit int and must
    // still be accepted.
    const Case cases[] = {
        {"10.14", {"10", "11", "12", "13", "14"}},
        {"14.10", {"14", "13", "12", "11", "10"}},
        {"10.10", {"10", "10"}},
        {"10.11", {"10", "11"}},
        {"1,3.6,9", {"1", "3", "4", "5", "6", "9"}},
        {"3.6.4", {"3", "4", "5", "6", "5", "4"}},
        {"5,+7,9", {"5", "+7", "9"}},
        {"5,-7,9", {"5", "-7", "9"}},
        {"1,,2", {"1", "2"}},
        {"1,2,", {"1", "2"}},
        {",1", {"1"}},
        {" 1 ,\n2\r\n, 3", {"1", "2", "3"}},
        {"1,*12,3", {"1", "*12", "3"}},
        {"*-12", {"*-12"}},
        {"1.3,+4", {"1", "2", "3", "+4"}},
        {"1.+3", {"1", "2", "+3"}},
        {"", {}},
        {" , ,", {}},
        {"2147483647", {"2147483647"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedDefinition parsed = ParseStringDefinition(c.text);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(Describe(parsed), c.vertices);
    }
}

TEST(StringDefinitionTest, OnlyTheNumbersWrittenOutAreMarkedWritten)
{
    const ParsedDefinition parsed = ParseStringDefinition("1,3.6.4");
    std::vector<bool> written;
    for (const DefinitionVertex& v : parsed.vertices)
        written.push_back(v.written);
    // "1,3.6.4" expands to 1, 3, 4, 5, 6, 5, 4. The flags are false for the filled-in 4 and 5 on
    // the way up and the 5 on the way down, and true for the final 4, because it is written out
    // although the first 4 was not.
    EXPECT_EQ(written, (std::vector<bool>{true, true, false, false, true, false, true}));
}

TEST(StringDefinitionTest, ATokenThatIsNoPointNumberIsRefusedNamingIt)
{
    // Zero is refused alone and as the start of a run, 2147483648 is one more than an int holds,
    // and a token takes at most one star and one sign.
    const char* cases[] = {"1,a,2", "1,*,2", "+",          "1..2",  "1.",  ".5", "0",
                           "1,0.3", "1,2 3", "2147483648", "1,12a", "**3", "+-3"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const ParsedDefinition parsed = ParseStringDefinition(text);
        // One bad token empties the whole result: "1,a,2" must not leave the valid 1 behind for a
        // caller to append.
        EXPECT_TRUE(parsed.vertices.empty());
        EXPECT_NE(parsed.error.find("which is not a point number"), std::string::npos) << parsed.error;
    }
    // The blanks around the token are dropped from the message, but the one inside it stays, since
    // it is what makes the token invalid.
    EXPECT_EQ(ParseStringDefinition("1, 2 3 ,4").error,
              "The definition holds \"2 3\", which is not a point number.");
}

TEST(StringDefinitionTest, ARunBeyondWhatAFolderHoldsIsRefused)
{
    // Both ends are valid point numbers, so the refusal has to come from the length of the run.
    const ParsedDefinition parsed = ParseStringDefinition("1.2000000000");
    EXPECT_TRUE(parsed.vertices.empty());
    EXPECT_EQ(parsed.error,
              "The definition gives more than " + std::to_string(kMaxFolderVertices) + " vertices.");
    // Two runs of 600000 vertices, 1200000 together, must end in the same message as the single
    // long run.
    EXPECT_EQ(ParseStringDefinition("1.600000,600000.1").error, parsed.error);
}

class StringDefinitionStoreTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        // The numbers 4, 6, 8 and 11 to 13 are left out on purpose: the tests below use them as
        // unknown points, so adding one here changes what they expect.
        for (int number : {1, 2, 3, 5, 7, 9, 10, 14})
            ASSERT_NE(Append(number, number * 10.0, 0.0), 0xFFFF);
        folder_.SetPointStore(&store_);
    }

    CStringFolder folder_;
};

// Only the first unknown number in definition order is reported: "4.2,6" names 4 and "8,12" names
// 8. The end of a run counts as written out, which is why "1,2.4" asks for 4. The number is padded
// to four places in the message, hence "Point   4" but "Point 1234".
TEST_F(StringDefinitionStoreTest, EveryNumberWrittenOutMustBeALivePoint)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1,2,3", ""},
        {"10.14", ""},    // 11 to 13 are filled in by the run and not asked for
        {"1,*12,3", ""},  // marked missing
        {"", ""},
        {"1,4,3", "Point   4 not found in database"},
        {"1,2.4", "Point   4 not found in database"},
        {"4.2,6", "Point   4 not found in database"},
        {"1,+6", "Point   6 not found in database"},
        {"1,2,1234", "Point 1234 not found in database"},
        {"8,12", "Point   8 not found in database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindUnknownPoint(ParseStringDefinition(c.text), store_), c.message);
    }
}

TEST_F(StringDefinitionStoreTest, ADeletedPointIsNotALivePoint)
{
    store_.DeletePoint(9, true);
    EXPECT_EQ(FindUnknownPoint(ParseStringDefinition("7,9"), store_), "Point   9 not found in database");
}

TEST_F(StringDefinitionStoreTest, ALongDefinitionIsCheckedAsAShortOneIs)
{
    // 70 numbers written out: enough for the store's numbers to be read once.
    for (int number = 100; number < 200; ++number)
        ASSERT_NE(Append(number, number, 0.0), 0xFFFF);
    store_.DeletePoint(190, true);
    // Each number brings its own comma, so a tail can follow directly. An empty tail leaves a
    // trailing comma, which the parser ignores.
    const auto definition = [](int last, const std::string& tail) {
        std::string text;
        for (int number = 100; number <= last; ++number)
            text += std::to_string(number) + ",";
        return text + tail;
    };
    struct Case {
        std::string text;
        const char* message;
    };
    // The answers must match those for short definitions: a star excuses the deleted 190, "4,190"
    // names 4 because it is written first, and 200 lies one past the last point added. The
    // definition up to 195 meets 190 among its own numbers.
    const Case cases[] = {
        {definition(169, "171,199"), ""},
        {definition(169, "*190,1,14"), ""},
        {definition(169, "190"), "Point 190 not found in database"},
        {definition(169, "4,190"), "Point   4 not found in database"},
        {definition(169, "-200"), "Point 200 not found in database"},
        {definition(195, ""), "Point 190 not found in database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(FindUnknownPoint(ParseStringDefinition(c.text), store_), c.message);
    }
}

TEST_F(StringDefinitionStoreTest, ALoadedStringReappliedUnchangedKeepsEveryVertex)
{
    folder_.AddString("kerb", 0, 1);
    // Points 12 and 8 are not in the store, so the formatted text must star them; otherwise the
    // unknown point check would refuse a string that was loaded that way.
    for (int number : {1, 2, 12, 3, 5, 8})
        folder_.AppendVertex(number, 0);
    folder_.AddString("arc", 0, 1);
    folder_.AppendVertex(1, 0);
    folder_.AppendVertex(2, kVertexArcClockwise);
    // 0xFF is the flag of an anticlockwise centre, so this vertex is both missing and an arc
    // centre and comes out as "*-12".
    folder_.AppendVertex(12, 0xFF);
    folder_.AppendVertex(3, 0);

    struct Case {
        int s;
        const char* text;
    };
    for (const Case& c : {Case{0, "1,2,*12,3,5,*8"}, Case{1, "1,+2,*-12,3"}}) {
        SCOPED_TRACE(c.text);
        const std::string text = FormatStringDefinition(folder_, c.s);
        EXPECT_EQ(text, c.text);

        const ParsedDefinition parsed = ParseStringDefinition(text);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(FindUnknownPoint(parsed, store_), "");
        // AppendDefinition takes no string index, so the copy has to be added directly before it
        // to receive the vertices.
        const int copy = folder_.AddString("copy", 0, 1);
        AppendDefinition(parsed, folder_);
        const CStringStore& strings = folder_.GetStore();
        ASSERT_EQ(strings.GetVertexCount(copy), strings.GetVertexCount(c.s));
        for (int i = 0; i < strings.GetVertexCount(c.s); ++i) {
            EXPECT_EQ(strings.GetVertexPoint(copy, i), strings.GetVertexPoint(c.s, i)) << i;
            EXPECT_EQ(strings.GetArcDirection(copy, i), strings.GetArcDirection(c.s, i)) << i;
            EXPECT_EQ(folder_.IsVertexMissing(copy, i), folder_.IsVertexMissing(c.s, i)) << i;
        }
        EXPECT_EQ(FormatStringDefinition(folder_, copy), c.text);
        // Dropping the copy lets the next round start from the two original strings again.
        folder_.RemoveString(copy);
    }
}

TEST_F(StringDefinitionStoreTest, AppendedArcCentresGetTheFlagsTheFolderFileReaderGives)
{
    folder_.AddString("arc", 0, 1);
    AppendDefinition(ParseStringDefinition("5,+7,-9"), folder_);
    const CStringStore& strings = folder_.GetStore();
    EXPECT_EQ(strings.GetVertexFlags(0, 0), 0);
    EXPECT_EQ(strings.GetVertexFlags(0, 1), kVertexArcClockwise);
    EXPECT_EQ(strings.GetVertexFlags(0, 2), 0xFF);
    EXPECT_EQ(strings.GetArcDirection(0, 2), kArcAnticlockwise);
}

TEST(StringDefinitionTest, APickedTokenGoesInAtItsSlot)
{
    struct Case {
        const char* text;
        int slot;
        const char* result;
        std::size_t cursor;
    };
    // Slot 0 puts the token in front; slot 1 puts it behind the second number. A slot of -1 or one
    // past the end appends, and an appended token gets a closing comma. The cursor ends behind
    // that comma, at 8 in "1,2,3,7,", but in the middle it stops right behind the 7, at 5 in
    // "1,2,7,3".
    const Case cases[] = {
        {"1,2,3", 0, "7,1,2,3", 2},
        {"1,2,3", 1, "1,2,7,3", 5},
        {"1,2,3", 2, "1,2,3,7,", 8},
        {"1,2,3", -1, "1,2,3,7,", 8},
        {"1,2,3,", 5, "1,2,3,7,", 8},
        {"", -1, "7,", 2},
        {"", 0, "7,", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.slot));
        const PickInsertion inserted = InsertPickedToken(c.text, c.slot, "7");
        EXPECT_EQ(inserted.text, c.result);
        EXPECT_EQ(inserted.cursor, c.cursor);
    }
    // The slot moves on by one after a pick, so a second pick at the end goes behind the first.
    EXPECT_EQ(InsertPickedToken(InsertPickedToken("1,2,3", 2, "7").text, 3, "8").text, "1,2,3,7,8,");
}

TEST(StringDefinitionTest, TheSlotOfACursorCountsTheCommasBeforeIt)
{
    struct Case {
        std::size_t cursor;
        int slot;
    };
    // "1,2,3": a cursor right behind a comma counts as before it.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {99, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        EXPECT_EQ(InsertionSlotAt("1,2,3", c.cursor), c.slot);
    }
    // The cursor is at the end of the eight characters, behind three commas; the line break is not
    // counted.
    EXPECT_EQ(InsertionSlotAt("1,2,\n3,4", 8), 3);
    // After a pick was appended the cursor stands behind the comma that ends the text: the next
    // pick is appended too, not put in front.
    EXPECT_EQ(InsertionSlotAt("22,", 3), 1);
    // With slot 0 here the second pick would land in front and give "24,22,".
    EXPECT_EQ(InsertPickedToken("22,", InsertionSlotAt("22,", 3), "24").text, "22,24,");
    EXPECT_EQ(InsertionSlotAt("1,2,", 4), 2);
    EXPECT_EQ(InsertionSlotAt("1,2,", 2), 0) << "a cursor before the other commas";
    EXPECT_EQ(InsertionSlotAt("1,2,", 0), 0);
}

TEST(StringDefinitionTest, PickedArcPointsTakeTheirSenseAsASign)
{
    EXPECT_EQ(PickedPointToken(12), "12");
    // A sense of 0 leaves the number unsigned, 1 gives the anticlockwise minus and 2 the clockwise
    // plus.
    EXPECT_EQ(PickedArcToken(12, 0), "12");
    EXPECT_EQ(PickedArcToken(12, 1), "-12");
    EXPECT_EQ(PickedArcToken(12, 2), "+12");
}

}  // namespace
}  // namespace qm::test
