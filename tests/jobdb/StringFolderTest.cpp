/*
 * Checks a folder of strings, each an ID with a list of point numbers: its naming and text file
 * path, editing, look-up, cached point records and merging. AddPoints builds a string and Strings
 * writes the whole folder as one line such as "a:1,2 b:3,+4,5", so a single comparison covers IDs,
 * order and arc marks. Tests that need real points use StringFolderStoreTest, which binds the
 * folder to a point store before strings are added; the others need no store, as they work on
 * numbers alone. Merging is steered by two flags of the receiving folder, where the duplicate
 * check starts on and replacing starts off.
 */
#include "testing/PointStoreTesting.h"

#include "jobdb/StringFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qm::test {
namespace {

// The point numbers of string s, arc centres as +n (clockwise) and -n (anticlockwise).
std::string Points(const CStringFolder& folder, int s)
{
    const CStringStore& store = folder.GetStore();
    std::string text;
    for (int i = 0; i < store.GetVertexCount(s); ++i) {
        if (i > 0)
            text += ",";
        const int direction = store.GetArcDirection(s, i);
        text += direction == kArcClockwise ? "+" : direction == kArcAnticlockwise ? "-" : "";
        text += std::to_string(store.GetVertexPoint(s, i));
    }
    return text;
}

// Every string as "id:points", separated by blanks.
std::string Strings(const CStringFolder& folder)
{
    std::string text;
    for (int s = 0; s < folder.GetStore().GetStringCount(); ++s)
        text += (s > 0 ? " " : "") + folder.GetStringId(s) + ":" + Points(folder, s);
    return text;
}

// Appends a string of plain vertices, or arc centres written +n / -n.
int AddPoints(CStringFolder& folder, const std::string& id, std::initializer_list<int> points,
              std::initializer_list<int> clockwiseCentres = {})
{
    const int s = folder.AddString(id, 0, 1);
    for (int point : points) {
        // Matched by point number, not by position: a centre listed twice in points becomes an arc
        // centre at both places.
        const bool clockwise =
            std::find(clockwiseCentres.begin(), clockwiseCentres.end(), point) != clockwiseCentres.end();
        // Only clockwise centres can be asked for here; for an anticlockwise one, call
        // SetArcDirection afterwards, as the reversal test does.
        folder.AppendVertex(point, clockwise ? kVertexArcClockwise : 0);
    }
    return s;
}

TEST(StringFolderNames, DefaultFolder)
{
    CStringFolder folder;
    EXPECT_EQ(folder.GetName(), "lots");
    EXPECT_EQ(folder.GetDrive(), "");
    EXPECT_EQ(folder.GetDirectory(), "");
    EXPECT_EQ(folder.GetJobName(), "");
    EXPECT_EQ(folder.GetPointStore(), nullptr);
    EXPECT_EQ(folder.replaceOnMerge_, 0);
    EXPECT_EQ(folder.checkDuplicatesOnMerge_, 1);
    EXPECT_EQ(folder.GetStore().GetStringCount(), 0);

    CStringFolder fromEmptyPath("");
    EXPECT_EQ(fromEmptyPath.GetName(), "lots");
    EXPECT_EQ(fromEmptyPath.GetDirectory(), "");
}

TEST(StringFolderNames, FolderFromAFullPath)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* job;
    };
    // The job name is what follows the last dot of the last path part: discon1.dam.x2 gives
    // discon1.dam and x2, and the dot in j.smith does not count. Name and job name are put in
    // lower case, while the directory keeps its case and its closing slash. SetName, by contrast,
    // keeps the case it is given.
    const Case cases[] = {
        {"/home/j.smith/jobs/bound.abc", "/home/j.smith/jobs/", "bound", "abc"},
        {"/home/J.Smith/Jobs/BOUND.Abc", "/home/J.Smith/Jobs/", "bound", "abc"},
        {"/srv/a/discon1.dam.x2", "/srv/a/", "discon1.dam", "x2"},
        {"/srv/a/lots", "/srv/a/", "lots", ""},
        {"fence.job", "", "fence", "job"},
    };
    for (const Case& c : cases) {
        CStringFolder folder(c.path);
        EXPECT_EQ(folder.GetDirectory(), c.directory) << c.path;
        EXPECT_EQ(folder.GetName(), c.name) << c.path;
        EXPECT_EQ(folder.GetJobName(), c.job) << c.path;
        EXPECT_EQ(folder.GetDrive(), "") << c.path;
        EXPECT_EQ(folder.checkDuplicatesOnMerge_, 1);
    }
}

