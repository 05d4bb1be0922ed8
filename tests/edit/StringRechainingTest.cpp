/*
 * Tests the edits that reorder a string's vertices by nearest distance or join two strings, and
 * the references that find a string again after the job has changed. Apart from the tie test,
 * points lie 10 apart on one line, so the expected chain can be read off the numbers. The edits
 * change the folder in place, and the tests read the vertices back from it. A negative number in
 * the vertices given to AddFolder marks a clockwise arc centre.
 */
#include "edit/StringRechaining.h"

#include "StringOperationsTesting.h"
#include "common/CoordMsg.h"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;

using StringRechainingTest = StringOperationsTest;

TEST_F(StringRechainingTest, UnravelChainsFromTheFirstVertex)
{
    // From each point the nearest one not yet used comes next. In 3, 5, 1, 2, 4 both 2 and 4 are
    // 10 from point 3, and 2 wins because it stands earlier; then 1 is 10 away against 20 for 4,
    // and 4 and 5 follow.
    const struct {
        const char* name;
        std::vector<int> collected;
        std::vector<int> chained;
    } cases[] = {
        {"points collected 1, 4, 2, 3 along a line", {1, 4, 2, 3}, {1, 2, 3, 4}},
        {"already in order", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"from the middle the nearer side first", {3, 5, 1, 2, 4}, {3, 2, 1, 4, 5}},
        {"a one-vertex string is left", {4}, {4}},
        // Point 99 is not in the job: it keeps its place and is no candidate.
        {"a missing point keeps its place", {1, 99, 4, 2, 3}, {1, 99, 2, 3, 4}},
        {"the chain starts at the first point that is there", {99, 3, 1, 2}, {99, 3, 2, 1}},
    };
    AddPointsAlongLine(5);
    int folders = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStringFolder* folder = job_.AddFolder("f" + std::to_string(++folders), {c.collected});
        UnravelString(*folder, 0);
        EXPECT_EQ(Numbers(*folder, 0), c.chained);
    }
}

// Points 2 and 3 are both 10 from point 1, on opposite sides, so only their order in the string
// can decide.
TEST_F(StringRechainingTest, OfEqualDistancesTheEarlierVertexIsTaken)
{
    job_.Add(1, 0.0, 0.0);
    job_.Add(2, 10.0, 0.0);
    job_.Add(3, -10.0, 0.0);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 3, 2}, {1, 2, 3}});
    UnravelString(*lots, 0);
    UnravelString(*lots, 1);
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 3, 2));
    EXPECT_THAT(Numbers(*lots, 1), ElementsAre(1, 2, 3));
}

TEST_F(StringRechainingTest, OnlyPointNumbersMoveTheArcMarkersStayInPlace)
{
    AddPointsAlongLine(4);
    // From 1, point 2 is nearer than 3, so 2 takes the second place and with it the clockwise
    // marker that came in with 3. The marker belongs to the place, not to the point.
    CStringFolder* lots = job_.AddFolder("lots", {{1, -3, 2, 4}});
    UnravelString(*lots, 0);
    EXPECT_EQ(OpenTestJob::Vertices(*lots, 0), (Vertices{{1, 0}, {2, kArcClockwise}, {3, 0}, {4, 0}}));
    // The cached record indexes moved with the numbers.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(job_.Store().GetNumber(lots->GetVertexRecord(0, i)),
                  Numbers(*lots, 0)[static_cast<std::size_t>(i)]);
}

TEST_F(StringRechainingTest, ReStringEndsTheStringAtTheLastPoint)
{
    AddPointsAlongLine(4);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 4, 2, 3}, {1, 2}, {7}});
    EXPECT_TRUE(ReStringToLastPoint(*lots, 0, 4));
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3, 4));
    // Reversing flips an arc's direction with the order.
    CStringFolder* arcs = job_.AddFolder("arcs", {{1, -2, 3}});
    // The numbers come out in the order they went in, so the flipped marker on 2 is what shows
    // that the string was turned round.
    EXPECT_TRUE(ReStringToLastPoint(*arcs, 0, 3));
    EXPECT_EQ(OpenTestJob::Vertices(*arcs, 0), (Vertices{{1, 0}, {2, kArcAnticlockwise}, {3, 0}}));

    EXPECT_FALSE(ReStringToLastPoint(*lots, 1, 9)) << "a point not in the string";
    EXPECT_FALSE(ReStringToLastPoint(*lots, 1, 0)) << "no last point";
    EXPECT_FALSE(ReStringToLastPoint(*lots, 2, 7)) << "a one-vertex string";
    EXPECT_THAT(Numbers(*lots, 1), ElementsAre(1, 2));
}

