/*
 * Builds the binary files of a small job byte by byte, opens them through CQm1Doc and checks the
 * members it fills, the bytes it saves and the messages it shows. The fixture gives each test a
 * temporary folder with a point file and a layer file, and points the process-wide Profile at that
 * folder until TearDown. Tests then add job files, open the document, often attach a
 * RecordingJobView, and close the document to have it save. The view matters because the modes
 * file stores settings per view. Answers for ui_ have to be queued before the call that asks the
 * question.
 */
#include "RecordingJobView.h"
#include "common/Units.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "testing/FileSizeLimit.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"
#include "testing/UnusualFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace qm {
namespace {

using test::FileBytes;
using test::FixtureBytes;
using test::LayerFileBytes;
using test::MakeRecord;
using test::RecordBytes;
using test::RecordingJobView;
using test::WriteBytes;

using Bytes = std::vector<std::uint8_t>;

// One vertex of <job>.str as the program writes a vertex it read: flags, kind 0, not labelled,
// bearing label wanted, no distance label, no short line, two reserved floats.
void StrVertex(FixtureBytes& bytes, int pointNumber, std::uint8_t flags)
{
    // A vertex takes 25 bytes: the point number (4), five single bytes, two integers (8) and two
    // floats (8). The damaged-file test depends on this size when it cuts the end of the file off.
    bytes.I32(pointNumber).U8(flags).U8(0).U8(0).U8(2).U8(0).I32(0).I32(0).F32(-1e15f).F32(-1e15f);
}

// Folder "kerb" (current, displayed) with string k1 through points 1, 2, 3, and an empty folder "lots".
Bytes StrFile()
{
    FixtureBytes bytes;
    // The second number is the folder count and must match the folder blocks below. Each block
    // ends its header with its own string count, 1 for kerb and 0 for lots.
    bytes.I32(3).I32(2);
    bytes.Str("kerb").U8(1).U8(1).I32(1);
    // The 0x40 is read back as the pen word, the following 2 as the line type and "edge" as the
    // string class. The closing 3 is the vertex count, so it has to equal the number of StrVertex
    // calls that follow.
    bytes.Str("k1").I32(1).I32(0x40).I32(2).I32(1).Str("edge").I32(0).I32(3);
    StrVertex(bytes, 1, 0);
    // Flag 0x01 on the second vertex is what ExpectWholeJob reads back as a clockwise arc at
    // vertex index 1.
    StrVertex(bytes, 2, 0x01);
    StrVertex(bytes, 3, 0);
    bytes.Str("lots").U8(0).U8(0).I32(0);
    return bytes.Bytes();
}

// The display record of one view: point numbers shown, points by the switches, surface 2.
void ViewRecord(FixtureBytes& bytes)
{
    // The field order here is the file format itself, so a value added or dropped shifts
    // everything after it. ExpectWholeJob checks three results of it: numbers shown is 1, display
    // by layer is 0, and the surface is the 16-bit 2 near the end.
    bytes.I32(1).I32(0).I32(-1).I32(-1).I32(1).I32(0).I32(-1).I32(-1).I32(0).I32(0);
    bytes.F64(0.0).F64(0.0).I32(0).Str("").Str("");
    for (int i = 0; i < 8; ++i)
        bytes.I32(0);
    bytes.F64(0.0).F64(0.0);
    for (int value : {0, 0, 0, 0, 0, 0, 1, 1, 0, 0})
        bytes.I32(value);
    bytes.I16(2).I32(0);
}

// Grads in, feet in; heights constant 12.5, codes prompted with FENCE, layer constant KERB.
Bytes ModesFile(int version, int views)
{
    // Callers vary two things: the version, where 2 makes the document reset its modes instead of
    // taking them from here, and the number of views, where 0 ends the file straight after the
    // view count.
    FixtureBytes bytes;
    bytes.Str("VERSION").I32(version).I32(1).I32(0).I32(1).I32(0);
    bytes.I32(2).F64(12.5).I32(1).I32(0).I32(1).F64(1e15).I32(1).F64(1e15).I32(1).F64(1e15);
    bytes.I32(0).Str("FENCE").I32(1).Str("").I32(2).Str("KERB").I32(1).I32(0);
    // Two folder names, each with its displayed flag. They agree with the flags in StrFile, so the
    // whole-job test sees no conflict; another test swaps them to show which file decides.
    bytes.I32(2).Str("kerb").I32(1).Str("lots").I32(0);
    bytes.I32(views);
    for (int view = 0; view < views; ++view) {
        bytes.Str("Plan");
        ViewRecord(bytes);
        // The layer name that closes a view's block becomes the point store's current layer; with
        // no views there is none, and the current layer name stays empty.
        bytes.Str("KERB");
    }
    return bytes.Bytes();
}

// Version 1 is the readable layout; tests pass 2 to get a file that the document refuses to read.
// The first symbol sits on point 2 and has zero coordinates, the second has its own coordinates
// and -1 in place of a point number.
Bytes SymbolsFile(int version)
{
    FixtureBytes bytes;
    bytes.I32(version).I32(2);
    bytes.Str("TREE.WMF").F64(0.0).F64(0.0).I32(2).F64(1.5).F64(45.0);
    bytes.Str("NORTH.EMF").F64(150.25).F64(260.5).I32(-1).F64(1.0).F64(0.0);
    return bytes.Bytes();
}

// One element is 32 bytes: the flags, six floats of which only the first and fourth vary, and a
// number byte followed by three zero bytes.
void TemplateElementBytes(FixtureBytes& bytes, std::uint32_t flags, float value1, float value4,
                          std::uint8_t number)
{
    bytes.I32(static_cast<std::int32_t>(flags))
        .F32(value1)
        .F32(0.0f)
        .F32(0.0f)
        .F32(value4)
        .F32(0.0f)
        .F32(0.0f);
    bytes.U8(number).U8(0).U8(0).U8(0);
}

// Template 3 of two elements: a start and an offset and grade.
Bytes TemplatesFile(int version)
{
    FixtureBytes bytes;
    // After the version come the number of templates (1), the template's number (3) and its
    // element count (2). Numbers start at 1, so template 3 is read into index 2 of the document's
    // templates.
    bytes.I32(version).I32(1).I32(3).I32(2);
    TemplateElementBytes(bytes, 0x800, 0.0f, 0.0f, 0);
    TemplateElementBytes(bytes, 0x2000, 3.5f, -0.03f, 1);
    return bytes.Bytes();
}

// Three points whose record order is also their order by number, chainage, easting and northing,
// as the program writes them.
Bytes PointFile3()
{
    std::vector<CPointRecord> records = {MakeRecord(1, 1000.0, 2000.0, 50.0f),
                                         MakeRecord(2, 1010.0, 2000.0, 50.5f),
                                         MakeRecord(3, 1010.0, 2010.0, 51.0f)};
    // Each order field holds the record's rank in that sorting. Points 2 and 3 share easting 1010
    // and points 1 and 2 share northing 2000; these ties stay in record order, so the rank is i in
    // every sorting. Other ranks could make a save differ from the fixture.
    for (std::uint16_t i = 0; i < records.size(); ++i) {
        records[i].numberOrder = i;
        records[i].chainageOrder = i;
        records[i].eastingOrder = i;
        records[i].northingOrder = i;
    }
    return RecordBytes(records);
}

// Files of kinds this program does not read yet.
const std::map<std::string, Bytes> kForeignFiles = {
    {"job.rdp", {1, 2, 3, 0, 0xFF, 7}},
    {"job.M01", {9, 8, 7, 6}},
    {"job.txt", {0xDE, 0xAD, 0xBE, 0xEF}},
};

// A job "job" in a temporary folder with a scripted user interface and a profile of its own.
class JobOpenSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Profile is shared by the whole process, so it is redirected before any document reads
        // its options. The profile file lies in the job folder itself, which is why a test that
        // lists the folder expects to find profile.ini there.
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        Profile::Instance().WriteProfileInt("Options", "Coordinate Order", 0);
        WriteBytes(folder_ / "db.job", PointFile3());
        WriteBytes(folder_ / "LAYERS.job", LayerFileBytes({"0", "KERB"}));
    }
    // Runs before folder_ is destroyed, so Profile no longer points into a folder that is about to
    // disappear.
    void TearDown() override { Profile::SetLocationForTests(""); }

    // Adds the optional files to the point and layer files from SetUp. The modes file holds one
    // view, so a test that expects identical bytes after a save needs a view attached when the
    // document closes.
    void WriteWholeJob()
    {
        WriteBytes(folder_ / "job.str", StrFile());
        WriteBytes(folder_ / "job.mde", ModesFile(3, 1));
        WriteBytes(folder_ / "symbols.job", SymbolsFile(1));
        WriteBytes(folder_ / "job.rtm", TemplatesFile(1));
        for (const auto& [name, bytes] : kForeignFiles)
            WriteBytes(folder_ / name, bytes);
    }

    // Takes a snapshot of contents by file name, for comparison before and after a save. The names
    // are a fixed list, so tests call WriteWholeJob first, and a file newly created by the
    // document would not show up here.
    std::map<std::string, Bytes> JobFiles() const
    {
        std::map<std::string, Bytes> files;
        for (const char* name : {"db.job", "LAYERS.job", "job.str", "job.mde", "symbols.job", "job.rtm"})
            files[name] = FileBytes(folder_ / name);
        for (const auto& [name, bytes] : kForeignFiles)
            files[name] = FileBytes(folder_ / name);
        return files;
    }

    std::string PointFile() const { return (folder_ / "db.job").string(); }

    std::vector<std::string> FolderNames(const CQm1Doc& doc) const
    {
        std::vector<std::string> names;
        for (const auto& item : doc.GetStringFolders())
            names.push_back(item->GetName());
        return names;
    }

    // Checks every member of the whole job against the fixtures.
    void ExpectWholeJob(CQm1Doc& doc, RecordingJobView& view)
    {
        EXPECT_EQ(doc.GetJobDrive(), "");
        EXPECT_EQ(doc.GetJobFolder(), folder_.Folder());
        EXPECT_EQ(doc.GetJobName(), "job");
        EXPECT_EQ(doc.m_pointStore.GetCount(), 3);

        // An ASSERT leaves only this helper, not the test that called it. It stands before indexed
        // access so that a wrong count is reported as a failure instead of reading past the end of
        // a list.
        ASSERT_EQ(FolderNames(doc), (std::vector<std::string>{"kerb", "lots"}));
        const CStringFolderItem& kerb = *doc.GetStringFolders()[0];
        EXPECT_TRUE(kerb.IsCurrent());
        EXPECT_TRUE(kerb.IsDisplayed());
        EXPECT_FALSE(doc.GetStringFolders()[1]->IsDisplayed());
        const CStringStore& strings = kerb.GetFolder()->GetStore();
        ASSERT_EQ(strings.GetStringCount(), 1);
        EXPECT_EQ(strings.GetStringId(0), "k1");
        EXPECT_EQ(strings.GetPenWord(0), 0x40u);
        EXPECT_EQ(strings.GetLineType(0), 2);
        EXPECT_EQ(strings.GetStringClass(0), "edge");
        ASSERT_EQ(strings.GetVertexCount(0), 3);
        EXPECT_EQ(strings.GetVertexPoint(0, 2), 3);
        EXPECT_EQ(strings.GetArcDirection(0, 1), kArcClockwise);
        EXPECT_EQ(doc.GetCurrentFolder(), kerb.GetFolder());

        EXPECT_EQ(doc.m_modes.bearingInputUnit, 1);
        EXPECT_EQ(doc.m_modes.distanceInputUnit, 1);
        EXPECT_EQ(doc.m_modes.heightMode, kInputModeConstant);
        EXPECT_EQ(doc.m_modes.heightConstant, 12.5);
        EXPECT_EQ(doc.m_modes.codeMode, kInputModePrompt);
        EXPECT_EQ(doc.m_modes.codeConstant, "FENCE");
        EXPECT_EQ(doc.m_modes.layerConstant, "KERB");
        EXPECT_EQ(doc.m_modes.heightByGrade, 1);
        EXPECT_EQ(doc.m_pointStore.GetCurrentLayerName(), "KERB");

        EXPECT_EQ(view.settings.m_showNumbers, 1);
        EXPECT_EQ(view.settings.m_displayByLayer, 0);
        EXPECT_EQ(view.settings.m_surfaceNumber, 2);

        const std::vector<SymbolUse>& symbols = doc.GetSymbolsUsed();
        ASSERT_EQ(symbols.size(), 2u);
        EXPECT_EQ(symbols[0].fileName, "TREE.WMF");
        EXPECT_EQ(symbols[0].pointNumber, 2);
        EXPECT_EQ(symbols[0].rotation, 45.0);
        EXPECT_EQ(symbols[1].easting, 150.25);

        const RoadTemplates& templates = doc.GetTemplates();
        // Template number 3 of the file is index 2 here.
        ASSERT_EQ(templates[2].size(), 2u);
        EXPECT_EQ(templates[2][1].flags, 0x2000u);
        EXPECT_EQ(templates[2][1].value1, 3.5f);
        // Every other template must be empty. The exception is recognised by address, which works
        // only because the lambda takes each list by reference; a copy would never have the
        // address of templates[2].
        EXPECT_TRUE(std::all_of(templates.begin(), templates.end(),
                                [&](const auto& list) { return &list == &templates[2] || list.empty(); }));
    }

    test::TempFolder folder_;
    ScriptedUiServices ui_;
};

