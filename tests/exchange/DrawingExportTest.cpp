/*
 * Checks how CDrawingExport collects a drawing in memory, before any file is written. The Add
 * calls find or create a layer by its normalised name, convert positions to the distance unit and
 * append to a list for their kind; entities refer to their layers by index. Some calls depend on
 * earlier ones: a vertex goes to the polyline begun last, and lines and texts are diverted into
 * the block stream while a block is open. The tests read the lists back through the accessors.
 */
#include "exchange/DrawingExport.h"
#include "common/UnitTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <variant>

namespace qm {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

TEST(DrawingExportLayers, NamesDifferingInCaseAndStarsAreOneLayerWithTheFirstCallsColourAndLineType)
{
    CDrawingExport drawing;
    EXPECT_EQ(drawing.FindOrAddLayer("Kerb", kRed, 3), 0u);
    // The name is compared without its stars and in upper case, so this is KERB again. The green
    // and the line type 5 are dropped, because the layer keeps what its first call gave it.
    EXPECT_EQ(drawing.FindOrAddLayer("KERB*", kGreen, 5), 0u);
    EXPECT_EQ(drawing.FindOrAddLayer("*k*e*r*b", kBlue, 7), 0u);
    EXPECT_EQ(drawing.FindOrAddLayer("fence", kGreen, 2), 1u);
    ASSERT_EQ(drawing.Layers().size(), 2u);
    EXPECT_EQ(drawing.Layers()[0].name, "KERB");
    EXPECT_EQ(drawing.Layers()[0].colour, kRed);
    EXPECT_EQ(drawing.Layers()[0].lineType, 3);
    EXPECT_EQ(drawing.Layers()[1].name, "FENCE");
}

TEST(DrawingExportLayers, OnlyAsciiLettersAreUpperCased)
{
    CDrawingExport drawing;
    // The blank after \xe9 ends the escape; a digit placed there would be read as part of the hex
    // number. The byte 0xE9 has to pass unchanged, as it is not an ASCII letter.
    drawing.FindOrAddLayer("caf\xe9 1", kRed, 1);
    EXPECT_EQ(drawing.Layers()[0].name, "CAF\xe9 1");
}

TEST(DrawingExportLayers, TheTableGrowsPastAHundredLayersAndFindsEachAgain)
{
    CDrawingExport drawing;
    // Indices are handed out in order of first use, so layer i gets index i.
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(drawing.FindOrAddLayer("layer" + std::to_string(i), kRed, 1),
                  static_cast<ExportLayerIndex>(i));
    // Going backwards with other case, colour and line type, each lookup must find the old entry;
    // the count below would pass 1000 if one were added.
    for (int i = 999; i >= 0; --i)
        EXPECT_EQ(drawing.FindOrAddLayer("LAYER" + std::to_string(i), kBlue, 2),
                  static_cast<ExportLayerIndex>(i));
    EXPECT_EQ(drawing.Layers().size(), 1000u);
}

TEST(DrawingExportTexts, TopAndMiddleTextsMoveDownTheirOwnVertical)
{
    struct Case {
        double rotation;
        std::uint8_t vJust;
        double e;
        double n;
    };
    // Rotations are in tenths of a degree. The point moves by (-d sin r, -d cos r), where d is the
    // height for the top and half of it for the middle: height 2 at 900 gives (-2, 0) for the top
    // and (-1, 0) for the middle. The values 0 and 3 for vJust move nothing.
    const Case cases[] = {
        {0, kTextTop, 0, -2},   {900, kTextTop, -2, 0}, {0, kTextMiddle, 0, -1}, {900, kTextMiddle, -1, 0},
        {-900, kTextTop, 2, 0}, {0, 0, 0, 0},           {450, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " vJust " << int(c.vJust));
        CDrawingExport drawing;
        drawing.AddText(kRed, 0, 0, 0, 2, c.rotation, "A", "", "", 0, c.vJust);
        ASSERT_EQ(drawing.Texts().size(), 1u);
        // The tolerance is needed because the cosine of 90 degrees is not exactly zero in floating
        // point.
        EXPECT_NEAR(drawing.Texts()[0].e, c.e, 1e-12);
        EXPECT_NEAR(drawing.Texts()[0].n, c.n, 1e-12);
        EXPECT_EQ(drawing.Texts()[0].height, 2);
        EXPECT_EQ(drawing.Texts()[0].rotation, c.rotation);
        // vJust is stored unchanged although the point has already moved, so a reader of the list
        // must reckon with both.
        EXPECT_EQ(drawing.Texts()[0].vJust, c.vJust);
    }
}

TEST(DrawingExportTexts, EmptyTextsAndNullPositionsAreNotKept)
{
    CDrawingExport drawing;
    drawing.AddText(kRed, 0, 0, 0, 2, 0, "", "L", "S", 0, 0);
    // A coordinate of 1e15 in either direction marks a position as null, while 1e10 further down
    // is still an ordinary one.
    drawing.AddText(kRed, 1e15, 0, 0, 2, 0, "far", "L", "S", 0, 0);
    drawing.AddText(kRed, 0, -1e15, 0, 2, 0, "far", "L", "S", 0, 0);
    EXPECT_TRUE(drawing.Texts().empty());
    // A rejected text must not leave its layer behind, so the check comes before the layer is
    // looked up.
    EXPECT_TRUE(drawing.Layers().empty());
    drawing.AddText(kRed, 1e10, -1e10, 0, 2, 0, "edge", "L", "S", 0, 0);
    EXPECT_EQ(drawing.Texts().size(), 1u);
}

TEST(DrawingExportTexts, AnEmptyLayerIsZeroAndTheStyleIsStandardOrLosesItsBlanks)
{
    CDrawingExport drawing;
    drawing.AddText(kGreen, 1, 2, 3, 2, 0, "one", "", "", kTextRight, 0);
    drawing.AddText(kBlue, 1, 2, 3, 2, 0, "two", "kerb", " Roman  Simplex ", kTextCentre, 0);
    ASSERT_EQ(drawing.Texts().size(), 2u);
    // An empty layer name stands for layer 0, which is created like any other with the colour of
    // the text and line type 1.
    EXPECT_EQ(drawing.Layers()[drawing.Texts()[0].layer].name, "0");
    EXPECT_EQ(drawing.Layers()[drawing.Texts()[0].layer].colour, kGreen);
    EXPECT_EQ(drawing.Layers()[drawing.Texts()[0].layer].lineType, 1);
    EXPECT_EQ(drawing.Texts()[0].style, "STANDARD");
    EXPECT_EQ(drawing.Texts()[0].hJust, kTextRight);
    EXPECT_EQ(drawing.Layers()[drawing.Texts()[1].layer].name, "KERB");
    // Inner blanks go as well as outer ones, and unlike a layer name the style keeps its case.
    EXPECT_EQ(drawing.Texts()[1].style, "RomanSimplex");
    EXPECT_EQ(drawing.Texts()[1].text, "two");
    EXPECT_EQ(drawing.Texts()[1].colour, kBlue);
}

TEST(DrawingExportPolylines, AnArcAngleBendsTheLastVertexInPlace)
{
    CDrawingExport drawing;
    drawing.BeginPolyline(10, 0, 0, "road", kRed, 4);
    // An arc angle overwrites the last vertex instead of adding one, so the start at (10, 0, 0) is
    // gone and one vertex remains.
    drawing.AddPolylineVertex(20, 5, 1, 0.5);
    ASSERT_EQ(drawing.Polylines().size(), 1u);
    const std::vector<ExportVertex>& vertices = drawing.Polylines()[0].vertices;
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices[0].e, 20);
    EXPECT_EQ(vertices[0].n, 5);
    EXPECT_EQ(vertices[0].z, 1);
    // A bulge is the tangent of a quarter of the arc's angle: 0.5 / 4 = 0.125. The sign is turned
    // round, as a positive bulge in DXF runs anticlockwise.
    EXPECT_DOUBLE_EQ(vertices[0].bulge, -std::tan(0.125));

