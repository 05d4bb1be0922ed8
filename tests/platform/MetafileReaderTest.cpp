#include "testing/MetafileFixtures.h"

#include "platform/MetafileReader.h"

#include "testing/TempFolder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qm {
namespace {

using namespace metafile;
using test::FixtureBytes;
using test::SetU32;

// Reads from a copy of exactly the bytes given, so that the sanitizers see any read past them.
MetafileReadResult ReadCopy(std::vector<std::uint8_t> bytes)
{
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    return ReadMetafile(exact, std::nullopt);
}

template <typename T>
const T& As(const Record& record)
{
    return std::get<T>(record);
}

TEST(MetafileReader, AnEnhancedMetafileGivesItsHeaderFrameAndRecords)
{
    const MetafileReadResult read = ReadCopy(test::EmfLines());
    ASSERT_TRUE(read.picture) << static_cast<int>(read.failure);
    const Metafile& picture = *read.picture;
    EXPECT_EQ(picture.Kind(), MetafileKind::Enhanced);
    EXPECT_EQ(picture.Header().bounds, (DcRect{0, 0, 110, 50}));
    EXPECT_EQ(picture.Header().frame, (DcRect{0, 0, 2750, 1250}));
    EXPECT_EQ(picture.Header().devicePixels, (DcSize{1000, 800}));
    EXPECT_EQ(picture.Header().deviceMillimetres, (DcSize{250, 200}));
    // Four pixels a millimetre.
    EXPECT_DOUBLE_EQ(picture.Frame().right, 110.0);
    EXPECT_DOUBLE_EQ(picture.Frame().bottom, 50.0);

    const std::vector<Record>& records = picture.Records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(As<CreatePen>(records[0]).index, 1u);
    EXPECT_EQ(As<CreatePen>(records[0]).pen.style & 0xF, 1u);
    EXPECT_EQ(As<CreatePen>(records[0]).pen.width, 3);
    EXPECT_EQ(As<CreatePen>(records[0]).pen.colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(As<SelectObject>(records[1]).index, 1u);
    EXPECT_EQ(As<MoveTo>(records[2]).point, (DcPoint{10, 20}));
    EXPECT_EQ(As<LineTo>(records[3]).point, (DcPoint{110, 20}));
    EXPECT_EQ(As<Poly>(records[4]).points, (std::vector<DcPoint>{{0, 0}, {50, 50}, {100, 0}}));
    EXPECT_EQ(As<Shape>(records[5]).kind, ShapeKind::Ellipse);
    EXPECT_EQ(As<Shape>(records[5]).bounds, (DcRect{10, 10, 60, 40}));
}

TEST(MetafileReader, PlaceableAndPlainWindowsMetafilesGiveTheSameRecords)
{
    const MetafileReadResult placeable = ReadCopy(test::PlaceableWmf());
    const MetafileReadResult plain = ReadCopy(test::PlainWmf());
    ASSERT_TRUE(placeable.picture);
    ASSERT_TRUE(plain.picture);
    EXPECT_EQ(placeable.picture->Kind(), MetafileKind::Placeable);
    EXPECT_EQ(plain.picture->Kind(), MetafileKind::Plain);
    EXPECT_TRUE(plain.picture->WindowMapsToFrame());
    // The placeable header's box, and the plain one's window.
    for (const Metafile* picture : {&*placeable.picture, &*plain.picture}) {
        EXPECT_DOUBLE_EQ(picture->Frame().left, 0.0);
        EXPECT_DOUBLE_EQ(picture->Frame().right, 1000.0);
        EXPECT_DOUBLE_EQ(picture->Frame().bottom, 500.0);
        const std::vector<Record>& records = picture->Records();
        ASSERT_EQ(records.size(), 7u);
        // The first object takes index 0.
        EXPECT_EQ(As<CreatePen>(records[0]).index, 0u);
        EXPECT_EQ(As<CreatePen>(records[0]).pen.width, 5);
        EXPECT_EQ(As<CreatePen>(records[0]).pen.colour, (Rgb{0, 0, 255}));
        EXPECT_EQ(As<SetPage>(records[3]).setting, PageSetting::WindowExt);
        EXPECT_EQ(As<SetPage>(records[3]).x, 1000);
        EXPECT_EQ(As<SetPage>(records[3]).y, 500);
        EXPECT_EQ(As<MoveTo>(records[4]).point, (DcPoint{100, 100}));
        EXPECT_EQ(As<LineTo>(records[5]).point, (DcPoint{900, 100}));
        EXPECT_EQ(As<Poly>(records[6]).points, (std::vector<DcPoint>{{0, 0}, {500, 500}, {1000, 0}}));
    }
}

TEST(MetafileReader, TheSignatureAtByteFortyDecidesBeforeThePlaceableKey)
{
    std::vector<std::uint8_t> both = test::EmfLines();
    // The placeable key in the header's type and size: still enhanced by its signature.
    both[0] = 0xD7;
    both[1] = 0xCD;
    both[2] = 0xC6;
    both[3] = 0x9A;
    EXPECT_EQ(DetectMetafileKind(both), MetafileKind::Enhanced);
    EXPECT_EQ(DetectMetafileKind(test::PlaceableWmf()), MetafileKind::Placeable);
    EXPECT_EQ(DetectMetafileKind(test::PlainWmf()), MetafileKind::Plain);
    EXPECT_EQ(DetectMetafileKind(std::vector<std::uint8_t>(11, 0)), MetafileKind::Plain);
}

// Every prefix of a picture is cut short somewhere: none of them reads, and none reads past its end.
TEST(MetafileReader, EveryTruncationLoadsAsNull)
{
    for (const auto& bytes : {test::EmfLines(), test::PlainWmf(), test::PlaceableWmf()}) {
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const MetafileReadResult read =
                ReadCopy({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)});
            EXPECT_FALSE(read.picture) << "cut at " << length << " of " << bytes.size();
        }
    }
}

