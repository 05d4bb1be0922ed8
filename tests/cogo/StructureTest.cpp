/*
 * Follows a structure, a small drawing of lines and arcs held relative to an insertion point,
 * through its whole life. It is stored from selected strings into a .str file in the Variable
 * folder, loaded or listed from there, then previewed or inserted into a job as new points and a
 * string. The last tests insert structures at the piles of a grid, driven by table rows. Most
 * tests share StructureJobTest, whose job holds points 1 to 5, so inserted points are numbered
 * from 6 unless a first number is given.
 */
#include "cogo/Structure.h"
#include "cogo/PilingSnapRows.h"
#include "cogo/StructureInsertion.h"
#include "document/JobFolders.h"

#include "common/NullValue.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "platform/Archive.h"
#include "testing/FixtureBytes.h"
#include "testing/PilingGridTesting.h"
#include "testing/PointStoreTesting.h"
#include "testing/RecordingCalcMsgReceiver.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/StructureTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// The d.mmss reading of a rotation nudges it by far less than a micrometre over these distances.
constexpr double kTolerance = 1e-7;

// A job in a temporary folder with its own Variable folder, and a scripted user interface.
class StructureJobTest : public ::testing::Test {
protected:
    // The folder must exist before a test writes structure files to it. Records made while the job
    // opens are cleared, so a test that checks Messages() sees only what it caused itself.
    void SetUp() override
    {
        std::filesystem::create_directory(variable_);
        ASSERT_TRUE(doc_.OnOpenDocument(WriteJob(folder_.Path(), "job", Records())));
        ui_.ClearRecords();
    }
    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    // Seen from point 1, point 2 lies 10 east and 2.5 higher. Points 2 and 4 are both 5 from point
    // 3, which lets them form an arc around it.
    virtual std::vector<CPointRecord> Records()
    {
        // A, B, centre C, D, and a point without a height.
        return {MakeRecord(1, 100.0, 200.0, 10.0f), MakeRecord(2, 110.0, 200.0, 12.5f),
                MakeRecord(3, 110.0, 205.0, 11.0f), MakeRecord(4, 115.0, 205.0, 9.0f),
                MakeRecord(5, 120.0, 210.0)};
    }

    std::filesystem::path StructureFile(const std::string& name) const { return variable_ / (name + ".str"); }

    // A string of the points, with the arc flags given for some of them.
    void SelectString(const std::vector<int>& numbers, const std::vector<std::uint8_t>& flags = {})
    {
        // Each call adds a new string to the same folder and selects it. Strings selected earlier
        // stay selected, so two calls store both strings together unless the selection is cleared
        // between them.
        CStringFolder& folder = *FindOrAddJobFolder(doc_, "lots");
        const int s = folder.AddString("1", 1, 1);
        for (std::size_t k = 0; k < numbers.size(); ++k)
            folder.AppendVertex(numbers[k], k < flags.size() ? flags[k] : std::uint8_t{0});
        doc_.ToggleStringSelection(&folder, s);
    }

    CStructure Stored(const std::string& name)
    {
        // The callback stands in for the name prompt. It also checks that the prompt receives the
        // title the structure was constructed with.
        CStructure structure(&doc_, kStoreStructureTitle);
        EXPECT_TRUE(structure.StoreFromSelection([&](const std::string& title) {
            EXPECT_EQ(title, kStoreStructureTitle);
            return std::optional<std::string>(name);
        }));
        return structure;
    }

    // A structure held in memory, not stored.
    CStructure Made(StructureSegmentList list)
    {
        // The list is written to an archive in memory and read back through Serialize(), so the
        // structure is filled by the same reading code as a file but nothing reaches the Variable
        // folder.
        Archive storing = Archive::ForStoring();
        StoreStructure(storing, list);
        Archive loading = Archive::ForLoading(storing.Bytes());
        CStructure structure(&doc_, list.name);
        structure.Serialize(loading);
        return structure;
    }

