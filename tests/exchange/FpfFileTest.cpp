/*
 * Checks the bytes of FPF files, written either by CFpfFile directly or from a drawing through
 * CDrawingExport::WriteFpf. The expected file is put together with FpfFixture and compared whole,
 * so a wrong, missing or extra record anywhere makes a test fail; where the exact chords do not
 * matter, ReadFpf gives the items back instead. Positions go from the ground to sheet millimetres
 * and are then truncated to steps that have to fit in 16 bits. Much of the testing is therefore
 * about what is left out at the sheet's edges.
 */
#include "exchange/FpfFile.h"
#include "FpfTesting.h"
#include "exchange/DrawingExport.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace qm {
namespace {

using test::FileBytes;
using test::FpfFixture;

// A sheet of 655.35 mm each way: 100 steps a millimetre. The positions below lie half a step past
// a whole step, so that the truncation to steps is plain to see.
constexpr double kSheet = 0.65535;
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};

class FpfFileTest : public ::testing::Test {
protected:
    std::string Path() const { return (folder_ / "plan.fpf").string(); }
    // Writes the drawing over the same path on each call and returns the bytes. The checks are
    // EXPECT ones because ASSERT cannot be used in a function that returns a value.
    std::vector<std::uint8_t> Written(const CDrawingExport& drawing)
    {
        EXPECT_TRUE(drawing.WriteFpf(Path(), kSheet, kSheet));
        EXPECT_TRUE(ui_.Messages().empty());
        return FileBytes(Path());
    }

    ScriptedUiServices ui_;
    test::TempFolder folder_;
    CDrawingExport drawing_;
};

TEST_F(FpfFileTest, AnEmptyCollectionIsOneBlockOfHeaderEndRecordAndZeros)
{
    ASSERT_TRUE(drawing_.WriteFpf(Path(), 0.21, 0.297));
    const std::vector<std::uint8_t> bytes = FileBytes(Path());
    // The file is padded with zeros to whole blocks of 512 bytes, even when nothing is drawn.
    EXPECT_EQ(bytes.size(), 512u);
    EXPECT_EQ(bytes, FpfFixture(0.21, 0.297).Ended());
}

TEST_F(FpfFileTest, SixtyOneRecordItemsFillTheFirstBlockAndTheEndRecordStartsTheSecond)
{
    CFpfFile file;
    // Steps 0 to 65535 are all that a 16-bit word can hold.
    ASSERT_TRUE(file.Create(Path(), 0, 0, 65535, 65535, kSheet, kSheet, 1.0));
    FpfFixture expected(kSheet, kSheet);
    // Sixty records of 8 bytes make 480 bytes. The other 32 bytes of the first block are taken by
    // other data, so the block is exactly full and the end record has to open a new one.
    for (int i = 0; i < 60; ++i) {
        file.WritePen(1 + i % 8);
        expected.Item(4, static_cast<std::uint8_t>(1 + i % 8), 0, 0, 0);
    }
    ASSERT_TRUE(file.Close());
    const std::vector<std::uint8_t> bytes = FileBytes(Path());
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(bytes, expected.Ended());
    // 255 is the kind of the end record, here the first byte of the second block.
    EXPECT_EQ(bytes[512], 255);
}

TEST_F(FpfFileTest, ALineFromTheLeftEdgeIsLeftOutWhileATextThereIsWritten)
{
    // Starts at step 0, which is too far left for a line; its layer is written all the same.
    drawing_.AddLine("edge", 0, 10.005, 0, 20.005, 10.005, 0, kRed, 1, false);
    // 0.015 mm is 1.5 steps and truncates to 1, the lowest step a line may touch.
    drawing_.AddLine("edge", 0.015, 10.005, 0, 20.005, 10.005, 0, kRed, 1, false);
    // A text may sit at step 0. Its pen is written again after the layer, here pen 1 for black.
    drawing_.AddText(kBlack, 0, 10.005, 0, 2, 0, "A", "edge", "", 0, 0);
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet)
                                     .Layer("EDGE", 4, 1)
                                     .Layer("EDGE", 4, 1)
                                     .MoveTo(1, 1000)
                                     .DrawTo(2000, 1000)
                                     .Layer("EDGE", 4, 1)
                                     .Item(4, 1, 0, 0, 0)
                                     .MoveTo(0, 1000)
                                     .Item(3, 1, 0, 7, 0)
                                     .Characters("A")
                                     .Ended());
}

