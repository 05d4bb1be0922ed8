/*
 * Builds collections of lines, arcs, texts and symbols in a CDrawingExport, turns them into a
 * CCadDrawing and checks the layers, blocks and entities that come out. Later tests write the same
 * collection to a DXF file and let ezdxf and LibreCAD read it. The fixture's folder serves as the
 * symbol folder and holds a small hand-made metafile. Many expected counts and indices depend on
 * what FillFixtureCollection adds and in which order, so a change there has to be carried through
 * the tests that call it.
 */
#include "exchange/CadDrawing.h"
#include "exchange/CadDrawingSymbols.h"
#include "exchange/DrawingExport.h"
#include "testing/DxfViewers.h"
#include "testing/FixtureBytes.h"
#include "testing/MetafileFixtures.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::PrintWithLibreCad;
using test::RunEzdxf;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// mark.emf, made by hand on the header of the fixtures' reference device (bounds (0, 0)-(110, 50)):
// a red text colour, a line from (10, 20) to (110, 20), a 16-bit polyline (0, 0), (50, 50), (100, 0),
// an ellipse in (10, 10)-(60, 40) and the wide text "MK" at (60, 30) with bounds (60, 10)-(100, 30).
std::vector<std::uint8_t> MarkEmf()
{
    test::FixtureBytes b;
    // Each record starts with its type and its size in bytes, and the size includes those eight
    // bytes. The colour is stored with red in the lowest byte, so 0xFF is pure red.
    b.U32(24).U32(12).U32(0x000000FF);
    b.U32(27).U32(16).I32(10).I32(20);
    b.U32(54).U32(16).I32(110).I32(20);
    b.U32(87).U32(40).I32(0).I32(0).I32(100).I32(50).U32(3);
    b.I16(0).I16(0).I16(50).I16(50).I16(100).I16(0);
    b.U32(42).U32(24).I32(10).I32(10).I32(60).I32(40);
    // The text record is 88 bytes: 76 up to the string, 4 for two UTF-16 characters and 8 for
    // their two advances. The offsets 76 and 80 count from the start of the record, so a longer
    // text would shift the second offset and the size.
    b.U32(84).U32(88).I32(60).I32(10).I32(100).I32(30).U32(1).F32(1).F32(1);
    b.I32(60).I32(30).U32(2).U32(76).U32(0).I32(0).I32(0).I32(-1).I32(-1).U32(80);
    b.Utf16(u"MK").U32(10).U32(10);
    // The 6 is the number of records above and must change with them.
    return test::EmfWithRecords(b.Bytes(), 6);
}

// A missing block records a failure and yields an empty static one, so the reference stays valid
// and a size check can still run. Otherwise the reference points into the drawing, which must
// outlive it.
const CadBlock& BlockOf(const CCadDrawing& drawing, const std::string& name)
{
    const CadBlock* block = drawing.FindBlock(name);
    EXPECT_NE(block, nullptr) << name;
    static const CadBlock none;
    return block != nullptr ? *block : none;
}

// Keeps the order of the block, which lets tests address an entity by its place. The pointers lead
// into the block and last no longer than the drawing.
template <class Data>
std::vector<const CadEntity*> EntitiesOf(const CadBlock& block)
{
    std::vector<const CadEntity*> found;
    for (const CadEntity& entity : block.entities)
        if (std::holds_alternative<Data>(entity.data))
            found.push_back(&entity);
    return found;
}