    // Angles as small as 1e-6 of either sign count as straight: the vertex is appended and its
    // bulge is exactly 0.
    drawing.AddPolylineVertex(30, 5, 1, 1e-6);
    drawing.AddPolylineVertex(40, 5, 1, -1e-6);
    ASSERT_EQ(drawing.Polylines()[0].vertices.size(), 3u);
    EXPECT_EQ(drawing.Polylines()[0].vertices[2].e, 40);
    EXPECT_EQ(drawing.Polylines()[0].vertices[2].bulge, 0);
}

TEST(DrawingExportPolylines, AVertexBeforeAnyPolylineDoesNothing)
{
    CDrawingExport drawing;
    drawing.AddPolylineVertex(1, 2, 3, 0);
    // The bending call is tried too, since it would otherwise reach for a last vertex that does
    // not exist.
    drawing.AddPolylineVertex(1, 2, 3, 0.5);
    EXPECT_TRUE(drawing.Polylines().empty());
    EXPECT_TRUE(drawing.Layers().empty());
}

TEST(DrawingExportPolylines, EachPolylineKeepsItsLayerLineTypeAndColourIndex)
{
    CDrawingExport drawing;
    // These two faces create layers first, so KERB does not get index 0 and a polyline with a
    // wrong layer index would show.
    drawing.Add3DFaceTriangle("face", 0, 0, 0, 1, 0, 0, 1, 1, 0, kBlue, 1);
    drawing.Add3DFaceQuad("face", 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, kGreen, 1);
    drawing.BeginPolyline(0, 0, 0, "kerb", kRed, 4);
    drawing.AddPolylineVertex(1, 0, 0, 0);
    // A face added in between must not disturb the open polyline, which keeps its start and one
    // added vertex.
    drawing.Add3DFaceTriangle("face", 0, 0, 0, 1, 0, 0, 1, 1, 0, Rgb{1, 2, 3}, 1);
    drawing.BeginPolyline(0, 0, 0, "fence", kGreen, 6);
    ASSERT_EQ(drawing.Polylines().size(), 2u);
    EXPECT_EQ(drawing.Layers()[drawing.Polylines()[0].layer].name, "KERB");
    EXPECT_EQ(drawing.Polylines()[0].lineType, 4);
    EXPECT_EQ(drawing.Polylines()[0].aciColour, 1);
    EXPECT_EQ(drawing.Polylines()[0].vertices.size(), 2u);
    EXPECT_EQ(drawing.Layers()[drawing.Polylines()[1].layer].name, "FENCE");
    EXPECT_EQ(drawing.Polylines()[1].lineType, 6);
    EXPECT_EQ(drawing.Polylines()[1].aciColour, 3);
}

