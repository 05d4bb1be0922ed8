/*
 * Runs feature code libraries against a job of twelve coded points and checks what each row does
 * to layers, symbols, trees, descriptions, codes and strings. ApplyFeatureCodeLibrary goes through
 * the rows in order, matches each against the points and reports through the scripted user
 * interface. SetUp records the positions of all points before anything is applied, and several
 * tests compare them afterwards, since a library may change what is attached to a point but not
 * where it is. Rows with unusable names, open and closed strings, and stopping between rows have
 * tests of their own.
 */
#include "edit/FeatureCodeApplying.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/AsciiCase.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {
namespace {

CPointRecord Coded(int number, const char* code, double easting = 0.0)
{
    CPointRecord record =
        MakeRecord(number, easting + number, 2000.0 + number, 10.0f + static_cast<float>(number));
    // Copies at most the size of the field and no terminating zero, because the code is a
    // fixed-size field.
    std::memcpy(record.code, code, std::min(std::strlen(code), sizeof record.code));
    return record;
}

// A point's values that applying a library must never change.
struct Position {
    int number;
    double easting;
    double northing;
    double height;
    // Compares the doubles exactly: a value that was not touched has to come back the same,
    // without a tolerance.
    bool operator==(const Position&) const = default;
};

// A row holds the code pattern, the type, the action, the layer and the string folder. In the
// actions, M2R45 gives scale 2 and rotation 45, and CL-P5L2 gives a closed string with pen 5 and
// line type 2. The empty fourth row checks that a blank line is skipped.
const std::vector<FeatureCodeRecord> kLibrary{
    {"MH?", "P", "S=MHOLE-M2R45", "PITS", ""},
    {"FE*", "Point", "N", "FENCE", ""},
    {"TR", "P", "TREE=TRUNK+SPREAD", "TREES", ""},
    {},
    {"BLD*", "C", "CL-P5L2", "BUILDINGS", "Bld"},
    {"KERB", "D", "top of kerb", "", ""},
    {"OLD", "R", "NEW", "", ""},
};

class FeatureCodeApplyingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // BLD1 has three points and BLD2 two, so one string can be closed and the other cannot.
        // Point 2 has a lower-case code for the pattern FE*, and the record -11 is a deleted point
        // whose code would match.
        ASSERT_TRUE(doc_.OnOpenDocument(
            WriteJob(folder_.Path(), "job",
                     {Coded(1, "MH1"), Coded(2, "fe12"), Coded(3, "TR151208"), Coded(4, "BLD1"),
                      Coded(5, "BLD1"), Coded(6, "BLD1"), Coded(7, "BLD2"), Coded(8, "BLD2"),
                      Coded(9, "KERB"), Coded(10, "OLD"), Coded(-11, "MH1"), Coded(12, "MH12")})));
        // The job has a folder BLD already, with a string of its own.
        auto existing = std::make_unique<CStringFolder>();
        ASSERT_TRUE(existing->SetName("BLD"));
        existing->AddString("old", 0, 1);
        existing->AppendVertex(1, 0);
        existing->AppendVertex(2, 0);
        doc_.FindOrCreateStringFolder(std::move(existing), 0, 0);
        // Taken after the job is open and before a library is applied, as the state the tests
        // compare with.
        before_ = Positions();
        ui_.ClearRecords();
    }

    // Closing must succeed after each test, so a document left in a state that cannot be closed
    // fails here.
    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    // Goes by record and includes deleted points with their negative numbers, so an added, lost or
    // reordered record shows up as well as a moved one.
    std::vector<Position> Positions()
    {
        CPointStore& store = doc_.m_pointStore;
        std::vector<Position> positions;
        for (int record = 0; record < store.GetCount(); ++record)
            positions.push_back({store.GetNumber(record), store.GetEasting(record), store.GetNorthing(record),
                                 store.GetHeight(record)});
        return positions;
    }

    std::uint16_t Record(int number) { return doc_.m_pointStore.FindByNumber(number); }
    std::string Layer(int number) { return doc_.m_pointStore.GetLayerName(Record(number)); }
    std::string Code(int number) { return doc_.m_pointStore.GetCode(Record(number)); }
    std::string Description(int number) { return doc_.m_pointStore.GetDescription(Record(number)); }

    // Ignores case as it compares names, and returns nullptr when no folder matches, so callers
    // test the result before they use it where a folder may be absent.
    CStringFolder* Folder(const std::string& name)
    {
        for (const auto& item : doc_.GetStringFolders()) {
            if (EqualIgnoringAsciiCase(item->GetName(), name))
                return item->GetFolder();
        }
        return nullptr;
    }

    std::vector<int> Vertices(CStringFolder& folder, int s)
    {
        std::vector<int> points;
        for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i)
            points.push_back(folder.GetStore().GetVertexPoint(s, i));
        return points;
    }

    // Returns a pointer into the document's own list. Use it before the next run of a library,
    // which may change that list.
    const SymbolUse* Symbol(int number, const std::string& name)
    {
        for (const SymbolUse& symbol : doc_.GetSymbolsUsed()) {
            if (symbol.pointNumber == number && symbol.fileName == name)
                return &symbol;
        }
        return nullptr;
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    std::vector<Position> before_;
};