// How far apart two angles in degrees are, either way round.
double TurnDifference(double a, double b)
{
    // For 359 and 1 the plain difference is 358 and the result 2; -30 and 330 give 0.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

class DrawingExportDxfTest : public ::testing::Test {
protected:
    DrawingExportDxfTest() { test::WriteBytes(folder_ / "mark.emf", MarkEmf()); }

    std::string Variable() const { return folder_.Folder(); }

    // The collection the checks below share: layer 0 and two others, the point symbols twice each, a
    // symbol from mark.emf and one whose file is missing, arcs and a full circle, polylines with
    // bulges and of one vertex, texts of all nine justifications, 3D faces and a pile block.
    void FillFixtureCollection()
    {
        drawing_.FindOrAddLayer("0", kRed, 1);
        drawing_.FindOrAddLayer("kerb", kRed, 250);
        drawing_.FindOrAddLayer("fence", kGreen, 5);
        // Repeated names show that a symbol gets one block but an insert for each use.
        for (const char* symbol : {"CIRCLE", "DOUBLECIRCLE", "CIRCLE", "DOUBLECIRCLE"})
            drawing_.AddSymbol("points", symbol, 1.0, 2.0, 3.0, 0.5, 0.0);
        drawing_.AddSymbol("points", "mark.emf", 4.0, 5.0, 0.0, 2.0, 90.0);
        drawing_.AddSymbol("points", "missing.emf", 6.0, 7.0, 0.0, 1.0, 45.3);
        // The points are start, centre and end. Both arcs join (1, 0) and (0, 1) round the origin;
        // with 1 the arc runs clockwise from the start, with 0 anticlockwise.
        drawing_.AddArc("kerb", 1, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, kRed, 1);
        drawing_.AddArc("kerb", 0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, kRed, 1);
        // Start and end coincide here, which makes a full circle of radius 3 rather than an arc of
        // no length.
        drawing_.AddArc("kerb", 1, 3.0, 0.0, 0.0, 0.0, 3.0, 0.0, kRed, 1);
        drawing_.BeginPolyline(0.0, 0.0, 5.0, "fence", kGreen, 5);
        drawing_.AddPolylineVertex(10.0, 0.0, 5.0, 0.0);
        // The second (10, 0) carries the 1.0 that becomes the bulge of the middle vertex; the four
        // points given here end up as three vertices.
        drawing_.AddPolylineVertex(10.0, 0.0, 5.0, 1.0);
        drawing_.AddPolylineVertex(20.0, 5.0, 5.0, 0.0);
        drawing_.BeginPolyline(50.0, 50.0, 0.0, "fence", kGreen, 5);
        drawing_.AddText(kBlue, 10.0, 0.0, 0.0, 2.0, 0.0, "ABCD", "0", "", kTextRight, 0);
        for (std::uint8_t h = 0; h < 3; ++h)
            for (std::uint8_t v = 0; v < 3; ++v)
                drawing_.AddText(kBlue, 20.0 + 10 * h, 10.0 * v, 0.0, 1.0, 300.0,
                                 "J" + std::to_string(h) + std::to_string(v), "notes", "Roman", h, v);
        // An empty layer name sends a face to a layer named after its colour.
        drawing_.Add3DFaceTriangle("", 0, 0, 1, 10, 0, 2, 0, 10, 3, kRed, 1);
        drawing_.Add3DFaceQuad("", 0, 0, 1, 10, 0, 2, 10, 10, 3, 0, 10, 4, kGreen, 1);
        drawing_.AddPoint("points", 8.0, 9.0, 10.0);
        drawing_.AddLine("kerb", 0, 0, 0, 100, 100, 0, kRed, 1, true);
        drawing_.AddLine("kerb", 0, 100, 0, 100, 0, 0, kBlue, 1, false);
        // What is added up to EndBlock goes into BLOCK1 and not into model space, so its line and
        // text are absent from the model space counts.
        drawing_.BeginBlock();
        drawing_.AddLine("piles", -1, 0, 0, 1, 0, 0, kRed, 1, false);
        drawing_.AddText(kRed, 0, 0, 0, 0.5, 0, "P1", "piles", "", 0, 0);
        drawing_.EndBlock();
    }

    ScriptedUiServices ui_;
    test::TempFolder folder_;
    CDrawingExport drawing_;
};

TEST_F(DrawingExportDxfTest, ACollectionOnLayerZeroOnlyAddsJustTheLayerBlocks)
{
    drawing_.AddLine("0", 0, 0, 0, 1, 1, 0, kRed, 1, true);
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    ASSERT_EQ(cad.Layers().size(), 2u);
    EXPECT_EQ(cad.Layers()[0].name, "0");
    EXPECT_EQ(cad.Layers()[1].name, "BLOCKS");
    EXPECT_EQ(cad.Layers()[1].colour, 7);
    EXPECT_EQ(cad.ModelSpace().entities.at(0).common.layer, "0");
}

TEST_F(DrawingExportDxfTest, LayersTakeTheirColourIndexAndTheContinuousLineType)
{
    FillFixtureCollection();
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    std::map<std::string, std::pair<int, std::string>> layers;
    for (const CadLayer& layer : cad.Layers())
        layers[layer.name] = {layer.colour, layer.lineType};
    using Layer = std::pair<int, std::string>;
    // Layer 0 stays 7 even though the fixture adds it in red.
    EXPECT_EQ(layers["0"], Layer(7, "CONTINUOUS"));
    EXPECT_EQ(layers["KERB"], Layer(1, "CONTINUOUS"));
    EXPECT_EQ(layers["FENCE"], Layer(3, "CONTINUOUS"));
    EXPECT_EQ(layers["BLOCKS"], Layer(7, "CONTINUOUS"));
    // For these two colours the number is red + 256 * green: (255, 0, 0) gives 255 and (0, 255, 0)
    // gives 65280.
    EXPECT_EQ(layers["COL255"], Layer(1, "CONTINUOUS"));
    EXPECT_EQ(layers["COL65280"], Layer(3, "CONTINUOUS"));
}

TEST_F(DrawingExportDxfTest, SymbolsBecomeOneBlockANameFromTheirMetafileOrAStar)
{
    FillFixtureCollection();
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    // No metafile is found for these names, so each gets the star of 12 lines.
    for (const char* star : {"CIRCLE", "DOUBLECIRCLE", "MISSING"})
        EXPECT_EQ(EntitiesOf<CadLine>(BlockOf(cad, star)).size(), 12u) << star;
    const CadLine& first = std::get<CadLine>(BlockOf(cad, "CIRCLE").entities[0].data);
    EXPECT_DOUBLE_EQ(first.start.x, 1.0);
    EXPECT_NEAR(first.end.x, std::cos(120.0 * std::numbers::pi / 180.0), 1e-15);
    EXPECT_NEAR(first.end.y, std::sin(120.0 * std::numbers::pi / 180.0), 1e-15);

    const CadBlock& mark = BlockOf(cad, "MARK");
    const std::vector<const CadEntity*> lines = EntitiesOf<CadLine>(mark);
    // One line comes from the single line record and two from the polyline of three points.
    ASSERT_EQ(lines.size(), 3u);
    const CadLine& line = std::get<CadLine>(lines[0]->data);
    // The picture is centred on (55, 25), divided by its longer side 110 and turned so that y
    // points up: x is (10 - 55) / 110 and y is (25 - 20) / 110.
    EXPECT_DOUBLE_EQ(line.start.x, -45.0 / 110.0);
    EXPECT_DOUBLE_EQ(line.start.y, 5.0 / 110.0);
    EXPECT_DOUBLE_EQ(line.end.x, 55.0 / 110.0);
    const std::vector<const CadEntity*> circles = EntitiesOf<CadCircle>(mark);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(std::get<CadCircle>(circles[0]->data).centre.x, -20.0 / 110.0);
    // The ellipse is 50 wide and 30 high; the radius is half the width, 25, over 110.
    EXPECT_DOUBLE_EQ(std::get<CadCircle>(circles[0]->data).radius, 25.0 / 110.0);
    const std::vector<const CadEntity*> texts = EntitiesOf<CadText>(mark);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->common.colour, 1);
    EXPECT_EQ(std::get<CadText>(texts[0]->data).text, "MK");
    EXPECT_DOUBLE_EQ(std::get<CadText>(texts[0]->data).height, 4.0);

    std::map<std::string, int> inserts;
    for (const CadEntity* insert : EntitiesOf<CadInsert>(cad.ModelSpace()))
        ++inserts[std::get<CadInsert>(insert->data).block];
    EXPECT_EQ(inserts, (std::map<std::string, int>{
                           {"BLOCK1", 1}, {"CIRCLE", 2}, {"DOUBLECIRCLE", 2}, {"MARK", 1}, {"MISSING", 1}}));
}