TEST(StringFolderNames, NamesThatCannotBeOneFileNameAreRefused)
{
    const std::string refused[] = {"../x", "a/b",  "C:x",       "",         "..",
                                   ".",    "a\\b", "tab\there", "bell\x07", std::string(260, 'n')};
    for (const std::string& name : refused) {
        CStringFolder folder;
        // Starting from a good name shows that a refusal leaves the old one in place.
        ASSERT_TRUE(folder.SetName("kerbs"));
        EXPECT_FALSE(CStringFolder::IsValidName(name)) << name;
        EXPECT_FALSE(folder.SetName(name)) << name;
        EXPECT_EQ(folder.GetName(), "kerbs") << name;
    }
    // 259 characters is the longest name taken. Where char is signed, \xE9 is negative, so a plain
    // comparison with the blank would wrongly refuse it as a control character.
    const std::string accepted[] = {"Bound 1", "discon3", "a.b", std::string(259, 'n'), "caf\xE9"};
    for (const std::string& name : accepted) {
        CStringFolder folder;
        EXPECT_TRUE(folder.SetName(name)) << name;
        EXPECT_EQ(folder.GetName(), name);
    }
}

TEST(StringFolderNames, TextFilePathPrefersAnExistingFileInAnyCase)
{
    TempFolder temp;
    CStringFolder folder;
    folder.SetJobPath("", temp.Folder(), "job");
    ASSERT_TRUE(folder.SetName("Kerbs"));
    EXPECT_EQ(folder.TextFilePath(), temp.Folder() + "Kerbs.job");

    // The temporary stream closes at the end of this statement, so the file exists before the next
    // look-up. The path then follows the spelling on disk; otherwise a case-sensitive file system
    // would end up with Kerbs.job beside KERBS.JOB.
    std::ofstream(temp / "KERBS.JOB") << "";
    EXPECT_EQ(folder.TextFilePath(), temp.Folder() + "KERBS.JOB");
}

TEST(StringFolderNames, TheTextFileOfAnAccentedFolderIsNamedInUtf8)
{
    TempFolder temp;
    CStringFolder folder;
    folder.SetJobPath("", temp.Folder(), "job");
    ASSERT_TRUE(folder.SetName("caf\xE9"));  // the job file's Windows-1252 name
    EXPECT_EQ(folder.TextFilePath(), temp.Folder() + "caf\xC3\xA9.job");

    AddPoints(folder, "a", {1, 2});
    std::string error;
    ASSERT_TRUE(folder.WriteTextFile(&error)) << error;
    // Shows that WriteTextFile goes through the same conversion as TextFilePath: the one byte E9
    // becomes the two bytes C3 A9.
    EXPECT_TRUE(std::filesystem::exists(temp / "caf\xC3\xA9.job"));
}

TEST(StringFolderNames, InitDefaultGivesANewDefaultFolder)
{
    CStringFolder folder("/jobs/bound.abc");
    AddPoints(folder, "a", {1, 2});
    // Path, strings and both flags are all moved off their defaults first, so anything InitDefault
    // left behind would show.
    folder.replaceOnMerge_ = 1;
    folder.checkDuplicatesOnMerge_ = 0;
    folder.InitDefault();
    EXPECT_EQ(folder.GetName(), "lots");
    EXPECT_EQ(folder.GetDirectory(), "");
    EXPECT_EQ(folder.GetJobName(), "");
    EXPECT_EQ(folder.GetStore().GetStringCount(), 0);
    EXPECT_EQ(folder.replaceOnMerge_, 0);
    EXPECT_EQ(folder.checkDuplicatesOnMerge_, 1);
}

