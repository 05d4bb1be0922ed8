/*
 * Checks the job's mode settings file against bytes built by hand, and the ModeSettings methods
 * that change modes and units. The Append helpers spell out the layout field by field, FileFixture
 * joins them into a whole file, and the Expect helpers reuse them to compare two records through
 * their bytes. Tests of failing reads start from Untouched() and end with ExpectUntouched, which
 * shows that a read that does not succeed leaves the caller's contents as they were. The profile
 * test instead goes through a temporary ini file, whose location has to be set before any units
 * are read or written.
 */
#include "document/ModeSettingsFile.h"

#include "platform/Archive.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using test::FixtureBytes;

// Settings with a distinct value in every field.
ModeSettings DistinctModes()
{
    // The modes are mixed on purpose: five are constant, road number and description prompt, and
    // offset is off. The ClearConstantModes test relies on this mix to see which modes change and
    // which stay.
    ModeSettings modes;
    modes.bearingInputUnit = 1;
    modes.bearingOutputUnit = 2;
    modes.distanceInputUnit = 3;
    modes.distanceOutputUnit = 4;
    modes.heightMode = kInputModeConstant;
    // This and the other fractional constants (100.25, -3.5, 44.125) are exact in binary, so they
    // can be compared byte for byte.
    modes.heightConstant = 12.5;
    modes.roadNumberMode = kInputModePrompt;
    modes.roadNumberConstant = 7;
    modes.chainageMode = kInputModeConstant;
    modes.chainageConstant = 100.25;
    modes.offsetMode = kInputModeNo;
    modes.offsetConstant = -3.5;
    modes.designHeightMode = kInputModeConstant;
    modes.designHeightConstant = 44.125;
    modes.codeMode = kInputModeConstant;
    modes.codeConstant = "FENCE";
    modes.descriptionMode = kInputModePrompt;
    modes.descriptionConstant = "north side";
    modes.layerMode = kInputModeConstant;
    modes.layerConstant = "PITS";
    modes.heightByGrade = 1;
    modes.designHeightByGrade = 1;
    return modes;
}

// A view record with values that differ from the defaults and from those of other seeds.
ViewDisplaySettings DistinctView(int seed)
{
    // The numbers run from seed + 1 to seed + 35, so records whose seeds are 100 apart share no
    // numeric value except the fixed m_codesInRange. A field taken from the wrong record or the
    // wrong position therefore shows up.
    ViewDisplaySettings view;
    view.m_showPoints = seed + 1;
    view.m_pointsInRange = seed + 2;
    view.m_pointsFrom = seed + 3;
    view.m_pointsTo = seed + 4;
    view.m_showNumbers = seed + 5;
    view.m_numbersInRange = seed + 6;
    view.m_numbersFrom = seed + 7;
    view.m_numbersTo = seed + 8;
    view.m_showHeights = seed + 9;
    view.m_heightsInRange = seed + 10;
    view.m_heightsFrom = seed + 11.5;
    view.m_heightsTo = seed + 12.5;
    view.m_showCodes = seed + 13;
    // Fixed and nonzero because the layout has no place for it: a record read from a file gives 0
    // here, which a test can tell from this 1.
    view.m_codesInRange = 1;
    view.m_codesFrom = "A" + std::to_string(seed);
    view.m_codesTo = "Z" + std::to_string(seed);
    view.m_showDescriptions = seed + 14;
    view.m_showLayerNames = seed + 15;
    view.m_showRoadNumbers = seed + 16;
    view.m_roadNumbersInRange = seed + 17;
    view.m_roadNumbersFrom = seed + 18;
    view.m_roadNumbersTo = seed + 19;
    view.m_showChainages = seed + 20;
    view.m_chainagesInRange = seed + 21;
    view.m_chainagesFrom = seed + 22.25;
    view.m_chainagesTo = seed + 23.25;
    view.m_showOffsets = seed + 24;
    view.m_showDesignHeights = seed + 25;
    view.m_showCutFill = seed + 26;
    view.m_spareDisplayFlag = seed + 27;
    view.m_displaySwitch = seed + 28;
    view.m_showTriangles = seed + 29;
    view.m_showContours = seed + 30;
    view.m_showSymbols = seed + 31;
    view.m_displayByLayer = seed + 32;
    view.m_showAreaPolygons = seed + 33;
    // The layout keeps this field in 16 bits, so seed + 34 has to fit; the largest seed in use,
    // 500, gives 534.
    view.m_surfaceNumber = static_cast<std::int16_t>(seed + 34);
    view.m_interpolateFromContours = seed + 35;
    return view;
}