TEST_F(DrawingExportDxfTest, AWindowsMetafileSymbolGoesThroughTheSameReader)
{
    // The file's name and the symbol's differ in case, so the lookup must ignore case.
    test::WriteBytes(folder_ / "Plain.WMF", test::PlainWmf());
    drawing_.AddSymbol("points", "plain.wmf", 0, 0, 0, 1, 0);
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    const std::vector<const CadEntity*> lines = EntitiesOf<CadLine>(BlockOf(cad, "PLAIN"));
    ASSERT_EQ(lines.size(), 3u);
    // The picture reaches (0, 0)-(1000, 500): centre (500, 250), 1/1000 of a unit each.
    const CadLine& line = std::get<CadLine>(lines[0]->data);
    EXPECT_DOUBLE_EQ(line.start.x, -0.4);
    EXPECT_DOUBLE_EQ(line.start.y, 0.15);
    EXPECT_DOUBLE_EQ(line.end.x, 0.4);
}

TEST_F(DrawingExportDxfTest, ASymbolNameThatIsNoPlainFileNameReadsNoFileAndGetsTheStar)
{
    fs::create_directory(folder_ / "sub");
    // The file really exists at that path, so the star proves that the name was refused, not that
    // nothing was found.
    test::WriteBytes(folder_ / "sub" / "mark.emf", MarkEmf());
    drawing_.AddSymbol("points", "sub/mark.emf", 0, 0, 0, 1, 0);
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    EXPECT_EQ(EntitiesOf<CadLine>(BlockOf(cad, "SUB/MARK")).size(), 12u);
}