TEST(DrawingExportFaces, FacesGoOnTheLayerOfTheirColour)
{
    CDrawingExport drawing;
    drawing.Add3DFaceTriangle("face", 1, 2, 3, 4, 5, 6, 7, 8, 9, kRed, 2);
    drawing.Add3DFaceQuad("face", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, Rgb{0x12, 0x34, 0x56}, 3);
    ASSERT_EQ(drawing.Faces().size(), 2u);
    const Export3DFace& triangle = drawing.Faces()[0];
    // The layer name is COL and the colour as one number with red in the lowest byte: pure red is
    // 255. The name passed in, "face", makes no layer.
    EXPECT_EQ(drawing.Layers()[triangle.layer].name, "COL255");
    EXPECT_EQ(drawing.Layers()[triangle.layer].lineType, 2);
    EXPECT_EQ(triangle.colour, kRed);
    // A triangle is stored as a face of four corners whose last repeats the third.
    EXPECT_EQ(triangle.e[3], 7);
    EXPECT_EQ(triangle.n[3], 8);
    EXPECT_EQ(triangle.z[3], 9);
    const Export3DFace& quad = drawing.Faces()[1];
    // With red 0x12 lowest and blue 0x56 highest the number is 0x563412, that is COL5649426.
    EXPECT_EQ(drawing.Layers()[quad.layer].name, "COL" + std::to_string(0x563412));
    EXPECT_EQ(quad.e[3], 10);
    EXPECT_EQ(quad.z[3], 12);
    EXPECT_EQ(drawing.Layers().size(), 2u);
}