// The first document proves that reading and closing keep the bytes. The second opens the
// resulting files and repeats the same checks, so that state kept only in memory cannot hide a
// loss.
TEST_F(JobOpenSaveTest, OpensEveryMemberAsTheFilesSaySavesThemByteIdenticallyAndReadsThemBack)
{
    WriteWholeJob();
    const std::map<std::string, Bytes> before = JobFiles();
    {
        CQm1Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
        RecordingJobView view;
        // The view is attached after the opening and still receives the display settings of the
        // modes file, which ExpectWholeJob then checks.
        doc.AddView(&view);
        ExpectWholeJob(doc, view);
        std::string distanceUnit;
        AppendDistanceSuffix(1, distanceUnit, false);
        std::string angleUnit;
        AppendAngleUnitName(1, angleUnit, false, false);
        // The expected texts come from the same unit functions, called with the input unit 1 that
        // the modes file holds for angles and distances. The whole map is compared, so a text in a
        // pane other than 4 or 6 fails too.
        EXPECT_EQ(ui_.PaneTexts(), (std::map<int, std::string>{{4, distanceUnit}, {6, angleUnit}}));
        const std::vector<std::string> steps = {
            "Opening and reading document",  "Reading in points from database", "Reading in string folders",
            "Reading in hatch definitions",  "Reading in symbols used",         "Reading in modes file",
            "Reading in existing triangles", "Reading in existing contours"};
        // The complete list is compared in order, so an added, missing or swapped step of the
        // opening fails.
        EXPECT_EQ(ui_.StatusTexts(), steps);

        EXPECT_TRUE(doc.OnCloseDocument());
        doc.RemoveView(&view);
    }
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(FileBytes(folder_ / name), bytes) << name;
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{});
    // Zero means that each wait cursor begun during opening and closing was also ended.
    EXPECT_EQ(ui_.WaitCursorDepth(), 0);

    CQm1Doc again;
    ASSERT_TRUE(again.OnOpenDocument(PointFile()));
    RecordingJobView view;
    again.AddView(&view);
    ExpectWholeJob(again, view);
    EXPECT_TRUE(again.OnCloseDocument());
}

