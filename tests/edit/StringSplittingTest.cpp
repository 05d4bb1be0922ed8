/*
 * Tests cutting one string into new ones at a point, at a line between two points, or at straights
 * longer than a distance. A test fills a SplitRequest for one mode, calls SplitString on string 0
 * and reads the result back from the folder as short texts. An empty refusal message means the
 * split was done; otherwise the message and the field say what was wrong, and the string must
 * still be there unchanged in number of vertices.
 */
#include "edit/StringSplitting.h"

#include "StringOperationsTesting.h"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds to the shared fixture a string with distinctive attributes, a request with both new IDs
// filled in, and a text form of a folder's strings that a whole result can be compared with at
// once.
class StringSplittingTest : public StringOperationsTest {
protected:
    // A folder holding the string with pen 7, line type 3, width 2 and class "kerb", selected.
    CStringFolder* SelectedString(const std::vector<int>& vertices)
    {
        CStringFolder* folder = job_.AddFolder("lots", {vertices});
        CStringStore& strings = folder->GetStore();
        strings.SetPenWord(0, 7);
        strings.SetLineType(0, 3);
        strings.SetLineGroup(0, 2);
        strings.SetStringClass(0, "kerb");
        // The toggle selects the string because a newly added one is not selected yet.
        job_.Doc().ToggleStringSelection(folder, 0);
        return folder;
    }

    static SplitRequest Request(SplitMode mode)
    {
        // Only the mode and the IDs are set here. The caller adds the values its mode reads: a
        // split point, the two line ends or a distance.
        SplitRequest request;
        request.mode = mode;
        request.newId1 = "a";
        request.newId2 = "b";
        return request;
    }

    std::vector<std::string> Strings(const CStringFolder& folder)
    {
        // A string reads as its ID, a colon and its point numbers, each followed by a comma, with
        // a plus sign before a clockwise arc centre: "a:1,+2,3,".
        std::vector<std::string> strings;
        for (int s = 0; s < folder.GetStore().GetStringCount(); ++s) {
            std::string text = folder.GetStringId(s) + ":";
            for (const auto& [number, direction] : OpenTestJob::Vertices(folder, s))
                text += (direction == kArcClockwise ? "+" : "") + std::to_string(number) + ",";
            strings.push_back(text);
        }
        return strings;
    }
};