TEST(StringFolderBuilding, AddStringAndAddStringRecord)
{
    CStringFolder folder;
    EXPECT_EQ(folder.AddString("Kerb", 0xC0, 4), 0);
    // The arguments after the ID are class, pen word, line type, line group and visibility.
    // AddString fills in the ones it does not take: no class, line group 1 and visible. IDs are
    // stored in lower case, but the class keeps its case.
    EXPECT_EQ(folder.AddStringRecord("FENCE", "Boundary", 0x4000, 7, 3, 0), 1);
    const CStringStore& store = folder.GetStore();
    EXPECT_EQ(folder.GetStringId(0), "kerb");
    EXPECT_EQ(store.GetString(0)->lineGroup, 1);
    EXPECT_EQ(folder.GetStringClass(0), "");
    EXPECT_EQ(store.GetStringVisible(0), 1);
    EXPECT_EQ(store.GetPenWord(0), 0xC0u);
    EXPECT_EQ(store.GetLineType(0), 4);
    EXPECT_EQ(folder.GetStringId(1), "fence");
    EXPECT_EQ(folder.GetStringClass(1), "Boundary");
    EXPECT_EQ(store.GetString(1)->lineGroup, 3);
    EXPECT_EQ(store.GetStringVisible(1), 0);
}

TEST(StringFolderBuilding, SplitString)
{
    struct Case {
        std::initializer_list<int> points;
        std::initializer_list<int> clockwise;
        int at;
        const char* expected;
    };
    const Case cases[] = {
        // The new string takes every vertex after i.
        {{1, 2, 3, 4, 5, 6, 7}, {}, 3, "x:1,2,3 y:0 x:5,6,7"},
        {{1, 2, 3, 4, 5, 6, 7}, {}, 1, "y:0 x:3,4,5,6,7"},
        {{1, 2, 3, 4, 5, 6, 7}, {}, 0, "y:0 x:2,3,4,5,6,7"},
        // Fewer than two vertices after i make no new string.
        {{1, 2, 3, 4, 5, 6, 7}, {}, 5, "x:1,2,3,4,5 y:0"},
        {{1, 2, 3, 4, 5, 6, 7}, {}, 6, "x:1,2,3,4,5,6 y:0"},
        // Arc directions go along; an arc centre as the last vertex is not taken.
        {{1, 2, 3, 4, 5, 6, 7}, {3}, 1, "y:0 x:+3,4,5,6,7"},
        {{1, 2, 3, 4, 5, 6, 7}, {6}, 2, "x:1,2 y:0 x:4,5,+6,7"},
        {{1, 2, 3, 4, 5, 6, 7}, {7}, 2, "x:1,2 y:0 x:4,5,6"},
    };
    for (const Case& c : cases) {
        CStringFolder folder;
        // Pen word and line type differ from the 1 and 1 expected of a new string, so a split that
        // copied them would be noticed.
        const int s = folder.AddString("x", 0xC0, 4);
        for (int point : c.points) {
            const bool arc = std::find(c.clockwise.begin(), c.clockwise.end(), point) != c.clockwise.end();
            folder.AppendVertex(point, arc ? kVertexArcClockwise : 0);
        }
        // A second string shows where the new one goes: to the end, not next to the string that
        // was split.
        AddPoints(folder, "y", {0});
        // The vertex at the split belongs to neither part. Splitting 1 to 7 at index 3 drops point
        // 4 and leaves 1,2,3 and 5,6,7. A first part of fewer than two vertices is removed
        // altogether: at index 1 only point 1 would remain, so y moves up to index 0.
        folder.SplitString(s, c.at);
        EXPECT_EQ(Strings(folder), c.expected) << "at " << c.at;
        const int added = folder.GetStore().GetStringCount() - 1;
        // If no new string was made, the last one is y and there is nothing to check.
        if (folder.GetStringId(added) == "x") {
            EXPECT_EQ(folder.GetStore().GetPenWord(added), 1u);
            EXPECT_EQ(folder.GetStore().GetLineType(added), 1);
        }
    }
}

TEST(StringFolderBuilding, SplitStringWithABadVertexChangesNothing)
{
    CStringFolder folder;
    AddPoints(folder, "x", {1, 2, 3});
    // Index 3 is one past the last vertex, and the third call names a string that does not exist.
    folder.SplitString(0, 3);
    folder.SplitString(0, -1);
    folder.SplitString(1, 0);
    EXPECT_EQ(Strings(folder), "x:1,2,3");
}

TEST(StringFolderBuilding, ReverseStringTurnsArcCentresTheOtherWay)
{
    CStringFolder folder;
    AddPoints(folder, "x", {1, 2, 3, 4, 5}, {3});
    // The string is now 1,2,+3,-4,5. Run backwards, an arc sweeps the other way about the same
    // centre, so each sign must flip along with the order; otherwise the curve would change shape.
    folder.GetStore().SetArcDirection(0, 3, kArcAnticlockwise);
    folder.ReverseString(0);
    EXPECT_EQ(Strings(folder), "x:5,+4,-3,2,1");
}