// The string file says kerb is displayed and lots is not, while the modes file says the opposite.
// The document must follow the modes file.
TEST_F(JobOpenSaveTest, ModeSettingsDecideTheFoldersDisplayedFlags)
{
    WriteBytes(folder_ / "job.str", StrFile());
    // The modes file with kerb hidden and lots displayed.
    Bytes swapped = ModesFile(3, 1);
    const Bytes kerbShown = FixtureBytes().Str("kerb").I32(1).Str("lots").I32(0).Bytes();
    const Bytes lotsShown = FixtureBytes().Str("kerb").I32(0).Str("lots").I32(1).Bytes();
    const auto at = std::search(swapped.begin(), swapped.end(), kerbShown.begin(), kerbShown.end());
    ASSERT_NE(at, swapped.end());
    // Both patterns have the same length because only the two flags differ, so the copy overwrites
    // in place and no later field moves.
    std::copy(lotsShown.begin(), lotsShown.end(), at);
    WriteBytes(folder_ / "job.mde", swapped);

    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    EXPECT_FALSE(doc.GetStringFolders()[0]->IsDisplayed());
    EXPECT_TRUE(doc.GetStringFolders()[1]->IsDisplayed());
    EXPECT_TRUE(doc.OnCloseDocument());
}

// The values set before the opening show what the reset touches. Height mode, code constant and
// layer constant fall back to defaults and the distance unit comes from the profile (3, not the
// file's 1), while designHeightByGrade keeps its 1.
TEST_F(JobOpenSaveTest, AVersionTwoModesFileResetsTheModesAndKeepsTheViewsDisplay)
{
    Profile::Instance().WriteProfileInt("Options", "Distance Input", 3);
    Bytes file = ModesFile(3, 1);
    // Changing the low byte alone turns the 32-bit version 3 into 2.
    file[8] = 2;  // the version after the 8-byte "VERSION" string
    WriteBytes(folder_ / "job.mde", file);

    CQm1Doc doc;
    RecordingJobView view;
    view.settings.m_showHeights = 1;
    // Attached before the opening this time, so that settings already in the view can be seen to
    // survive the reading.
    doc.AddView(&view);
    doc.m_modes.heightMode = kInputModeConstant;
    doc.m_modes.codeConstant = "OLD";
    doc.m_modes.designHeightByGrade = 1;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));

    EXPECT_EQ(doc.m_modes.distanceInputUnit, 3);
    EXPECT_EQ(doc.m_modes.heightMode, kInputModeNo);
    EXPECT_EQ(doc.m_modes.codeConstant, "");
    EXPECT_EQ(doc.m_modes.layerConstant, "0");
    EXPECT_EQ(doc.m_modes.designHeightByGrade, 1);
    EXPECT_EQ(doc.m_pointStore.GetCurrentLayerName(), "0");
    EXPECT_EQ(view.settings.m_showHeights, 1);
    // The file holds surface 2, so the default value shows that the view record of a version 2
    // file is not applied.
    EXPECT_EQ(view.settings.m_surfaceNumber, ViewDisplaySettings{}.m_surfaceNumber);
    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
}