TEST_F(FeatureCodeApplyingTest, ApplyingToAllGivesLayersSymbolsTreesDescriptionsCodesAndStrings)
{
    EXPECT_EQ(ApplyFeatureCodeLibrary(doc_, kLibrary, {}), FeatureCodeApplyResult::Applied);
    CPointStore& store = doc_.m_pointStore;

    EXPECT_EQ(Layer(1), "PITS");
    const SymbolUse* manhole = Symbol(1, "MHOLE");
    ASSERT_NE(manhole, nullptr);
    EXPECT_EQ(manhole->scale, 2.0);
    EXPECT_EQ(manhole->rotation, 45.0);
    EXPECT_EQ(Symbol(12, "MHOLE"), nullptr) << "MH? does not match MH12";

    EXPECT_EQ(Layer(2), "FENCE");
    // The FE* row sets this bit on point 2 through its action N; point 1, matched by another row,
    // must not have it.
    EXPECT_EQ(store.GetAttribute(Record(2)) & 0x10, 0x10);
    EXPECT_EQ(store.GetAttribute(Record(1)) & 0x10, 0);

    EXPECT_EQ(Layer(3), "TREES");
    const SymbolUse* trunk = Symbol(3, "TRUNK");
    const SymbolUse* spread = Symbol(3, "SPREAD");
    ASSERT_NE(trunk, nullptr);
    ASSERT_NE(spread, nullptr);
    // The results fit the digits of TR151208 taken in pairs: 15 x 0.02 = 0.3 for the trunk, 12 x
    // 0.2 = 2.4 for the spread, and 08 for the description 8.0m.
    EXPECT_DOUBLE_EQ(trunk->scale, 0.3);
    EXPECT_DOUBLE_EQ(spread->scale, 2.4);
    EXPECT_EQ(trunk->rotation, 90.0);
    EXPECT_EQ(Description(3), "8.0m");

    EXPECT_EQ(Description(9), "top of kerb");
    EXPECT_EQ(Code(10), "NEW");
    EXPECT_EQ(Layer(10), "0") << "an empty LAYER leaves the point's layer";

    // The strings went into the job's folder BLD, whose own string stays.
    ASSERT_EQ(Folder("bld"), Folder("BLD"));
    CStringFolder* bld = Folder("BLD");
    ASSERT_NE(bld, nullptr);
    // The library spells the folder Bld, but the existing folder is used and keeps its own
    // spelling.
    EXPECT_EQ(bld->GetName(), "BLD");
    // The string that was there plus one for each of the codes BLD1 and BLD2; the new IDs are in
    // lower case.
    ASSERT_EQ(bld->GetStore().GetStringCount(), 3);
    EXPECT_EQ(bld->GetStringId(0), "old");
    EXPECT_EQ(bld->GetStringId(1), "bld1");
    EXPECT_EQ(bld->GetStringId(2), "bld2");
    // Closing repeats the first vertex at the end, which needs at least three points: 4, 5, 6 and
    // then 4 again.
    EXPECT_EQ(Vertices(*bld, 1), (std::vector<int>{4, 5, 6, 4})) << "closed";
    EXPECT_EQ(Vertices(*bld, 2), (std::vector<int>{7, 8})) << "two vertices stay open";
    for (int s : {1, 2}) {
        EXPECT_EQ(bld->GetStore().GetLineType(s), 2);
        // Pen 5 of the action, turned into its colour word.
        EXPECT_EQ(bld->GetStore().GetPenWord(s), 0x0000FFu);
    }
    EXPECT_EQ(Layer(4), "BUILDINGS");

    EXPECT_EQ(Positions(), before_) << "no point moved, renumbered, added or lost";
    const std::uint16_t deleted = store.FindByNumber(11, true);
    ASSERT_NE(deleted, kNotFound);
    EXPECT_EQ(store.GetLayerName(deleted), "0") << "the deleted point is passed over";
    EXPECT_EQ(Symbol(11, "MHOLE"), nullptr);
    // Looked up under both signs, since a symbol could have been tied to the stored negative
    // number.
    EXPECT_EQ(Symbol(-11, "MHOLE"), nullptr);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"Code library has been applied"});
    EXPECT_EQ(ui_.StatusTexts().front(), "Doing line 0");
    EXPECT_NE(std::find(ui_.StatusTexts().begin(), ui_.StatusTexts().end(), "Doing line 4"),
              ui_.StatusTexts().end());
    EXPECT_EQ(std::find(ui_.StatusTexts().begin(), ui_.StatusTexts().end(), "Doing line 3"),
              ui_.StatusTexts().end())
        << "the empty row is passed over";
    // The last status text is empty, so no progress text is left standing.
    EXPECT_EQ(ui_.StatusTexts().back(), "");
}