TEST(StringFolderBuilding, ReplaceAndRenumberPoints)
{
    CStringFolder folder;
    AddPoints(folder, "x", {1, 2, 3, 2});
    AddPoints(folder, "y", {2, 4}, {4});
    // Every occurrence in every string changes, and the arc mark of point 4 is untouched.
    folder.ReplacePointNumber(2, 20);
    EXPECT_EQ(Strings(folder), "x:1,20,3,20 y:20,+4");

    // The first match of an old number counts; numbers not in the list stay.
    folder.RenumberPoints({20, 4, 20, 1}, {21, 40, 99, 10});
    // Old number 20 stands at places 0 and 2, so 21 is used and 99 is not; 4 becomes 40 and keeps
    // its arc mark.
    EXPECT_EQ(Strings(folder), "x:10,21,3,21 y:21,+40");
    // Old numbers without a new one at their place are left.
    folder.RenumberPoints({3, 10}, {30});
    EXPECT_EQ(Strings(folder), "x:10,21,30,21 y:21,+40");
}

TEST(StringFolderLookUp, FindStringComparesNaturallyWithoutCase)
{
    CStringFolder folder;
    AddPoints(folder, "fence", {1});
    AddPoints(folder, "lot 10", {1});
    // AddString accepts an ID that is already there. Both strings are now "lot 10", and FindString
    // returns the lower index.
    AddPoints(folder, "LOT 10", {2});
    struct Case {
        const char* asked;
        int found;
    };
    // Blanks at either end are ignored, but a doubled blank inside counts, and a leading part such
    // as "lot 1" is no match.
    const Case cases[] = {
        {"LOT 10", 1}, {"lot 10", 1}, {"  Lot 10", 1}, {"lot 10  ", 1}, {"lot  10", -1},
        {"lot", -1},   {"lot 1", -1}, {"FENCE", 0},    {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folder.FindString(c.asked), c.found) << '"' << c.asked << '"';
}

TEST(StringFolderLookUp, PreviousAndNextVertexOfOpenAndClosedStrings)
{
    CStringFolder folder;
    AddPoints(folder, "open", {1, 2, 3, 4});
    AddPoints(folder, "closed", {1, 2, 3, 1});
    // Vertices 0 and 3 are both point 1. Going round must step over that repeat, so the one before
    // vertex 0 is 2, not 3, and the one after vertex 3 is 1, not 0.
    folder.GetStore().SetClosed(1, true);
    EXPECT_EQ(folder.GetPrevVertex(0, 0), -1);
    EXPECT_EQ(folder.GetPrevVertex(0, 2), 1);
    EXPECT_EQ(folder.GetNextVertex(0, 2), 3);
    EXPECT_EQ(folder.GetNextVertex(0, 3), -1);
    EXPECT_EQ(folder.GetPrevVertex(1, 0), 2);
    EXPECT_EQ(folder.GetNextVertex(1, 3), 1);
    EXPECT_EQ(folder.GetNextVertex(1, 1), 2);
}

// Puts points 10 and 20 into the store and binds the folder to it. A failed ASSERT in SetUp keeps
// the test body from running on missing records.
class StringFolderStoreTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        first_ = Append(10, 100, 200, 5);
        second_ = Append(20, 110, 210, 6);
        ASSERT_NE(first_, kNotFound);
        ASSERT_NE(second_, kNotFound);
        store_.SetCode(second_, "FENCE");
        // Unlike the measured height of 6, so the two height getters cannot be mixed up unnoticed.
        store_.SetDesignHeight(second_, 7.5);
        // Bound before any string is added, because a vertex looks up its record when it is
        // appended or inserted.
        folder.SetPointStore(&store_);
    }

    std::uint16_t first_ = 0;
    std::uint16_t second_ = 0;
    // Not to be confused with the base's folder_, the directory on disk.
    CStringFolder folder;
};