// The mode settings in the file's layout, written from the field table.
void AppendModes(FixtureBytes& bytes, const ModeSettings& m)
{
    // The order of these calls is the order of the bytes. Adding, dropping or moving a field
    // changes every fixture and also what ExpectSameModes compares.
    bytes.I32(m.bearingInputUnit).I32(m.bearingOutputUnit).I32(m.distanceInputUnit).I32(m.distanceOutputUnit);
    bytes.I32(m.heightMode).F64(m.heightConstant).I32(m.roadNumberMode).I32(m.roadNumberConstant);
    bytes.I32(m.chainageMode).F64(m.chainageConstant).I32(m.offsetMode).F64(m.offsetConstant);
    bytes.I32(m.designHeightMode).F64(m.designHeightConstant).I32(m.codeMode).Str(m.codeConstant);
    bytes.I32(m.descriptionMode).Str(m.descriptionConstant).I32(m.layerMode).Str(m.layerConstant);
    bytes.I32(m.heightByGrade).I32(m.designHeightByGrade);
}

// The view display record in the file's layout (no m_codesInRange).
void AppendView(FixtureBytes& bytes, const ViewDisplaySettings& v)
{
    bytes.I32(v.m_showPoints).I32(v.m_pointsInRange).I32(v.m_pointsFrom).I32(v.m_pointsTo);
    bytes.I32(v.m_showNumbers).I32(v.m_numbersInRange).I32(v.m_numbersFrom).I32(v.m_numbersTo);
    bytes.I32(v.m_showHeights).I32(v.m_heightsInRange).F64(v.m_heightsFrom).F64(v.m_heightsTo);
    // The codes are the one range here whose limits are strings, so the record's length varies
    // with its contents.
    bytes.I32(v.m_showCodes).Str(v.m_codesFrom).Str(v.m_codesTo);
    bytes.I32(v.m_showDescriptions)
        .I32(v.m_showLayerNames)
        .I32(v.m_showRoadNumbers)
        .I32(v.m_roadNumbersInRange);
    bytes.I32(v.m_roadNumbersFrom).I32(v.m_roadNumbersTo).I32(v.m_showChainages).I32(v.m_chainagesInRange);
    bytes.F64(v.m_chainagesFrom).F64(v.m_chainagesTo);
    bytes.I32(v.m_showOffsets).I32(v.m_showDesignHeights).I32(v.m_showCutFill).I32(v.m_spareDisplayFlag);
    bytes.I32(v.m_displaySwitch).I32(v.m_showTriangles).I32(v.m_showContours).I32(v.m_showSymbols);
    // The surface number takes two bytes between four-byte fields; writing it with I32 would shift
    // the field after it.
    bytes.I32(v.m_displayByLayer)
        .I32(v.m_showAreaPolygons)
        .I16(v.m_surfaceNumber)
        .I32(v.m_interpolateFromContours);
}

// A whole <job>.mde: the distinct modes, two folders and the given view records, each followed by
// its layer name.
std::vector<std::uint8_t> FileFixture(const std::vector<ViewDisplaySettings>& views,
                                      const std::vector<std::string>& layers, std::int32_t version = 3)
{
    // The layers vector needs at least one name for each view, since both are indexed by the same
    // i.
    FixtureBytes bytes;
    bytes.Str("VERSION").I32(version);
    AppendModes(bytes, DistinctModes());
    // The folder count comes first, then a name and a displayed flag for each folder. Tests that
    // compare with this fixture have to use the same two folders: lots shown, discon1 not shown.
    bytes.I32(2).Str("lots").I32(1).Str("discon1").I32(0);
    bytes.I32(static_cast<std::int32_t>(views.size()));
    for (std::size_t i = 0; i < views.size(); ++i) {
        // Each view entry opens with this string, ahead of the display record.
        bytes.Str("Plan");
        AppendView(bytes, views[i]);
        bytes.Str(layers[i]);
    }
    return bytes.Bytes();
}