TEST_F(FeatureCodeApplyingTest, ApplyingTwiceAddsDescriptionsOnceAndReplacesTheStrings)
{
    ApplyFeatureCodeLibrary(doc_, kLibrary, {});
    // The second run meets its own results. The code of point 10 is NEW by now, so the OLD row no
    // longer matches it, and the description rows find their text already present.
    ApplyFeatureCodeLibrary(doc_, kLibrary, {});
    EXPECT_EQ(Description(9), "top of kerb");
    EXPECT_EQ(Description(3), "8.0m");
    // MHOLE, TRUNK and SPREAD, once each: a second run must not stack a symbol on its twin.
    EXPECT_EQ(doc_.GetSymbolsUsed().size(), 3u);
    CStringFolder* bld = Folder("BLD");
    ASSERT_NE(bld, nullptr);
    // The strings made by the first run are replaced, while the job's own string stays, so the
    // count is 3 again and not 5.
    EXPECT_EQ(bld->GetStore().GetStringCount(), 3);
    EXPECT_EQ(Vertices(*bld, 1), (std::vector<int>{4, 5, 6, 4}));
    EXPECT_EQ(Positions(), before_);
}

TEST_F(FeatureCodeApplyingTest, ApplyingToTheSelectionTouchesOnlyItsPointsAndEmptiesIt)
{
    // The selection is unordered, names point 1 twice and contains 999, for which there is no
    // point.
    doc_.SelectPoint(10);
    doc_.SelectPoint(1);
    doc_.SelectPoint(999);
    doc_.SelectPoint(1);
    FeatureCodeApplyOptions options;
    options.selectedOnly = true;
    ApplyFeatureCodeLibrary(doc_, kLibrary, options);
    EXPECT_TRUE(doc_.GetSelectedPoints().empty());
    EXPECT_EQ(Code(10), "NEW");
    EXPECT_NE(Symbol(1, "MHOLE"), nullptr);
    EXPECT_EQ(Layer(2), "0");
    EXPECT_EQ(Description(9), "");
    // Neither selected point has a BLD code, so the folder still holds just its own string.
    EXPECT_EQ(Folder("BLD")->GetStore().GetStringCount(), 1) << "no point of the selection made a string";
    EXPECT_EQ(Positions(), before_);
}

