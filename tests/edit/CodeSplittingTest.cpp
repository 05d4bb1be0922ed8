/*
 * Checks how a point's code is cut into pieces and how those pieces are written back to the
 * point's attributes. The first group calls SplitCode and the grid conversions directly, without a
 * job. The second opens a job, selects points and runs SplitCodes, which also has to carry a new
 * point number through strings and symbols. A run whose new numbers are refused must leave points
 * and selection as they were, and the last test depends on that by running its cases one after the
 * other in a single job.
 */
#include "edit/CodeSplitting.h"
#include "EditingJob.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using Piece = std::pair<SplitAttribute, std::string>;

CPointRecord Coded(int number, const char* code, float height = 1e15f)
{
    // Easting is ten times the number, so a point can be recognised after it has been renumbered.
    CPointRecord record = MakeRecord(number, 10.0 * number, 0.0, height);
    // The code field has a fixed size and gets no terminating zero here; a longer text is cut to
    // the size of the field.
    std::memcpy(record.code, code, std::min(std::strlen(code), sizeof record.code));
    // Not zero, so that a chainage left alone can be told from one overwritten with 0.
    record.chainage = 50.0f;
    return record;
}

// The mode is not set, so the tests built on this rely on a default that splits at the character.
CodeSplitting AtCharacter(char character, SplitAttribute prefix, SplitAttribute suffix)
{
    CodeSplitting splitting;
    splitting.splitCharacter = character;
    splitting.prefix = prefix;
    splitting.suffix = suffix;
    return splitting;
}

CodeSplitting ByBlocks(std::vector<CodeBlock> blocks)
{
    CodeSplitting splitting;
    splitting.mode = CodeSplitting::Mode::FixedLength;
    splitting.blocks = std::move(blocks);
    return splitting;
}

// Two code, a variable description and three point-number characters.
const CodeSplitting kCodeDescriptionNumber = ByBlocks({{false, 2, SplitAttribute::Code},
                                                       {true, 0, SplitAttribute::Description},
                                                       {false, 3, SplitAttribute::Number}});