// Compares the modes as the file would hold them, so every field that AppendModes writes is
// covered in one check. A failure shows differing bytes, not the name of the field.
void ExpectSameModes(const ModeSettings& actual, const ModeSettings& expected)
{
    FixtureBytes actualBytes;
    FixtureBytes expectedBytes;
    AppendModes(actualBytes, actual);
    AppendModes(expectedBytes, expected);
    EXPECT_EQ(actualBytes.Bytes(), expectedBytes.Bytes());
}

// Compares only what AppendView writes. A difference in m_codesInRange passes unnoticed here, so a
// test that cares about it has to check it separately.
void ExpectSameView(const ViewDisplaySettings& actual, const ViewDisplaySettings& expected)
{
    FixtureBytes actualBytes;
    FixtureBytes expectedBytes;
    AppendView(actualBytes, actual);
    AppendView(expectedBytes, expected);
    EXPECT_EQ(actualBytes.Bytes(), expectedBytes.Bytes());
}

// Contents that a read which must change nothing can be checked against.
ModeSettingsFileContents Untouched()
{
    // These values must not occur in the fixture files, or an overwritten field could pass for a
    // kept one. Seed 500 gives numbers from 501 up, while the files' seeds of 0 to 300 reach 335
    // at most.
    ModeSettingsFileContents contents;
    contents.modes.codeConstant = "untouched";
    contents.folders.push_back({"kept", 1});
    contents.views.push_back(DistinctView(500));
    contents.currentLayer = "KEPT";
    return contents;
}

// The sizes are asserted before the elements are indexed. A failed ASSERT leaves only this helper;
// the calling test runs on.
void ExpectUntouched(const ModeSettingsFileContents& contents)
{
    const ModeSettingsFileContents expected = Untouched();
    ExpectSameModes(contents.modes, expected.modes);
    ASSERT_EQ(contents.folders.size(), 1u);
    EXPECT_EQ(contents.folders[0].name, "kept");
    ASSERT_EQ(contents.views.size(), 1u);
    ExpectSameView(contents.views[0], expected.views[0]);
    EXPECT_EQ(contents.currentLayer, "KEPT");
}

// GoogleTest builds a new fixture object for each test, so each starts with its own folder and
// without a job.mde until it calls Write.
class ModeSettingsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return (folder_ / "job.mde").string(); }
    void Write(const std::vector<std::uint8_t>& bytes) const { test::WriteBytes(folder_ / "job.mde", bytes); }

    test::TempFolder folder_;
};

// Compares the writer with the hand-built fixture and not with the reader, so a layout mistake
// that writer and reader shared would still be found.
TEST_F(ModeSettingsFileTest, WritesTheDocumentedLayout)
{
    ModeSettingsFileContents contents;
    contents.modes = DistinctModes();
    contents.folders = {{"lots", 1}, {"discon1", 0}};
    contents.views = {DistinctView(0)};
    contents.currentLayer = "SURVEY";

    EXPECT_EQ(ModeSettingsFileBytes(contents), FileFixture({DistinctView(0)}, {"SURVEY"}));
}

