#include "draw/PlanExport.h"

#include "StringPaintFixture.h"
#include "common/AngleConversions.h"
#include "draw/CoordinateGrid.h"
#include "draw/JobTexts.h"
#include "draw/PlanLayerPainters.h"
#include "draw/StringFolderPainter.h"
#include "draw/SymbolLibrary.h"
#include "draw/SymbolPainter.h"
#include "exchange/DrawingExport.h"
#include "testing/DxfViewers.h"
#include "testing/PointStoreTesting.h"
#include "testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kTolerance = 1e-9;
// A point of text size in millimetres.
constexpr double kPointMm = 0.35277777777777775;

// The fixture job's layers, by index.
enum FixtureLayer : std::uint16_t { kLayer0, kLayerTopo, kLayerTrees, kLayerSpot, kLayerStrings };

CPointRecord PointOn(int number, double easting, double northing, float height, FixtureLayer layer)
{
    CPointRecord record = MakeRecord(number, easting, northing, height);
    record.layer = layer;
    return record;
}

// What the collector keeps of a text, with the name of its layer.
struct Text {
    std::string layer;
    std::string text;
    double e = 0, n = 0, z = 0;
    double height = 0;
    double rotation = 0;
    std::string style;
    int hJust = 0;
    int vJust = 0;
    std::uint32_t colour = 0;
};

struct Symbol {
    std::string layer;
    std::string name;
    double e = 0, n = 0, z = 0;
    double scale = 0;
    double rotation = 0;
};

struct Vertex {
    double e = 0, n = 0, z = 0;
    double bulge = 0;
};

// The plan export of a job laid out to be worked by hand, at 1:500 from the plot origin (1000,
// 2000), north up, on a sheet of 200 by 200 mm (100 by 100 m):
// - points 1 to 4 on layers whose symbols are "+", "o", "oo" and ".", labelled with their numbers
//   and heights; the string points on a layer that is not plotted;
// - folder LOTS: an open string with a clockwise and an anticlockwise half circle and a straight
//   end, a full circle, and a closed lot of class LOT with its ID, area and distances on;
// - two job texts, one of two lines, one on point 2;
// - placed symbols: a library tree, a shrub on point 1 and one on a point that is gone;
// - a grid of lines every 50 m, labelled.
class PlanExportTest : public StringPaintFixture {
protected:
    struct HookCall {
        std::string layer;
        std::size_t textsBefore = 0;
        std::size_t polylinesBefore = 0;
    };

    void SetUp() override
    {
        StringPaintFixture::SetUp();
        JobPartReaders::Register(JobPart::Texts, ReadJobTexts);
        PlanLayerPainters::Register(PlanLayer::Symbols,
                                    [this](PlanPaintContext& context) { DrawSymbols(context, library_); });
        for (const auto& [layer, name] : kHooks)
            PlanLayerPainters::Register(layer, [this, name = name](PlanPaintContext& context) {
                ASSERT_EQ(context.collector, collector_.get());
                hooks_.push_back({name, collector_->Texts().size(), collector_->Polylines().size()});
            });
    }

    void TearDown() override
    {
        for (const auto& entry : kHooks)
            PlanLayerPainters::Unregister(entry.first);
        PlanLayerPainters::Unregister(PlanLayer::Symbols);
        JobPartReaders::Unregister(JobPart::Texts);
        StringPaintFixture::TearDown();
    }

