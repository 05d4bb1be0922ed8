/*
 * Checks a string store that addresses strings by index, each holding an ordered run of vertices,
 * and the packing of pen numbers into pen words. Tests on the fixture start from three filled
 * strings and look at how inserting and removing shift the indexes; the plain tests build a store
 * of their own. Vertices go in through the index that adding a string returns. Out-of-range reads
 * give neutral values, and out-of-range changes do nothing.
 */
#include "jobdb/StringStore.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// A store with strings "a" (points 1, 2, 3), "b" (point 7) and "c" (points 4, 5).
class StringStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddString("a", {1, 2, 3});
        AddString("b", {7});
        AddString("c", {4, 5});
    }

    // Returns void because ASSERT_TRUE leaves the enclosing function with a bare return. Position
    // -1 appends, so the points keep the order in which they are given.
    void AddString(const std::string& id, std::initializer_list<int> points)
    {
        const int s = store_.AddString(id, 0, 1, 1, "", 1);
        for (int point : points)
            ASSERT_TRUE(store_.InsertVertex(s, -1, point, -1, 0));
    }

    // Joins the one-letter IDs in index order, so that a single comparison checks the count, the
    // order and the identity of the strings.
    std::string Ids() const
    {
        std::string ids;
        for (int s = 0; s < store_.GetStringCount(); ++s)
            ids += store_.GetStringId(s);
        return ids;
    }

    CStringStore store_;
};

TEST_F(StringStoreTest, RemovingTheOnlyVertexRemovesTheStringAndMovesLaterOnesDown)
{
    // String 1 is "b" and vertex 0 is its only one. Once "b" is gone, "c" moves from index 2 to 1,
    // so its second point, 5, is read at (1, 1).
    store_.RemoveVertex(1, 0);
    EXPECT_EQ(Ids(), "ac");
    EXPECT_EQ(store_.GetVertexPoint(1, 1), 5);
}

TEST_F(StringStoreTest, RemovingOneOfSeveralVerticesKeepsTheString)
{
    // Takes point 2 out of 1, 2, 3; point 3 then moves down to vertex 1.
    store_.RemoveVertex(0, 1);
    EXPECT_EQ(Ids(), "abc");
    ASSERT_EQ(store_.GetVertexCount(0), 2);
    EXPECT_EQ(store_.GetVertexPoint(0, 0), 1);
    EXPECT_EQ(store_.GetVertexPoint(0, 1), 3);
}

TEST_F(StringStoreTest, InvalidIndexesChangeNothing)
{
    // The valid string indexes are 0 to 2, so 5 lies well past the end, -1 before the start and 3
    // just past the end.
    store_.RemoveVertex(5, 0);
    store_.RemoveString(-1);
    store_.RemoveString(3);
    EXPECT_FALSE(store_.InsertVertex(3, -1, 9, -1, 0));
    EXPECT_EQ(Ids(), "abc");
    EXPECT_EQ(store_.GetVertexPoint(3, 0), 0);
    // String 0 exists but has only vertices 0 to 2. A missing record reads as -1, not 0, while a
    // missing point reads as 0.
    EXPECT_EQ(store_.GetVertexRecord(0, 9), -1);
}

TEST_F(StringStoreTest, InsertVertexPlacesAtThePositionOrAppendsToTheLastString)
{
    // Position 1 goes in front of the old vertex 1: 1, 2, 3 becomes 1, 10, 2, 3.
    ASSERT_TRUE(store_.InsertVertex(0, 1, 10, 4, 0));
    // String -1 means the last string, "c". Position -1 and the too large 99 both append, so 4, 5
    // becomes 4, 5, 11, 12.
    ASSERT_TRUE(store_.InsertVertex(-1, -1, 11, -1, 0));
    ASSERT_TRUE(store_.InsertVertex(-1, 99, 12, -1, 0));
    EXPECT_EQ(store_.GetVertexPoint(0, 1), 10);
    EXPECT_EQ(store_.GetVertexRecord(0, 1), 4);
    EXPECT_EQ(store_.GetVertexPoint(0, 2), 2);
    EXPECT_EQ(store_.GetVertexCount(2), 4);
    EXPECT_EQ(store_.GetVertexPoint(2, 2), 11);
    EXPECT_EQ(store_.GetVertexPoint(2, 3), 12);
}

TEST(StringStore, LineGroupZeroOrLessReadsAsOneAndIsStoredAsOne)
{
    CStringStore store;
    store.AddString("a", 0, 1, 0, "", 1);
    store.AddString("b", 0, 1, -3, "", 1);
    store.AddString("c", 0, 1, 4, "", 1);
    // The order of these three checks matters: the header still holds the raw 0 until GetLineGroup
    // is called, which writes the 1 back into it.
    EXPECT_EQ(store.GetString(0)->lineGroup, 0);
    EXPECT_EQ(store.GetLineGroup(0), 1);
    EXPECT_EQ(store.GetString(0)->lineGroup, 1);
    EXPECT_EQ(store.GetLineGroup(1), 1);
    EXPECT_EQ(store.GetLineGroup(2), 4);
}

TEST(StringStore, ArcDirectionsFromTheFlagBits)
{
    CStringStore store;
    store.AddString("a", 0, 1, 1, "", 1);
    // Bit 0x01 is clockwise and 0x02 anticlockwise. With both set, as in 0x03 and 0xFF,
    // anticlockwise wins; 0x04 has no say in the direction.
    const std::uint8_t flags[] = {0x00, 0x01, 0x02, 0x03, 0xFF, 0x04, 0x05};
    const int directions[] = {kArcNone,          kArcClockwise, kArcAnticlockwise, kArcAnticlockwise,
                              kArcAnticlockwise, kArcNone,      kArcClockwise};
    for (std::uint8_t f : flags)
        store.InsertVertex(0, -1, 1, -1, f);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(store.GetArcDirection(0, i), directions[i]) << "flags " << int(flags[i]);
}