// Pins the defaults as bytes: units at 0, all eight modes at 1, real constants at 1e15, the road
// number at 0, empty code and description, and "0" as the layer.
TEST_F(ModeSettingsFileTest, ANewJobsSettingsWriteTheirInitialValues)
{
    ModeSettingsFileContents contents;
    FixtureBytes expected;
    expected.Str("VERSION").I32(3).I32(0).I32(0).I32(0).I32(0);
    expected.I32(1).F64(1e15).I32(1).I32(0).I32(1).F64(1e15).I32(1).F64(1e15).I32(1).F64(1e15);
    expected.I32(1).Str("").I32(1).Str("").I32(1).Str("0").I32(0).I32(0);
    // No folders and no views. The file ends at the view count, because a layer name is written
    // only after a view record.
    expected.I32(0).I32(0);
    EXPECT_EQ(ModeSettingsFileBytes(contents), expected.Bytes());
}

TEST_F(ModeSettingsFileTest, ReadsBackWhatItWrites)
{
    ModeSettingsFileContents written;
    written.modes = DistinctModes();
    // The third name has 300 characters, more than a single length byte can count, so the round
    // trip also covers long strings.
    written.folders = {{"lots", 1}, {"discon1", 0}, {std::string(300, 'f'), 1}};
    written.views = {DistinctView(0)};
    written.currentLayer = "SURVEY";
    Write(ModeSettingsFileBytes(written));

    ModeSettingsFileContents read;
    // Stops here when the read fails, as the loops below index into what was read.
    ASSERT_EQ(ReadModeSettingsFile(Path(), read), ModeSettingsFileRead::Read);
    ExpectSameModes(read.modes, written.modes);
    ASSERT_EQ(read.folders.size(), 3u);
    for (std::size_t i = 0; i < read.folders.size(); ++i) {
        EXPECT_EQ(read.folders[i].name, written.folders[i].name);
        EXPECT_EQ(read.folders[i].displayed, written.folders[i].displayed);
    }
    ASSERT_EQ(read.views.size(), 1u);
    ExpectSameView(read.views[0], written.views[0]);
    EXPECT_EQ(read.currentLayer, "SURVEY");
}

// The first view and the layer name after it are kept and the other three are dropped. With seeds
// 100 apart and four different layer names, a value from a later view would be noticed.
TEST_F(ModeSettingsFileTest, ReadsOnlyTheFirstOfFourViews)
{
    Write(FileFixture({DistinctView(0), DistinctView(100), DistinctView(200), DistinctView(300)},
                      {"FIRST", "SECOND", "THIRD", "FOURTH"}));

    ModeSettingsFileContents read;
    ASSERT_EQ(ReadModeSettingsFile(Path(), read), ModeSettingsFileRead::Read);
    ExpectSameModes(read.modes, DistinctModes());
    ASSERT_EQ(read.views.size(), 1u);
    ExpectSameView(read.views[0], DistinctView(0));
    // DistinctView set this to 1, but the file has no such field and ExpectSameView cannot see it.
    EXPECT_EQ(read.views[0].m_codesInRange, 0) << "the switch is not kept in the file";
    EXPECT_EQ(read.currentLayer, "FIRST");
}

// Starts from filled contents to show that a successful read replaces everything: the old view and
// the old layer go even though the file supplies none.
TEST_F(ModeSettingsFileTest, AFileWithoutViewsGivesNoViewAndNoLayer)
{
    Write(FileFixture({}, {}));

    ModeSettingsFileContents read = Untouched();
    ASSERT_EQ(ReadModeSettingsFile(Path(), read), ModeSettingsFileRead::Read);
    ExpectSameModes(read.modes, DistinctModes());
    ASSERT_EQ(read.folders.size(), 2u);
    EXPECT_EQ(read.folders[1].name, "discon1");
    EXPECT_TRUE(read.views.empty());
    EXPECT_EQ(read.currentLayer, "");
}

// The file is complete and differs from a good one only in its version number. Because the marker
// is present, the result is Bad and not Unversioned.
TEST_F(ModeSettingsFileTest, AVersionTwoFileIsBadAndChangesNothing)
{
    Write(FileFixture({DistinctView(0)}, {"SURVEY"}, 2));

    ModeSettingsFileContents read = Untouched();
    EXPECT_EQ(ReadModeSettingsFile(Path(), read), ModeSettingsFileRead::Bad);
    ExpectUntouched(read);
}

