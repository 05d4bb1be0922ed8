#include "edit/PointListSettings.h"

#include "platform/FileReading.h"
#include "testing/FixtureBytes.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qm {
namespace {

using Item = PointListItem;

// Little-endian 32-bit integers, written out by hand from the documented field order.
std::vector<std::uint8_t> FileOf(const std::vector<std::int32_t>& fields)
{
    std::vector<std::uint8_t> bytes;
    for (const std::int32_t value : fields) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return bytes;
}

// Fields 2 to 41 of a file: every item on, each with its own column, width and accuracy, so that a
// field read into the wrong place shows.
std::vector<std::int32_t> SharedFields()
{
    return {
        12, 1,  11,      // attribute column, on, width
        1,  7,  19,      // chainage on, column, width
        1,  10, 18,      // code on, column, width
        1,  11, 21,      // description on, column, width
        4,  1,  9,  17,  // design height accuracy, on, column, width
        1,  2,  3,  13,  // easting on, accuracy, column, width
        1,  5,  5,  15,  // height on, accuracy, column, width
        1,  2,  14,      // layer on, column, width
        1,  1,  4,  16,  // northing on, accuracy, column, width
        1,  8,  22,      // offset on, column, width
        1,  1,  23,      // point column, on, width
        1,  6,  24,      // road on, column, width
    };
}

std::vector<std::int32_t> CurrentFile()
{
    std::vector<std::int32_t> fields{1001};
    for (const std::int32_t value : SharedFields())
        fields.push_back(value);
    for (const std::int32_t value : {1, 2, 13, 25})  // height difference on, accuracy, column, width
        fields.push_back(value);
    return fields;
}

PointListSettings ExpectedFromCurrentFile()
{
    PointListSettings settings;
    settings[Item::Point] = {true, 1, 23, 0};
    settings[Item::Layer] = {true, 2, 14, 0};
    settings[Item::Easting] = {true, 3, 13, 2};
    settings[Item::Northing] = {true, 4, 16, 1};
    settings[Item::Height] = {true, 5, 15, 5};
    settings[Item::Road] = {true, 6, 24, 0};
    settings[Item::Chainage] = {true, 7, 19, 0};
    settings[Item::Offset] = {true, 8, 22, 0};
    settings[Item::DesignHeight] = {true, 9, 17, 4};
    settings[Item::Code] = {true, 10, 18, 0};
    settings[Item::Description] = {true, 11, 21, 0};
    settings[Item::Attribute] = {true, 12, 11, 0};
    settings[Item::HeightDifference] = {true, 13, 25, 2};
    return settings;
}

TEST(PointListSettingsFile, TheCurrentLayoutReadsEveryFieldIntoItsItem)
{
    EXPECT_EQ(PointListSettingsFromBytes(FileOf(CurrentFile())), ExpectedFromCurrentFile());
}

TEST(PointListSettingsFile, TheCurrentLayoutIsWrittenByteForByte)
{
    EXPECT_EQ(PointListSettingsBytes(ExpectedFromCurrentFile()), FileOf(CurrentFile()));
}

TEST(PointListSettingsFile, AnOlderFileStartsWithTheAttributeColumnAndHasTheHeightDifferenceOff)
{
    PointListSettings expected = ExpectedFromCurrentFile();
    expected[Item::HeightDifference] = {false, 13, 9, 3};
    EXPECT_EQ(PointListSettingsFromBytes(FileOf(SharedFields())), expected);
}

TEST(PointListSettingsFile, ZeroWidthsOfSomeItemsGetTheirDefaults)
{
    std::vector<std::int32_t> fields = CurrentFile();
    // Every width field to 0: fields 4, 7, 10, 13, 17, 21, 25, 28, 32, 35, 38, 41 and 45.
    for (const int field : {4, 7, 10, 13, 17, 21, 25, 28, 32, 35, 38, 41, 45})
        fields[static_cast<std::size_t>(field - 1)] = 0;
    const PointListSettings read = PointListSettingsFromBytes(FileOf(fields));
    const struct {
        Item item;
        int width;
    } cases[] = {
        {Item::Attribute, 10},
        {Item::Chainage, 9},
        {Item::Description, 20},
        {Item::DesignHeight, 9},
        {Item::Layer, 8},
        {Item::Offset, 9},
        {Item::Road, 6},
        // the others keep the 0 read
        {Item::Point, 0},
        {Item::Easting, 0},
        {Item::Northing, 0},
        {Item::Height, 0},
        {Item::Code, 0},
        {Item::HeightDifference, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read[c.item].width, c.width) << PointListTitle(c.item);
}

TEST(PointListSettingsFile, AShortFileKeepsWhatWasReadAndTheRestIsZero)
{
    // The marker, the attribute's column, on flag and width, and the chainage's on flag.
    PointListSettings expected;
    expected[Item::Attribute] = {true, 12, 11, 0};
    expected[Item::Chainage] = {true, 0, 9, 0};  // the zero width replaced
    for (const Item item : {Item::Description, Item::DesignHeight, Item::Layer, Item::Offset, Item::Road})
        expected[item].width = PointListSettingsFromBytes({})[item].width;
    EXPECT_EQ(PointListSettingsFromBytes(FileOf({1001, 12, 1, 11, 1})), expected);
    // A cut in the middle of an integer ends the reading there as well.
    std::vector<std::uint8_t> cut = FileOf({1001, 12, 1, 11, 1});
    cut.push_back(0x07);
    EXPECT_EQ(PointListSettingsFromBytes(cut), expected);
}

TEST(PointListSettingsFile, AFileWithTheMarkerCutBeforeTheHeightDifferenceHasItOff)
{
    std::vector<std::int32_t> fields = CurrentFile();
    fields.resize(41);
    PointListSettings expected = ExpectedFromCurrentFile();
    expected[Item::HeightDifference] = {false, 13, 9, 3};
    EXPECT_EQ(PointListSettingsFromBytes(FileOf(fields)), expected);
}

TEST(PointListSettingsFile, AMissingFileGivesTheDefaultsInTheCoordinateOrder)
{
    test::TempFolder folder;
    const std::string missing = (folder / "pointlst.dat").string();
    const PointListSettings eastFirst = ReadPointListSettings(missing, 0);
    EXPECT_EQ(eastFirst, PointListSettings::Defaults(0));
    EXPECT_EQ(eastFirst[Item::Easting].column, 3);
    EXPECT_EQ(eastFirst[Item::Northing].column, 4);
    const PointListSettings northFirst = ReadPointListSettings(missing, 1);
    EXPECT_EQ(northFirst[Item::Northing].column, 3);
    EXPECT_EQ(northFirst[Item::Easting].column, 4);
}

TEST(PointListSettingsFile, AWriteReadsBackAndReplacesTheOldFile)
{
    test::TempFolder folder;
    const std::string path = (folder / "pointlst.dat").string();
    test::WriteBytes(folder / "pointlst.dat", FileOf({1, 2, 3}));
    PointListSettings settings = PointListSettings::Defaults(0);
    settings[Item::Description].on = true;
    settings.order = PointListOrder::ByChainage;  // not stored
    std::string error;
    ASSERT_TRUE(WritePointListSettings(path, settings, &error)) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(ReadWholeFile(path, 1024, bytes), "");
    EXPECT_EQ(bytes.size(), 45u * 4u);
    settings.order = PointListOrder::ByNumber;
    EXPECT_EQ(ReadPointListSettings(path, 0), settings);
}

TEST(PointListSettingsFile, AWriteIntoAFolderThatCannotBeWrittenFailsNamingTheFile)
{
    test::TempFolder folder;
    const std::string path = (folder / "missing" / "pointlst.dat").string();
    std::string error;
    EXPECT_FALSE(WritePointListSettings(path, PointListSettings::Defaults(0), &error));
    EXPECT_NE(error.find("pointlst.dat"), std::string::npos) << error;
}

TEST(PointListSettings, TotalWidthAndTheColumnCheck)
{
    PointListSettings settings = PointListSettings::Defaults(0);
    EXPECT_EQ(settings.TotalWidth(), 51);
    settings[Item::Code].on = false;
    EXPECT_EQ(settings.TotalWidth(), 41);
    EXPECT_TRUE(settings.CheckColumns());
    settings[Item::Layer].column = 4;
    EXPECT_TRUE(settings.CheckColumns()) << "the layer is off";
    settings[Item::Layer].on = true;
    EXPECT_FALSE(settings.CheckColumns());
    settings[Item::Northing].on = false;
    EXPECT_TRUE(settings.CheckColumns());
}

}  // namespace
}  // namespace qm