    void OpenFixtureJob()
    {
        OpenJob({PointOn(1, 1010, 2010, 12.5f, kLayer0), PointOn(2, 1020, 2010, 13.25f, kLayerTopo),
                 PointOn(3, 1030, 2010, 1e15f, kLayerTrees), PointOn(4, 1040, 2010, -2.0f, kLayerSpot),
                 PointOn(10, 1010, 2040, 101, kLayerStrings), PointOn(11, 1020, 2040, 102, kLayerStrings),
                 PointOn(12, 1030, 2040, 103, kLayerStrings), PointOn(13, 1030, 2060, 104, kLayerStrings),
                 PointOn(14, 1060, 2030, 105, kLayerStrings), PointOn(15, 1060, 2020, 106, kLayerStrings),
                 PointOn(16, 1030, 2050, 107, kLayerStrings), PointOn(20, 1070, 2010, 110, kLayerStrings),
                 PointOn(21, 1090, 2010, 111, kLayerStrings), PointOn(22, 1090, 2030, 112, kLayerStrings),
                 PointOn(23, 1070, 2030, 113, kLayerStrings)},
                {"0", "TOPO", "TREES", "SPOT", "STR"});
        SetLayer(kLayer0, "+", 1);
        SetLayer(kLayerTopo, "o", 1);
        SetLayer(kLayerTrees, "oo", 1);
        SetLayer(kLayerSpot, ".", 1);
        SetLayer(kLayerStrings, "+", 0);

        CPlotControlParams& plot = *plot_;
        plot.m_scale = 500;
        plot.m_originEast = 1000;
        plot.m_originNorth = 2000;
        plot.m_plotBearing = 90;
        plot.m_sheetX = 200;
        plot.m_sheetY = 200;
        plot.m_gridType = kGridLines;
        plot.m_gridInterval = 50;
        plot.m_gridAnnotation = 1;
        plot.m_annotationHeight = 10;
        plot.m_points = 1;
        plot.m_strings = 1;
        plot.m_selectionMode = 0;
        plot.m_pointSymbol = kSymbolByLayer;
        plot.m_pointSymbolSize = 2.5;
        plot.m_usePointLayer = 0;
        PointTextStyle& number = plot.m_pointTexts[kPointNumberText];
        number.on = 1;
        number.layer = "";
        PointTextStyle& height = plot.m_pointTexts[kHeightText];
        height.on = 1;
        height.layer = "height";
        height.pen = 0x0000FF00;
        height.font = "romans";
        height.dwgHeight = 2.5;
        height.xOffset = 2.0;
        height.yOffset = -1.5;
        height.angle = 45;
        height.decimals = 2;

        CStringClassDef lot = DefaultStringClass();
        lot.className = "LOT";
        lot.useFolderLayer = 0;
        for (AnnotationKind kind : {kStringIdAnnotation, kAreaAnnotation, kDistanceAnnotation})
            lot.annotationOn[kind] = 1;
        lot.annotationHeight[kStringIdAnnotation] = 2.5;
        lot.annotationHeight[kAreaAnnotation] = 2.0;
        lot.annotationHeight[kDistanceAnnotation] = 1.8;
        lot.annotationColour[kDistanceAnnotation] = 0x00FF0000;
        lot.annotationLayer[kStringIdAnnotation] = "lotid";
        lot.annotationLayer[kAreaAnnotation] = "area";
        lot.annotationLayer[kDistanceAnnotation] = "dist";
        document_.GetStringClassDefs().EditClasses() = {DefaultStringClass(), lot};

        CStringFolder& lots = AddFolder("lots");
        AddString(lots, {{10}, {11, kArcClockwise}, {12}, {16, kArcAnticlockwise}, {13}}, 0x000000FF);
        AddString(lots, {{14}, {15, kArcClockwise}, {14}}, 0x00FF0000, 2);
        lot_ = AddString(lots, {{20}, {21}, {22}, {23}, {20}}, 0, 1, "LOT");

        ASSERT_NE(TextsOf(document_), nullptr);
        CTextItem note = NewTextItem();
        note.text = "Lot 7\r\nStage 2";
        note.east = 1050;
        note.north = 2080;
        note.bearing = 270;
        note.layer = "";
        note.size = 10;
        note.colour = 0x000000FF;
        CTextItem onPoint = NewTextItem();
        onPoint.text = "Gate";
        onPoint.point = 2;
        onPoint.bearing = 45;
        onPoint.layer = "NOTES";
        onPoint.size = 12;
        TextsOf(document_)->m_textItems = {note, onPoint};

        document_.GetSymbolsUsed() = {SymbolUse{"tree", 1050, 2050, -1, 2.0, 30.0},
                                      SymbolUse{"shrub", 0, 0, 1, 1.5, 90.0},
                                      SymbolUse{"tree", 0, 0, 99, 1.0, 0.0}};
    }