    WorldPoint Point(int number)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        EXPECT_NE(record, kNotFound) << "point " << number;
        return {doc_.m_pointStore.GetEasting(record), doc_.m_pointStore.GetNorthing(record)};
    }

    double Height(int number) { return doc_.m_pointStore.GetHeight(doc_.m_pointStore.FindByNumber(number)); }

    // Gives the point numbers along string s, in order. A folder that does not exist gives an
    // empty list, so a comparison fails cleanly instead of following a null pointer.
    std::vector<int> Vertices(const std::string& folderName, int s)
    {
        CStringFolder* folder = FindJobFolder(doc_, folderName);
        std::vector<int> numbers;
        if (folder == nullptr)
            return numbers;
        for (int i = 0; i < folder->GetStore().GetVertexCount(s); ++i)
            numbers.push_back(folder->GetStore().GetVertexPoint(s, i));
        return numbers;
    }

    // The order of these members matters, since they are built from top to bottom and destroyed in
    // reverse. variable_ needs folder_, and the environment variable is set before doc_ is built
    // and restored only after doc_ is gone.
    ScriptedUiServices ui_;
    TempFolder folder_;
    std::filesystem::path variable_ = folder_.Path() / "Variable";
    ScopedEnvironment variableFolder_{"QM_VARIABLE_DIR", variable_.string()};
    CQm1Doc doc_;
};

// --- The structure file -----------------------------------------------------------------------------

TEST_F(StructureJobTest, AFileWrittenFromTheLayoutLoadsAndSavesBackByteForByte)
{
    const std::vector<std::uint8_t> fixture = CapStructureFile(1);
    WriteBytes(StructureFile("cap"), fixture);
    CStructure structure(&doc_, "Insert Structure");
    ASSERT_TRUE(structure.LoadByName("cap"));
    ASSERT_NE(structure.Content(), nullptr);
    EXPECT_EQ(structure.Content()->name, "cap");
    ASSERT_EQ(structure.Content()->segments.size(), 2u);
    const StructureSegment& arc = structure.Content()->segments[1];
    // The direction byte 0xFF reads as -1, which is anticlockwise.
    EXPECT_EQ(arc.ArcDirection(), -1);
    // An arc's vertices are its start, centre and end, so index 2 is the end: 5 east of the
    // insertion point and 0.25 below it.
    EXPECT_EQ(arc.vertices[2], (StructureVertex{5.0, 0.0, -0.25}));
    // The same Serialize() writes when the archive is a storing one, and comparing bytes also
    // covers fields that the checks above leave out.
    Archive storing = Archive::ForStoring();
    structure.Serialize(storing);
    EXPECT_EQ(storing.Bytes(), fixture);
    EXPECT_THAT(ui_.Messages(), ::testing::IsEmpty());
}

TEST_F(StructureJobTest, AnyVersionLoads)
{
    // The argument is the version number written at the head of the file. A 7 in place of 1 must
    // not stop the load.
    WriteBytes(StructureFile("cap"), CapStructureFile(7));
    CStructure structure(&doc_, "Insert Structure");
    ASSERT_TRUE(structure.LoadByName("cap"));
    EXPECT_EQ(structure.Content()->segments.size(), 2u);
}

TEST_F(StructureJobTest, ADamagedFileIsShownAndKeepsTheSegmentsReadBeforeTheDamage)
{
    std::vector<std::uint8_t> bytes = CapStructureFile(1);
    // The cut falls inside the arc, the second segment, so only the line before it can be read
    // whole.
    bytes.resize(bytes.size() - 20);
    WriteBytes(StructureFile("cap"), bytes);
    CStructure structure(&doc_, "Insert Structure");
    // A damaged file still counts as loaded. The message is the only sign that something was lost.
    ASSERT_TRUE(structure.LoadByName("cap"));
    ASSERT_NE(structure.Content(), nullptr);
    EXPECT_EQ(structure.Content()->segments.size(), 1u);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Problem reading Structure file. Rereading"));
}