TEST_F(DrawingExportDxfTest, InsertsTurnTheirBearingIntoAnAnticlockwiseAngleFromEast)
{
    FillFixtureCollection();
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    std::map<std::string, const CadInsert*> inserts;
    std::map<std::string, std::string> layers;
    for (const CadEntity* entity : EntitiesOf<CadInsert>(cad.ModelSpace())) {
        // A name inserted twice keeps its last insert; the fixture adds the repeated symbols with
        // the same values, so either would do.
        inserts[std::get<CadInsert>(entity->data).block] = &std::get<CadInsert>(entity->data);
        layers[std::get<CadInsert>(entity->data).block] = entity->common.layer;
    }
    EXPECT_NEAR(TurnDifference(inserts["MARK"]->rotation, 0.0), 0.0, 1e-6);
    // A symbol's angle is a bearing written as degrees.minutes: 45.3 means 45°30', so the turn is
    // 90 - 45.5 = 44.5.
    EXPECT_NEAR(TurnDifference(inserts["MISSING"]->rotation, 90.0 - (45.0 + 30.0 / 60.0)), 0.0, 1e-6);
    EXPECT_NEAR(TurnDifference(inserts["CIRCLE"]->rotation, 90.0), 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(inserts["CIRCLE"]->position.z, 3.0);
    EXPECT_DOUBLE_EQ(inserts["CIRCLE"]->scale.x, 0.5);
    EXPECT_DOUBLE_EQ(inserts["CIRCLE"]->scale.z, 1.0);
    EXPECT_EQ(layers["CIRCLE"], "POINTS");
    EXPECT_NEAR(TurnDifference(inserts["BLOCK1"]->rotation, 0.0), 0.0, 1e-6);
    EXPECT_EQ(layers["BLOCK1"], "BLOCKS");
    EXPECT_EQ(BlockOf(cad, "BLOCK1").entities.size(), 2u);
}

TEST_F(DrawingExportDxfTest, ArcsRunAnticlockwiseFromStartAngleToEndAngleAndFullCirclesFollow)
{
    FillFixtureCollection();
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    const std::vector<const CadEntity*> arcs = EntitiesOf<CadArc>(cad.ModelSpace());
    ASSERT_EQ(arcs.size(), 2u);
    // DXF arcs run anticlockwise, so the clockwise arc from 0 to 90 degrees is stored with its
    // ends swapped, as 90 to 0, and covers 270 degrees.
    EXPECT_DOUBLE_EQ(std::get<CadArc>(arcs[0]->data).startAngle, 90.0);
    EXPECT_DOUBLE_EQ(std::get<CadArc>(arcs[0]->data).endAngle, 0.0);
    EXPECT_DOUBLE_EQ(std::get<CadArc>(arcs[1]->data).startAngle, 0.0);
    EXPECT_DOUBLE_EQ(std::get<CadArc>(arcs[1]->data).endAngle, 90.0);
    EXPECT_DOUBLE_EQ(std::get<CadArc>(arcs[0]->data).radius, 1.0);
    const std::vector<const CadEntity*> circles = EntitiesOf<CadCircle>(cad.ModelSpace());
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(std::get<CadCircle>(circles[0]->data).radius, 3.0);
    EXPECT_GT(circles[0]->common.handle, arcs[1]->common.handle);
}

TEST_F(DrawingExportDxfTest, APolylineOfOneVertexWritesNothingAndBulgesStayOnTheirVertices)
{
    FillFixtureCollection();
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    const std::vector<const CadEntity*> polylines = EntitiesOf<CadPolyline>(cad.ModelSpace());
    ASSERT_EQ(polylines.size(), 1u);
    const CadPolyline& polyline = std::get<CadPolyline>(polylines[0]->data);
    EXPECT_EQ(polyline.flags, 128);
    EXPECT_EQ(polylines[0]->common.lineType, "BYLAYER");
    EXPECT_EQ(polylines[0]->common.colour, 3);
    ASSERT_EQ(polyline.vertices.size(), 3u);
    // A bulge is the tangent of a quarter of the arc's angle, and a negative one turns clockwise:
    // 1.0 radian gives -tan(0.25), about -0.2553.
    EXPECT_DOUBLE_EQ(polyline.vertices[1].bulge, -std::tan(0.25));
    EXPECT_DOUBLE_EQ(polyline.vertices[2].position.x, 20.0);
    EXPECT_DOUBLE_EQ(polyline.vertices[2].position.z, 0.0);
}

TEST_F(DrawingExportDxfTest, TextsAreInsertedBackAlongTheirBaselineByTheirJustification)
{
    FillFixtureCollection();
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    const std::vector<const CadEntity*> texts = EntitiesOf<CadText>(cad.ModelSpace());
    ASSERT_EQ(texts.size(), 10u);
    const CadText& right = std::get<CadText>(texts[0]->data);
    // Text width is reckoned as 0.75 of the height per character: 4 * 2 * 0.75 = 6, so
    // right-justified text at 10 starts at 4.
    EXPECT_DOUBLE_EQ(right.insertion.x, 4.0);
    EXPECT_NEAR(right.insertion.y, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(right.alignment.x, 10.0);
    EXPECT_EQ(right.hAlign, 2);
    EXPECT_EQ(right.vAlign, 1);
    EXPECT_EQ(right.style, "STANDARD");
    EXPECT_EQ(texts[0]->common.layer, "0");

    // Rotation 300 tenths clockwise: 30 degrees clockwise, the baseline at bearing 120 degrees.
    for (int h = 0; h < 3; ++h) {
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE("J" + std::to_string(h) + std::to_string(v));
            const CadText& text = std::get<CadText>(texts[static_cast<std::size_t>(1 + 3 * h + v)]->data);
            EXPECT_DOUBLE_EQ(text.rotation, -30.0);
            EXPECT_EQ(text.hAlign, h);
            EXPECT_EQ(text.vAlign, v == 1 ? 2 : v == 2 ? 3 : 1);
            // The names have 3 characters of height 1, so right justification goes back 2.25 and
            // centring half of that, 1.125.
            const double back = 3.0 * (h == 1 ? 0.375 : h == 2 ? 0.75 : 0.0);
            // Along a bearing the easting changes by the sine and the northing by the cosine, the
            // reverse of an angle measured from east.
            EXPECT_NEAR(text.insertion.x,
                        text.alignment.x - back * std::sin(120.0 * std::numbers::pi / 180.0), 1e-12);
            EXPECT_NEAR(text.insertion.y,
                        text.alignment.y - back * std::cos(120.0 * std::numbers::pi / 180.0), 1e-12);
        }
    }
}

TEST_F(DrawingExportDxfTest, TheHeaderHoldsTheFixedViewWhoseCentreMovesForFiniteExtents)
{
    const auto viewCentreX = [](const CCadDrawing& cad) {
        return std::get<double>(cad.FindHeader("$VIEWCTR")->groups[0].value);
    };
    // An empty drawing keeps the fixed centre; one point is enough to move it to 0.
    EXPECT_DOUBLE_EQ(viewCentreX(drawing_.MakeCadDrawing(Variable())), 6.591288);
    drawing_.AddPoint("p", 1, 2, 3);
    const CCadDrawing cad = drawing_.MakeCadDrawing(Variable());
    EXPECT_DOUBLE_EQ(viewCentreX(cad), 0.0);
    // The point at y = 2 doesn't enter the maximum, which stays at its fixed value.
    EXPECT_DOUBLE_EQ(std::get<double>(cad.FindHeader("$EXTMAX")->groups[1].value), 12.98480775);
    EXPECT_DOUBLE_EQ(std::get<double>(cad.FindHeader("$VIEWSIZE")->groups[0].value), 9.158369);
    EXPECT_NE(cad.FindHeader("$PUCSYDIR"), nullptr);
}

// Prints one plain line for each fact so the test can look for whole lines. Numbers go through
// n(), which rounds off noise and, by adding 0.0, turns -0 into 0. Block names starting with *,
// such as those of the DXF layouts, are skipped.
constexpr char kReadBack[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors), len(auditor.fixes))
for e in auditor.errors + auditor.fixes:
    print("problem", e.message)