TEST_F(JobOpenSaveTest, AModesFileWithoutViewsIsReportedAndASaveWithoutViewsWritesNone)
{
    WriteBytes(folder_ / "job.mde", ModesFile(3, 0));
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"No views present !"});
    EXPECT_EQ(doc.m_pointStore.GetCurrentLayerName(), "");
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_EQ(ui_.Messages().back(), "no views to save");
    const Bytes saved = FileBytes(folder_ / "job.mde");
    const Bytes noViews = FixtureBytes().I32(0).Str("").Bytes();
    // Compares backwards from the ends of both arrays, because only the tail is of interest here:
    // a view count of 0 followed by an empty layer name.
    EXPECT_TRUE(std::equal(noViews.rbegin(), noViews.rend(), saved.rbegin())) << "ends with 0 views";
}

// Covers both record forms, "LOT a,..." and "P1,L1,...". The file notes.job has the same extension
// but no such record, so it must not become a folder. Folder names come out in lower case,
// LOT1.job giving lot1, and the first folder becomes the current one.
TEST_F(JobOpenSaveTest, WithoutAStringFileTheFolderTextFilesAreReadAndReadAgainOnlyAddWhatIsMissing)
{
    const std::string lot = "LOT a,1,2,E\r\n";
    WriteBytes(folder_ / "LOT1.job", Bytes(lot.begin(), lot.end()));
    const std::string p1 = "P1,L1,2,3,E\r\n";
    WriteBytes(folder_ / "p1.job", Bytes(p1.begin(), p1.end()));
    const std::string notes = "notes about the job\r\n";
    WriteBytes(folder_ / "notes.job", Bytes(notes.begin(), notes.end()));

    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    ASSERT_EQ(FolderNames(doc), (std::vector<std::string>{"lot1", "p1"}));
    EXPECT_TRUE(doc.GetStringFolders()[0]->IsCurrent());
    EXPECT_TRUE(doc.GetStringFolders()[0]->IsDisplayed());
    EXPECT_FALSE(doc.GetStringFolders()[1]->IsCurrent());

    const std::string more = "LOT a,1,2,E\r\nLOT b,2,3,E\r\n";
    WriteBytes(folder_ / "LOT1.job", Bytes(more.begin(), more.end()));
    // The changed file repeats string a and adds b. The folder already holds a, so the reread adds
    // b alone and the count goes from 1 to 2, with b at index 1.
    EXPECT_EQ(doc.ReadStringFolderTextFiles(), 0);
    ASSERT_EQ(FolderNames(doc), (std::vector<std::string>{"lot1", "p1"}));
    const CStringStore& strings = doc.GetStringFolders()[0]->GetFolder()->GetStore();
    ASSERT_EQ(strings.GetStringCount(), 2);
    EXPECT_EQ(strings.GetStringId(1), "b");
    EXPECT_TRUE(doc.OnCloseDocument());
}