TEST_F(StructureJobTest, AMissingFileOrANameThatIsNotPlainLoadsNothing)
{
    // This file really exists one level above the Variable folder, so "../outside" would load if
    // the name were simply joined to the path.
    WriteBytes(folder_.Path() / "outside.str", CapStructureFile(1));
    for (const char* name : {"none", "../outside", "/etc/passwd", ".hidden", "a:b", ""}) {
        CStructure structure(&doc_, "Insert Structure");
        EXPECT_FALSE(structure.LoadByName(name)) << name;
        EXPECT_EQ(structure.Content(), nullptr) << name;
        // The requested name is kept even when nothing was loaded, so Name() alone does not show
        // that there is content.
        EXPECT_EQ(structure.Name(), name);
    }
}

TEST_F(StructureJobTest, TheStructureFilesAreListedByTheirStoredNames)
{
    WriteBytes(StructureFile("cap"), CapStructureFile(1));
    FixtureBytes other;
    other.I32(1).Str("Manhole").I32(0);
    // The listed name "Manhole" comes from inside the file, not from "MH". The upper-case
    // extension counts as a structure file, while the same bytes in notes.txt are passed over.
    WriteBytes(variable_ / "MH.STR", other.Bytes());
    WriteBytes(variable_ / "notes.txt", other.Bytes());
    CStructure structure(&doc_, "Insert Structure");
    // The second pass shows that FindFirst() starts the listing again after FindNext() has run to
    // its end.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> names;
        for (const StructureSegmentList* found = structure.FindFirst(); found != nullptr;
             found = structure.FindNext())
            names.push_back(found->name);
        EXPECT_THAT(names, ElementsAre("Manhole", "cap"));
    }
}

// --- Storing from the selection -----------------------------------------------------------------------

TEST_F(StructureJobTest, StoringGivesALineAndAnArcRelativeToTheInsertionPoint)
{
    // The selected point is the insertion point that the stored coordinates and heights are
    // measured from.
    doc_.SelectPoint(1);
    // The flag sits on the third vertex, the arc's centre. It joins points 2, 3 and 4 into one
    // arc, so four vertices give one line and one arc.
    SelectString({1, 2, 3, 4}, {0, 0, kVertexArcAnticlockwise, 0});
    const CStructure stored = Stored("cap");
    // A second object reads the file, so the checks cover what was written and not what the first
    // one still holds in memory.
    CStructure loaded(&doc_, "Insert Structure");
    ASSERT_TRUE(loaded.LoadByName("cap"));
    const std::vector<StructureSegment>& segments = loaded.Content()->segments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FALSE(segments[0].IsArc());
    EXPECT_EQ(segments[0].vertices[0], (StructureVertex{0.0, 0.0, 0.0}));
    // Point 2 less point 1: 110 - 100 east, 200 - 200 north and 12.5 - 10 in height.
    EXPECT_EQ(segments[0].vertices[1], (StructureVertex{10.0, 0.0, 2.5}));
    // A line uses two vertices and leaves the third at its default.
    EXPECT_EQ(segments[0].vertices[2], (StructureVertex{}));
    EXPECT_EQ(segments[1].arc, 0xFF);
    EXPECT_EQ(segments[1].vertices[0], (StructureVertex{10.0, 0.0, 2.5}));
    EXPECT_EQ(segments[1].vertices[1], (StructureVertex{10.0, 5.0, 1.0}));
    EXPECT_EQ(segments[1].vertices[2], (StructureVertex{15.0, 5.0, -1.0}));
}

TEST_F(StructureJobTest, AMissingHeightIsStoredMissingNotAsADifference)
{
    doc_.SelectPoint(5);  // no height
    SelectString({1, 2});
    Stored("flat");
    CStructure loaded(&doc_, "Insert Structure");
    ASSERT_TRUE(loaded.LoadByName("flat"));
    // Points 1 and 2 have heights of their own, but without one at the insertion point there is no
    // difference to store.
    EXPECT_EQ(loaded.Content()->segments[0].vertices[0].height, kNullValue);
    EXPECT_EQ(loaded.Content()->segments[0].vertices[1].height, kNullValue);
}

