/*
 * Checks the writer and reader of a job's placed symbols against bytes built by hand. Fixture()
 * lays out a version, a record count and the records without using SymbolsFileBytes, so a mistake
 * made alike in writing and reading still shows. For reading, bytes go into a temporary folder and
 * come back through ReadSymbolsFile. The returned status and the symbols are checked separately,
 * because a damaged file still yields the whole records before the damage.
 */
#include "document/SymbolsFile.h"

#include "testing/PointStoreTesting.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using test::FixtureBytes;

// The second name has 264 characters, more than a length of one byte can count. The point number
// -1 and the negative doubles cover the sign of the fields.
std::vector<SymbolUse> TwoSymbols()
{
    return {{"tree.emf", 1000.5, 2000.25, -1, 1.5, 0.75},
            {std::string(260, 's') + ".wmf", -5.0, 7.0, 42, 2.0, -1.25}};
}

void AppendSymbol(FixtureBytes& bytes, const SymbolUse& s)
{
    bytes.Str(s.fileName).F64(s.easting).F64(s.northing).I32(s.pointNumber).F64(s.scale).F64(s.rotation);
}

std::vector<std::uint8_t> Fixture(const std::vector<SymbolUse>& symbols, std::int32_t version = 1)
{
    FixtureBytes bytes;
    bytes.I32(version).I32(static_cast<std::int32_t>(symbols.size()));
    for (const SymbolUse& symbol : symbols)
        AppendSymbol(bytes, symbol);
    return bytes.Bytes();
}

void ExpectSame(const std::vector<SymbolUse>& actual, const std::vector<SymbolUse>& expected)
{
    // Ends this helper on a size mismatch, before the loop could index past the end of expected.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].fileName, expected[i].fileName);
        EXPECT_EQ(actual[i].easting, expected[i].easting);
        EXPECT_EQ(actual[i].northing, expected[i].northing);
        EXPECT_EQ(actual[i].pointNumber, expected[i].pointNumber);
        EXPECT_EQ(actual[i].scale, expected[i].scale);
        EXPECT_EQ(actual[i].rotation, expected[i].rotation);
    }
}

class SymbolsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return (folder_ / "symbols.job").string(); }
    void Write(const std::vector<std::uint8_t>& bytes) const
    {
        test::WriteBytes(folder_ / "symbols.job", bytes);
    }

    test::TempFolder folder_;
};

TEST_F(SymbolsFileTest, WritesTheDocumentedLayout)
{
    EXPECT_EQ(SymbolsFileBytes(TwoSymbols()), Fixture(TwoSymbols()));
    EXPECT_EQ(SymbolsFileBytes({}), FixtureBytes().I32(1).I32(0).Bytes());
}

TEST_F(SymbolsFileTest, ReadsBackWhatItWritesAfterTheSymbolsHeld)
{
    Write(SymbolsFileBytes(TwoSymbols()));
    // The reader appends: the held symbol must stay first and the two from the file follow it.
    std::vector<SymbolUse> symbols = {{"held.emf", 1, 2, 3, 4, 5}};
    ASSERT_EQ(ReadSymbolsFile(Path(), symbols), SymbolsFileRead::Read);

    std::vector<SymbolUse> expected = {{"held.emf", 1, 2, 3, 4, 5}};
    for (const SymbolUse& symbol : TwoSymbols())
        expected.push_back(symbol);
    ExpectSame(symbols, expected);
}

TEST_F(SymbolsFileTest, AnotherVersionReadsNothing)
{
    for (std::int32_t version : {0, 2, -1}) {
        SCOPED_TRACE(version);
        Write(Fixture(TwoSymbols(), version));
        std::vector<SymbolUse> symbols;
        EXPECT_EQ(ReadSymbolsFile(Path(), symbols), SymbolsFileRead::OtherVersion);
        EXPECT_TRUE(symbols.empty());
    }
}

TEST_F(SymbolsFileTest, AMissingFileReadsNothing)
{
    std::vector<SymbolUse> symbols;
    EXPECT_EQ(ReadSymbolsFile(Path(), symbols), SymbolsFileRead::Missing);
    EXPECT_TRUE(symbols.empty());
}

TEST_F(SymbolsFileTest, ATruncatedRecordKeepsTheRecordsBeforeIt)
{
    const std::vector<std::uint8_t> whole = Fixture(TwoSymbols());
    FixtureBytes first;
    AppendSymbol(first, TwoSymbols()[0]);
    // The 8 bytes are the version and the count, four each, ahead of the first record.
    const std::size_t secondStart = 8 + first.Bytes().size();
    // Cut inside the second record's name, inside its doubles and one byte short of its end.
    for (std::size_t length : {secondStart + 10, secondStart + 270, whole.size() - 1}) {
        SCOPED_TRACE(length);
        Write(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        std::vector<SymbolUse> symbols;
        EXPECT_EQ(ReadSymbolsFile(Path(), symbols), SymbolsFileRead::Damaged);
        // Wherever the second record breaks off, no half-filled symbol may be added for it.
        ExpectSame(symbols, {TwoSymbols()[0]});
    }
}

TEST_F(SymbolsFileTest, ACountBeyondTheBytesOrAMissingHeaderIsDamaged)
{
    std::vector<std::uint8_t> huge = Fixture(TwoSymbols());
    // Bytes 4 to 7 hold the count, low byte first, so the 0x7F in byte 7 keeps it positive.
    huge[4] = 0xFF;
    huge[5] = 0xFF;
    huge[6] = 0xFF;
    huge[7] = 0x7F;  // 0x7FFFFFFF records
    for (const std::vector<std::uint8_t>& bytes :
         {huge, FixtureBytes().I32(1).I32(-1).Bytes(), FixtureBytes().I32(1).Bytes(),
          FixtureBytes().U16(1).Bytes()}) {
        Write(bytes);
        std::vector<SymbolUse> symbols;
        EXPECT_EQ(ReadSymbolsFile(Path(), symbols), SymbolsFileRead::Damaged);
        // With the huge count both records present are still returned, so the reader has to go on
        // to the end of the bytes rather than refuse the count at the start.
        EXPECT_EQ(symbols.size(), bytes == huge ? 2u : 0u);
    }
}

}  // namespace
}  // namespace qm