TEST_F(FeatureCodeApplyingTest, DescriptionsAreMatchedAndReplacedWhenAsked)
{
    // Point 9 has code KERB, so the pattern FE* can match it by the description alone. The R row
    // then replaces the text it matched, which leaves the code as it is.
    doc_.m_pointStore.SetDescription(Record(9), "fe9");
    FeatureCodeApplyOptions options;
    options.applyToDescriptions = true;
    ApplyFeatureCodeLibrary(doc_, {{"FE*", "R", "fence", "FENCE", ""}}, options);
    EXPECT_EQ(Description(9), "fence");
    EXPECT_EQ(Code(9), "KERB");
    EXPECT_EQ(Layer(9), "FENCE");
    EXPECT_EQ(Layer(2), "0") << "its code fe12 is not looked at";
}

TEST_F(FeatureCodeApplyingTest, ControlRowsTakeTheirFolderFromTheLayerOrLotsAndNeedTwoActionCharacters)
{
    // The first row has no folder and takes the layer's name in lower case. The second has neither
    // a layer nor a folder beyond a blank and falls back to lots; its type is in lower case and
    // still works.
    ApplyFeatureCodeLibrary(doc_,
                            {{"BLD1", "C", "OL-P2L3", "FENCE", ""},
                             {"BLD2", "c", "OL", "", " "},
                             {"KERB", "C", "O", "KERBS", "kerbs"}},
                            {});
    CStringFolder* fence = Folder("fence");
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->GetName(), "fence");
    ASSERT_EQ(fence->GetStore().GetStringCount(), 1);
    EXPECT_EQ(Vertices(*fence, 0), (std::vector<int>{4, 5, 6})) << "an open string is not closed";
    EXPECT_EQ(fence->GetStore().GetLineType(0), 3);
    EXPECT_EQ(fence->GetStore().GetPenWord(0), 0xFF0000u);
    CStringFolder* lots = Folder("lots");
    ASSERT_NE(lots, nullptr);
    // The action OL names neither pen nor line type, so the string gets line type 1 and colour
    // word 0.
    EXPECT_EQ(lots->GetStore().GetLineType(0), 1);
    EXPECT_EQ(lots->GetStore().GetPenWord(0), 0u);
    EXPECT_EQ(Folder("kerbs"), nullptr) << "a one-character ACTION makes no strings";
    EXPECT_EQ(Layer(9), "KERBS") << "but assigns the layer";
}

TEST_F(FeatureCodeApplyingTest, ShortSymbolAndTreeActionsPlaceNothingButAssignTheLayer)
{
    // S= names no symbol and the tree lacks its second name. In that case not even TRUNK is
    // placed, as a tree needs both.
    ApplyFeatureCodeLibrary(doc_, {{"MH1", "P", "S=", "PITS", ""}, {"TR*", "P", "TREE=TRUNK+", "TREES", ""}},
                            {});
    EXPECT_TRUE(doc_.GetSymbolsUsed().empty());
    EXPECT_EQ(Layer(1), "PITS");
    EXPECT_EQ(Layer(3), "TREES");
}