TEST_F(StructureJobTest, OneVertexAddsNothingAndFivePointsAddFourLines)
{
    doc_.SelectPoint(1);
    // A single vertex has no second end, so this string is selected but contributes no segment.
    SelectString({3});
    SelectString({1, 2, 3, 4, 5});
    const CStructure stored = Stored("five");
    EXPECT_EQ(stored.Content()->segments.size(), 4u);
}

TEST_F(StructureJobTest, StoringAgainUnderANameReplacesItsFile)
{
    doc_.SelectPoint(1);
    SelectString({1, 2, 3});
    Stored("cap");
    // Without this the first string would still be selected and the second store would hold three
    // segments, not one.
    doc_.ClearStringSelection();
    SelectString({1, 2});
    Stored("cap");
    CStructure loaded(&doc_, "Insert Structure");
    ASSERT_TRUE(loaded.LoadByName("cap"));
    EXPECT_EQ(loaded.Content()->segments.size(), 1u);
}

TEST_F(StructureJobTest, StoringNeedsAnInsertionPointAndAPlainName)
{
    SelectString({1, 2});
    // The job has no point 99, so the selection names no usable insertion point.
    doc_.SelectPoint(99);
    CStructure structure(&doc_, kStorePileStructureTitle);
    // Fails the test when called, which proves that the insertion point is checked before the user
    // is asked for a name.
    const auto askNever = [](const std::string&) -> std::optional<std::string> {
        ADD_FAILURE() << "asked for a name";
        return std::nullopt;
    };
    EXPECT_FALSE(structure.StoreFromSelection(askNever));
    doc_.ClearPointSelection();
    doc_.SelectPoint(1);
    // Here the insertion point is good, so the name is asked for and then refused. Unchecked,
    // "../up" would have been written beside the Variable folder, where the next check looks.
    EXPECT_FALSE(
        structure.StoreFromSelection([](const std::string&) { return std::optional<std::string>("../up"); }));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "up.str"));
    EXPECT_THAT(ui_.Messages(), ElementsAre("Unable to find insertion point", kStructureNameMessage));
}

// --- Insertion -----------------------------------------------------------------------------------------

struct RotationCase {
    // In d.mmss, so 90.3 means 90 degrees 30 minutes.
    double rotation;
    double east;
    double north;
};

class StructureRotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(StructureRotationTest, TurnsTheStoredOffsetClockwiseByTheRotationLessNinety)
{
    const RotationCase& c = GetParam();
    const WorldPoint placed = PlaceStructureVertex({0.0, 10.0, 0.0}, {500.0, 600.0}, 1.0, c.rotation);
    EXPECT_NEAR(placed.easting, c.east, kTolerance);
    EXPECT_NEAR(placed.northing, c.north, kTolerance);
}

// The offset is 10 north of (500, 600). A rotation of 90 leaves it there, 180 turns it by 90
// degrees to point east, and 90.3 turns it by half a degree, to about 0.087 east and 9.9996 north.
// The long factor is pi / 180.
INSTANTIATE_TEST_SUITE_P(
    Rotations, StructureRotationTest,
    ::testing::Values(RotationCase{90.0, 500.0, 610.0}, RotationCase{180.0, 510.0, 600.0},
                      RotationCase{90.3, 500.0 + 10.0 * std::sin(0.5 * 0.017453292519943295),
                                   600.0 + 10.0 * std::cos(0.5 * 0.017453292519943295)}));

TEST(StructurePlacingTest, ScalesTheOffset)
{
    // A rotation of 90 means no turn, so only the scale acts: 3 and -4 become 6 and -8.
    const WorldPoint placed = PlaceStructureVertex({3.0, -4.0, 0.0}, {0.0, 0.0}, 2.0, 90.0);
    EXPECT_NEAR(placed.easting, 6.0, kTolerance);
    EXPECT_NEAR(placed.northing, -8.0, kTolerance);
}