TEST(StringStore, SetArcDirectionReplacesOnlyTheDirectionBits)
{
    CStringStore store;
    store.AddString("a", 0, 1, 1, "", 1);
    store.InsertVertex(0, -1, 1, -1, 0xFF);
    store.InsertVertex(0, -1, 2, -1, 0x00);

    store.SetArcDirection(0, 0, kArcClockwise);
    // Clockwise clears bit 0x02 and keeps 0x01, so 0xFF becomes 0xFD with the other six bits
    // untouched.
    EXPECT_EQ(store.GetVertexFlags(0, 0), 0xFD);
    EXPECT_EQ(store.GetArcDirection(0, 0), kArcClockwise);
    EXPECT_TRUE(store.IsSegmentOnEdge(0, 0));

    // A direction of -1 is stored as the anticlockwise bit, and after the out-of-range 5 the
    // vertex still reads as anticlockwise.
    store.SetArcDirection(0, 1, -1);
    EXPECT_EQ(store.GetArcDirection(0, 1), kArcAnticlockwise);
    EXPECT_EQ(store.GetVertexFlags(0, 1), kVertexArcAnticlockwise);
    store.SetArcDirection(0, 1, 5);
    EXPECT_EQ(store.GetArcDirection(0, 1), kArcAnticlockwise);
    store.SetArcDirection(0, 1, kArcNone);
    EXPECT_EQ(store.GetVertexFlags(0, 1), 0);
}

TEST(StringStore, EmptyStoreGivesNoStringsAndNoVertices)
{
    CStringStore store;
    EXPECT_EQ(store.GetStringCount(), 0);
    for (int s : {-1, 0, 1, 1000})
        EXPECT_EQ(store.GetVertexCount(s), 0) << s;
    // Getters that return a pointer give null for an absent item, so callers must test the result
    // before using it.
    EXPECT_EQ(store.GetString(0), nullptr);
    EXPECT_EQ(store.GetVertex(0, 0), nullptr);
    EXPECT_EQ(store.GetStringId(0), "");
}

TEST(StringStore, NewStringAndVertexDefaults)
{
    CStringStore store;
    store.AddString("Lot 10", 0x40, 3, 2, "Kerb", 0);
    store.InsertVertex(0, -1, 8, 5, 0x04);
    // Taken after the last insertion: nothing changes the store while this reference is in use.
    const CStringHeader& header = *store.GetString(0);
    EXPECT_EQ(header.id, "lot 10");
    EXPECT_EQ(header.penWord, 0x40u);
    EXPECT_EQ(header.lineType, 3);
    EXPECT_EQ(header.stringClass, "Kerb");
    EXPECT_EQ(header.visible, 0);
    EXPECT_EQ(header.width, 0.0);
    EXPECT_FALSE(store.IsClosed(0));
    EXPECT_TRUE(store.IsInView(0));
    EXPECT_EQ(header.note, "");

    // A new vertex has its bearing label wanted but no distance label, and that does not yet count
    // as a labelled segment.
    EXPECT_EQ(store.GetBearingLabel(0, 0), kLabelWanted);
    EXPECT_EQ(store.GetDistanceLabel(0, 0), 0);
    EXPECT_FALSE(store.IsSegmentLabelled(0, 0));
    EXPECT_FALSE(store.IsShortLine(0, 0));
    EXPECT_TRUE(store.IsSegmentOnEdge(0, 0));
    EXPECT_EQ(store.GetVertexRecord(0, 0), 5);
}

TEST(StringStore, IdsAreKeptInLowerCase)
{
    CStringStore store;
    store.AddString("KERB Left", 0, 1, 1, "", 1);
    EXPECT_EQ(store.GetStringId(0), "kerb left");
    store.SetStringId(0, "Fence A");
    EXPECT_EQ(store.GetStringId(0), "fence a");
}

TEST(StringStore, PenWordsPackEachChannelFromTwoBitsOfThePenNumber)
{
    // Bits 0-1 of the pen number go to the lowest byte, bits 2-3 to the middle one and bits 4-5 to
    // the highest, each pair landing in the top two bits of its byte. So 4 is 1 in the middle pair
    // and gives 0x40 there.
    EXPECT_EQ(PenWordFromNumber(0), 0x000000u);
    EXPECT_EQ(PenWordFromNumber(3), 0x0000C0u);
    EXPECT_EQ(PenWordFromNumber(4), 0x004000u);
    EXPECT_EQ(PenWordFromNumber(0x30), 0xC00000u);
    EXPECT_EQ(PenWordFromNumber(63), 0xC0C0C0u);
    // Only the low six bits count: 66 packs like 2.
    EXPECT_EQ(PenWordFromNumber(64 + 2), 0x000080u);
    for (int pen = 0; pen < 64; ++pen)
        EXPECT_EQ(PenNumberFromWord(PenWordFromNumber(pen)), pen);
    // The fourth byte and the low six bits of each channel add nothing to the number, so it cannot
    // exceed 63.
    EXPECT_EQ(PenNumberFromWord(0xFFFFFFFFu), 63);
}

}  // namespace
}  // namespace qm
