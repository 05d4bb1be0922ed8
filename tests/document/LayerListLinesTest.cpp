/*
 * Checks the text of a layer's row in the list, the values that the layer combos and switches
 * write into a record, and the question and point count used when a layer is deleted. Most tests
 * build a record in memory with Layer, change a few fields and compare exact text, tabs and
 * padding included. The first and last tests read the fixture's point store instead.
 */
#include "document/LayerListLines.h"

#include "jobdb/PointStoreLayout.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace qm::test {
namespace {

// The record starts zeroed and each copy stops one byte short of the array, so both texts stay
// terminated. It also leaves locked at 0, which the list shows as Active.
CLayerRecord Layer(const char* name)
{
    CLayerRecord layer{};
    std::strncpy(layer.name, name, sizeof layer.name - 1);
    layer.display = -1;
    layer.colour = 5;
    layer.labelField = 32;
    layer.plot = -1;
    std::strncpy(layer.symbol, "None", sizeof layer.symbol - 1);
    return layer;
}

class LayerListLinesTest : public PointStoreTest {};

TEST_F(LayerListLinesTest, ANewJobsLayerZeroShowsItsDefaults)
{
    // This has to stop the test on failure, because the next statement dereferences record 0.
    ASSERT_EQ(store_.GetLayerCount(), 1);
    EXPECT_EQ(LayerListLine(*store_.GetLayerRecord(0)),
              "0     \tOn \t5 Red\t\tptno \tActive\t\tYes\tNone    \tN/A");
}

TEST_F(LayerListLinesTest, EachFieldOfTheLineFollowsTheRecord)
{
    // The row keeps six characters of the name, so the nine of KERBLINES become KERBLI.
    CLayerRecord layer = Layer("KERBLINES");
    layer.display = 0;
    layer.colour = 8;
    layer.labelField = -1;
    layer.locked = -1;
    layer.plot = 0;
    std::strncpy(layer.symbol, "oo", sizeof layer.symbol - 1);
    EXPECT_EQ(LayerListLine(layer), "KERBLI\tOff\t8 Brown\t\tdop  \tLocked\t\tNo \too      \tN/A");

    // Colour 12 has no name, so only the number and its space remain. A symbol that is not a combo
    // item shows as None.
    layer.colour = 12;
    std::strncpy(layer.symbol, "x", sizeof layer.symbol - 1);
    EXPECT_EQ(LayerListLine(layer), "KERBLI\tOff\t12 \t\tdop  \tLocked\t\tNo \tNone    \tN/A");
}

TEST_F(LayerListLinesTest, LabelFieldsShowAsFiveCharacters)
{
    // The values 0 and 7 match no label field and fall back to none, while -1 is a field of its
    // own.
    const struct {
        std::int16_t field;
        const char* text;
    } cases[] = {{1, "layer"},     {32, "ptno "},   {256, "hgt  "},  {512, "code "},
                 {1024, "desc "},  {2048, "rdno "}, {4096, "chain"}, {8192, "offs "},
                 {16384, "d_hgt"}, {-1, "dop  "},   {0, "none "},    {7, "none "}};
    for (const auto& c : cases) {
        CLayerRecord layer = Layer("A");
        layer.labelField = c.field;
        EXPECT_EQ(LayerListLine(layer),
                  std::string("A     \tOn \t5 Red\t\t") + c.text + "\tActive\t\tYes\tNone    \tN/A")
            << c.field;
    }
}

TEST_F(LayerListLinesTest, TheColourNamesRunFromBlackToBrown)
{
    // The index is the colour number; 0 and 9 lie just outside the named range of 1 to 8.
    const char* names[] = {"", "Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Yellow", "Brown", ""};
    for (int colour = 0; colour <= 9; ++colour)
        EXPECT_STREQ(LayerColourName(colour), names[colour]) << colour;
}

TEST_F(LayerListLinesTest, SymbolsMapToTheirComboItems)
{
    // Case is ignored, and +x still counts as +, but Non is not enough for None and gets item 0
    // only as the fallback.
    const struct {
        const char* symbol;
        int item;
    } cases[] = {{"None", 0}, {"NONE", 0}, {"none", 0}, {"+", 1}, {"+x", 1}, {"oo", 4},
                 {"OO", 4},   {"o", 2},    {".", 3},    {"", 0},  {"x", 0},  {"Non", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LayerSymbolItem(c.symbol), c.item) << c.symbol;
}

TEST_F(LayerListLinesTest, TheCombosItemsSetTheirValues)
{
    CLayerRecord layer = Layer("A");
    // Combo items count from 0 and stored colours from 1, so item 7 stores 8.
    SetLayerColour(layer, 0);
    EXPECT_EQ(+layer.colour, 1);
    SetLayerColour(layer, 7);
    EXPECT_EQ(+layer.colour, 8);
    // The position is the combo item and the value is what the record stores. The order is not
    // numeric: item 2 stores -1 and item 10 stores 0.
    const std::int16_t fields[] = {32, 256, -1, 512, 1024, 2048, 4096, 8192, 16384, 1, 0};
    for (int item = 0; item < 11; ++item) {
        SetLayerLabelField(layer, item);
        EXPECT_EQ(+layer.labelField, fields[item]) << item;
    }
    SetLayerSymbol(layer, 4);
    EXPECT_STREQ(layer.symbol, "oo");
    SetLayerSymbol(layer, 3);
    EXPECT_STREQ(layer.symbol, ".");
    SetLayerSwitch(layer, LayerSwitch::Locked);
    EXPECT_EQ(+layer.locked, -1);
    SetLayerSwitch(layer, LayerSwitch::PlotNo);
    EXPECT_EQ(+layer.plot, 0);
    SetLayerSwitch(layer, LayerSwitch::DisplayOff);
    EXPECT_EQ(+layer.display, 0);
}

TEST_F(LayerListLinesTest, TheDeleteQuestionShowsTheCountInThreePlacesAndTheLayersName)
{
    // The count is padded to three places, so 12 gets an extra space; 1234 is wider and is printed
    // whole.
    EXPECT_EQ(DeleteLayerQuestion(12, "KERB"),
              "There are  12 points in database on layer KERB\nDo you still want to "
              "delete\nAny points will be placed on layer 0");
    // The single name byte 8C comes out as the two UTF-8 bytes C5 92.
    EXPECT_EQ(DeleteLayerQuestion(1234, "\x8C"), "There are 1234 points in database on layer \xC5\x92\nDo "
                                                 "you still want to delete\nAny points will be "
                                                 "placed on layer 0");
}

TEST_F(LayerListLinesTest, OnlyTheLivePointsOfALayerAreCounted)
{
    WriteJob(folder_.Path(), "job", {MakeRecord(1, 0, 0), MakeRecord(2, 1, 0), MakeRecord(3, 2, 0)},
             {"0", "KERB"});
    Reopen();
    // SetLayerByName takes a zero-based index, so points 1 and 3 move to KERB and point 2 stays on
    // layer 0.
    store_.SetLayerByName(0, "KERB");
    store_.SetLayerByName(2, "KERB");
    EXPECT_EQ(PointsOnLayer(store_, 1), 2);
    // DeletePoint takes the point number, not the index. The deleted point leaves the count of
    // layer 1 without being added to layer 0.
    store_.DeletePoint(3, false);
    EXPECT_EQ(PointsOnLayer(store_, 1), 1);
    EXPECT_EQ(PointsOnLayer(store_, 0), 1);
}

}  // namespace
}  // namespace qm::test