    void SetLayer(FixtureLayer index, const char* symbol, std::int16_t plotted)
    {
        CLayerRecord& layer = Layer(index);
        std::memset(layer.symbol, 0, sizeof layer.symbol);
        std::strncpy(layer.symbol, symbol, sizeof layer.symbol - 1);
        layer.plot = plotted;
    }

    void NewCollector() { collector_ = std::make_unique<CDrawingExport>(); }

    int Export()
    {
        PlanPaintContext context = Context(nullptr);
        context.collector = collector_.get();
        return DrawPlanForExport(context);
    }

    const std::string& LayerName(ExportLayerIndex index) const { return collector_->Layers().at(index).name; }

    std::vector<Text> TextsOn(const std::string& layer) const
    {
        std::vector<Text> texts;
        for (const ExportText& t : collector_->Texts())
            if (LayerName(t.layer) == layer)
                texts.push_back({layer, t.text, t.e, t.n, t.z, t.height, t.rotation, t.style, t.hJust,
                                 t.vJust, t.colour.ToColorRef()});
        return texts;
    }

    std::vector<Symbol> Symbols() const
    {
        std::vector<Symbol> symbols;
        for (const ExportSymbol& s : collector_->Symbols())
            symbols.push_back({LayerName(s.layer), s.name, s.e, s.n, s.z, s.scale, s.rotation});
        return symbols;
    }

    static void ExpectText(const Text& actual, const Text& expected)
    {
        SCOPED_TRACE(expected.layer + " \"" + expected.text + "\"");
        EXPECT_EQ(actual.text, expected.text);
        EXPECT_NEAR(actual.e, expected.e, kTolerance);
        EXPECT_NEAR(actual.n, expected.n, kTolerance);
        EXPECT_NEAR(actual.z, expected.z, kTolerance);
        EXPECT_NEAR(actual.height, expected.height, kTolerance);
        EXPECT_NEAR(actual.rotation, expected.rotation, 1e-6);
        EXPECT_EQ(actual.style, expected.style);
        EXPECT_EQ(actual.hJust, expected.hJust);
        EXPECT_EQ(actual.vJust, expected.vJust);
        EXPECT_EQ(actual.colour, expected.colour);
    }

    static void ExpectTexts(const std::vector<Text>& actual, const std::vector<Text>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size()) << expected.front().layer;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectText(actual[i], expected[i]);
    }

    static void ExpectVertices(const ExportPolyline& polyline, const std::vector<Vertex>& expected)
    {
        ASSERT_EQ(polyline.vertices.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("vertex " + std::to_string(i));
            EXPECT_NEAR(polyline.vertices[i].e, expected[i].e, kTolerance);
            EXPECT_NEAR(polyline.vertices[i].n, expected[i].n, kTolerance);
            EXPECT_NEAR(polyline.vertices[i].z, expected[i].z, kTolerance);
            EXPECT_NEAR(polyline.vertices[i].bulge, expected[i].bulge, kTolerance);
        }
    }

    const std::map<PlanLayer, std::string> kHooks = {
        {PlanLayer::GradingGrid, "grading"}, {PlanLayer::DepthFaces, "depth"},
        {PlanLayer::PilingGrid, "piling"},   {PlanLayer::Piles, "piles"},
        {PlanLayer::Contours, "contours"},   {PlanLayer::Triangles, "triangles"},
        {PlanLayer::SheetBorder, "border"},  {PlanLayer::AreaPolygons, "areas"},
    };
    const SymbolLibrary library_{SymbolLibraryContents{{{"tree.emf", 1, 4.0, 2.0, 0.0, 0.0}}}};
    std::unique_ptr<CDrawingExport> collector_ = std::make_unique<CDrawingExport>();
    std::vector<HookCall> hooks_;
    int lot_ = 0;
};

