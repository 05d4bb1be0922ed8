/*
 * Checks the table of layers that a point store keeps and the links from points to it. Points
 * refer to layers by index, so deleting a layer has to renumber the points, the later records and
 * the current layer together. The tests add layers by name, move points onto them and then compare
 * the table, the points' indexes and the current layer. They also cover a full table, locked
 * layers and the way names are compared and shown.
 */
#include "testing/PointStoreTesting.h"

#include <cstring>

namespace qm {
namespace {

class LayerTableTest : public test::PointStoreTest {
protected:
    // Collects the names in table order and checks on the way that each record's own index equals
    // its position, which a deletion must keep true.
    std::vector<std::string> LayerNames()
    {
        std::vector<std::string> names;
        for (int layer = 0; layer < store_.GetLayerCount(); ++layer) {
            EXPECT_EQ(int(store_.GetLayerRecord(layer)->index), layer);
            names.emplace_back(store_.GetLayerRecord(layer)->name);
        }
        return names;
    }
};

TEST_F(LayerTableTest, NewJobHasLayerZeroWithTheDefaults)
{
    ASSERT_EQ(store_.GetLayerCount(), 1);
    const CLayerRecord* layer = store_.GetLayerRecord(0);
    EXPECT_STREQ(layer->name, "0");
    EXPECT_EQ(int(layer->index), 0);
    EXPECT_EQ(int(layer->display), -1);
    EXPECT_EQ(int(layer->colour), 5);
    EXPECT_EQ(int(layer->labelField), 32);
    EXPECT_EQ(int(layer->locked), 0);
    EXPECT_EQ(int(layer->plot), -1);
    EXPECT_STREQ(layer->symbol, "");
    // A new job has layer 0 but no current layer yet. The index -1 and the placeholder name last
    // until a layer is made current.
    EXPECT_EQ(store_.GetCurrentLayerIndex(), -1);
    EXPECT_EQ(store_.GetCurrentLayerName(), "$$$$$$$$$$$$$$$$$$$$");
}

TEST_F(LayerTableTest, LayersAreFoundWithoutRegardToCase)
{
    const int road = store_.FindOrAddLayer("road");
    EXPECT_EQ(road, 1);
    EXPECT_EQ(store_.FindOrAddLayer("ROAD"), road);
    EXPECT_EQ(store_.GetLayerCount(), 2);
    // Names are cut to 32 characters.
    const int longName = store_.FindOrAddLayer(std::string(40, 'L'));
    EXPECT_EQ(std::string(store_.GetLayerRecord(longName)->name), std::string(32, 'L'));
}

TEST_F(LayerTableTest, SetLayerByNameMovesThePointAndMakesTheLayerCurrent)
{
    Append(1, 0.0, 0.0);
    EXPECT_EQ(store_.SetLayerByName(0, "Kerb"), 1);
    EXPECT_EQ(store_.GetLayer(0), 1);
    EXPECT_EQ(store_.GetCurrentLayerName(), "Kerb");
    EXPECT_EQ(store_.GetCurrentLayerIndex(), 1);
    // Finds "Kerb" in spite of the case, so the index is the same and the table does not grow.
    EXPECT_EQ(store_.SetLayerByName(0, "KERB"), 1);
    EXPECT_EQ(store_.GetLayerCount(), 2);
}

TEST_F(LayerTableTest, FullTableRefusesANewLayerDistinctlyAndChangesNothing)
{
    Append(1, 0.0, 0.0);
    // Starts at 1 because layer 0 already exists, so the last name added is "L255" at index 255.
    for (int layer = 1; layer < kMaxLayers; ++layer)
        ASSERT_EQ(store_.FindOrAddLayer("L" + std::to_string(layer)), layer);
    EXPECT_EQ(store_.SetLayerByName(0, "L255"), 255);
    ASSERT_EQ(store_.GetLayer(0), 255);
    ui_.ClearRecords();

    // Both calls fail with the same distinct value and each shows a message. The point stays on
    // layer 255, and "L255" stays current.
    EXPECT_EQ(store_.FindOrAddLayer("ONE MORE"), kLayerTableFull);
    EXPECT_EQ(store_.SetLayerByName(0, "ONE MORE"), kLayerTableFull);
    EXPECT_EQ(store_.GetLayer(0), 255);
    EXPECT_EQ(store_.GetLayerCount(), kMaxLayers);
    EXPECT_EQ(store_.GetCurrentLayerName(), "L255");
    EXPECT_EQ(ui_.Messages().size(), 2u);

    // The message names the layer in UTF-8, as every message is shown; the name is Windows-1252.
    ui_.ClearRecords();
    // The byte DC is U+00DC in Windows-1252, which UTF-8 writes as the two bytes C3 9C.
    EXPECT_EQ(store_.FindOrAddLayer("GR\xDCN"), kLayerTableFull);
    EXPECT_EQ(ui_.Messages(),
              std::vector<std::string>{"The job already has 256 layers: layer 'GR\xC3\x9CN' was not added."});
}

TEST_F(LayerTableTest, DeletingALayerMovesItsPointsAndRenumbersTheRest)
{
    for (const char* name : {"A", "B", "C", "D"})
        store_.FindOrAddLayer(name);
    // Marks the record of "C" with something other than its name, to show that the whole record
    // moves down and not just the name.
    std::strcpy(store_.GetLayerRecord(3)->symbol, "oo");
    const char* pointLayers[] = {"0", "A", "B", "C", "D", "B"};
    for (int i = 0; i < 6; ++i) {
        Append(i + 1, i, i);
        store_.SetLayerByName(i, pointLayers[i]);
    }
    store_.SetLayerByName(3, "C");  // the current layer lies above the deleted one

    ASSERT_TRUE(store_.DeleteLayer(2));
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"0", "A", "C", "D"}));
    EXPECT_STREQ(store_.GetLayerRecord(2)->symbol, "oo");
    // Points on the deleted "B" fall back to layer 0. "C" goes from 3 to 2 and "D" from 4 to 3,
    // while "0" and "A" keep their indexes.
    const int expectedLayers[] = {0, 1, 0, 2, 3, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(store_.GetLayer(i), expectedLayers[i]) << i;
    // The index drops from 3 to 2 along with its record, so the current layer is still "C".
    EXPECT_EQ(store_.GetCurrentLayerIndex(), 2);
    EXPECT_EQ(store_.GetCurrentLayerName(), "C");

    // Deleting the current layer makes layer 0 current.
    ASSERT_TRUE(store_.DeleteLayer(2));
    EXPECT_EQ(store_.GetCurrentLayerIndex(), 0);
    EXPECT_EQ(store_.GetCurrentLayerName(), "0");
}