// Both ends get the same height, and the segment keeps its default arc value, which makes it a
// line.
StructureSegment Line(double e1, double n1, double e2, double n2, double h = 0.0)
{
    StructureSegment segment;
    segment.vertices[0] = {e1, n1, h};
    segment.vertices[1] = {e2, n2, h};
    return segment;
}

StructureSegmentList Square()
{
    // Each side starts where the one before it ends and the last returns to the start, which lets
    // insertion join them into one closed string.
    return {"square", {Line(0, 0, 4, 0), Line(4, 0, 4, 4), Line(4, 4, 0, 4), Line(0, 4, 0, 0)}};
}

TEST_F(StructureJobTest, AClosedSquareInsertsFourPointsAndOneStringOfFiveVertices)
{
    const CStructure square = Made(Square());
    StructurePlacement placement;
    placement.at = {1000.0, 1000.0};
    // The four lines have eight ends, but ends at the same place share one point. The string comes
    // back to point 6 to close.
    EXPECT_EQ(InsertStructure(doc_, square, placement), 4);
    EXPECT_THAT(Vertices("square", 0), ElementsAre(6, 7, 8, 9, 6));
    EXPECT_NEAR(Point(8).easting, 1004.0, kTolerance);
    EXPECT_NEAR(Point(8).northing, 1004.0, kTolerance);
    const std::uint16_t record = doc_.m_pointStore.FindByNumber(7);
    EXPECT_EQ(doc_.m_pointStore.GetCode(record), "$struct");
    // The rotation is written nine characters wide with three decimals, so the number of spaces is
    // part of the expected text.
    EXPECT_EQ(doc_.m_pointStore.GetDescription(record), "$Rotation   90.000");
    EXPECT_EQ(doc_.m_pointStore.GetLayerName(record), "STRUCTURE");
    EXPECT_EQ(FindJobFolder(doc_, "square")->GetStringId(0), "1");
}

TEST_F(StructureJobTest, AnArcOfEitherDirectionInsertsItsStartCentreAndEnd)
{
    StructureSegment arc;
    arc.arc = 0xFF;
    arc.vertices = {StructureVertex{0, 0, 0}, StructureVertex{5, 0, 0}, StructureVertex{10, 0, 0}};
    const CStructure structure = Made({"bend", {arc}});
    StructurePlacement placement;
    placement.at = {0.0, 0.0};
    EXPECT_EQ(InsertStructure(doc_, structure, placement), 3);
    EXPECT_THAT(Vertices("bend", 0), ElementsAre(6, 7, 8));
    // The direction is held at vertex 1, the centre, and not at the start of the arc.
    EXPECT_EQ(FindJobFolder(doc_, "bend")->GetStore().GetArcDirection(0, 1), kArcAnticlockwise);
}

TEST_F(StructureJobTest, NumbersStartAtTheFirstNumberOrTheFirstFreeRunAfterIt)
{
    const CStructure square = Made(Square());
    StructurePlacement placement;
    placement.at = {0.0, 0.0};
    placement.firstNumber = 500;
    InsertStructure(doc_, square, placement);
    EXPECT_THAT(Vertices("square", 0), ElementsAre(500, 501, 502, 503, 500));
    // Points 500 to 503 and now 800: the square counts at most 2 + 1 + 1 + 1 points.
    int number = 800;
    PointValues far;
    far.layer = "0";
    ASSERT_NE(doc_.m_pointStore.AddPoint(far, number, true, false), kNotFound);
    // Numbers 500 to 503 are taken, so the first run of five free numbers starts at 504. Point 800
    // shows that numbering fills the gap and does not continue from the highest number.
    InsertStructure(doc_, square, placement);
    EXPECT_THAT(Vertices("square", 1), ElementsAre(504, 505, 506, 507, 504));
}