TEST_F(StringRechainingTest, SpliceChainsTheSecondStringOnFromTheEndOfTheFirst)
{
    AddPointsAlongLine(5);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3}, {3, 5, 4}});
    // Point 3 ends the first string and starts the second, and is kept once. From 3 the nearest is
    // 4, then 5, so the second string's own order 5, 4 is not kept.
    EXPECT_EQ(SpliceStrings(job_.Doc(), *lots, 0, *lots, 1), SpliceOutcome::Spliced);
    ASSERT_EQ(lots->GetStore().GetStringCount(), 1);
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3, 4, 5));

    // The second string from another folder; its first vertex is kept when it is not the end point.
    CStringFolder* other = job_.AddFolder("other", {{1, 2}});
    CStringFolder* more = job_.AddFolder("more", {{5, 3, 4}});
    EXPECT_EQ(SpliceStrings(job_.Doc(), *other, 0, *more, 0), SpliceOutcome::Spliced);
    EXPECT_THAT(Numbers(*other, 0), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(more->GetStore().GetStringCount(), 0);
}

TEST_F(StringRechainingTest, SpliceLeavesShortStringsAndRefusesAStringWithItself)
{
    AddPointsAlongLine(5);
    // String 2 ends at point 99, which is not in the job. It is passed first below, so the chain
    // would have to start from that end.
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3}, {4}, {3, 99}});
    EXPECT_EQ(SpliceStrings(job_.Doc(), *lots, 0, *lots, 1), SpliceOutcome::NothingDone);
    EXPECT_EQ(SpliceStrings(job_.Doc(), *lots, 1, *lots, 0), SpliceOutcome::NothingDone);
    // The second string's end has no position to chain from.
    EXPECT_EQ(SpliceStrings(job_.Doc(), *lots, 2, *lots, 0), SpliceOutcome::NothingDone);
    // Appended to itself and then removed, the string would be lost.
    EXPECT_EQ(SpliceStrings(job_.Doc(), *lots, 0, *lots, 0), SpliceOutcome::SameString);
    ASSERT_EQ(lots->GetStore().GetStringCount(), 3);
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3));
}

TEST_F(StringRechainingTest, SpliceKeepsTheStringSelectionOnTheSameStrings)
{
    AddPointsAlongLine(5);
    CStringFolder* lots = job_.AddFolder("lots", {{4, 5}, {1, 2, 3}, {9, 9}});
    job_.Doc().ToggleStringSelection(lots, 0);
    job_.Doc().ToggleStringSelection(lots, 2);
    // The string removed has the lower index, so the string that was extended moves from 1 to 0
    // and is read there afterwards.
    EXPECT_EQ(SpliceStrings(job_.Doc(), *lots, 1, *lots, 0), SpliceOutcome::Spliced);
    // String 2 moved down to 1; the spliced-away string left the selection.
    EXPECT_THAT(job_.Doc().GetSelectedStrings(), ElementsAre(SelectedString{lots, 1}));
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(StringRechainingTest, AReferenceFindsItsStringByNameAndChecksWhatItRemembers)
{
    AddPointsAlongLine(5);
    CStringFolder* lots = job_.AddFolder("lots", {{4, 5}, {1, 2, 3}});
    CStringFolder* folder = nullptr;
    int s = -1;

    StringReference first;
    // The ID is matched without regard to case: S1 finds s1.
    first.SetNames("lots", "S1");
    ASSERT_TRUE(first.Find(job_.Doc(), folder, s));
    EXPECT_EQ(folder, lots);
    EXPECT_EQ(s, 1);

    // After a removal the remembered index names no string, or another: the ID is looked up again.
    StringReference second;
    // Once string 0 is removed, index 0 names s1. Trusting the index alone would return the wrong
    // string; the reference must notice the other ID, look for s0 and fail.
    second.Take(PickedString{"lots", "s0", lots, 0});
    job_.Doc().RemoveString(lots, 0);
    ASSERT_TRUE(first.Find(job_.Doc(), folder, s));
    EXPECT_EQ(s, 0);
    EXPECT_FALSE(second.Find(job_.Doc(), folder, s));
    EXPECT_THAT(ui_.Messages(), ElementsAre(kStringNotInFolderMessage));

    StringReference missing;
    missing.SetNames("nowhere", "s0");
    EXPECT_FALSE(missing.Find(job_.Doc(), folder, s));
    EXPECT_EQ(ui_.Messages().back(), kFolderNotInJobMessage);

    // A new name forgets the picked string.
    StringReference picked;
    job_.AddFolder("more", {{1, 2}});
    picked.Take(PickedString{"lots", "s1", lots, 0});
    picked.SetNames("more", "s0");
    ASSERT_TRUE(picked.Find(job_.Doc(), folder, s));
    EXPECT_EQ(folder, job_.Doc().FindStringFolder("more"));
}

}  // namespace
}  // namespace qm::test