TEST_F(StringSplittingTest, SplitAtPointAndAtStringGiveTwoNewStrings)
{
    AddPointsAlongLine(5);
    // Splitting at a point puts that point in both new strings: 3 ends a and starts b. Splitting
    // at a line takes out the line itself, so 2 to 3 gives 1, 2 and 3, 4, 5, and whatever lies
    // between the ends goes too, as point 3 does for 2 to 4.
    const struct {
        const char* name;
        SplitMode mode;
        int splitPoint;
        int lineStart;
        int lineEnd;
        std::vector<std::string> strings;
    } cases[] = {
        {"at point 3", SplitMode::AtPoint, 3, 0, 0, {"a:1,2,3,", "b:3,4,5,"}},
        {"at string 2 to 3", SplitMode::AtString, 0, 2, 3, {"a:1,2,", "b:3,4,5,"}},
        {"at string 2 to 4 drops 3", SplitMode::AtString, 0, 2, 4, {"a:1,2,", "b:4,5,"}},
        {"a line end before the start is swapped", SplitMode::AtString, 0, 4, 2, {"a:1,2,", "b:4,5,"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A job for each case, so that the folder name, the selection and the string indexes start
        // afresh.
        OpenTestJob job;
        for (int number = 1; number <= 5; ++number)
            job.Add(number, 10.0 * number, 0.0);
        CStringFolder* folder = job.AddFolder("lots", {{1, 2, 3, 4, 5}});
        folder->GetStore().SetStringClass(0, "kerb");
        job.Doc().ToggleStringSelection(folder, 0);
        SplitRequest request = Request(c.mode);
        request.splitPoint = c.splitPoint;
        request.lineStart = c.lineStart;
        request.lineEnd = c.lineEnd;
        const SplitRefusal refusal = SplitString(job.Doc(), *folder, 0, request);
        EXPECT_EQ(refusal.message, "");
        EXPECT_EQ(Strings(*folder), c.strings);
        // The old string was selected; neither new string takes over its selection, but the second
        // becomes the current one.
        EXPECT_THAT(job.Doc().GetSelectedStrings(), IsEmpty());
        EXPECT_EQ(folder->GetCurrentString(), 1);
    }
}

TEST_F(StringSplittingTest, NewStringsHaveAnEmptyClassAndTheOldAttributes)
{
    AddPointsAlongLine(5);
    CStringFolder* folder = SelectedString({1, 2, 3, 4, 5});
    SplitRequest request = Request(SplitMode::AtPoint);
    request.splitPoint = 3;
    ASSERT_EQ(SplitString(job_.Doc(), *folder, 0, request).message, "");
    const CStringStore& strings = folder->GetStore();
    ASSERT_EQ(strings.GetStringCount(), 2);
    // Pen, line type and line group pass to both halves. The class does not: "kerb" must be gone
    // from each of them, not just from the second.
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(strings.GetPenWord(s), 7u);
        EXPECT_EQ(strings.GetLineType(s), 3);
        EXPECT_EQ(strings.PeekLineGroup(s), 2);
        EXPECT_EQ(strings.GetStringClass(s), "");
        EXPECT_TRUE(strings.IsStringVisible(s));
    }
}

TEST_F(StringSplittingTest, EachRefusalSaysWhyAndLeavesTheString)
{
    AddPointsAlongLine(6);
    // The field tells which input is to blame, and the message alone would not: the first or last
    // point is refused with the same words for a split point and for a line start. A point that
    // occurs only as an arc centre counts as not being in the string, as 3 does in 1, 2, -3, 4, 5.
    const struct {
        const char* name;
        std::vector<int> vertices;
        SplitMode mode;
        int point;
        int lineEnd;
        const char* message;
        SplitField field;
    } cases[] = {
        {"first point",
         {1, 2, 3, 4, 5},
         SplitMode::AtPoint,
         1,
         0,
         "Cannot use first or last point in string",
         SplitField::SplitPoint},
        {"last point",
         {1, 2, 3, 4, 5},
         SplitMode::AtPoint,
         5,
         0,
         "Cannot use first or last point in string",
         SplitField::SplitPoint},
        {"a point passed twice",
         {1, 2, 3, 2, 5},
         SplitMode::AtPoint,
         2,
         0,
         "Point is not unique in string definition",
         SplitField::SplitPoint},
        {"an arc centre",
         {1, 2, -3, 4, 5},
         SplitMode::AtPoint,
         3,
         0,
         "Point is not in string or is a centre point",
         SplitField::SplitPoint},
        {"a point not in the string",
         {1, 2, 3},
         SplitMode::AtPoint,
         6,
         0,
         "Point is not in string or is a centre point",
         SplitField::SplitPoint},
        {"the same line ends",
         {1, 2, 3, 4, 5},
         SplitMode::AtString,
         2,
         2,
         "Start of line is same as End of line",
         SplitField::LineStart},
        {"no line start",
         {1, 2, 3, 4, 5},
         SplitMode::AtString,
         6,
         3,
         "Start point of line is not in string or is a centre point",
         SplitField::LineStart},
        {"no line end",
         {1, 2, 3, 4, 5},
         SplitMode::AtString,
         2,
         6,
         "End point of line is not in string or is a centre point",
         SplitField::LineEnd},
        {"a line start passed twice",
         {1, 2, 3, 2, 5},
         SplitMode::AtString,
         2,
         3,
         "Start point of line is not unique in string definition",
         SplitField::LineStart},
        {"a line end passed twice",
         {1, 3, 2, 3, 5},
         SplitMode::AtString,
         2,
         3,
         "End point of line is not unique in string definition",
         SplitField::LineEnd},
        {"a line from the first point",
         {1, 2, 3, 4, 5},
         SplitMode::AtString,
         1,
         2,
         "Cannot use first or last point in string",
         SplitField::LineStart},
    };
    int folders = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStringFolder* folder = job_.AddFolder("f" + std::to_string(++folders), {c.vertices});
        SplitRequest request = Request(c.mode);
        // The one point column serves both modes: it is the split point for AtPoint and the line
        // start for AtString.
        request.splitPoint = c.point;
        request.lineStart = c.point;
        request.lineEnd = c.lineEnd;
        const SplitRefusal refusal = SplitString(job_.Doc(), *folder, 0, request);
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(refusal.field, c.field);
        ASSERT_EQ(folder->GetStore().GetStringCount(), 1);
        EXPECT_EQ(OpenTestJob::Vertices(*folder, 0).size(), c.vertices.size());
    }
    // An ID the folder text file could not keep.
    CStringFolder* folder = job_.AddFolder("ids", {{1, 2, 3}});
    SplitRequest request = Request(SplitMode::AtPoint);
    // Point 2 is the middle of three and could be split at, so the refusal can only come from the
    // ID.
    request.splitPoint = 2;
    request.newId2 = "x,y";
    EXPECT_EQ(SplitString(job_.Doc(), *folder, 0, request).field, SplitField::NewId2);
    EXPECT_EQ(folder->GetStore().GetStringCount(), 1);
}