TEST_F(StringFolderStoreTest, VerticesCacheTheirPointsRecordIndex)
{
    AddPoints(folder, "x", {10, 99, 20});
    // Inserted ahead of vertex 0, so the points now run 20, 10, 99, 20.
    folder.InsertVertex(0, 0, 20, 0);
    const CStringStore& strings = folder.GetStore();
    EXPECT_EQ(strings.GetVertexRecord(0, 0), second_);
    EXPECT_EQ(strings.GetVertexRecord(0, 1), first_);
    EXPECT_EQ(strings.GetVertexRecord(0, 2), -1);
    EXPECT_EQ(strings.GetVertexRecord(0, 3), second_);

    CStringFolder unbound;
    AddPoints(unbound, "x", {10});
    EXPECT_EQ(unbound.GetStore().GetVertexRecord(0, 0), -1);
    EXPECT_EQ(unbound.IsVertexMissing(0, 0), 1);
    // Two markers for "no record": the string store caches -1, while the folder's getter returns
    // kNotFound.
    EXPECT_EQ(unbound.GetVertexRecord(0, 0), kNotFound);
}

TEST_F(StringFolderStoreTest, VertexPositionsHeightsAndCodes)
{
    AddPoints(folder, "x", {10, 20, 99});
    double e = 0, n = 0, h = 0;
    ASSERT_TRUE(folder.GetVertexXYZ(0, 1, e, n, h));
    EXPECT_EQ(e, 110);
    EXPECT_EQ(n, 210);
    EXPECT_EQ(h, 6);
    ASSERT_TRUE(folder.GetVertexXYDesign(0, 1, e, n, h));
    EXPECT_EQ(h, 7.5);
    EXPECT_EQ(folder.GetVertexCode(0, 1), "FENCE");
    EXPECT_EQ(folder.GetVertexRecord(0, 0), first_);
    EXPECT_EQ(folder.IsVertexMissing(0, 0), 0);

    EXPECT_FALSE(folder.GetVertexXYZ(0, 2, e, n, h));
    EXPECT_FALSE(folder.GetVertexXYDesign(0, 2, e, n, h));
    EXPECT_EQ(folder.GetVertexCode(0, 2), std::nullopt);
    EXPECT_EQ(folder.GetVertexRecord(0, 2), kNotFound);
    EXPECT_EQ(folder.IsVertexMissing(0, 2), 1);
    // A string index out of range counts as a missing vertex.
    EXPECT_EQ(folder.IsVertexMissing(5, 0), 1);
}

TEST_F(StringFolderStoreTest, AStaleRecordIndexIsFoundAgainByNumber)
{
    AddPoints(folder, "x", {10, 20, 30});
    CStringStore& strings = folder.GetStore();
    // One cached index leads to the wrong point and the other lies far beyond the two records.
    // GetVertexRecord must not rely on the cache alone: it finds the record by number and writes
    // the index back.
    strings.SetVertexRecord(0, 0, second_);
    strings.SetVertexRecord(0, 1, 60000);
    EXPECT_EQ(folder.GetVertexRecord(0, 0), first_);
    EXPECT_EQ(strings.GetVertexRecord(0, 0), first_);
    EXPECT_EQ(folder.GetVertexRecord(0, 1), second_);
    EXPECT_EQ(strings.GetVertexRecord(0, 1), second_);

    // A point added after the vertex was made is found then.
    EXPECT_EQ(folder.IsVertexMissing(0, 2), 1);
    const std::uint16_t third = Append(30, 1, 2, 3);
    EXPECT_EQ(folder.GetVertexRecord(0, 2), third);

    // A renumbered point no longer stands under the vertex.
    store_.SetNumber(first_, 11, true);
    // The cached index still leads to a record, but that record now bears number 11. Only
    // comparing the numbers reveals this, and the cache then goes back to -1.
    EXPECT_EQ(folder.IsVertexMissing(0, 0), 1);
    EXPECT_EQ(strings.GetVertexRecord(0, 0), -1);
}

TEST_F(StringFolderStoreTest, SetVertexPointLooksUpTheNewRecord)
{
    AddPoints(folder, "x", {10, 99});
    folder.SetVertexPoint(0, 1, 20);
    // Read straight from the string store, since the folder's own GetVertexRecord would repair a
    // stale index and hide it.
    EXPECT_EQ(folder.GetStore().GetVertexRecord(0, 1), second_);
    folder.ReplacePointNumber(10, 99);
    EXPECT_EQ(folder.GetStore().GetVertexRecord(0, 0), -1);
}