TEST_F(StructureJobTest, TheHeightOfTheSnappedPointIsAddedAndOtherwiseHeightsAreMissing)
{
    const CStructure structure = Made({"post", {Line(0, 0, 1, 0, 0.5)}});
    StructurePlacement placement;
    // About 0.36 from point 2, well inside the tolerance of 1. Snapping moves the insertion point
    // onto point 2 itself, and its height of 12.5 is added to the stored 0.5 to give 13.
    placement.at = {110.3, 200.2};
    placement.snapTolerance = 1.0;
    InsertStructure(doc_, structure, placement);  // snaps to point 2, height 12.5
    EXPECT_NEAR(Point(6).easting, 110.0, kTolerance);
    EXPECT_NEAR(Height(6), 13.0, 1e-6);
    EXPECT_NEAR(Height(7), 13.0, 1e-6);
    // No point lies within the tolerance here, so there is no height to add to. The new points get
    // none, instead of the bare 0.5.
    placement.at = {300.0, 300.0};
    InsertStructure(doc_, structure, placement);
    EXPECT_TRUE(IsNullValue(Height(8)));
}

TEST_F(StructureJobTest, AmongSeveralNearPointsTheChosenOneIsSnappedTo)
{
    const CStructure structure = Made({"post", {Line(0, 0, 1, 0)}});
    StructurePlacement placement;
    // Point 2 is 2 away and point 3 is 3 away, both within the tolerance of 4. Point 4, at about
    // 5.8, is not offered.
    placement.at = {110.0, 202.0};
    placement.snapTolerance = 4.0;
    std::vector<int> offered;
    // The callback reorders the candidates in place and the first one afterwards is used. The copy
    // is taken before the swap so that the order offered can be checked.
    placement.choosePoint = [&](std::vector<int>& candidates) {
        offered = candidates;
        std::swap(candidates[0], candidates[1]);
    };
    InsertStructure(doc_, structure, placement);
    ASSERT_EQ(offered.size(), 2u);
    // Candidates are record positions in the point store, not point numbers, so they are
    // translated before comparing.
    EXPECT_EQ(doc_.m_pointStore.GetNumber(offered[0]), 2);  // the nearer first
    EXPECT_NEAR(Point(6).northing, 205.0, kTolerance);      // point 3 was chosen
}

TEST_F(StructureJobTest, ThePreviewSendsTheOutlineAsLinesAndArcs)
{
    WriteBytes(StructureFile("cap"), CapStructureFile(1));
    CStructure structure(&doc_, "Insert Structure");
    ASSERT_TRUE(structure.LoadByName("cap"));
    RecordingCalcMsgReceiver view;
    // With scale 2 around (100, 100), the line's start 1 west gives 98, its end 2 north gives 104
    // and the arc's end 5 east gives 110.
    PreviewStructure(view, structure, {100.0, 100.0}, 2.0, 90.0);
    ASSERT_EQ(view.requests.size(), 2u);
    EXPECT_EQ(view.requests[0].opcode, calc_msg::kLine);
    const CalcLine line = std::get<CalcLine>(view.requests[0].figure);
    EXPECT_NEAR(line.easting1, 98.0, kTolerance);
    EXPECT_NEAR(line.northing2, 104.0, kTolerance);
    EXPECT_EQ(view.requests[1].opcode, calc_msg::kArc);
    const CalcArc arc = std::get<CalcArc>(view.requests[1].figure);
    EXPECT_EQ(arc.direction, -1);
    EXPECT_NEAR(arc.endEasting, 110.0, kTolerance);
    // Nothing has been loaded into this structure, so the preview sends nothing and the count
    // stays at two.
    CStructure empty(&doc_, "Insert Structure");
    PreviewStructure(view, empty, {100.0, 100.0}, 1.0, 90.0);
    EXPECT_EQ(view.requests.size(), 2u);
}

// --- The piling snap table -------------------------------------------------------------------------------