// A byte changed anywhere gives a picture or none, never a read out of bounds.
TEST(MetafileReader, AnyChangedByteIsReadSafely)
{
    for (const auto& bytes : {test::EmfLines(), test::PlainWmf(), test::PlaceableWmf()}) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            for (const std::uint8_t value :
                 {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
                std::vector<std::uint8_t> changed = bytes;
                changed[at] = value;
                (void)ReadCopy(changed);
            }
        }
    }
}

struct DamagedSize {
    const char* what;
    std::size_t field;
    std::uint32_t value;
    MetafileReadFailure failure;
};

TEST(MetafileReader, DamagedEnhancedRecordSizesLoadAsNull)
{
    const std::vector<std::size_t> records = test::EmfLinesRecordOffsets();
    const DamagedSize cases[] = {
        {"a record of size 0", records[2] + 4, 0, MetafileReadFailure::BadRecords},
        {"a record of 4 bytes", records[2] + 4, 4, MetafileReadFailure::BadRecords},
        {"a size not a multiple of 4", records[2] + 4, 13, MetafileReadFailure::BadRecords},
        {"a record beyond the end", records[4] + 4, 1000, MetafileReadFailure::BadRecords},
        {"a record reaching one word past the end", records[6] + 4, 24, MetafileReadFailure::BadRecords},
        {"the end record's type changed", records[6], 0x99, MetafileReadFailure::BadRecords},
        {"more points than the record holds", records[4] + 24, 4, MetafileReadFailure::BadRecords},
        {"a point count that overflows", records[4] + 24, 0xFFFFFFFF, MetafileReadFailure::BadRecords},
        {"a header beyond the file", 4, 300, MetafileReadFailure::NotAMetafile},
        {"a header shorter than its fields", 4, 84, MetafileReadFailure::NotAMetafile},
    };
    for (const DamagedSize& damage : cases) {
        std::vector<std::uint8_t> bytes = test::EmfLines();
        SetU32(bytes, damage.field, damage.value);
        const MetafileReadResult read = ReadCopy(bytes);
        EXPECT_FALSE(read.picture) << damage.what;
        EXPECT_EQ(read.failure, damage.failure) << damage.what;
    }
}

TEST(MetafileReader, DamagedWindowsRecordSizesLoadAsNull)
{
    const std::vector<std::size_t> records = test::PlainWmfRecordOffsets();
    const DamagedSize cases[] = {
        {"a record of size 0", records[1], 0, MetafileReadFailure::BadRecords},
        {"a record of two words", records[1], 2, MetafileReadFailure::BadRecords},
        {"a record beyond the end", records[6], 20, MetafileReadFailure::BadRecords},
        {"a size beyond the file", 6, 55, MetafileReadFailure::BadSize},
        {"a size of 0", 6, 0, MetafileReadFailure::BadSize},
    };
    for (const DamagedSize& damage : cases) {
        std::vector<std::uint8_t> bytes = test::PlainWmf();
        SetU32(bytes, damage.field, damage.value);
        const MetafileReadResult read = ReadCopy(bytes);
        EXPECT_FALSE(read.picture) << damage.what;
        EXPECT_EQ(read.failure, damage.failure) << damage.what;
    }
    // More points than the polyline's record holds: its count is a 16-bit word.
    std::vector<std::uint8_t> bytes = test::PlainWmf();
    bytes[records[6] + 6] = 4;
    EXPECT_EQ(ReadCopy(bytes).failure, MetafileReadFailure::BadRecords);
}