// With neither a string file nor a folder text file present, the document supplies two folders of
// its own.
TEST_F(JobOpenSaveTest, AJobWithoutFoldersGetsLotsAndDiscon1WithLotsCurrent)
{
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    ASSERT_EQ(FolderNames(doc), (std::vector<std::string>{"lots", "discon1"}));
    EXPECT_TRUE(doc.GetStringFolders()[0]->IsCurrent());
    EXPECT_TRUE(doc.GetStringFolders()[0]->IsDisplayed());
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(JobOpenSaveTest, ADamagedStringFileFallsBackToTheFolderTextFiles)
{
    Bytes damaged = StrFile();
    // The block of the empty folder lots takes the last 11 bytes (name 5, flags 2, count 4), so
    // cutting 30 also removes 19 of the 25 bytes of k1's third vertex. The damage thus lies inside
    // kerb, and its contents have to come from kerb.job.
    damaged.resize(damaged.size() - 30);
    WriteBytes(folder_ / "job.str", damaged);
    const std::string kerb = "LOT k1,1,2,3,E\r\n";
    WriteBytes(folder_ / "kerb.job", Bytes(kerb.begin(), kerb.end()));

    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    EXPECT_EQ(FolderNames(doc), std::vector<std::string>{"kerb"});
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find("job.str"), std::string::npos);
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(JobOpenSaveTest, RereadingTheFoldersClearsTheStringSelectionAndTellsTheViewsFirst)
{
    WriteBytes(folder_ / "job.str", StrFile());
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    // A selection names its string by folder pointer and index. Rereading the folders must
    // therefore drop it and have the views release what they hold, which the recording view
    // counts.
    doc.ToggleStringSelection(doc.GetStringFolders()[0]->GetFolder(), 0);

    doc.ReadStringFolders();
    EXPECT_TRUE(doc.GetSelectedStrings().empty());
    EXPECT_EQ(view.foldersReleased, 1);
    EXPECT_EQ(FolderNames(doc), (std::vector<std::string>{"kerb", "lots"}));
    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
}

// Version 2 makes the symbols and template files unreadable. Since their contents are not changed
// in the document, both the explicit save and the close succeed without a queued answer and leave
// the two files as they were.
TEST_F(JobOpenSaveTest, FilesThatCouldNotBeReadAreNotWrittenOver)
{
    WriteWholeJob();
    WriteBytes(folder_ / "symbols.job", SymbolsFile(2));
    WriteBytes(folder_ / "job.rtm", TemplatesFile(2));
    const std::map<std::string, Bytes> before = JobFiles();

    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    EXPECT_TRUE(doc.GetSymbolsUsed().empty());
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
    EXPECT_EQ(JobFiles(), before);
}

TEST_F(JobOpenSaveTest, AnUnreadableSymbolsFileIsReplacedOnlyWhenTheUserAgrees)
{
    WriteBytes(folder_ / "symbols.job", SymbolsFile(2));
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    // This change is what makes the close ask: the document now has symbols to save for a file it
    // could not read.
    doc.AddSymbolUsed(3, "tree.wmf", 2.0, 0.0);
    ui_.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(doc.OnCloseDocument());
    ASSERT_EQ(ui_.Questions().size(), 1u);
    FixtureBytes expected;
    // The new file is version 1 with a single symbol. The two entries of the unread file are gone,
    // and the name is stored in upper case although it was added as tree.wmf.
    expected.I32(1).I32(1).Str("TREE.WMF").F64(0.0).F64(0.0).I32(3).F64(2.0).F64(0.0);
    EXPECT_EQ(FileBytes(folder_ / "symbols.job"), expected.Bytes());
}

TEST_F(JobOpenSaveTest, ASaveThatCannotWriteIsReportedAndClosingOffersRetryCancelOrCloseWithoutSaving)
{
    WriteWholeJob();
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    doc.m_modes.heightConstant = 99.0;
    int number = 4;
    PointValues values;
    values.easting = 1020.0;
    values.northing = 2020.0;
    ASSERT_NE(doc.m_pointStore.AddPoint(values, number, true, false), 0xFFFF);
    // Taken after the changes in memory but before any save, so equality later on shows that the
    // failed saves left the old files whole.
    const std::map<std::string, Bytes> before = JobFiles();
    {
        // The limit lasts as long as this object. It makes writes fail inside the block, and the
        // close after the block can succeed.
        test::FileSizeLimit full(16);
        EXPECT_FALSE(doc.OnFileSave());
        ASSERT_FALSE(ui_.Messages().empty());
        EXPECT_NE(ui_.Messages().back().find("job.mde"), std::string::npos);

        // Retry runs the save again, which fails and asks a second time; Cancel then makes the
        // close return false. That gives the two questions counted below.
        ui_.QueueAnswer(Answer::Retry);
        ui_.QueueAnswer(Answer::Cancel);
        EXPECT_FALSE(doc.OnCloseDocument());
        ASSERT_EQ(ui_.Questions().size(), 2u);
        EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::RetryCancelDiscard);
        EXPECT_NE(ui_.Questions()[0].text.find("job.mde"), std::string::npos);
        EXPECT_NE(ui_.Questions()[0].text.find("db.job"), std::string::npos);
    }
    EXPECT_EQ(JobFiles(), before);
    // After Cancel the job is still open with its unsaved fourth point, so the next close can
    // write everything once the limit is gone.
    EXPECT_TRUE(doc.IsJobOpen());
    EXPECT_EQ(doc.m_pointStore.GetCount(), 4);

    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
    CQm1Doc again;
    ASSERT_TRUE(again.OnOpenDocument(PointFile()));
    EXPECT_EQ(again.m_pointStore.GetCount(), 4);
    EXPECT_EQ(again.m_modes.heightConstant, 99.0);
    EXPECT_TRUE(again.OnCloseDocument());
}