TEST(DrawingExportUnits, CoordinatesAreStoredInTheDistanceUnitAndSizesAsGiven)
{
    CDrawingExport drawing;
    // The unit is set before anything is added, because the positions are converted as they are
    // stored.
    drawing.SetDistanceUnit(kDecimalFeet);
    drawing.AddLine("l", 0, 0, 0, 1, 0, 2, kRed, 1, false);
    drawing.AddText(kRed, 1, 0, 0, 2.5, 450, "t", "l", "", 0, 0);
    drawing.AddSymbol("s", "CIRCLE", 1, 1, 1, 1.5, 30);
    drawing.AddArc("a", 1, 1, 0, 0, 0, 0, 1, kRed, 1);
    drawing.AddPoint("p", 0, 1, 0);
    ASSERT_EQ(drawing.Lines().size(), 1u);
    EXPECT_EQ(drawing.Lines()[0].e1, 0);
    // One metre is 1 / 0.3048 feet. The exact comparison works because multiplying by 1 or 2 adds
    // no rounding.
    EXPECT_EQ(drawing.Lines()[0].e2, 3.280839895013123);
    EXPECT_EQ(drawing.Lines()[0].z2, 2 * 3.280839895013123);
    EXPECT_EQ(drawing.Texts()[0].e, 3.280839895013123);
    // Height, scale and rotation are not ground positions and stay as given.
    EXPECT_EQ(drawing.Texts()[0].height, 2.5);
    EXPECT_EQ(drawing.Texts()[0].rotation, 450);
    EXPECT_EQ(drawing.Symbols()[0].n, 3.280839895013123);
    EXPECT_EQ(drawing.Symbols()[0].scale, 1.5);
    EXPECT_EQ(drawing.Symbols()[0].rotation, 30);
    EXPECT_EQ(drawing.Arcs()[0].startE, 3.280839895013123);
    EXPECT_EQ(drawing.Arcs()[0].endN, 3.280839895013123);
    EXPECT_EQ(drawing.Points()[0].n, 3.280839895013123);
}

TEST(DrawingExportLines, ALineTakesTheNearestColourIndexOrItsLayers)
{
    CDrawingExport drawing;
    drawing.AddLine("grid", 0, 0, 0, 1, 1, 0, kGreen, 1, false);
    // The last argument asks for the colour of the layer, so the green passed along has no effect
    // on the index of this line.
    drawing.AddLine("grid", 0, 0, 0, 1, 1, 0, kGreen, 1, true);
    ASSERT_EQ(drawing.Lines().size(), 2u);
    EXPECT_EQ(drawing.Lines()[0].aciColour, 3);
    EXPECT_EQ(drawing.Lines()[1].aciColour, kAciByLayer);
}

TEST(DrawingExportSymbolsAndPoints, TheirLayersAreAddedBlackAndContinuous)
{
    CDrawingExport drawing;
    drawing.AddSymbol("trees", "oak.emf", 1, 2, 3, 0.5, 90);
    drawing.AddPoint("spot", 4, 5, 6);
    ASSERT_EQ(drawing.Layers().size(), 2u);
    for (const ExportLayer& layer : drawing.Layers()) {
        // AddSymbol and AddPoint take neither colour nor line type, so a layer they create gets
        // black and 1.
        EXPECT_EQ(layer.colour, (Rgb{0, 0, 0}));
        EXPECT_EQ(layer.lineType, 1);
    }
    EXPECT_EQ(drawing.Symbols()[0].name, "oak.emf");
    EXPECT_EQ(drawing.Points()[0].z, 6);
}