TEST(CodeSplittingPieces, TheCodeIsCutAtTheCharacterOrByTheBlocks)
{
    // Pieces are compared in the order they are cut, not the order of the blocks. For TR1234 the
    // front block takes TR, the last block takes 234 from the back, and the variable block between
    // them gets the remaining 1. A code without the split character gives no pieces at all, and a
    // fixed block longer than the rest, such as 9 for CD, takes what is left.
    const struct {
        const char* name;
        const char* code;
        CodeSplitting splitting;
        std::vector<Piece> pieces;
    } cases[] = {
        {"at the character",
         "KB/12",
         AtCharacter('/', SplitAttribute::Code, SplitAttribute::Road),
         {{SplitAttribute::Code, "KB"}, {SplitAttribute::Road, "12"}}},
        {"at its first occurrence",
         " A/B/C ",
         AtCharacter('/', SplitAttribute::Code, SplitAttribute::None),
         {{SplitAttribute::Code, "A"}, {SplitAttribute::None, "B/C"}}},
        {"without the character", "KB12", AtCharacter('/', SplitAttribute::Code, SplitAttribute::Road), {}},
        {"fixed from the front, then from the back to the variable block",
         "TR1234",
         kCodeDescriptionNumber,
         {{SplitAttribute::Code, "TR"}, {SplitAttribute::Number, "234"}, {SplitAttribute::Description, "1"}}},
        {"a short code leaves the later pieces empty",
         "TR",
         kCodeDescriptionNumber,
         {{SplitAttribute::Code, "TR"}, {SplitAttribute::Number, ""}, {SplitAttribute::Description, ""}}},
        {"only fixed blocks, each once",
         "AB12CD",
         ByBlocks({{false, 2, SplitAttribute::Code},
                   {false, 2, SplitAttribute::Road},
                   {false, 9, SplitAttribute::Layer}}),
         {{SplitAttribute::Code, "AB"}, {SplitAttribute::Road, "12"}, {SplitAttribute::Layer, "CD"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCode(c.code, c.splitting), c.pieces) << c.name;
}

TEST(CodeSplittingPieces, AGridRowGivesItsBlock)
{
    // A variable block has no length of its own, so NA becomes 0.
    const CodeBlock variable = CodeBlock::FromTexts("Variable", "NA", "DESC");
    EXPECT_TRUE(variable.variable);
    EXPECT_EQ(variable.length, 0);
    EXPECT_EQ(variable.attribute, SplitAttribute::Description);
    const CodeBlock fixed = CodeBlock::FromTexts("Fixed Length", "12", "dsn rl");
    EXPECT_FALSE(fixed.variable);
    EXPECT_EQ(fixed.length, 12);
    EXPECT_EQ(fixed.attribute, SplitAttribute::DesignHeight);
    // An empty or unknown attribute text gives None instead of failing; the word height is not
    // among the texts that are recognised.
    EXPECT_EQ(CodeBlock::FromTexts("Fixed Length", "", "").attribute, SplitAttribute::None);
    EXPECT_EQ(CodeBlock::FromTexts("Fixed Length", "3", "height").attribute, SplitAttribute::None);
    // An index before the first entry also gives None.
    EXPECT_EQ(SplitAttributeAt(-1), SplitAttribute::None);
    EXPECT_EQ(SplitAttributeAt(2), SplitAttribute::Number);
}

class CodeSplittingTest : public EditingJob {
protected:
    // Finds live points, and is called anew for each check because a split can change which number
    // a record carries.
    std::uint16_t RecordOf(int number) { return Store().FindByNumber(number); }
};

TEST_F(CodeSplittingTest, TheSplitCharacterGivesCodeAndRoad)
{
    // The three codes cover a full split, a missing split character and a split with nothing after
    // it.
    OpenJob({Coded(1, "KB/12"), Coded(2, "KB12"), Coded(3, "KB/")});
    doc_.GetSelectedPoints() = {1, 2, 3};
    ASSERT_TRUE(SplitCodes(doc_, AtCharacter('/', SplitAttribute::Code, SplitAttribute::Road)));
    EXPECT_EQ(Store().GetCode(RecordOf(1)), "KB");
    EXPECT_EQ(Store().GetRoadNumber(RecordOf(1)), 12);
    // KB12 has no split character and so yields no pieces: the code stays whole instead of being
    // emptied.
    EXPECT_EQ(Store().GetCode(RecordOf(2)), "KB12");
    EXPECT_EQ(Store().GetCode(RecordOf(3)), "KB");
    EXPECT_EQ(Store().GetRoadNumber(RecordOf(3)), 0);
}

TEST_F(CodeSplittingTest, APointNumberPieceRenumbersThePointAcrossTheJob)
{
    // TR1234 gives number 234 and description 1. In TR77 just two characters remain after the
    // code, so the number block takes 77 and the description is empty.
    OpenJob({Coded(1, "TR1234"), Coded(2, "TR77"), Coded(3, "XX")});
    CStringFolder& folder = AddFolder("trees", {{1, 2, 3}});
    doc_.GetSymbolsUsed() = {{"TREE.WMF", 0.0, 0.0, 1, 1.0, 90.0}};
    // Point 1 is listed twice but may be split once only: a second pass would meet its shortened
    // code TR.
    doc_.GetSelectedPoints() = {1, 1, 2};
    ASSERT_TRUE(SplitCodes(doc_, kCodeDescriptionNumber));
    EXPECT_THAT(LiveNumbersInOrder(), ElementsAre(3, 77, 234));
    EXPECT_EQ(Store().GetEasting(RecordOf(234)), 10.0);
    EXPECT_EQ(Store().GetCode(RecordOf(234)), "TR");
    EXPECT_EQ(Store().GetDescription(RecordOf(234)).rfind("1", 0), 0u);
    EXPECT_EQ(Store().GetEasting(RecordOf(77)), 20.0);
    // The vertices keep their places in the string, and the unselected point 3 keeps its number.
    EXPECT_THAT(Vertices(folder, 0), ElementsAre(234, 77, 3));
    // The symbol is tied to its point by number, so it has to follow from 1 to 234.
    EXPECT_EQ(doc_.GetSymbolsUsed()[0].pointNumber, 234);
    EXPECT_TRUE(doc_.GetSelectedPoints().empty());
}

TEST_F(CodeSplittingTest, AnEmptyPieceLeavesANumericAttribute)
{
    OpenJob({Coded(1, "MH", 20.0f), Coded(2, "MH5", 20.0f)});
    doc_.GetSelectedPoints() = {1, 2};
    // MH is used up by the code block, which leaves three empty pieces; MH5 still has a 5 for the
    // height. Height 20, chainage 50 and layer 0 must survive an empty piece and not turn into 0
    // or an empty name.
    ASSERT_TRUE(SplitCodes(doc_, ByBlocks({{false, 2, SplitAttribute::Code},
                                           {false, 1, SplitAttribute::Height},
                                           {false, 1, SplitAttribute::Chainage},
                                           {false, 1, SplitAttribute::Layer}})));
    EXPECT_EQ(Store().GetHeight(RecordOf(1)), 20.0);
    EXPECT_EQ(Store().GetChainage(RecordOf(1)), 50.0);
    EXPECT_EQ(Store().GetLayerName(RecordOf(1)), "0");
    EXPECT_EQ(Store().GetHeight(RecordOf(2)), 5.0);
    EXPECT_EQ(Store().GetChainage(RecordOf(2)), 50.0);
    EXPECT_EQ(Store().CheckChainageOrder(), 1);
}

TEST_F(CodeSplittingTest, AClashingOrInvalidPointNumberChangesNothing)
{
    // Each case uses the points first and first + 1. In the first three the second code gives a
    // usable number, such as 104, so the refusal has to cover the whole selection and not just the
    // faulty point. AB009 reads as 9, which belongs to an unselected point.
    const struct {
        const char* name;
        int first;
        const char* codes[2];
    } cases[] = {
        {"onto an unselected point", 1, {"AB009", "CD104"}},
        {"onto 0", 3, {"AB000", "CD105"}},
        {"no number at all", 5, {"ABXYZ", "CD106"}},
        {"twice the same", 7, {"AB107", "CD107"}},
    };
    std::vector<CPointRecord> records;
    for (const auto& c : cases) {
        records.push_back(Coded(c.first, c.codes[0]));
        records.push_back(Coded(c.first + 1, c.codes[1]));
    }
    // The unselected point that AB009 would collide with.
    records.push_back(Coded(9, ""));
    OpenJob(records);
    // The cases share one job, which works because each refused split leaves all numbers and codes
    // alone.
    for (const auto& c : cases) {
        // Drops the message of the case before, so that exactly one is expected each time.
        ui_.ClearRecords();
        doc_.GetSelectedPoints() = {c.first, c.first + 1};
        EXPECT_FALSE(SplitCodes(doc_, kCodeDescriptionNumber)) << c.name;
        EXPECT_THAT(LiveNumbersInOrder(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9)) << c.name;
        EXPECT_EQ(Store().GetCode(RecordOf(c.first)), c.codes[0]) << c.name;
        EXPECT_THAT(ui_.Messages(), ElementsAre(kSplitNumbersRefusedMessage)) << c.name;
        EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(c.first, c.first + 1)) << c.name;
    }
}

}  // namespace
}  // namespace qm::test