// The lookup goes by the file and not by the spelling of its path, as the added "./" shows. The
// refused document stays usable and opens the job once the first one has closed it.
TEST_F(JobOpenSaveTest, AJobOpenInThisProcessIsNotOpenedTwice)
{
    CQm1Doc first;
    ASSERT_TRUE(first.OnOpenDocument(PointFile()));
    EXPECT_EQ(CQm1Doc::FindOpenJob(folder_.Folder() + "./db.job"), &first);

    CQm1Doc second;
    EXPECT_FALSE(second.OnOpenDocument(PointFile()));
    EXPECT_FALSE(second.IsJobOpen());

    EXPECT_TRUE(first.OnCloseDocument());
    EXPECT_EQ(CQm1Doc::FindOpenJob(PointFile()), nullptr);
    EXPECT_TRUE(second.OnOpenDocument(PointFile()));
    EXPECT_TRUE(second.OnCloseDocument());
}

TEST_F(JobOpenSaveTest, ACollectorFileNamesTheJobAndAFailedOpenWritesNothingOnClose)
{
    std::filesystem::remove(folder_ / "db.job");
    std::filesystem::remove(folder_ / "LAYERS.job");
    CQm1Doc missing;
    // After a failed opening, closing still returns true and must not create any job file, so
    // profile.ini is the only name the loop accepts.
    EXPECT_FALSE(missing.OnOpenDocument(PointFile()));
    EXPECT_TRUE(missing.OnCloseDocument());
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
        EXPECT_EQ(entry.path().filename(), "profile.ini");

    // For a collector file the job name is the file name without its extension.
    WriteBytes(folder_ / "site1.tnw", RecordBytes({MakeRecord(7, 1.0, 2.0)}));
    CQm1Doc collector;
    ASSERT_TRUE(collector.OnOpenDocument((folder_ / "site1.tnw").string()));
    EXPECT_EQ(collector.GetJobName(), "site1");
    EXPECT_TRUE(collector.IsCollectorJob());
    EXPECT_EQ(collector.m_pointStore.GetCount(), 1);
    EXPECT_TRUE(collector.OnCloseDocument());
}