TEST_F(ModeSettingsFileTest, AFileThatDoesNotStartWithTheMarkerIsUnversioned)
{
    std::vector<std::uint8_t> bytes = FileFixture({DistinctView(0)}, {"SURVEY"});
    // Byte 0 holds the string's length, so index 1 is the first letter. The length stays right and
    // only the case is wrong, which shows that the marker is matched case-sensitively.
    bytes[1] = 'v';  // "vERSION"
    Write(bytes);

    ModeSettingsFileContents read = Untouched();
    EXPECT_EQ(ReadModeSettingsFile(Path(), read), ModeSettingsFileRead::Unversioned);
    ExpectUntouched(read);
}

// Nothing is written first, so the path names no file. An existing file of length 0 is a different
// case and gives Bad.
TEST_F(ModeSettingsFileTest, AMissingFileChangesNothing)
{
    ModeSettingsFileContents read = Untouched();
    EXPECT_EQ(ReadModeSettingsFile(Path(), read), ModeSettingsFileRead::Missing);
    ExpectUntouched(read);
}

TEST_F(ModeSettingsFileTest, AFileThatEndsEarlyIsBadAndChangesNothing)
{
    // The marker takes 8 bytes, a length and seven letters, and the version the next 4. A cut at 5
    // thus falls in the marker and one at 10 in the version. A cut marker is Bad, unlike a
    // complete but different one, which is Unversioned.
    const std::vector<std::uint8_t> whole = FileFixture({DistinctView(0)}, {"SURVEY"});
    // Cut in the marker, the version, the modes, the folder records, the view count, the view
    // record and the layer name.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{5}, std::size_t{10}, std::size_t{40}, std::size_t{150},
          std::size_t{153}, std::size_t{190}, whole.size() - 200, whole.size() - 1}) {
        SCOPED_TRACE(length);
        Write(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        // Fresh contents for each length, so that damage done by one cut cannot hide in the next
        // pass.
        ModeSettingsFileContents read = Untouched();
        EXPECT_EQ(ReadModeSettingsFile(Path(), read), ModeSettingsFileRead::Bad);
        ExpectUntouched(read);
    }
}