TEST_F(PlanExportTest, TheGridIsLinesByLayerWithTheirValuesAtBothEnds)
{
    OpenFixtureJob();
    ASSERT_EQ(Export(), 1);

    // Easting 1050 from the bottom edge to the top one and northing 2050 from the right edge to the
    // left; the lines along the sheet's edges are crossed once and left out.
    std::vector<std::vector<double>> lines;
    for (const ExportLine& line : collector_->Lines()) {
        EXPECT_EQ(LayerName(line.layer), "LINES");
        EXPECT_EQ(line.aciColour, kAciByLayer);
        lines.push_back({line.e1, line.n1, line.z1, line.e2, line.n2, line.z2});
    }
    EXPECT_THAT(lines, ElementsAre(ElementsAre(1050, 2000, 0, 1050, 2100, 0),
                                   ElementsAre(1100, 2050, 0, 1000, 2050, 0)));

    // 10 points high, 5 units inside the sheet, reading from the left end (the northing line's ends
    // swapped); pi taken as 3.14159 for the angle.
    const double north = -900.0007601981207;
    const double textHeight = 10 * kPointMm;
    ExpectTexts(TextsOn("TEXT"), {{"TEXT", "1050", 1050, 2005, 0, textHeight, north, "standard", 0, 0, 0},
                                  {"TEXT", "1050", 1050, 2095, 0, textHeight, north, "standard", 2, 0, 0},
                                  {"TEXT", "2050", 1005, 2050, 0, textHeight, 0, "standard", 0, 0, 0},
                                  {"TEXT", "2050", 1095, 2050, 0, textHeight, 0, "standard", 2, 0, 0},
                                  {"TEXT", "Lot 7", 1050, 2080, 0, textHeight, 0, "standard", 0, 0, 0x0000FF},
                                  {"TEXT", "Stage 2", 1050, 2080 - 10 * 0.4233333333333333, 0, textHeight, 0,
                                   "standard", 0, 0, 0x0000FF}});
    // A text on a point at the point, turned 45 degrees clockwise.
    ExpectTexts(TextsOn("NOTES"),
                {{"NOTES", "Gate", 1020, 2010, 0, 12 * kPointMm, -450, "standard", 0, 0, 0}});
}

TEST_F(PlanExportTest, PointsGiveTheirTextsAndSymbolsWithHeightsOnlyIn3D)
{
    OpenFixtureJob();
    for (const int threeD : {0, 1}) {
        SCOPED_TRACE(threeD != 0 ? "3D" : "2D");
        plot_->m_export3d = threeD;
        NewCollector();
        ASSERT_EQ(Export(), 1);
        const auto z = [threeD](double height) { return threeD != 0 ? height : 0.0; };

        // The number block's empty layer is "0"; offsets added, the height text turned 45 degrees
        // clockwise (-450 tenths) in the block's colour with its face as the style. A missing height
        // is "NULL" at z 0.
        ExpectTexts(TextsOn("0"), {{"0", "1", 1012, 2010, z(12.5), 3.5, 0, "arial", 0, 0, 0},
                                   {"0", "2", 1022, 2010, z(13.25), 3.5, 0, "arial", 0, 0, 0},
                                   {"0", "3", 1032, 2010, 0, 3.5, 0, "arial", 0, 0, 0},
                                   {"0", "4", 1042, 2010, z(-2), 3.5, 0, "arial", 0, 0, 0}});
        ExpectTexts(TextsOn("HEIGHT"),
                    {{"HEIGHT", "12.50", 1012, 2008.5, z(12.5), 2.5, -450, "romans", 0, 0, 0x00FF00},
                     {"HEIGHT", "13.25", 1022, 2008.5, z(13.25), 2.5, -450, "romans", 0, 0, 0x00FF00},
                     {"HEIGHT", "NULL", 1032, 2008.5, 0, 2.5, -450, "romans", 0, 0, 0x00FF00},
                     {"HEIGHT", "-2.00", 1042, 2008.5, z(-2), 2.5, -450, "romans", 0, 0, 0x00FF00}});

        // The layers' symbols on the symbol layer at the symbol size, the dot a point; then the
        // placed symbols: the library tree 4 wide at scale 2, the shrub 1 wide on point 1 at its
        // height whatever the switch; the one on a point that is gone is left out. The names stay
        // completed in the job, and upper-cased from the next drawing on.
        const std::vector<Symbol> symbols = Symbols();
        ASSERT_EQ(symbols.size(), 5u);
        const std::vector<Symbol> expected = {
            {"PTS", "CROSS", 1010, 2010, z(12.5), 2.5, 0},
            {"PTS", "CIRCLE", 1020, 2010, z(13.25), 2.5, 0},
            {"PTS", "DOUBLECIRCLE", 1030, 2010, 0, 2.5, 0},
            {"TREE", threeD != 0 ? "TREE.EMF" : "tree.emf", 1050, 2050, 0, 8.0, 30},
            {"SHRUB", threeD != 0 ? "SHRUB.WMF" : "SHRUB.wmf", 1010, 2010, 12.5, 1.5, 90}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(symbols[i].layer, expected[i].layer);
            EXPECT_EQ(symbols[i].name, expected[i].name);
            EXPECT_NEAR(symbols[i].e, expected[i].e, kTolerance);
            EXPECT_NEAR(symbols[i].n, expected[i].n, kTolerance);
            EXPECT_NEAR(symbols[i].z, expected[i].z, kTolerance);
            EXPECT_NEAR(symbols[i].scale, expected[i].scale, kTolerance);
            EXPECT_NEAR(symbols[i].rotation, expected[i].rotation, kTolerance);
        }
        ASSERT_EQ(collector_->Points().size(), 1u);
        EXPECT_EQ(LayerName(collector_->Points()[0].layer), "PTS");
        EXPECT_NEAR(collector_->Points()[0].e, 1040, kTolerance);
        EXPECT_NEAR(collector_->Points()[0].n, 2010, kTolerance);
        EXPECT_NEAR(collector_->Points()[0].z, z(-2), kTolerance);
    }
}