TEST(MetafileReader, APlaceableSizeBeyondTheFileLoadsAsNull)
{
    std::vector<std::uint8_t> bytes = test::PlaceableWmf();
    SetU32(bytes, kPlaceableSizeOffset, 55);
    MetafileReadResult read = ReadCopy(bytes);
    EXPECT_FALSE(read.picture);
    EXPECT_EQ(read.failure, MetafileReadFailure::BadSize);
    SetU32(bytes, kPlaceableSizeOffset, 0x7FFFFFFF);
    read = ReadCopy(bytes);
    EXPECT_FALSE(read.picture);
    EXPECT_EQ(read.failure, MetafileReadFailure::BadSize);
}

// Inkscape writes the whole file's size there.
TEST(MetafileReader, APlaceableSizeOfTheWholeFileIsTakenToTheEndOfTheFile)
{
    std::vector<std::uint8_t> bytes = test::PlaceableWmf();
    SetU32(bytes, kPlaceableSizeOffset, static_cast<std::uint32_t>(bytes.size() / 2));
    const MetafileReadResult read = ReadCopy(bytes);
    ASSERT_TRUE(read.picture);
    EXPECT_EQ(read.picture->Records().size(), 7u);
}

TEST(MetafileReader, AWindowsMetafileWithoutItsEndRecordLoadsAsNull)
{
    std::vector<std::uint8_t> bytes = test::PlainWmf();
    bytes.resize(bytes.size() - 6);
    SetU32(bytes, 6, static_cast<std::uint32_t>(bytes.size() / 2));
    EXPECT_EQ(ReadCopy(bytes).failure, MetafileReadFailure::BadRecords);
}

// EMR_STRETCHDIBITS of a 2 x 2 bitmap of 24 bits a pixel, its rows from the bottom: bounds,
// destination (5, 6), source (0, 0) 2 x 2, the BITMAPINFO at 80 (40 bytes), the bits at 120 (two
// rows of 8 bytes), DIB_RGB_COLORS, SRCCOPY, destination size 20 x 10.
FixtureBytes StretchDiBits(std::int32_t width, std::uint32_t bitsSize)
{
    FixtureBytes b;
    b.U32(81).U32(136).I32(5).I32(6).I32(24).I32(15);
    b.I32(5).I32(6).I32(0).I32(0).I32(2).I32(2);
    b.U32(80).U32(40).U32(120).U32(bitsSize).U32(0).U32(0x00CC0020).I32(20).I32(10);
    // BITMAPINFOHEADER: size, width, height, planes, bits, compression, image size, resolutions,
    // colours used and important.
    b.U32(40).I32(width).I32(2).U16(1).U16(24).U32(0).U32(16).I32(0).I32(0).U32(0).U32(0);
    // The bottom row: blue, green; the top row: red, white (blue, green, red bytes each).
    b.U8(255).U8(0).U8(0).U8(0).U8(255).U8(0).Zeros(2);
    b.U8(0).U8(0).U8(255).U8(255).U8(255).U8(255).Zeros(2);
    return b;
}