TEST_F(StringSplittingTest, SplitAtDistanceCutsLongStraightsOnlyAndKeepsArcsWhole)
{
    // 1 (10, 0), 2 (20, 0), 3 (30, 0), 4 (60, 0), 5 (70, 0), 6 (80, 0); 99 is not in the job.
    for (const auto& [number, easting] : std::vector<std::pair<int, double>>{
             {1, 10.0}, {2, 20.0}, {3, 30.0}, {4, 60.0}, {5, 70.0}, {6, 80.0}})
        job_.Add(number, easting, 0.0);
    // The straights measure 10, 10, 30, 10 and 10. At distance 15 only 3 to 4 is longer, so the
    // string parts there and that straight belongs to neither piece. The first piece gets the
    // first new ID and all later ones the second, so at distance 0 two strings are called b. From
    // 1 round centre 2 to 3 is an arc and stays whole. With 99 missing, the legs on either side of
    // it have no length to compare, so only 4 to 5 is cut.
    const struct {
        const char* name;
        std::vector<int> vertices;
        double distance;
        std::vector<std::string> strings;
    } cases[] = {
        {"the one long straight", {1, 2, 3, 4, 5, 6}, 15.0, {"a:1,2,3,", "b:4,5,6,"}},
        {"nothing longer", {1, 2, 3, 4}, 50.0, {"a:1,2,3,4,"}},
        {"distance 0 cuts every straight", {1, 2, 3}, 0.0, {"a:1,", "b:2,", "b:3,"}},
        {"distance 0 keeps an arc whole", {1, -2, 3, 4}, 0.0, {"a:1,+2,3,", "b:4,"}},
        {"a missing point and the next stay together", {1, 99, 4, 5}, 0.0, {"a:1,99,4,", "b:5,"}},
    };
    int folders = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStringFolder* folder = job_.AddFolder("f" + std::to_string(++folders), {c.vertices});
        SplitRequest request = Request(SplitMode::AtDistance);
        request.distance = c.distance;
        ASSERT_EQ(SplitString(job_.Doc(), *folder, 0, request).message, "");
        EXPECT_EQ(Strings(*folder), c.strings);
    }
}

TEST_F(StringSplittingTest, TheLineEndProposedIsThePointAfterTheStart)
{
    AddPointsAlongLine(5);
    // Point 2 occurs twice, and the first occurrence counts: 3 is proposed, not 5. The result 0
    // stands for no proposal, whether the point is last or is not in the string.
    CStringFolder* folder = job_.AddFolder("lots", {{1, 2, 3, 2, 5}});
    EXPECT_EQ(ProposeLineEnd(*folder, 0, 2), 3);
    EXPECT_EQ(ProposeLineEnd(*folder, 0, 5), 0) << "the last vertex has none after it";
    EXPECT_EQ(ProposeLineEnd(*folder, 0, 9), 0);
}

}  // namespace
}  // namespace qm::test