def n(v):
    return f"{round(v, 9) + 0.0:.6g}"
for layer in doc.layers:
    print("layer", layer.dxf.name, layer.dxf.color, layer.dxf.linetype)
for block in doc.blocks:
    if not block.name.startswith("*"):
        print("block", block.name, " ".join(sorted(e.dxftype() for e in block)))
        for e in block.query("TEXT"):
            print("blocktext", block.name, e.dxf.text, e.dxf.color)
msp = doc.modelspace()
inserts = {}
for e in msp.query("INSERT"):
    inserts[e.dxf.name] = inserts.get(e.dxf.name, 0) + 1
for name in sorted(inserts):
    print("inserts", name, inserts[name])
for e in msp.query("ARC"):
    print("arc", n(e.dxf.center.x), n(e.dxf.center.y), n(e.dxf.radius), n(e.dxf.start_angle), n(e.dxf.end_angle))
for e in msp.query("CIRCLE"):
    print("circle", n(e.dxf.radius))
for e in msp.query("TEXT"):
    print("text", e.dxf.text, n(e.dxf.height), n(e.dxf.insert.x), n(e.dxf.insert.y),
          n(e.dxf.align_point.x), n(e.dxf.align_point.y), e.dxf.halign, e.dxf.valign)
for e in msp.query("POLYLINE"):
    print("polyline", len(e.vertices), " ".join(n(v.dxf.bulge) for v in e.vertices))