TEST_F(LayerTableTest, LayerZeroAndIndexesOutsideTheTableAreNotDeleted)
{
    store_.FindOrAddLayer("A");
    // The table holds layers 0 and 1, so 2 is the first index past its end.
    for (int layer : {0, 2, -1})
        EXPECT_FALSE(store_.DeleteLayer(layer)) << layer;
    EXPECT_EQ(store_.GetLayerCount(), 2);
}

TEST_F(LayerTableTest, LayerNamesAreTrimmedAndUpperCased)
{
    Append(1, 0.0, 0.0);
    store_.SetLayerByName(0, " pit ");
    EXPECT_EQ(store_.GetLayerName(0), "PIT");
    // A name of blanks has nothing left after trimming, and the point then reads as being on layer
    // "0".
    store_.SetLayerByName(0, "  ");
    EXPECT_EQ(store_.GetLayerName(0), "0");
}

TEST_F(LayerTableTest, LockedLayersAreReportedForLivePointsOnly)
{
    Append(8, 0.0, 0.0);
    Append(9, 1.0, 0.0);
    store_.SetLayerByName(0, "FIXED");
    store_.SetLayerByName(1, "FIXED");
    store_.LockLayer(1);
    // The argument is a point number, not a record index: 8 is record 0. An unknown number such as
    // 7 gives 0.
    EXPECT_EQ(store_.IsOnLockedLayer(8), 1);
    EXPECT_EQ(store_.IsOnLockedLayer(7), 0);
    // A negative number marks the record as deleted. It keeps its locked layer but no longer
    // counts.
    store_.SetNumber(1, -9, true);
    EXPECT_EQ(store_.IsOnLockedLayer(9), 0);
}

}  // namespace
}  // namespace qm