// A part of another subsystem that logs when the document reads, saves and closes it.
class LoggingPart final : public JobPartData {
public:
    // The registered reader builds the part at the document's reading step, so construction itself
    // is logged as the read. The log is held by reference and must outlive every document that
    // owns such a part.
    LoggingPart(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log)
    {
        log_.push_back("read " + name_);
    }
    bool Save(JobWriteFailures&) override
    {
        log_.push_back("save " + name_);
        return true;
    }
    bool Close(JobWriteFailures&) override
    {
        log_.push_back("close " + name_);
        return true;
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(JobOpenSaveTest, OtherSubsystemsPartsAreReadSavedAndClosedAtTheirStepsAndTheTemplatesWithTheRoad)
{
    const std::vector<std::pair<JobPart, std::string>> parts = {
        {JobPart::Texts, "texts"},        {JobPart::Hatches, "hatches"},   {JobPart::Surfaces, "surfaces"},
        {JobPart::SurfaceModel, "model"}, {JobPart::Contours, "contours"}, {JobPart::RoadParameters, "road"},
        {JobPart::RoadObjects, "objects"}};
    std::vector<std::string> log;
    // The reader is called long after this loop turn, so it takes its own copy of the name; the
    // log is shared by reference so that all parts write into one sequence.
    for (const auto& [part, name] : parts)
        JobPartReaders::Register(part,
                                 [&log, name](CQm1Doc&) { return std::make_unique<LoggingPart>(name, log); });
    WriteBytes(folder_ / "job.rtm", TemplatesFile(1));
    {
        CQm1Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
        EXPECT_EQ(log, (std::vector<std::string>{"read texts", "read hatches", "read surfaces", "read model",
                                                 "read contours", "read road", "read objects"}));
        // Leaves only the entries of the close to be compared below.
        log.clear();
        // Index 0 is template number 1. The change gives the close something new to write to
        // job.rtm.
        doc.GetTemplates()[0].push_back(TemplateElement{});
        doc.GetTemplates()[0].back().flags = 0x800;
        EXPECT_TRUE(doc.OnCloseDocument());
    }
    // Registrations belong to the process and these readers refer to the local log, so they must
    // be gone before the test returns.
    for (const auto& [part, name] : parts)
        JobPartReaders::Unregister(part);

    // Only three of the seven parts are saved at the close, with the objects before the road,
    // while all seven are closed in the order they were read.
    EXPECT_EQ(log, (std::vector<std::string>{"save texts", "save objects", "save road", "close texts",
                                             "close hatches", "close surfaces", "close model",
                                             "close contours", "close road", "close objects"}));
    FixtureBytes templates;
    // Version 1 and two templates, then template 1 with one element. Template 3 follows with its
    // two elements unchanged.
    templates.I32(1).I32(2).I32(1).I32(1);
    TemplateElementBytes(templates, 0x800, 0.0f, 0.0f, 0);
    templates.I32(3).I32(2);
    TemplateElementBytes(templates, 0x800, 0.0f, 0.0f, 0);
    TemplateElementBytes(templates, 0x2000, 3.5f, -0.03f, 1);
    EXPECT_EQ(FileBytes(folder_ / "job.rtm"), templates.Bytes());
}

// Opening a FIFO for reading normally blocks until another process opens it for writing, which
// would hang the program on such a file. The document has to refuse it and name it in a message.
TEST_F(JobOpenSaveTest, APointFileThatIsAFifoIsRefusedWithoutWaiting)
{
    std::filesystem::remove(folder_ / "db.job");
    ASSERT_TRUE(test::MakeFifo(folder_ / "db.job"));
    // Starts as true so that the final check fails unless the document really ran and returned
    // false.
    bool opened = true;
    EXPECT_TRUE(test::ReturnsWithoutAWriter(folder_ / "db.job", [&] {
        CQm1Doc doc;
        opened = doc.OnOpenDocument((folder_ / "db.job").string());
    }));
    EXPECT_FALSE(opened);
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_NE(ui_.Messages()[0].find("db.job"), std::string::npos);
}

}  // namespace
}  // namespace qm