// With the use-point-layer switch on, a point's texts and symbol go on its own layer, the texts in
// the layer's colour.
TEST_F(PlanExportTest, OnThePointsLayerTextsAndSymbolsTakeTheLayerAndItsColour)
{
    OpenFixtureJob();
    plot_->m_usePointLayer = 1;
    Layer(kLayerTopo).colour = 5;  // red
    ASSERT_EQ(Export(), 1);

    const std::vector<Text> topo = TextsOn("TOPO");
    ASSERT_EQ(topo.size(), 2u);
    ExpectText(topo[0], {"TOPO", "2", 1022, 2010, 0, 3.5, 0, "arial", 0, 0, 0x0000FF});
    ExpectText(topo[1], {"TOPO", "13.25", 1022, 2008.5, 0, 2.5, -450, "romans", 0, 0, 0x0000FF});
    std::vector<std::string> symbols;
    for (const Symbol& symbol : Symbols())
        symbols.push_back(symbol.layer + " " + symbol.name);
    EXPECT_THAT(symbols, ElementsAre("0 CROSS", "TOPO CIRCLE", "TREES DOUBLECIRCLE", "TREE tree.emf",
                                     "SHRUB SHRUB.wmf"));
    ASSERT_EQ(collector_->Points().size(), 1u);
    EXPECT_EQ(LayerName(collector_->Points()[0].layer), "SPOT");
}

TEST_F(PlanExportTest, StringsArePolylinesWithBulgesAndAFullCircleIsAnArc)
{
    OpenFixtureJob();
    ASSERT_EQ(Export(), 1);

    // The half circles: clockwise from 10 about 11 to 12 (bulge -tan(pi/4)), anticlockwise from 12
    // about 16 to 13 (bulge tan(pi/4)); each arc's start vertex carries its bulge.
    ASSERT_EQ(collector_->Polylines().size(), 2u);
    const ExportPolyline& open = collector_->Polylines()[0];
    EXPECT_EQ(LayerName(open.layer), "LOTS");
    EXPECT_EQ(open.aciColour, 1);  // red
    ExpectVertices(open, {{1010, 2040, 101, -1}, {1030, 2040, 103, 1}, {1030, 2060, 104, 0}});

    const ExportPolyline& closed = collector_->Polylines()[1];
    EXPECT_EQ(LayerName(closed.layer), "LOTS");
    EXPECT_EQ(closed.aciColour, 7);  // black
    ExpectVertices(closed, {{1070, 2010, 110, 0},
                            {1090, 2010, 111, 0},
                            {1090, 2030, 112, 0},
                            {1070, 2030, 113, 0},
                            {1070, 2010, 110, 0}});

    // The full circle from point 14 about 15 back to 14, clockwise, on the folder's layer.
    ASSERT_EQ(collector_->Arcs().size(), 1u);
    const ExportArc& circle = collector_->Arcs()[0];
    EXPECT_EQ(LayerName(circle.layer), "LOTS");
    EXPECT_TRUE(circle.IsClockwise());
    EXPECT_TRUE(circle.IsFullCircle());
    EXPECT_THAT((std::vector<double>{circle.startE, circle.startN, circle.centreE, circle.centreN,
                                     circle.endE, circle.endN}),
                ElementsAre(1060, 2030, 1060, 2020, 1060, 2030));
}