TEST_F(FpfFileTest, LinesBeyondEitherEdgeAreLeftOutWhole)
{
    // The four lines show that both ends must lie within steps 1 to 65534. A line that fails is
    // dropped whole rather than clipped, but its layer has been written by then.
    drawing_.AddLine("l", 10.005, 10.005, 0, 655.345, 10.005, 0, kRed, 1, false);  // to step 65534
    drawing_.AddLine("l", 10.005, 10.005, 0, 655.355, 10.005, 0, kRed, 1, false);  // to step 65535
    drawing_.AddLine("l", 10.005, -0.005, 0, 10.005, 10.005, 0, kRed, 1, false);  // from step 0 (toward zero)
    drawing_.AddLine("l", 10.005, -0.015, 0, 10.005, 10.005, 0, kRed, 1, false);  // from step -1
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet)
                                     .Layer("L", 4, 1)
                                     .MoveTo(1000, 1000)
                                     .DrawTo(65534, 1000)
                                     .Layer("L", 4, 1)
                                     .Layer("L", 4, 1)
                                     .Layer("L", 4, 1)
                                     .Ended());
}

TEST_F(FpfFileTest, ATextOfNineCharactersTakesTwoCharacterRecords)
{
    // A character record holds 8 characters, so the ninth needs a second record. The item before
    // them carries the length 9.
    drawing_.AddText(kRed, 10.005, 20.005, 0, 2, 0, "ABCDEFGHI", "T", "", 0, 0);
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet)
                                     .Layer("T", 4, 1)
                                     .Item(4, 4, 0, 0, 0)
                                     .MoveTo(1000, 2000)
                                     .Item(3, 9, 0, 7, 0)
                                     .Characters("ABCDEFGH")
                                     .Characters("I")
                                     .Ended());
}

TEST_F(FpfFileTest, TheFirstDegreeMarkOfATextBecomesATilde)
{
    // The mark %%d shrinks to one character before the length is taken: 5 characters become 3.
    drawing_.AddText(kRed, 10.005, 20.005, 0, 2, 0, "45%%d", "T", "", 0, 0);
    // The second mark stays as it is, which gives a length of 4.
    drawing_.AddText(kRed, 10.005, 20.005, 0, 2, 0, "%%d%%d", "T", "", 0, 0);
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet)
                                     .Layer("T", 4, 1)
                                     .Item(4, 4, 0, 0, 0)
                                     .MoveTo(1000, 2000)
                                     .Item(3, 3, 0, 7, 0)
                                     .Characters("45~")
                                     .Layer("T", 4, 1)
                                     .Item(4, 4, 0, 0, 0)
                                     .MoveTo(1000, 2000)
                                     .Item(3, 4, 0, 7, 0)
                                     .Characters("~%%d")
                                     .Ended());
}

TEST_F(FpfFileTest, TextsKeepTheirRotationAndMoveDownForTopAndMiddleJustification)
{
    // The collector moves the point down by the height first; the file then moves it by the size
    // (7 for height 2) in tenths of a millimetre: 70 steps for the top, 35 for the middle.
    drawing_.AddText(kRed, 10.005, 12.005, 0, 2, 0, "T", "t", "", 0, kTextTop);
    // The collector takes half the height off, 11.005 - 1 = 10.005 mm or step 1000, and the file
    // takes off 35 more steps, which gives 965.
    drawing_.AddText(kRed, 10.005, 11.005, 0, 2, 0, "M", "t", "", 0, kTextMiddle);
    // At 90 degrees both moves go along x: 12.005 - 2 = 10.005 mm is step 1000, less 70 is 930,
    // while y stays at 1000.
    drawing_.AddText(kRed, 12.005, 10.005, 0, 2, 900, "R", "t", "", 0, kTextTop);
    // Text rotation is written in thousandths of a radian with its sign turned round: 900 tenths
    // of a degree are 1570.8, truncated to 1570 and stored as the 16-bit form of -1570.
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet)
                                     .Layer("T", 4, 1)
                                     .Item(4, 4, 0, 0, 0)
                                     .MoveTo(1000, 930)
                                     .Item(3, 1, 0, 7, 0)
                                     .Characters("T")
                                     .Layer("T", 4, 1)
                                     .Item(4, 4, 0, 0, 0)
                                     .MoveTo(1000, 965)
                                     .Item(3, 1, 0, 7, 0)
                                     .Characters("M")
                                     .Layer("T", 4, 1)
                                     .Item(4, 4, 0, 0, 0)
                                     .MoveTo(930, 1000)
                                     .Item(3, 1, static_cast<std::uint16_t>(-1570), 7, 0)
                                     .Characters("R")
                                     .Ended());
}

