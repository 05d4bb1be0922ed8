/*
 * Checks the byte layout of a JobBlock and the reader's refusal of malformed bytes. The same two
 * points and one string exist twice, as bytes written field by field and as a JobBlock, so the
 * writer is tested against a layout it did not produce. The reader returns a whole block or
 * nothing, with a reason in the caller's string. The refusal cases cut or change that data, or
 * write a short block of their own.
 */
#include "document/JobBlock.h"

#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qm::test {
namespace {

// A block of two points and one string with an arc centre, written field by field from the layout.
FixtureBytes TwoPointsAndAnArc()
{
    FixtureBytes bytes;
    bytes.I32(2);
    // Values such as 1000.25 and 12.5 are exact in binary, so comparing bytes raises no question
    // of rounding. 1e15 stands for a value that is not there.
    bytes.Str("PITS").I32(7).F64(1000.25).F64(2000.5).F32(12.5f).Str("MH").Str("manhole").I16(3).F32(10.0f);
    bytes.F32(-2.5f).F32(1e15f).U8(0x01);
    bytes.Str("0").I32(9).F64(1010.0).F64(2000.5).F32(1e15f).Str("").Str("").I16(0).F32(1e15f).F32(1e15f);
    bytes.F32(1e15f).U8(0x00);
    bytes.I32(1);
    bytes.Str("kerb").Str("k1").I32(0x00C000C0).I32(4).I32(3);
    // Each vertex is an arc direction of two bytes and a point number of four. The string names
    // point 8 although the block holds only 7 and 9, and the reader accepts that.
    bytes.I16(0).I32(7).I16(-1).I32(8).I16(0).I32(9);
    return bytes;
}

JobBlock TwoPointsAndAnArcBlock()
{
    JobBlock block;
    block.points.push_back(
        {"PITS", 7, 1000.25, 2000.5, 12.5f, "MH", "manhole", 3, 10.0f, -2.5f, 1e15f, 0x01});
    block.points.push_back({"0", 9, 1010.0, 2000.5, 1e15f, "", "", 0, 1e15f, 1e15f, 1e15f, 0x00});
    block.strings.push_back({"kerb", "k1", 0x00C000C0, 4, {{0, 7}, {-1, 8}, {0, 9}}});
    return block;
}

TEST(JobBlockTest, WritesTheLayoutByteForByteAndReadsItBack)
{
    const JobBlock block = TwoPointsAndAnArcBlock();
    EXPECT_EQ(WriteJobBlock(block), TwoPointsAndAnArc().Bytes());

    std::string problem;
    const std::optional<JobBlock> read = ReadJobBlock(TwoPointsAndAnArc().Bytes(), &problem);
    ASSERT_TRUE(read) << problem;
    // Writing the block out again covers the fields that the checks below do not name.
    EXPECT_EQ(WriteJobBlock(*read), TwoPointsAndAnArc().Bytes());
    ASSERT_EQ(read->points.size(), 2u);
    EXPECT_EQ(read->points[0].description, "manhole");
    EXPECT_EQ(read->points[0].chainage, 10.0f);
    ASSERT_EQ(read->strings.size(), 1u);
    EXPECT_EQ(read->strings[0].vertices[1].arcDirection, -1);
    EXPECT_EQ(read->strings[0].penWord, 0x00C000C0u);
}

TEST(JobBlockTest, AnEmptyBlockIsTwoZeroCounts)
{
    EXPECT_EQ(WriteJobBlock(JobBlock()), FixtureBytes().I32(0).I32(0).Bytes());
    EXPECT_TRUE(ReadJobBlock(FixtureBytes().I32(0).I32(0).Bytes(), nullptr));
}

// Every block that fails a check is refused whole, with the reason.
TEST(JobBlockTest, RefusesMalformedBlocksWhole)
{
    const std::vector<std::uint8_t> sound = TwoPointsAndAnArc().Bytes();
    // The writer does not check what it is given here, so a changed block reaches the reader with
    // its fault in place.
    const auto with = [](const std::function<void(JobBlock&)>& change) {
        JobBlock block = TwoPointsAndAnArcBlock();
        change(block);
        return WriteJobBlock(block);
    };
    // The three vertices fill the last 18 bytes, with their four-byte count before them. Cutting 3
    // bytes leaves too few for the count of 3, while cutting 20 removes half of the count itself,
    // hence two different reasons.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // A piece of the expected text. The numbers in it are point numbers, not positions:
        // points[1] is point 9.
        const char* reason;
    } cases[] = {
        {"empty", {}, "ends early"},
        {"truncated in a point", std::vector<std::uint8_t>(sound.begin(), sound.begin() + 30), "point"},
        {"truncated in the vertices", std::vector<std::uint8_t>(sound.begin(), sound.end() - 3),
         "count of vertices"},
        {"truncated in a string's header", std::vector<std::uint8_t>(sound.begin(), sound.end() - 20),
         "ends early"},
        {"a point count beyond the bytes", FixtureBytes().I32(1000).I32(0).Bytes(), "count of points"},
        {"a negative point count", FixtureBytes().I32(-1).I32(0).Bytes(), "count of points"},
        {"a vertex count beyond the bytes",
         FixtureBytes().I32(0).I32(1).Str("kerb").Str("k1").I32(0).I32(1).I32(50).I16(0).I32(1).Bytes(),
         "count of vertices"},
        {"an over-long code", with([](JobBlock& b) { b.points[1].code = "ABCDEFGHI"; }), "code of point 9"},
        {"an over-long description",
         with([](JobBlock& b) { b.points[0].description = std::string(21, 'd'); }), "description of point 7"},
        {"an over-long layer", with([](JobBlock& b) { b.points[0].layer = std::string(33, 'L'); }),
         "layer of point 7"},
        {"a folder name with a slash", with([](JobBlock& b) { b.strings[0].folder = "../kerb"; }),
         "cannot name a string folder"},
        {"a folder name of a job file", with([](JobBlock& b) { b.strings[0].folder = "LAYERS"; }),
         "cannot name a string folder"},
        {"an ID with a comma", with([](JobBlock& b) { b.strings[0].id = "k,1"; }), "comma"},
        {"an arc direction of 2", with([](JobBlock& b) { b.strings[0].vertices[1].arcDirection = 2; }),
         "arc direction 2"},
        {"a byte after the strings",
         [&] {
             std::vector<std::uint8_t> longer = sound;
             longer.push_back(0);
             return longer;
         }(),
         "follow the last string"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(ReadJobBlock(c.bytes, &problem)) << c.name;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
}

}  // namespace
}  // namespace qm::test