TEST_F(PlanExportTest, TheLotsLabelsCarryTheirJustificationCodes)
{
    OpenFixtureJob();
    ASSERT_EQ(Export(), 1);
    CStringFolder& lots = *document_.FindStringFolder("lots");
    WorldPoint labelPoint;
    ASSERT_TRUE(CStringFolderPainter::LabelPoint(lots, lot_, labelPoint));

    // The ID 2.5 + 1 above the label point, the area at it, both centred on their middle, black, at
    // their truncated heights; the collector keeps a middle-justified text's point half its height
    // lower, on its baseline.
    ExpectTexts(TextsOn("LOTID"), {{"LOTID", "s3", labelPoint.easting, labelPoint.northing + 3.5 - 1, 0, 2, 0,
                                    "standard", 1, 1, 0}});
    ExpectTexts(TextsOn("AREA"), {{"AREA", "400.000 sq. m", labelPoint.easting, labelPoint.northing - 1, 0, 2,
                                   0, "standard", 1, 1, 0}});

    // The lot runs anticlockwise: each distance 0.25 to the left of its segment's middle, in the
    // distance colour at the full height. Bottom-aligned (0) up to a bearing of 180 degrees, top (2)
    // beyond, where the collector keeps the point a height lower; the angle folded into 0..180
    // degrees of bearing.
    const std::uint32_t blue = 0x00FF0000;
    ExpectTexts(TextsOn("DIST"), {{"DIST", "20.000", 1080, 2010.25, 0, 1.8, 0, "standard", 1, 0, blue},
                                  {"DIST", "20.000", 1089.75, 2020, 0, 1.8, -900, "standard", 1, 0, blue},
                                  {"DIST", "20.000", 1080, 2029.75 - 1.8, 0, 1.8, 0, "standard", 1, 2, blue},
                                  {"DIST", "20.000", 1070.25, 2020, 0, 1.8, -2700, "standard", 1, 0, blue}});
}

TEST_F(PlanExportTest, TheStepsComeInTheirOrderUnderTheirSwitches)
{
    OpenFixtureJob();
    plot_->m_contours = 1;
    plot_->m_triangles = 1;
    state_.m_landGradingOpen = 1;
    ASSERT_EQ(Export(), 1);

    // The grid's four labels come first and the job's two texts last; the points' eight texts and
    // the lot's six labels lie between the depth faces and the piling grid.
    std::vector<std::string> order;
    for (const HookCall& call : hooks_)
        order.push_back(call.layer + " " + std::to_string(call.textsBefore) + " " +
                        std::to_string(call.polylinesBefore));
    EXPECT_THAT(order, ElementsAre("grading 4 0", "depth 4 0", "piling 18 2", "piles 18 2", "contours 18 2",
                                   "triangles 18 2"));
    EXPECT_EQ(collector_->Texts().size(), 21u);  // the job's three text lines after the hooks

    // Without their switches the points, strings, contours, triangles and the grading grid are left
    // out; the grid, depth faces, piling, symbols and texts stay.
    hooks_.clear();
    NewCollector();
    plot_->m_points = 0;
    plot_->m_strings = 0;
    plot_->m_contours = 0;
    plot_->m_triangles = 0;
    state_.m_landGradingOpen = 0;
    ASSERT_EQ(Export(), 1);
    order.clear();
    for (const HookCall& call : hooks_)
        order.push_back(call.layer);
    EXPECT_THAT(order, ElementsAre("depth", "piling", "piles"));
    EXPECT_THAT(collector_->Polylines(), IsEmpty());
    EXPECT_EQ(collector_->Symbols().size(), 2u);  // the placed ones
    EXPECT_EQ(collector_->Texts().size(), 7u);    // grid labels and job texts
}