TEST_F(FpfFileTest, ATextOffTheSheetWritesOnlyItsLayerAndPen)
{
    // -0.015 mm truncates to step -1, just off the sheet. The position is judged after the layer
    // and the pen have gone out.
    drawing_.AddText(kRed, -0.015, 10.005, 0, 2, 0, "off", "t", "", 0, 0);
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet).Layer("T", 4, 1).Item(4, 4, 0, 0, 0).Ended());
}

TEST_F(FpfFileTest, ATextLongerThanItsLengthByteHoldsIsCut)
{
    const std::string text(300, 'x');
    drawing_.AddText(kRed, 10.005, 20.005, 0, 2, 0, text, "T", "", 0, 0);
    FpfFixture expected(kSheet, kSheet);
    // The length is one byte, so 300 characters are cut to 255: 31 full records make 248 and the
    // last one holds 7.
    expected.Layer("T", 4, 1).Item(4, 4, 0, 0, 0).MoveTo(1000, 2000).Item(3, 255, 0, 7, 0);
    for (int record = 0; record < 31; ++record)
        expected.Characters("xxxxxxxx");
    expected.Characters("xxxxxxx");
    EXPECT_EQ(Written(drawing_), expected.Ended());
}

TEST_F(FpfFileTest, ALayerNameKeepsItsFirstSixCharacters)
{
    CFpfFile file;
    ASSERT_TRUE(file.Create(Path(), 0, 0, 65535, 65535, kSheet, kSheet, 1.0));
    // A name record is the kind 7, a byte of 1 and six characters. Two characters share a word
    // with the first in the low byte, and a short name is filled up with zeros.
    file.WriteLayerName("kerbline", 1);
    file.WriteLayerName("ab", 1);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(FileBytes(Path()), FpfFixture(kSheet, kSheet)
                                     .Words(0x0107, 'k' | ('e' << 8), 'r' | ('b' << 8), 'l' | ('i' << 8))
                                     .Words(0x0107, 'a' | ('b' << 8), 0, 0)
                                     .Ended());

    // The collector keeps layer names upper-cased.
    drawing_.AddPolylineVertex(0, 0, 0, 0);
    // The vertex before this polyline has nothing to join and is ignored. With its single vertex
    // the polyline writes just its layer, with pen 8 for white and line type 3.
    drawing_.BeginPolyline(1, 1, 0, "kerbline", Rgb{255, 255, 255}, 3);
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet).Layer("KERBLI", 8, 3).Ended());
}

TEST_F(FpfFileTest, ColoursBecomeThePensOfTheirStrongChannels)
{
    const struct {
        Rgb colour;
        int pen;
    } cases[] = {
        {{64, 0, 0}, 4}, {{63, 63, 63}, 1}, {{0, 0, 0}, 1},   {{255, 255, 255}, 8}, {{0, 0, 64}, 2},
        {{0, 64, 0}, 3}, {{64, 64, 0}, 5},  {{0, 64, 64}, 6}, {{64, 0, 64}, 7},     {{1, 0, 0}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFpfFile::PenOfColour(c.colour), c.pen)
            << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue);

    CFpfFile file;
    ASSERT_TRUE(file.Create(Path(), 0, 0, 65535, 65535, kSheet, kSheet, 1.0));
    for (const Rgb colour : {Rgb{64, 0, 0}, Rgb{63, 63, 63}, Rgb{0, 0, 0}, Rgb{255, 255, 255}})
        file.WriteColour(colour);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(FileBytes(Path()), FpfFixture(kSheet, kSheet)
                                     .Item(4, 4, 0, 0, 0)
                                     .Item(4, 1, 0, 0, 0)
                                     .Item(4, 1, 0, 0, 0)
                                     .Item(4, 8, 0, 0, 0)
                                     .Ended());
}

TEST_F(FpfFileTest, PolylinesAreChordsBetweenTheirVerticesAndOneVertexWritesOnlyItsLayer)
{
    drawing_.BeginPolyline(10.005, 10.005, 0, "one", kRed, 2);
    drawing_.BeginPolyline(10.005, 10.005, 0, "three", Rgb{0, 255, 0}, 5);
    drawing_.AddPolylineVertex(20.005, 10.005, 0, 0);
    // The arc angle bends the last vertex in place, so (20.005, 10.005) is replaced and two
    // vertices are left. The file ignores the bulge and draws one straight chord to (2000, 3000).
    drawing_.AddPolylineVertex(20.005, 30.005, 0, 0.5);
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet)
                                     .Layer("ONE", 4, 2)
                                     .Layer("THREE", 3, 5)
                                     .MoveTo(1000, 1000)
                                     .DrawTo(2000, 3000)
                                     .Ended());
}