TEST_F(FeatureCodeApplyingTest, FolderAndSymbolNamesThatAreNoPlainFileNamesRefuseTheirRow)
{
    // Seven rows carry a name that cannot serve as a plain file name, whether as a folder, a
    // symbol or the second half of a tree. The last row is valid and shows that a refusal does not
    // end the run.
    const std::vector<FeatureCodeRecord> rows{
        {"BLD*", "C", "OL", "", "../x"},        {"BLD*", "C", "OL", "", "/tmp/x"},
        {"BLD*", "C", "OL", "", "C:x"},         {"BLD*", "C", "OL", "", ".hidden"},
        {"BLD*", "C", "OL", "", "db"},          {"MH1", "P", "S=../evil", "PITS", ""},
        {"TR*", "P", "TREE=A+/b", "TREES", ""}, {"OLD", "R", "NEW", "", ""},
    };
    const std::size_t folders = doc_.GetStringFolders().size();
    ApplyFeatureCodeLibrary(doc_, rows, {});
    // One message for each of the seven refused rows, and the closing one that the library has
    // been applied.
    ASSERT_EQ(ui_.Messages().size(), 8u);
    EXPECT_EQ(ui_.Messages()[0],
              "Row 1 (code BLD*) was not applied: \"../x\" cannot be the name of a file of its own.");
    for (const char* name : {"/tmp/x", "C:x", ".hidden", "db", "../evil", "/b"}) {
        // Looks for the name inside quotation marks, so that a short name such as db is not found
        // by chance within another word.
        EXPECT_NE(std::find_if(ui_.Messages().begin(), ui_.Messages().end(),
                               [&](const std::string& m) {
                                   return m.find(std::string("\"") + name + "\"") != m.npos;
                               }),
                  ui_.Messages().end())
            << name;
    }
    EXPECT_EQ(doc_.GetStringFolders().size(), folders);
    EXPECT_TRUE(doc_.GetSymbolsUsed().empty());
    // A refused row does not assign its layer either, unlike a row whose action is merely too
    // short.
    EXPECT_EQ(Layer(1), "0");
    EXPECT_EQ(Code(10), "NEW") << "the good row still applies";
    // Saving is what would write files for folders, so the checks for files outside the job's
    // folder come after it.
    ASSERT_TRUE(doc_.OnFileSave());
    EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path() / "x.job"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/x.job"));
}

TEST_F(FeatureCodeApplyingTest, PartsThatCannotBeStringIdsMakeNoStringAndAreSaidOnce)
{
    // The tag splits "BLD +X" into "BLD " and "X": an ID ending in a blank cannot be written.
    doc_.m_pointStore.SetDescription(Record(4), "BLD +X");
    // Shares the part "BLD " with point 4, and the one message has to cover both.
    doc_.m_pointStore.SetDescription(Record(5), "BLD +Y");
    doc_.m_pointStore.SetDescription(Record(6), "BLD,2");
    FeatureCodeApplyOptions options;
    options.applyToDescriptions = true;
    ApplyFeatureCodeLibrary(doc_, {{"BLD*", "C", "OL", "WALLS", "walls"}}, options);
    // One message about the strings and one at the end, even though several points are concerned.
    ASSERT_EQ(ui_.Messages().size(), 2u);
    EXPECT_EQ(
        ui_.Messages()[0],
        "Row 1 (code BLD*): the points of \"BLD \" were put into no string. A string ID cannot begin or end "
        "with a blank.");
    EXPECT_EQ(Folder("walls"), nullptr) << "no point went into a string";
    // The layer is assigned although no string was made: the two effects of a control row are
    // independent.
    EXPECT_EQ(Layer(6), "WALLS");
    // Saving must still succeed, which a string with an ID that cannot be written would prevent.
    ASSERT_TRUE(doc_.OnFileSave());
}

TEST_F(FeatureCodeApplyingTest, EscapeStopsBetweenRows)
{
    // The key press is seen after the first row and before the second. Rows already applied are
    // not taken back, and the closing message is left out because the run did not finish.
    ui_.PressEscapeAtPoll(1);
    EXPECT_EQ(ApplyFeatureCodeLibrary(doc_, kLibrary, {}), FeatureCodeApplyResult::Stopped);
    EXPECT_NE(Symbol(1, "MHOLE"), nullptr) << "the first row was applied";
    EXPECT_EQ(Layer(2), "0") << "the second was not";
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(ui_.StatusTexts().back(), "");
}

TEST(FeatureCodePenColourTest, PenNumbersGiveTheirColourWords)
{
    // Pens 0 to 7 have entries of their own, with 0 as white. Numbers outside that range, tried
    // with 8 and -1, give 0, the same word as pen 1.
    const std::pair<long, std::uint32_t> cases[] = {
        {0, 0xFFFFFF}, {1, 0},        {2, 0xFF0000}, {3, 0x00FF00}, {4, 0xFFFF00},
        {5, 0x0000FF}, {6, 0xFF00FF}, {7, 0x00FFFF}, {8, 0},        {-1, 0}};
    for (const auto& [pen, colour] : cases)
        EXPECT_EQ(FeatureCodePenColour(pen), colour) << pen;
}

}  // namespace
}  // namespace qm::test