print("faces", len(msp.query("3DFACE")), "points", len(msp.query("POINT")), "lines", len(msp.query("LINE")))
)";

// The added newline keeps "circle 3" from matching "circle 30".
bool Holds(const std::string& output, const std::string& line)
{
    return output.find(line + "\n") != std::string::npos;
}

TEST_F(DrawingExportDxfTest, TheFixtureCollectionPassesTheAuditOfEzdxfAndReadsBackAsWritten)
{
    FillFixtureCollection();
    const fs::path dxf = folder_ / "plan.dxf";
    ASSERT_TRUE(drawing_.WriteDrawing(dxf.string(), Variable()));
    const auto [output, status] = RunEzdxf(folder_.Path(), kReadBack, dxf);
    ASSERT_EQ(status, 0) << output;
    for (const char* line : {
             "audit 0 0",
             "layer 0 7 CONTINUOUS",
             "layer KERB 1 CONTINUOUS",
             "layer FENCE 3 CONTINUOUS",
             "layer BLOCKS 7 CONTINUOUS",
             "block CIRCLE LINE LINE LINE LINE LINE LINE LINE LINE LINE LINE LINE LINE",
             "block MARK CIRCLE LINE LINE LINE TEXT",
             "blocktext MARK MK 1",
             "block BLOCK1 LINE TEXT",
             "inserts BLOCK1 1",
             "inserts CIRCLE 2",
             "inserts DOUBLECIRCLE 2",
             "inserts MARK 1",
             "inserts MISSING 1",
             "arc 0 0 1 90 0",
             "arc 0 0 1 0 90",
             "circle 3",
             "text ABCD 2 4 0 10 0 2 1",
             "polyline 3 0 -0.255342 0",
             "faces 2 points 1 lines 2",
         })
        EXPECT_TRUE(Holds(output, line)) << line << "\nin\n" << output;
    EXPECT_EQ(output.find("polyline 1"), std::string::npos) << output;
}

