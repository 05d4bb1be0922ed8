/*
 * Checks how a point store lays out its records and what its setters and getters do with ordinary,
 * missing and out-of-range values. The layout tests need no store: they compute a layout from a
 * mask of fields and compare a header against it. The others work on the fixture's open store,
 * adding points and then reading them by record index, which starts at 0 and is distinct from the
 * point number. Two tests also open a store of their own in the same folder and release it at the
 * end.
 */
#include "testing/PointStoreTesting.h"

#include "common/NullValue.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace qm {
namespace {

using test::PointStoreTest;

// Widths add up before rounding: a number (4) and an attribute (1) make 5, so 8; a number and two
// coordinates make 4 + 8 + 8 = 20, so 32. Description, code and number make 20 + 8 + 4 = 32, which
// must stay 32, and all fields make 77, so 128.
TEST(PointStoreLayoutTest, StrideIsTheKeptWidthRoundedUpToAPowerOfTwo)
{
    struct Case {
        std::uint16_t mask;
        int stride;
    };
    const Case cases[] = {
        {FieldBit(kFieldNumber), 4},
        {static_cast<std::uint16_t>(FieldBit(kFieldNumber) | FieldBit(kFieldAttribute)), 8},
        {static_cast<std::uint16_t>(FieldBit(kFieldNumber) | FieldBit(kFieldEasting) |
                                    FieldBit(kFieldNorthing)),
         32},
        {static_cast<std::uint16_t>(FieldBit(kFieldDescription) | FieldBit(kFieldCode) |
                                    FieldBit(kFieldNumber)),
         32},
        {kAllFields, 128},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutForMask(c.mask).stride, c.stride) << std::hex << c.mask;
}

TEST(PointStoreLayoutTest, KeptFieldsArePackedInBitOrder)
{
    // The number takes bytes 0 to 3 and the height 4 to 7, which puts the attribute at 8. A field
    // left out of the mask gets offset -1 instead of a place.
    const FieldLayout layout = LayoutForMask(static_cast<std::uint16_t>(
        FieldBit(kFieldNumber) | FieldBit(kFieldHeight) | FieldBit(kFieldAttribute)));
    EXPECT_EQ(layout.offsets[kFieldNumber], 0);
    EXPECT_EQ(layout.offsets[kFieldHeight], 4);
    EXPECT_EQ(layout.offsets[kFieldAttribute], 8);
    EXPECT_EQ(layout.offsets[kFieldEasting], -1);
    // All sixteen fields lie where the 77-byte file record has them.
    const FieldLayout full = LayoutForMask(kAllFields);
    EXPECT_EQ(full.offsets[kFieldNorthing], 22);
    EXPECT_EQ(full.offsets[kFieldDesignHeight], 72);
}

TEST(PointStoreLayoutTest, HeaderFaultsAreNamed)
{
    CPointStoreHeader header{};
    EXPECT_STRNE(HeaderLayoutFault(header), "");
    const FieldLayout layout = LayoutForMask(kAllFields);
    // Builds a sound header for the cases to start from: two whole segments of 1000 records,
    // partly filled, with stride and offsets taken from the layout of the same mask.
    header.fieldMask = kAllFields;
    header.stride = layout.stride;
    std::memcpy(header.fieldOffsets, layout.offsets, sizeof layout.offsets);
    header.capacity = 2000;
    header.count = 1500;
    header.layerCount = 3;
    EXPECT_STREQ(HeaderLayoutFault(header), "");

    struct Case {
        const char* what;
        void (*damage)(CPointStoreHeader&);
    };
    // Each case breaks one rule and keeps the others. An easting at 120 would still end inside the
    // 128-byte stride, so only a comparison with the layout finds it; a capacity of 1500 still
    // covers the count of 1500, and 67000 is a whole number of segments but one too many.
    const Case cases[] = {
        {"stride", [](CPointStoreHeader& h) { h.stride = 77; }},
        {"offset", [](CPointStoreHeader& h) { h.fieldOffsets[kFieldEasting] = 120; }},
        {"capacity not whole segments", [](CPointStoreHeader& h) { h.capacity = 1500; }},
        {"capacity beyond 66 segments", [](CPointStoreHeader& h) { h.capacity = 67000; }},
        {"count beyond capacity", [](CPointStoreHeader& h) { h.count = 2001; }},
        {"negative count", [](CPointStoreHeader& h) { h.count = -1; }},
        {"layer count", [](CPointStoreHeader& h) { h.layerCount = 257; }},
    };
    for (const Case& c : cases) {
        // Damage goes to a copy, so that no case inherits the fault of the one before.
        CPointStoreHeader damaged = header;
        c.damage(damaged);
        EXPECT_STRNE(HeaderLayoutFault(damaged), "") << c.what;
    }
}

TEST_F(PointStoreTest, RecordsCrossIntoTheNextSegment)
{
    // Fills segment 0 exactly: point 1000 is record 999, its last, so the next point must open
    // segment 1 as record 1000.
    for (int number = 1; number <= 1000; ++number)
        ASSERT_NE(Append(number, number, 0.0), kNotFound);
    EXPECT_EQ(store_.GetNumber(999), 1000);
    ASSERT_EQ(Append(1001, 1001.0, 5.0), 1000);
    EXPECT_EQ(store_.GetNumber(1000), 1001);
    EXPECT_EQ(store_.GetNorthing(1000), 5.0);
    // Read again to show that writing the first record of segment 1 left the last of segment 0
    // alone.
    EXPECT_EQ(store_.GetNumber(999), 1000);

    // A second store of the job sees the record through its own mapping of segment 1.
    CPointStore second;
    ASSERT_TRUE(second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
    EXPECT_TRUE(second.IsAttached());
    EXPECT_EQ(second.GetCount(), 1001);
    EXPECT_EQ(second.GetNumber(1000), 1001);
    second.Release();
}

TEST_F(PointStoreTest, FieldsReadBackAsWritten)
{
    PointValues values;
    // This easting survives only in double precision. The height, 12.25, is exact in single
    // precision too, so it can be compared without a cast.
    values.easting = 312456.789;
    values.northing = 6251234.5;
    values.height = 12.25;
    // The blanks around the code are dropped, and it reads back as FENCE.
    values.code = " FENCE  ";
    values.description = "a description of 20!";
    values.road = 7;
    values.chainage = 120.5;
    values.offset = -3.25;
    values.designHeight = 11.5;
    values.attribute = kAttributeNotContourable;
    ASSERT_EQ(store_.addpoints(0, 42, values, true), 0);
    EXPECT_EQ(store_.GetNumber(0), 42);
    EXPECT_EQ(store_.GetEasting(0), 312456.789);
    EXPECT_EQ(store_.GetNorthing(0), 6251234.5);
    EXPECT_EQ(store_.GetHeight(0), 12.25);
    EXPECT_EQ(store_.GetCode(0), "FENCE");
    EXPECT_EQ(store_.GetDescription(0), "a description of 20!");
    EXPECT_EQ(store_.GetRoadNumber(0), 7);
    EXPECT_EQ(store_.GetChainage(0), 120.5);
    EXPECT_EQ(store_.GetOffset(0), -3.25);
    EXPECT_EQ(store_.GetDesignHeight(0), 11.5);
    EXPECT_EQ(store_.GetAttribute(0), kAttributeNotContourable);

    // Text too long for its field is cut, not refused: a code to 8 characters, a description to
    // 20.
    store_.SetCode(0, "TOOLONGCODE");
    EXPECT_EQ(store_.GetCode(0), "TOOLONGC");
    store_.SetDescription(0, "a description longer than twenty");
    EXPECT_EQ(store_.GetDescription(0), "a description longer");
}

TEST_F(PointStoreTest, ExtentsFollowTheSettersAndTheNullRules)
{
    Append(1, 100.0, 200.0, 10.0);
    Append(2, 150.0, 180.0, 1e15);
    EXPECT_EQ(store_.GetMinEasting(), 100.0);
    EXPECT_EQ(store_.GetMaxEasting(), 150.0);
    EXPECT_EQ(store_.GetMinNorthing(), 180.0);
    EXPECT_EQ(store_.GetMaxNorthing(), 200.0);
    // A missing height never raises the maximum height.
    EXPECT_EQ(store_.GetMaxHeight(0), 10.0);
    // An easting of 1e15 does raise the maximum easting.
    store_.SetEasting(1, 1e15, false);
    EXPECT_EQ(store_.GetMaxEasting(), 1e15);
    // Without design heights the difference range is 0 to 100.
    EXPECT_EQ(store_.GetMinHeight(4), 0.0);
    EXPECT_EQ(store_.GetMaxHeight(4), 100.0);
    // Argument 4 asks for design height minus height. Record 0 gives 12.5 - 10 = 2.5, and record 1
    // has no height to compare, so both ends are 2.5. Argument 2 covers both kinds of height,
    // hence 12.5 over 10.
    store_.SetDesignHeight(0, 12.5);
    EXPECT_EQ(store_.GetMinHeight(4), 2.5);
    EXPECT_EQ(store_.GetMaxHeight(4), 2.5);
    EXPECT_EQ(store_.GetMaxHeight(2), 12.5);
    EXPECT_EQ(store_.GetMinHeight(1), 12.5);
}

TEST_F(PointStoreTest, StaleExtentsAreRecomputedOverLivePointsOnly)
{
    Append(1, 100.0, 200.0, 5.0);
    Append(2, 500.0, 900.0, 50.0);
    // Point 2 held every maximum. Setters can widen the extents as they write, but a deletion can
    // shrink them, which takes a fresh walk over the points left.
    ASSERT_EQ(store_.DeletePoint(2, true), 0);
    EXPECT_EQ(store_.GetMaxEasting(), 100.0);
    EXPECT_EQ(store_.GetMaxNorthing(), 200.0);
    EXPECT_EQ(store_.GetMaxHeight(0), 5.0);
}

TEST_F(PointStoreTest, NanCoordinateReadsAsZeroAndIsRepaired)
{
    Append(1, 100.0, 200.0);
    store_.SetEasting(0, std::numeric_limits<double>::quiet_NaN(), false);
    // NaN equals nothing, itself included, so this fails if the stored value comes through. The
    // second read checks that the answer stays 0 after the first.
    EXPECT_EQ(store_.GetEasting(0), 0.0);
    EXPECT_EQ(store_.GetEasting(0), 0.0);
}

TEST_F(PointStoreTest, LayerIndexBeyondTheTableReadsAsLayerZero)
{
    Append(1, 0.0, 0.0);
    store_.SetLayer(0, 300);
    EXPECT_EQ(store_.GetLayer(0), 0);
    EXPECT_EQ(store_.GetLayerName(0), "0");
}

TEST_F(PointStoreTest, EffectiveHeightChoosesByAttribute)
{
    struct Case {
        double height;
        double designHeight;
        std::uint8_t attribute;
        double expected;
    };
    // With both heights present the attribute decides; with one missing the other is used whatever
    // the attribute says. With both missing the result must be exactly 1e15, which differs from
    // the rounded value that a height of 1e15 reads back as.
    const Case cases[] = {
        {1e15, 1e15, 0, 1e15}, {10.0, 1e15, kAttributeDesignHeightForModels, 10.0}, {1e15, 20.0, 0, 20.0},
        {10.0, 20.0, 0, 10.0}, {10.0, 20.0, kAttributeDesignHeightForModels, 20.0},
    };
    for (const Case& c : cases) {
        const std::uint16_t index = Append(store_.GetCount() + 1, 0.0, 0.0, c.height);
        store_.SetDesignHeight(index, c.designHeight);
        store_.SetAttribute(index, c.attribute);
        EXPECT_EQ(store_.GetEffectiveHeight(index), c.expected) << c.height << " " << c.designHeight;
    }
}

TEST_F(PointStoreTest, MarksSetClearAndLeaveOtherBits)
{
    Append(5, 0.0, 0.0);
    Append(6, 1.0, 0.0);
    store_.SetAttribute(0, kAttributeFixed);
    store_.MarkPoint(5);
    // Marking goes by point number while IsMarked takes a record index. No point is numbered 99,
    // so this call must mark nothing.
    store_.MarkPoint(99);
    EXPECT_TRUE(store_.IsMarked(0));
    EXPECT_FALSE(store_.IsMarked(1));
    store_.ClearAllMarks();
    EXPECT_FALSE(store_.IsMarked(0));
    EXPECT_EQ(store_.GetAttribute(0), kAttributeFixed);
}

TEST_F(PointStoreTest, SetterOfAFieldNotKeptChangesNothing)
{
    CPointStore reader;
    ASSERT_TRUE(reader.Open("", folder_.Folder(), "other", FieldBit(kFieldNumber), kStoreModeDb, 0));
    ASSERT_NE(reader.addpoints(0, 3, PointValues{}, false), kNotFound);
    // Clears what adding the point may have left, so that the flag below answers for the two
    // setters alone.
    reader.ClearDirty();
    reader.SetEasting(0, 12.0, false);
    reader.SetCode(0, "X");
    EXPECT_FALSE(reader.IsDirty());
    EXPECT_EQ(reader.GetEasting(0), 0.0);
    EXPECT_EQ(reader.GetHeight(0), kNullValue);
    reader.SetNumber(0, 4, false);
    EXPECT_TRUE(reader.IsDirty());
    EXPECT_EQ(reader.GetNumber(0), 4);
    reader.Release();
}

TEST_F(PointStoreTest, ReadsOutsideTheRecordsGiveTheNullValues)
{
    EXPECT_EQ(store_.GetNumber(-1), 0);
    // The store is empty, so each index here misses. 70000 lies even beyond the 66000 records that
    // the largest capacity holds.
    EXPECT_EQ(store_.GetHeight(70000), kNullValue);
    EXPECT_EQ(store_.GetChainage(5000), kNullValue);
    EXPECT_EQ(store_.GetNumberOrder(5000), kNotFound);
    EXPECT_EQ(store_.GetCode(5000), "");
    // A store never opened has no records behind it, yet its getters and Save must still answer.
    CPointStore closed;
    EXPECT_EQ(closed.GetCount(), 0);
    EXPECT_EQ(closed.GetEasting(0), 0.0);
    EXPECT_EQ(closed.Save(), 0);
}

}  // namespace
}  // namespace qm