TEST_F(FpfFileTest, AnArcOnTheSheetIsOneArcItem)
{
    drawing_.AddArc("curve", 1, 10.005, 20.005, 20.005, 20.005, 30.005, 20.005, kRed, 1);
    // Start and end are the same point, a full circle, and it is still one arc item. The direction
    // is the 0 in the third place, against 1 for the clockwise arc.
    drawing_.AddArc("curve", 0, 10.005, 20.005, 20.005, 20.005, 10.005, 20.005, kRed, 1);
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet)
                                     .Layer("CURVE", 4, 1)
                                     .Item(9, 0, 1, 1000, 2000)
                                     .Words(2000, 2000, 3000, 2000)
                                     .Layer("CURVE", 4, 1)
                                     .Item(9, 0, 0, 1000, 2000)
                                     .Words(2000, 2000, 1000, 2000)
                                     .Ended());
}

TEST_F(FpfFileTest, AnArcThatLeavesTheSheetIsWrittenAsChordsLeftOutOffTheSheet)
{
    // Radius 0.2 mm about (0.105, 10.005), clockwise over the top from the left (step -9) to the
    // right: two chords, the first of which starts off the sheet.
    drawing_.AddArc("curve", 1, -0.095, 10.005, 0.105, 10.005, 0.305, 10.005, kRed, 1);
    // The top of the arc is (0.105, 10.205) mm, step (10, 1020). Only the chord from there to (30,
    // 1000) has both ends on the sheet, so it is the one drawn.
    EXPECT_EQ(Written(drawing_),
              FpfFixture(kSheet, kSheet).Layer("CURVE", 4, 1).MoveTo(10, 1020).DrawTo(30, 1000).Ended());
}

TEST_F(FpfFileTest, AnArcWhollyBeyondTheSheetWritesNoWrappedValues)
{
    // Its steps (90000 and more across) would keep their low 16 bits and land on the sheet.
    drawing_.AddArc("far", 0, 1100.005, 10.005, 1000.005, 10.005, 1100.005, 10.005, kRed, 1);
    // The nearest point, 900 mm, is step 90000; cut to 16 bits it would be 90000 - 65536 = 24464,
    // well inside the sheet. The range must be judged before the steps are narrowed, and only the
    // layer remains.
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet).Layer("FAR", 4, 1).Ended());
}

TEST_F(FpfFileTest, AFullCircleAboutACentreOffTheSheetKeepsItsChordsOnTheSheet)
{
    // Radius 100 mm about (-20, 200) mm: 10000 steps about (-2000, 20000).
    drawing_.AddArc("ring", 0, 79.995, 200.005, -20.005, 200.005, 79.995, 200.005, kRed, 1);
    const test::FpfContents contents = test::ReadFpf(Written(drawing_));
    ASSERT_TRUE(contents.ended);
    // The circle lies right of the edge for 2 * acos(2000 / 10000), about 157 degrees. A chord
    // that strays 0.1 mm from a radius of 100 mm spans about 5.1 degrees, so some 31 chords are
    // due and the bounds below leave room on both sides.
    int draws = 0;
    for (std::size_t i = 0; i < contents.items.size(); ++i) {
        const test::FpfItem& item = contents.items[i];
        // An arc item would hold the centre, and the centre's x of -2000 does not fit in an
        // unsigned word.
        EXPECT_NE(item.kind, 9);
        if (item.kind != 1)
            continue;
        ++draws;
        // Each chord brings its own move, since the chord before it may have been left out.
        ASSERT_EQ(contents.items[i - 1].kind, 2);
        for (const test::FpfItem* end : {&contents.items[i - 1], &item}) {
            EXPECT_GE(end->words[1], 1);
            // Adding 2000 and taking off 20000 measures from the centre. Truncation shifts an end
            // by less than a step along each axis, which the tolerance of 2 covers.
            EXPECT_NEAR(std::hypot(end->words[1] + 2000.0, end->words[2] - 20000.0), 10000.0, 2.0);
        }
    }
    // The part of the circle right of the sheet's left edge, in chords that keep within 0.1 mm.
    EXPECT_GT(draws, 20);
    EXPECT_LT(draws, 40);
}