TEST_F(DrawingExportDxfTest, LibreCadPrintsThePlanAndAReviewerSeesItAsAPicture)
{
    FillFixtureCollection();
    const fs::path dxf = folder_ / "plan.dxf";
    ASSERT_TRUE(drawing_.WriteDrawing(dxf.string(), Variable()));
    const fs::path picture = PrintWithLibreCad(dxf, "dxf-fixture-plan");
    ASSERT_FALSE(picture.empty());
    EXPECT_GT(fs::file_size(picture), 1000u);
}

TEST_F(DrawingExportDxfTest, AFailedWriteIsShownNamingTheFileAndKeepsTheOldOne)
{
    drawing_.AddPoint("p", 1, 2, 3);
    const fs::path dxf = folder_ / "plan.dxf";
    // Three known bytes play the old file, which is then made read-only so that writing over it
    // fails. Mode bits don't hold root back, so the test needs an ordinary user.
    test::WriteBytes(dxf, {1, 2, 3});
    ::chmod(dxf.c_str(), 0444);
    EXPECT_FALSE(drawing_.WriteDrawing(dxf.string(), Variable()));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find(dxf.string()), std::string::npos) << ui_.Messages()[0];
    EXPECT_EQ(test::FileBytes(dxf), (std::vector<std::uint8_t>{1, 2, 3}));

    // The answer has to be waiting before ExportDxf runs. Messages pile up over both calls: one
    // from WriteDrawing, then two more, the second of them the general notice.
    ui_.QueueAnswer(Answer::Yes);
    EXPECT_EQ(drawing_.ExportDxf(dxf.string(), Variable()), ExportResult::Failed);
    ASSERT_EQ(ui_.Messages().size(), 3u);
    EXPECT_NE(ui_.Messages()[1].find(dxf.string()), std::string::npos);
    EXPECT_EQ(ui_.Messages()[2], " problem in process");
    EXPECT_EQ(test::FileBytes(dxf), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(NearestBasicColourTest, StrongChannelsGiveTheSevenBasicColours)
{
    // A channel counts as strong from 128: (128, 127, 127) is red, while (127, 127, 127) has none
    // strong and gives 7, the same as white.
    const std::vector<std::pair<Rgb, int>> cases = {
        {{255, 0, 0}, 1},   {{128, 127, 127}, 1}, {{200, 200, 0}, 2},
        {{0, 128, 0}, 3},   {{0, 200, 200}, 4},   {{0, 0, 255}, 5},
        {{255, 0, 255}, 6}, {{255, 255, 255}, 7}, {{127, 127, 127}, 7},
    };
    for (const auto& [colour, basic] : cases)
        EXPECT_EQ(NearestBasicColour(colour), basic) << int(colour.red) << " " << int(colour.green);
}

}  // namespace
}  // namespace qm