TEST(DrawingExportBlocks, LinesAndTextsOfAnOpenBlockGoToTheBlockStreamOnly)
{
    CDrawingExport drawing;
    drawing.AddLine("a", 0, 0, 0, 1, 0, 0, kRed, 1, false);
    drawing.BeginBlock();
    EXPECT_TRUE(drawing.IsBlockOpen());
    drawing.AddLine("pile", 0, 0, 0, 1, 0, 0, kRed, 1, true);
    drawing.AddText(kRed, 0, 0, 0, 1, 0, "P1", "pile", "", 0, 0);
    // Points are not diverted: this one lands in the ordinary list in spite of the open block.
    drawing.AddPoint("pile", 0, 0, 0);
    // Beginning a block inside an open one does not nest. The stream gets a second begin without
    // an end for the first, and the single EndBlock closes the lot.
    drawing.BeginBlock();
    drawing.EndBlock();
    EXPECT_FALSE(drawing.IsBlockOpen());
    drawing.AddText(kRed, 0, 0, 0, 1, 0, "after", "", "", 0, 0);

    EXPECT_EQ(drawing.Lines().size(), 1u);
    EXPECT_EQ(drawing.Points().size(), 1u);
    ASSERT_EQ(drawing.Texts().size(), 1u);
    EXPECT_EQ(drawing.Texts()[0].text, "after");
    const std::vector<ExportBlockEntry>& stream = drawing.BlockStream();
    ASSERT_EQ(stream.size(), 5u);
    // Blocks are named by a running number from 1.
    EXPECT_EQ(std::get<ExportBlockBegin>(stream[0]).name, "block1");
    EXPECT_EQ(std::get<ExportLine>(stream[1]).aciColour, kAciByLayer);
    EXPECT_EQ(std::get<ExportText>(stream[2]).text, "P1");
    EXPECT_EQ(std::get<ExportBlockBegin>(stream[3]).name, "block2");
    EXPECT_TRUE(std::holds_alternative<ExportBlockEnd>(stream[4]));
}

TEST(DrawingExportPlotTransform, TheScaleFactorIsAThousandOverTheScaleUnlessTheScaleIsTiny)
{
    CDrawingExport drawing;
    EXPECT_EQ(drawing.ScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(drawing.Rotation(), std::numbers::pi / 2);
    const struct {
        double scale;
        // The factor is 1000 / scale, so 500 gives 2 and -500 gives -2. A scale smaller in size
        // than 0.001 gives 1; 0.001 itself still counts and gives 1e6.
        double factor;
    } cases[] = {{0.0005, 1}, {500, 2}, {-500, -2}, {0.001, 1e6}, {-0.0009, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        // The drawing is reused, so the case -0.0009 after 0.001 also proves that a tiny scale
        // resets the factor to 1 instead of keeping 1e6.
        drawing.SetPlotTransform(100, 200, c.scale, 0.25);
        EXPECT_DOUBLE_EQ(drawing.ScaleFactor(), c.factor);
        EXPECT_EQ(drawing.OriginE(), 100);
        EXPECT_EQ(drawing.OriginN(), 200);
        EXPECT_EQ(drawing.Rotation(), 0.25);
    }
}

TEST(DrawingExportArcs, ArcsKeepTheirDirectionAndPoints)
{
    CDrawingExport drawing;
    drawing.AddArc("curve", 1, 1, 0, 0, 0, 0, 1, kBlue, 3);
    // The second argument is the direction, 1 for clockwise and 0 for anticlockwise. Start and end
    // are both (2, 0), which makes this a full circle rather than an arc of no length.
    drawing.AddArc("curve", 0, 2, 0, 0, 0, 2, 0, kRed, 5);
    ASSERT_EQ(drawing.Arcs().size(), 2u);
    EXPECT_TRUE(drawing.Arcs()[0].IsClockwise());
    EXPECT_FALSE(drawing.Arcs()[0].IsFullCircle());
    EXPECT_FALSE(drawing.Arcs()[1].IsClockwise());
    EXPECT_TRUE(drawing.Arcs()[1].IsFullCircle());
    EXPECT_EQ(drawing.Layers()[0].colour, kBlue);
    EXPECT_EQ(drawing.Layers()[0].lineType, 3);
}

}  // namespace
}  // namespace qm