TEST_F(ModeSettingsFileTest, AFolderCountBeyondTheBytesIsBad)
{
    // Only four bytes follow the count, so none of these can be met. A plain loop would take -1 as
    // no folders, and 0x7FFFFFFF overflows 32 bits once it is multiplied by a record size.
    for (std::int32_t count : {-1, 1000000, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        FixtureBytes bytes;
        bytes.Str("VERSION").I32(3);
        AppendModes(bytes, DistinctModes());
        // Read as a view count of 0 by a reader that went on past the count.
        bytes.I32(count).I32(0);
        Write(bytes.Bytes());
        ModeSettingsFileContents read = Untouched();
        EXPECT_EQ(ReadModeSettingsFile(Path(), read), ModeSettingsFileRead::Bad);
        ExpectUntouched(read);
    }
}

TEST(ModeSettingsViewRecord, LoadChangesNothingWhenTheRecordIsIncomplete)
{
    FixtureBytes bytes;
    AppendView(bytes, DistinctView(0));
    std::vector<std::uint8_t> cut = bytes.Bytes();
    // Only the last byte of the last field is missing, so every earlier field can still be read.
    // Load must therefore hold back its results until the whole record has arrived.
    cut.pop_back();
    Archive archive = Archive::ForLoading(cut);
    ViewDisplaySettings view = DistinctView(500);
    view.Load(archive);
    // The failure is reported through the archive, so a caller of Load has to ask it.
    EXPECT_TRUE(archive.Failed());
    ExpectSameView(view, DistinctView(500));
}

TEST(ModeSettings, ResetInputModesKeepsUnitsAndGradeSwitches)
{
    ModeSettings modes = DistinctModes();
    modes.ResetInputModes();
    // Starts from the defaults and sets only what the reset must keep. The comparison thus also
    // demands that the constants, such as "FENCE", return to their initial values.
    ModeSettings expected;
    expected.bearingInputUnit = 1;
    expected.bearingOutputUnit = 2;
    expected.distanceInputUnit = 3;
    expected.distanceOutputUnit = 4;
    expected.heightByGrade = 1;
    expected.designHeightByGrade = 1;
    ExpectSameModes(modes, expected);
}

TEST(ModeSettings, AnyPromptsLooksAtEachOfTheEightModes)
{
    // Pointers to members let one loop try each mode alone. A new mode that can prompt has to be
    // added to this list to be covered.
    int ModeSettings::*const modes[] = {&ModeSettings::heightMode,       &ModeSettings::roadNumberMode,
                                        &ModeSettings::chainageMode,     &ModeSettings::offsetMode,
                                        &ModeSettings::designHeightMode, &ModeSettings::codeMode,
                                        &ModeSettings::descriptionMode,  &ModeSettings::layerMode};
    EXPECT_FALSE(ModeSettings{}.AnyPrompts());
    for (int ModeSettings::*mode : modes) {
        // Fresh settings on each pass, so the mode under test is the only one changed and a true
        // answer can come from no other.
        ModeSettings settings;
        settings.*mode = kInputModeConstant;
        EXPECT_FALSE(settings.AnyPrompts());
        settings.*mode = kInputModePrompt;
        EXPECT_TRUE(settings.AnyPrompts());
    }
}

// The five constant modes become kInputModeNo, the two prompts stay, and offset was off already.
TEST(ModeSettings, ClearConstantModesKeepsPrompts)
{
    ModeSettings modes = DistinctModes();
    modes.ClearConstantModes();
    EXPECT_EQ(modes.heightMode, kInputModeNo);
    EXPECT_EQ(modes.roadNumberMode, kInputModePrompt);
    EXPECT_EQ(modes.chainageMode, kInputModeNo);
    EXPECT_EQ(modes.offsetMode, kInputModeNo);
    EXPECT_EQ(modes.designHeightMode, kInputModeNo);
    EXPECT_EQ(modes.codeMode, kInputModeNo);
    EXPECT_EQ(modes.descriptionMode, kInputModePrompt);
    EXPECT_EQ(modes.layerMode, kInputModeNo);
    EXPECT_EQ(modes.codeConstant, "FENCE") << "constants stay";
}

TEST(ModeSettings, UnitsGoToAndComeFromTheProfileOptions)
{
    test::TempFolder folder;
    const std::string profilePath = (folder / "Quillmark.ini").string();
    // The location is shared by the whole process, so it has to point at the test's own file
    // before the first read.
    Profile::SetLocationForTests(profilePath);

    ModeSettings fresh;
    // A value that is neither the default nor in the profile, so the 0 below proves that the read
    // replaced it.
    fresh.bearingInputUnit = 9;
    fresh.ReadUnitsFromProfile();
    EXPECT_EQ(fresh.bearingInputUnit, 0) << "no entry reads as 0";

    ASSERT_TRUE(DistinctModes().WriteUnitsToProfile());
    Profile written(profilePath);
    // The fallback of -1 differs from every expected unit, so a missing entry cannot pass for a
    // written one.
    EXPECT_EQ(written.GetProfileInt("Options", "Bearing Input", -1), 1);
    EXPECT_EQ(written.GetProfileInt("Options", "Bearing Output", -1), 2);
    EXPECT_EQ(written.GetProfileInt("Options", "Distance Input", -1), 3);
    EXPECT_EQ(written.GetProfileInt("Options", "Distance Output", -1), 4);

    ModeSettings read;
    read.ReadUnitsFromProfile();
    EXPECT_EQ(read.bearingInputUnit, 1);
    EXPECT_EQ(read.bearingOutputUnit, 2);
    EXPECT_EQ(read.distanceInputUnit, 3);
    EXPECT_EQ(read.distanceOutputUnit, 4);
    // Moves the shared location off the temporary file before the folder object goes out of scope.
    Profile::SetLocationForTests("");
}

}  // namespace
}  // namespace qm