TEST_F(FpfFileTest, SymbolsOnTheSheetAreWrittenWithTheirScaleRotationAndName)
{
    // Scale and rotation are written in hundredths: 1.5 gives 150, and 90 degrees are 1.5708
    // radians or 157. The rotation is given in whole degrees, unlike that of a text, and keeps its
    // sign. The name is cut to 8 characters.
    drawing_.AddSymbol("pts", "DOUBLECIRCLE", 10.005, 20.005, 0, 1.5, 90);
    // At step -1 the symbol is left out altogether; symbols write no layer record that could
    // remain.
    drawing_.AddSymbol("pts", "CIRCLE", -0.015, 20.005, 0, 1.5, 0);
    // Step 0 is allowed here, as it is for texts. -45 degrees are -78.5 hundredths of a radian,
    // truncated toward zero to -78.
    drawing_.AddSymbol("pts", "oak.emf", 0, 0, 0, 2, -45);
    EXPECT_EQ(Written(drawing_), FpfFixture(kSheet, kSheet)
                                     .MoveTo(1000, 2000)
                                     .Item(5, 0, 0, 150, 157)
                                     .Characters("DOUBLECI")
                                     .MoveTo(0, 0)
                                     .Item(5, 0, 0, 200, static_cast<std::uint16_t>(-78))
                                     .Characters("oak.emf")
                                     .Ended());
}

TEST_F(FpfFileTest, ThePlotTransformPlacesTheGroundOnTheSheet)
{
    // Scale 1:500 about the origin (1000, 2000): a metre on the ground is 2 mm on the sheet.
    const FpfFixture expected =
        FpfFixture(kSheet, kSheet).Layer("L", 4, 1).MoveTo(1000, 1000).DrawTo(2000, 500);
    // North up.
    drawing_.SetPlotTransform(1000, 2000, 500, std::numbers::pi / 2);
    // The start lies 5.0025 m from the origin both ways, which is 10.005 mm on the sheet and step
    // 1000. The end gives 20.005 and 5.005 mm, steps 2000 and 500.
    drawing_.AddLine("l", 1005.0025, 2005.0025, 0, 1010.0025, 2002.5025, 0, kRed, 1, false);
    EXPECT_EQ(Written(drawing_), expected.Ended());
    // Turned a quarter anticlockwise: north along the sheet's x axis, west up.
    CDrawingExport turned;
    turned.SetPlotTransform(1000, 2000, 500, 0);
    // Now x comes from the north and y from the west: 2005.0025 is 5.0025 m north and 994.9975 is
    // 5.0025 m west of the origin, so the same steps come out.
    turned.AddLine("l", 994.9975, 2005.0025, 0, 997.4975, 2010.0025, 0, kRed, 1, false);
    EXPECT_EQ(Written(turned), expected.Ended());
}

TEST_F(FpfFileTest, KindsAreWrittenArcsLinesPolylinesTextsSymbolsWhateverTheirOrderOfAdding)
{
    drawing_.AddSymbol("s", "X", 10.005, 10.005, 0, 1, 0);
    drawing_.AddText(kRed, 10.005, 10.005, 0, 2, 0, "t", "t", "", 0, 0);
    drawing_.BeginPolyline(10.005, 10.005, 0, "p", kRed, 1);
    drawing_.AddLine("l", 10.005, 10.005, 0, 20.005, 10.005, 0, kRed, 1, false);
    drawing_.AddArc("a", 1, 10.005, 20.005, 20.005, 20.005, 30.005, 20.005, kRed, 1);
    // The point, the face and the line inside the block have no place in the expected list: none
    // of them writes an item.
    drawing_.AddPoint("pt", 10.005, 10.005, 0);
    drawing_.Add3DFaceTriangle("f", 1, 1, 0, 2, 1, 0, 2, 2, 0, kRed, 1);
    drawing_.BeginBlock();
    drawing_.AddLine("b", 10.005, 10.005, 0, 20.005, 10.005, 0, kRed, 1, false);
    drawing_.EndBlock();
    std::vector<std::uint8_t> kinds;
    // Kinds 4 and 13 come along with the layers and would only clutter the list, so they are
    // skipped.
    for (const test::FpfItem& item : test::ReadFpf(Written(drawing_)).items)
        if (item.kind != 4 && item.kind != 13)
            kinds.push_back(item.kind);
    // In order: layer and arc; layer, move and draw of the line; the layer of the polyline with
    // one vertex; layer, move and text; move and symbol.
    EXPECT_EQ(kinds, (std::vector<std::uint8_t>{7, 9, 7, 2, 1, 7, 7, 2, 3, 2, 5}));
}

}  // namespace
}  // namespace qm