TEST(PilingSnapGridNumberTest, ATableNumberOutsideTheGridsUsesGridOne)
{
    // Grids are numbered from 1 to the count, here 10. The last one is accepted, while anything
    // below, above or unreadable falls back to the first.
    EXPECT_EQ(PilingSnapGridNumber("0", 10), 1);
    EXPECT_EQ(PilingSnapGridNumber("11", 10), 1);
    EXPECT_EQ(PilingSnapGridNumber("", 10), 1);
    EXPECT_EQ(PilingSnapGridNumber("10", 10), 10);
}

TEST_F(StructureJobTest, SnapPilingsInsertsEachRowsStructureAtItsPilesUpToTheFirstEmptyRow)
{
    WriteBytes(StructureFile("cap"), CapStructureFile(1));
    PilingGridValues second = SmallPilingGrid();
    second.firstOrigin = {5000.0, 5000.0};
    second.firstBearing = 0.0;
    second.secondBearing = 90.0;
    const std::vector<PilingGridNodes> grids{PilingGridNodes(SmallPilingGrid()), PilingGridNodes(second)};
    // The second row names grid 11 of 2 and so uses grid 1. The fourth has no file and adds
    // nothing. The fifth has no structure name and ends the table, so the valid sixth row is not
    // reached.
    const std::vector<PilingSnapRow> rows{{"cap", "0", "0", "0", "A1"}, {"cap", "0.5", "0", "11", "B1"},
                                          {"cap", "0", "0", "2", "A1"}, {"none", "0", "0", "1", "A1"},
                                          {"", "0", "0", "1", "A1"},    {"cap", "0", "0", "1", "C1"}};
    // Three rows insert a cap of four points each, numbered 100 to 103, 104 to 107 and 108 to 111.
    EXPECT_EQ(SnapPilings(doc_, grids, rows, 100), 12);
    // The cap's line starts 1 m west and 2 m north of its insertion point, turned by the grid's bearing.
    EXPECT_NEAR(Point(100).easting, 999.0, kTolerance);
    EXPECT_NEAR(Point(104).easting, 1005.5, kTolerance);
    // Grid 2's first axis runs north: the cap turns anticlockwise by 90 degrees.
    EXPECT_NEAR(Point(108).easting, 5000.0 - 2.0, kTolerance);
    // Turning 1 west and 2 north anticlockwise by 90 degrees gives 2 west and 1 south.
    EXPECT_NEAR(Point(108).northing, 5000.0 - 1.0, kTolerance);
    EXPECT_EQ(doc_.m_pointStore.GetDescription(doc_.m_pointStore.FindByNumber(108)), "$Rotation    0.000");
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(112), kNotFound);
}

// A structure's file is read once for all the piles of the rows that name it, so a damaged one is
// shown once; a name without a file inserts nothing.
TEST_F(StructureJobTest, SnapPilingsReadsEachStructureOnceAndANameWithoutAFileInsertsNothing)
{
    std::vector<std::uint8_t> bytes = CapStructureFile(1);
    bytes.resize(bytes.size() - 20);  // the line of 2 points is kept, the arc lost
    WriteBytes(StructureFile("cap"), bytes);
    const std::vector<PilingGridNodes> grids{PilingGridNodes(SmallPilingGrid())};
    // The first row lists two piles separated by a comma. The last row, after the name without a
    // file, is still carried out.
    const std::vector<PilingSnapRow> rows{
        {"cap", "0", "0", "1", "A1,B1"}, {"none", "0", "0", "1", "A1"}, {"cap", "0", "0", "1", "B1"}};
    // Three piles take two points each. Pile B1 is served twice and gets new points both times.
    EXPECT_EQ(SnapPilings(doc_, grids, rows, 100), 6);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Problem reading Structure file. Rereading"));
    EXPECT_NEAR(Point(100).easting, 999.0, kTolerance);
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(106), kNotFound);
}

}  // namespace
}  // namespace qm::test