TEST_F(PlanExportTest, ThePlotTransformAndRotationAreSetFromThePlot)
{
    OpenFixtureJob();
    plot_->m_plotBearing = 60;
    transforms_.m_plotRotation = 0;
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(transforms_.m_plotRotation, 60);
    EXPECT_DOUBLE_EQ(collector_->OriginE(), 1000);
    EXPECT_DOUBLE_EQ(collector_->OriginN(), 2000);
    EXPECT_DOUBLE_EQ(collector_->ScaleFactor(), 2.0);  // 1000 / 500
    EXPECT_DOUBLE_EQ(collector_->Rotation(), kPi / 3);
}

TEST_F(PlanExportTest, WithoutAPlotScaleItSaysSoAndAddsNothing)
{
    OpenFixtureJob();
    plot_->m_scale = 0;
    EXPECT_EQ(Export(), 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("You must select Plan View Parameters first"));
    EXPECT_THAT(hooks_, IsEmpty());
    EXPECT_THAT(collector_->Layers(), IsEmpty());
    EXPECT_THAT(collector_->Texts(), IsEmpty());
    EXPECT_THAT(collector_->Symbols(), IsEmpty());
    ui_.ClearRecords();
}

// The screen prepares the strings once; every export prepares them again, so an export after the
// plot's point symbol changed gives the vertices the new end style.
TEST_F(PlanExportTest, EveryExportPreparesTheStrings)
{
    OpenFixtureJob();
    plot_->m_pointSymbol = kSymbolCircle;
    document_.m_stringsOrganised = 1;
    CStringStore& strings = document_.FindStringFolder("lots")->GetStore();
    strings.SetVertexKind(lot_, 0, kSymbolCross);
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(strings.GetVertexKind(lot_, 0), kSymbolCircle);

    strings.SetVertexKind(lot_, 0, kSymbolCross);
    NewCollector();
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(strings.GetVertexKind(lot_, 0), kSymbolCircle);
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The model space's entities of a DXF file, a line for each layer and kind with their count.
constexpr char kEntitiesByLayer[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors), len(auditor.fixes))
counts = {}
for e in doc.modelspace():
    key = (e.dxf.layer, e.dxftype())
    counts[key] = counts.get(key, 0) + 1
for (layer, kind), count in sorted(counts.items()):
    print(layer, kind, count)
)";

// The fixture job written as DXF: ezdxf finds nothing to mend and reads back, layer by layer, the
// entities of the tables above (the lot's two lines of job text two TEXTs, the full circle a
// CIRCLE, the placed symbols and point symbols INSERTs, the dot a POINT); ezdxf's drawing add-on
// and LibreCAD each make a picture of it for a reviewer.
TEST_F(PlanExportTest, TheJobWrittenAsDxfPassesTheAuditWithItsEntitiesOnTheirLayers)
{
    OpenFixtureJob();
    ASSERT_EQ(Export(), 1);
    const TempFolder folder;
    const TempFolder variable;
    const std::filesystem::path dxf = folder.Path() / "plan.dxf";
    ASSERT_TRUE(collector_->WriteDrawing(dxf.string(), variable.Folder()));

    const auto [output, status] = RunEzdxf(folder.Path(), kEntitiesByLayer, dxf);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output, "audit 0 0\n"
                      "0 TEXT 4\n"
                      "AREA TEXT 1\n"
                      "DIST TEXT 4\n"
                      "HEIGHT TEXT 4\n"
                      "LINES LINE 2\n"
                      "LOTID TEXT 1\n"
                      "LOTS CIRCLE 1\n"
                      "LOTS POLYLINE 2\n"
                      "NOTES TEXT 1\n"
                      "PTS INSERT 3\n"
                      "PTS POINT 1\n"
                      "SHRUB INSERT 1\n"
                      "TEXT TEXT 6\n"
                      "TREE INSERT 1\n");

    EXPECT_EQ(RenderWithEzdxf(dxf, "plan-export-ezdxf"), "");
    EXPECT_FALSE(PrintWithLibreCad(dxf, "plan-export-librecad").empty());
}

}  // namespace
}  // namespace qm::test
