/*
 * Pins down the byte format of Archive and its behaviour on bad input. Values are stored through
 * an archive made by ForStoring, and its bytes are compared with literals or handed to a second
 * archive made by ForLoading. Failure is sticky: after the first error, reads give zeros or empty
 * strings and nothing remains to be read, so a caller can read a whole record and check Failed()
 * once at the end. The last tests carry the same rules over to files, where a failed archive is
 * not written and an unreadable file yields a failed archive.
 */
#include "platform/Archive.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace qm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An expression that doesn't compile makes the concept false and doesn't stop the build, so the
// lack of an operator can itself be asserted.
template <typename T>
concept Storable = requires(Archive& archive, T value)
{
    archive << value;
};
// Takes a reference, since loading writes into its argument.
template <typename T>
concept Loadable = requires(Archive& archive, T& value)
{
    archive >> value;
};

// Arguments of a type the archive has no stored form for must not compile. (On Linux, long is
// std::int64_t itself and is stored in 8 bytes.)
static_assert(Storable<std::int32_t> && Storable<double> && Storable<std::string> && Storable<const char*>);
// bool and char convert implicitly to integers, and a pointer to bool, so these hold only while no
// such conversion reaches an overload.
static_assert(!Storable<bool> && !Storable<char> && !Storable<wchar_t> && !Storable<long double> &&
              !Storable<int*>);
static_assert(Loadable<std::uint16_t> && Loadable<std::string>);
static_assert(!Loadable<bool> && !Loadable<char> && !Loadable<long double> && !Loadable<const char*>);