TEST(StringFolderMerge, WithoutTheDuplicateCheckEveryStringIsAppended)
{
    CStringFolder folder;
    AddPoints(folder, "a", {1, 2});
    CStringFolder other;
    AddPoints(other, "a", {1, 2});
    AddPoints(other, "b", {3, 4, 5}, {4});
    // The check is on by default and would have passed over the second a:1,2.
    folder.checkDuplicatesOnMerge_ = 0;
    folder.MergeFolder(other);
    EXPECT_EQ(Strings(folder), "a:1,2 a:1,2 b:3,+4,5");
}

TEST(StringFolderMerge, TheDuplicateCheckPassesOverStringsWithTheSameIdAndPoints)
{
    CStringFolder folder;
    AddPoints(folder, "a", {1, 2});
    AddPoints(folder, "b", {3, 4});
    AddPoints(folder, "b", {5, 6});
    CStringFolder other;
    AddPoints(other, "A", {1, 2});
    AddPoints(other, "a", {2, 1});
    AddPoints(other, "b", {5, 6});
    AddPoints(other, "c", {1, 2});
    // "A" becomes "a" and matches the first string. 2,1 is kept because the order of points
    // counts, and c because its ID differs. b:5,6 matches only the second b, so every string with
    // the ID has to be compared, not just the first.
    folder.MergeFolder(other);
    EXPECT_EQ(Strings(folder), "a:1,2 b:3,4 b:5,6 a:2,1 c:1,2");
}

TEST(StringFolderMerge, TheReplaceFlagPutsTheOtherStringInPlaceOfTheFirstWithItsId)
{
    CStringFolder folder;
    AddPoints(folder, "a", {1, 2});
    AddPoints(folder, "b", {3, 4});
    AddPoints(folder, "a", {5, 6});
    CStringFolder other;
    other.AddStringRecord("a", "Kerb", 0xC0, 3, 2, 1);
    other.AppendVertex(7, 0);
    // The edge flag is set to show that a merge carries over the arc direction but not this flag.
    other.AppendVertex(8, kVertexArcClockwise | kVertexOnEdge);
    AddPoints(other, "d", {9});
    folder.replaceOnMerge_ = 1;
    // The first a, 1,2, is removed and the copy goes to the end, not into the old position, so b
    // moves up to index 0. The second a, 5,6, stays.
    folder.MergeFolder(other);
    EXPECT_EQ(Strings(folder), "b:3,4 a:5,6 a:7,+8 d:9");
    // The copy takes the ID, pen word, line type, class, line group, visibility and arc directions.
    const CStringStore& store = folder.GetStore();
    EXPECT_EQ(store.GetPenWord(2), 0xC0u);
    EXPECT_EQ(store.GetLineType(2), 3);
    EXPECT_EQ(store.GetStringClass(2), "Kerb");
    EXPECT_EQ(store.PeekLineGroup(2), 2);
    EXPECT_EQ(store.GetStringVisible(2), 1);
    EXPECT_EQ(store.GetVertexFlags(2, 1), kVertexArcClockwise);
}

TEST(StringFolderMerge, AddMissingStringsSkipsThoseWithTheSameIdAndPoints)
{
    CStringFolder folder;
    AddPoints(folder, "a", {1, 2});
    CStringFolder other;
    AddPoints(other, "a", {1, 2});
    AddPoints(other, "a", {1, 2, 3});
    AddPoints(other, "b", {1, 2});
    AddPoints(other, "b", {1, 2});
    // Strings added during the call count as present, so the second b is skipped. Points must
    // agree in number too: 1,2,3 is not taken for 1,2.
    folder.AddMissingStrings(other);
    EXPECT_EQ(Strings(folder), "a:1,2 a:1,2,3 b:1,2");
}

TEST_F(StringFolderStoreTest, MergedVerticesAreResolvedInThisFoldersStore)
{
    // This folder has no store, so its vertices hold -1. Copying those would leave the merged
    // vertices unresolved; they have to be looked up again.
    CStringFolder other;
    AddPoints(other, "a", {10, 20});
    folder.MergeFolder(other);
    EXPECT_EQ(folder.GetStore().GetVertexRecord(0, 0), first_);
    EXPECT_EQ(folder.GetStore().GetVertexRecord(0, 1), second_);
}

}  // namespace
}  // namespace qm::test