TEST(MetafileReader, ABitmapIsDecodedWithItsRowsFromTheTop)
{
    const MetafileReadResult read = ReadCopy(test::EmfWithRecords(StretchDiBits(2, 16).Bytes(), 1));
    ASSERT_TRUE(read.picture);
    const auto& bitmap = As<Bitmap>(read.picture->Records().at(0));
    ASSERT_NE(bitmap.image, nullptr);
    EXPECT_EQ(bitmap.image->At(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(bitmap.image->At(1, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(bitmap.image->At(0, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(bitmap.image->At(1, 1), (Rgb{0, 255, 0}));
    EXPECT_EQ(bitmap.destination, (DcPoint{5, 6}));
    EXPECT_EQ(bitmap.destinationSize, (DcSize{20, 10}));
    EXPECT_EQ(bitmap.sourceSize, (DcSize{2, 2}));
}

TEST(MetafileReader, ABitmapLargerThanItsBitsLoadsAsNull)
{
    // Three pixels a row need 12 bytes a row, 24 in all: the record's 16 do not hold them.
    EXPECT_EQ(ReadCopy(test::EmfWithRecords(StretchDiBits(3, 16).Bytes(), 1)).failure,
              MetafileReadFailure::BadRecords);
    // Bits said to reach past the record.
    EXPECT_EQ(ReadCopy(test::EmfWithRecords(StretchDiBits(2, 17).Bytes(), 1)).failure,
              MetafileReadFailure::BadRecords);
    // A width the pixel limit refuses before anything is allocated.
    EXPECT_EQ(ReadCopy(test::EmfWithRecords(StretchDiBits(0x7FFFFFFF, 16).Bytes(), 1)).failure,
              MetafileReadFailure::BadRecords);
}

// EMR_STRETCHDIBITS of a 3000 x 3000 bitmap of one bit a pixel (9 million pixels in 1.1 MB): rows of
// 376 bytes, black and white (a two-colour table).
std::vector<std::uint8_t> LargeBitmapRecord()
{
    const std::uint32_t bits = 376 * 3000;
    FixtureBytes b;
    b.U32(81).U32(80 + 48 + bits).I32(0).I32(0).I32(99).I32(99);
    b.I32(0).I32(0).I32(0).I32(0).I32(3000).I32(3000);
    b.U32(80).U32(48).U32(128).U32(bits).U32(0).U32(0x00CC0020).I32(100).I32(100);
    b.U32(40).I32(3000).I32(3000).U16(1).U16(1).U32(0).U32(bits).I32(0).I32(0).U32(2).U32(0);
    b.U32(0x00000000).U32(0x00FFFFFF).Zeros(bits);
    return b.Bytes();
}

TEST(MetafileReader, BitmapsBeyondThePicturesPixelBudgetLoadAsNull)
{
    const std::vector<std::uint8_t> one = LargeBitmapRecord();
    EXPECT_TRUE(ReadMetafile(test::EmfWithRecords(one, 1), std::nullopt).picture);
    std::vector<std::uint8_t> two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(ReadMetafile(test::EmfWithRecords(two, 2), std::nullopt).failure,
              MetafileReadFailure::BadRecords);
}

// EMR_EXTTEXTOUTW: bounds, GM_COMPATIBLE, scales, the reference (7, 8), 3 characters at 76, no
// options, an empty rectangle, the spacings at 84.
TEST(MetafileReader, AWideTextIsReadInTheJobFilesCodePage)
{
    FixtureBytes b;
    b.U32(84).U32(96).I32(0).I32(0).I32(-1).I32(-1).U32(1).F32(0).F32(0);
    b.I32(7).I32(8).U32(3).U32(76).U32(0).I32(0).I32(0).I32(-1).I32(-1).U32(84);
    b.Utf16(u"A\u20ACb").Zeros(2);
    b.I32(5).I32(5).I32(5);
    MetafileReadResult read = ReadCopy(test::EmfWithRecords(b.Bytes(), 1));
    ASSERT_TRUE(read.picture);
    const auto& text = As<Text>(read.picture->Records().at(0));
    EXPECT_EQ(text.reference, (DcPoint{7, 8}));
    EXPECT_EQ(text.text, "A\x80"
                         "b");

    // A string said to run past the record.
    std::vector<std::uint8_t> longer = b.Bytes();
    longer[44] = 30;
    read = ReadCopy(test::EmfWithRecords(longer, 1));
    EXPECT_EQ(read.failure, MetafileReadFailure::BadRecords);
}

TEST(MetafileReader, RecordsOfNoUseArePassedOverByTheirSize)
{
    // EMR_GDICOMMENT with 8 bytes of data, then EMR_SAVEDC.
    FixtureBytes b;
    b.U32(70).U32(20).U32(8).Ascii("comments");
    b.U32(33).U32(8);
    const MetafileReadResult read = ReadCopy(test::EmfWithRecords(b.Bytes(), 2));
    ASSERT_TRUE(read.picture);
    ASSERT_EQ(read.picture->Records().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<SaveDc>(read.picture->Records()[0]));
}

// libwmf's converter takes the hand-made Windows metafiles as real ones, and draws their lines.
TEST(MetafileReader, TheWindowsMetafileFixturesAreRealMetafiles)
{
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    ASSERT_FALSE(wmf2svg.isEmpty()) << "wmf2svg (libwmf-bin, installed by scripts/install-deps) is needed";
    test::TempFolder folder;
    for (const auto& [name, bytes] :
         {std::pair{"placeable.wmf", test::PlaceableWmf()}, std::pair{"plain.wmf", test::PlainWmf()}}) {
        const std::filesystem::path path = folder / name;
        test::WriteBytes(path, bytes);
        const std::filesystem::path svg = folder / (std::string(name) + ".svg");
        QProcess convert;
        convert.start(wmf2svg, {QStringLiteral("-o"), QString::fromStdString(svg.string()),
                                QString::fromStdString(path.string())});
        ASSERT_TRUE(convert.waitForFinished(30000));
        EXPECT_EQ(convert.exitCode(), 0) << name << ": " << convert.readAllStandardError().toStdString();
        std::ifstream in(svg);
        std::stringstream text;
        text << in.rdbuf();
        // The line and the polyline, in the pen's blue.
        EXPECT_NE(text.str().find("<line x1="), std::string::npos) << name << ":\n" << text.str();
        EXPECT_NE(text.str().find("<polyline"), std::string::npos) << name << ":\n" << text.str();
        EXPECT_NE(text.str().find("stroke:blue"), std::string::npos) << name << ":\n" << text.str();
    }
}

}  // namespace
}  // namespace qm