// The first argument is taken by value, so appending to it leaves the caller's bytes unchanged.
Bytes Concat(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(Archive, ScalarsAreStoredLittleEndianAsWrittenByHand)
{
    Archive archive = Archive::ForStoring();
    archive << std::uint8_t{0xAB} << std::int8_t{-2} << std::uint16_t{0x1234} << std::int16_t{-2}
            << std::uint32_t{0x12345678} << std::int32_t{-1000} << std::uint64_t{0x0102030405060708}
            << std::int64_t{-2} << 1.0f << -2.5;
    // Worked out by hand so that a mistake shared by storing and loading can't hide. For example,
    // -1000 is 0xFFFFFC18 in 32 bits and is stored lowest byte first as 18 FC FF FF.
    const Bytes expected = {
        0xAB,                                            // uint8
        0xFE,                                            // int8 -2
        0x34, 0x12,                                      // uint16
        0xFE, 0xFF,                                      // int16 -2
        0x78, 0x56, 0x34, 0x12,                          // uint32
        0x18, 0xFC, 0xFF, 0xFF,                          // int32 -1000
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // uint64
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // int64 -2
        0x00, 0x00, 0x80, 0x3F,                          // float 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,  // double -2.5
    };
    EXPECT_TRUE(archive.IsStoring());
    EXPECT_FALSE(archive.Failed());
    EXPECT_EQ(archive.Bytes(), expected);
}

TEST(Archive, EveryTypeRoundTripsItsExtremes)
{
    Archive out = Archive::ForStoring();
    out << std::numeric_limits<std::uint8_t>::max() << std::numeric_limits<std::int8_t>::min()
        << std::numeric_limits<std::uint16_t>::max() << std::numeric_limits<std::int16_t>::min()
        << std::numeric_limits<std::uint32_t>::max() << std::numeric_limits<std::int32_t>::min()
        << std::numeric_limits<std::uint64_t>::max() << std::numeric_limits<std::int64_t>::min()
        << std::numeric_limits<float>::denorm_min() << -0.0 << std::numeric_limits<double>::infinity()
        << std::numeric_limits<double>::quiet_NaN() << 1e15 << std::string("Point 12") << std::string();

    Archive in = Archive::ForLoading(out.Bytes());
    std::uint8_t u8 = 0;
    std::int8_t i8 = 0;
    std::uint16_t u16 = 0;
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    std::int32_t i32 = 0;
    std::uint64_t u64 = 0;
    std::int64_t i64 = 0;
    float denormal = 0;
    // Starting values differ from the expected ones where zero or empty would prove nothing:
    // negativeZero starts at 1 and the empty string at "x".
    double negativeZero = 1, infinity = 0, notANumber = 0, sentinel = 0;
    std::string text, empty = "x";
    in >> u8 >> i8 >> u16 >> i16 >> u32 >> i32 >> u64 >> i64 >> denormal >> negativeZero >> infinity >>
        notANumber >> sentinel >> text >> empty;

    EXPECT_TRUE(in.IsLoading());
    ASSERT_FALSE(in.Failed()) << in.FailureReason();
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(u8, std::numeric_limits<std::uint8_t>::max());
    EXPECT_EQ(i8, std::numeric_limits<std::int8_t>::min());
    EXPECT_EQ(u16, std::numeric_limits<std::uint16_t>::max());
    EXPECT_EQ(i16, std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(u32, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(u64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(denormal, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(negativeZero, 0.0);
    // -0.0 compares equal to 0.0, so the sign needs its own check. NaN is unequal even to itself,
    // hence isnan below.
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(infinity, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(notANumber));
    // Follows the special values in the stream, so a wrong size for one of them would show up
    // here.
    EXPECT_EQ(sentinel, 1e15);
    EXPECT_EQ(text, "Point 12");
    EXPECT_EQ(empty, "");
}

// A string length and the prefix bytes expected in front of the characters.
struct StringForm {
    std::size_t length;
    Bytes prefix;
};

// GoogleTest finds this through the type's namespace and uses it to print the parameter, in place
// of a dump of its bytes.
void PrintTo(const StringForm& form, std::ostream* out)
{
    *out << "length " << form.length;
}

class ArchiveStringForm : public testing::TestWithParam<StringForm> {};

TEST_P(ArchiveStringForm, IsStoredWithItsLengthPrefixAndReadBack)
{
    const StringForm& form = GetParam();
    std::string text(form.length, 'a');
    // The alphabet repeats, so a lost or shifted stretch changes the text, which a single repeated
    // letter would not show.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 26);

    Archive out = Archive::ForStoring();
    out << text;
    ASSERT_FALSE(out.Failed());
    EXPECT_EQ(out.Bytes(), Concat(form.prefix, Bytes(text.begin(), text.end())));

    Archive in = Archive::ForLoading(out.Bytes());
    std::string read;
    in >> read;
    EXPECT_FALSE(in.Failed()) << in.FailureReason();
    EXPECT_EQ(read, text);
    EXPECT_EQ(in.Remaining(), 0u);
}

// Lengths up to 254 take one byte. FF announces a 16-bit length, so 255 becomes FF FF 00. The
// 16-bit value FFFE is the wide-character marker, so 65534 moves on to the 32-bit form, announced
// by FF FF FF. There 70000, or 0x11170, is stored as 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveStringForm,
                         testing::Values(StringForm{0, {0x00}}, StringForm{1, {0x01}},
                                         StringForm{254, {0xFE}}, StringForm{255, {0xFF, 0xFF, 0x00}},
                                         StringForm{65533, {0xFF, 0xFD, 0xFF}},
                                         StringForm{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                         StringForm{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}));

TEST(Archive, ALongerLengthFormThanNeededIsStillRead)
{
    // Lengths the framework would have written shorter are valid on reading.
    const Bytes sixteenBit = {0xFF, 0x02, 0x00, 'o', 'k'};
    // Both arrays hold the length 2, once after the FF marker and once after FF FF FF.
    const Bytes thirtyTwoBit = {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'o', 'k'};
    for (const Bytes& bytes : {sixteenBit, thirtyTwoBit}) {
        Archive in = Archive::ForLoading(bytes);
        std::string text;
        in >> text;
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(text, "ok");
    }
}

TEST(Archive, MalformedStringLengthsFailWithoutAllocating)
{
    // Each case claims more than it holds or uses a form that isn't accepted. In the 16-bit case,
    // E8 03 is 1000 with three characters present; the huge one claims 2147483647 with two.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"wide-character marker", {0xFF, 0xFE, 0xFF, 0x02, 'o', 0, 'k', 0}},
        {"huge 32-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}},
        {"all-ones 32-bit length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"16-bit length past the end", {0xFF, 0xE8, 0x03, 'a', 'b', 'c'}},
        {"one-byte length past the end", {0x05, 'a', 'b'}},
        {"prefix cut short", {0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Archive in = Archive::ForLoading(c.bytes);
        // Starts non-empty to show that a failed read clears the string and doesn't leave the old
        // text.
        std::string text = "old";
        in >> text;
        EXPECT_TRUE(in.Failed());
        EXPECT_FALSE(in.FailureReason().empty());
        EXPECT_EQ(text, "");
        // Failure also gives up the unread bytes, so a later read can't pick up in the middle of a
        // broken string.
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

// A small record of every kind of field, and its reader.
struct Record {
    std::uint8_t flags = 0;
    std::int16_t code = 0;
    std::uint32_t number = 0;
    double easting = 0;
    std::string description;
    float scale = 0;
    std::int64_t stamp = 0;
};

// Writes field by field, so no struct padding reaches the bytes. The order must match LoadRecord,
// as the stream carries no field names.
Bytes StoreRecord(const Record& r)
{
    Archive out = Archive::ForStoring();
    out << r.flags << r.code << r.number << r.easting << r.description << r.scale << r.stamp;
    return out.Bytes();
}

// Doesn't check for failure itself. The archive is passed by reference so that the caller can ask
// it afterwards.
Record LoadRecord(Archive& in)
{
    Record r;
    in >> r.flags >> r.code >> r.number >> r.easting >> r.description >> r.scale >> r.stamp;
    return r;
}

TEST(Archive, ARecordCutAtAnyPointFailsAndReadsZerosFromTheCutOn)
{
    const Record full{0x81, -7, 12, 1234.5, "TOP OF BANK", 0.5f, 42};
    const Bytes bytes = StoreRecord(full);
    // Where each field ends: 1 + 2 + 4 + 8 bytes, a one-byte length and 11 characters, 4 + 8 bytes.
    const std::size_t flagsEnd = 1, codeEnd = 3, numberEnd = 7, eastingEnd = 15, descriptionEnd = 27,
                      scaleEnd = 31, stampEnd = 39;
    // Guards the offsets above: if a field is added or resized, this stops the test before the
    // loop compares against wrong ends.
    ASSERT_EQ(bytes.size(), stampEnd);

    // The last pass cuts nothing and must succeed. At cut 20, for example, the first four fields
    // end by byte 15 and are intact, but the description needs 27 bytes and reads empty. The scale
    // and stamp after it are zero as well.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        Archive in =
            Archive::ForLoading(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        const Record read = LoadRecord(in);
        EXPECT_EQ(in.Failed(), cut < stampEnd);
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(read.flags, cut >= flagsEnd ? full.flags : 0);
        EXPECT_EQ(read.code, cut >= codeEnd ? full.code : 0);
        EXPECT_EQ(read.number, cut >= numberEnd ? full.number : 0u);
        EXPECT_EQ(read.easting, cut >= eastingEnd ? full.easting : 0.0);
        EXPECT_EQ(read.description, cut >= descriptionEnd ? full.description : "");
        EXPECT_EQ(read.scale, cut >= scaleEnd ? full.scale : 0.0f);
        EXPECT_EQ(read.stamp, cut >= stampEnd ? full.stamp : 0);
    }
}

TEST(Archive, AFailedArchiveStaysFailedKeepsItsFirstReasonAndReadsZeros)
{
    // Eight bytes are enough for both reads below, so their failure comes from Fail() and not from
    // a lack of data.
    Archive in = Archive::ForLoading({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
    in.Fail("first");
    in.Fail("second");
    std::uint32_t value = 99;
    // Filled with nines to show that a refused ReadBytes zeroes the buffer; the OR below is zero
    // only if all four bytes are.
    std::uint8_t raw[4] = {9, 9, 9, 9};
    in >> value;
    EXPECT_FALSE(in.ReadBytes(raw, sizeof raw));
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.FailureReason(), "first");
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(raw[0] | raw[1] | raw[2] | raw[3], 0);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(in.CanRead(1, 1));
}

TEST(Archive, ReadBytesTakesExactlyWhatRemains)
{
    Archive in = Archive::ForLoading({0x01, 0x02, 0x03});
    std::uint8_t two[2] = {};
    EXPECT_TRUE(in.ReadBytes(two, 2));
    EXPECT_EQ(two[0], 0x01);
    EXPECT_EQ(two[1], 0x02);
    EXPECT_EQ(in.Remaining(), 1u);
    // Two bytes are asked for with one left, which fails the archive and is not answered with a
    // short read.
    EXPECT_FALSE(in.ReadBytes(two, 2));
    EXPECT_TRUE(in.Failed());
}

TEST(Archive, CanReadChecksCountsWithoutOverflow)
{
    // With 24 bytes, three elements of 8 fit exactly and four need 32. A count of 2^61 times 8 is
    // 2^64, which wraps to 0 in 64 bits and would seem to fit if the product were compared.
    Archive in = Archive::ForLoading(Bytes(24, 0));
    EXPECT_TRUE(in.CanRead(3, 8));
    EXPECT_FALSE(in.CanRead(4, 8));
    EXPECT_TRUE(in.CanRead(0, 8));
    EXPECT_TRUE(in.CanRead(24, 1));
    // Counts whose product with the element size wraps around to a small number.
    EXPECT_FALSE(in.CanRead(std::uint64_t{1} << 61, 8));
    EXPECT_FALSE(in.CanRead(std::numeric_limits<std::uint64_t>::max(), 8));
    EXPECT_FALSE(in.CanRead(std::numeric_limits<std::uint64_t>::max(), 1));
    // Asking is free of side effects: a refused count leaves the archive usable, and the caller
    // decides what to do.
    EXPECT_FALSE(in.Failed());
}

TEST(Archive, StoringAndLoadingCannotBeMixed)
{
    Archive out = Archive::ForStoring();
    std::uint8_t value = 7;
    out >> value;
    EXPECT_TRUE(out.Failed());
    // Reading from a storing archive zeroes the target, as other failed reads do.
    EXPECT_EQ(value, 0);

    Archive in = Archive::ForLoading({0x01});
    in << std::uint8_t{2};
    EXPECT_TRUE(in.Failed());
    // The refused write must not have appended to the loaded bytes.
    EXPECT_EQ(in.Bytes(), Bytes{0x01});
}

TEST(Archive, StoresToAFileAndLoadsItBack)
{
    test::TempFolder folder;
    const std::string path = (folder / "JOB.PTS").string();
    Archive out = Archive::ForStoring();
    out << std::int32_t{3} << std::string("STN") << 100.25;
    std::string error;
    ASSERT_TRUE(out.StoreToFile(path, &error)) << error;

    // The second argument is the largest size accepted, and a file of exactly that size still
    // loads.
    Archive in = Archive::LoadFile(path, out.Bytes().size(), &error);
    ASSERT_FALSE(in.Failed()) << in.FailureReason();
    EXPECT_EQ(in.Bytes(), out.Bytes());
}

TEST(Archive, AFailedArchiveIsNotStored)
{
    test::TempFolder folder;
    const std::string path = (folder / "JOB.PTS").string();
    Archive out = Archive::ForStoring();
    out << std::int32_t{3};
    out.Fail("a point could not be stored");
    std::string error;
    EXPECT_FALSE(out.StoreToFile(path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    // The failed state is checked before the file is created, so not even an empty one is left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Archive, LoadingAFileThatCannotBeReadGivesAFailedArchiveNamingIt)
{
    test::TempFolder folder;
    const std::string tooLarge = (folder / "large.pts").string();
    Archive out = Archive::ForStoring();
    out << std::int32_t{3} << std::int32_t{4};
    // The error pointer may be null when the caller doesn't want the text.
    ASSERT_TRUE(out.StoreToFile(tooLarge, nullptr));
    // Three different reasons: no such file, a folder in place of a file, and a file of 8 bytes
    // against a limit of 7.
    for (const std::string& path : {(folder / "missing.pts").string(), folder.Path().string(), tooLarge}) {
        SCOPED_TRACE(path);
        std::string error;
        Archive in = Archive::LoadFile(path, out.Bytes().size() - 1, &error);
        EXPECT_TRUE(in.Failed());
        EXPECT_NE(error.find(path), std::string::npos);
        // The same text is available from the archive and through the error pointer, so a caller
        // may use either.
        EXPECT_EQ(in.FailureReason(), error);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

}  // namespace
}  // namespace qm
