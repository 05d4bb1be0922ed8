/*
 * Checks which labels are put on plan strings, and with what text, place, font and colour, on the
 * screen, on paper and in a drawing export. A test installs string classes that switch on chosen
 * labels, adds a folder of strings over a fixed set of points, and runs an annotator on a drawing
 * state that describes the target. The recorded text calls, or the texts collected for the export,
 * are then compared with expected values. Distances and bearings also depend on label flags in the
 * string store, so those have to be set before the annotator draws.
 */
#include "draw/StringAnnotator.h"

#include "PlanPaintFixture.h"
#include "common/AngleConversions.h"
#include "common/DeviceMapping.h"
#include "document/StringClassDef.h"
#include "draw/PlanDrawing.h"
#include "draw/StringDrawingState.h"
#include "exchange/DrawingExport.h"
#include "jobdb/ShortLineTable.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The screen window: world (90, 90) at the lower left of a 600-pixel-high client, 10 pixels a
// metre, so (E, N) is drawn at x = 10 (E - 90), y = 600 - 10 (N - 90). Paper: the plot origin at
// (90, 90), 1:500 north up, so (E, N) is at 20 (E - 90), 20 (N - 90) tenths of a millimetre.
constexpr double kMinE = 90.0;
constexpr double kMinN = 90.0;
constexpr double kPixelsPerMetre = 10.0;
constexpr int kClientHeight = 600;
constexpr double kPlotScale = 500.0;
// Text of 12 points: trunc(trunc(96 * 12 / 72) * 500 / (96 * 39.37 / 10)) = 21 pixels on this
// screen, trunc(12 * 3.5278) = 42 tenths of a millimetre on paper.
constexpr int kScreenHeight12 = 21;
constexpr int kPaperHeight12 = 42;

// Class definitions hold red in the lowest byte of a colour, so 0x0000FF is expected back as
// Rgb{255, 0, 0} and 0xFF0000 as Rgb{0, 0, 255}.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

// Point 13 lies 10 m from point 2 at a bearing of 59°30'30": the open string 1, 2, 13 turns through
// 210°29'30" at point 2, whose bisector has a bearing of 344.754 degrees (mathematical angle
// 105.246 degrees).
constexpr double kPoint13E = 118.61702969790434;
constexpr double kPoint13N = 105.07413038711408;

// The default chainage of 1e15 stands for no stored value: a vertex on such a point gets no
// chainage label, whereas 0.0 is a real chainage and is drawn as 0.000. Leave the argument out
// only for points that should stay unlabelled.
CPointRecord Point(int number, double e, double n, float chainage = 1e15f)
{
    CPointRecord record = MakeRecord(number, e, n);
    record.chainage = chainage;
    return record;
}

// One vertex by its point number. The flags are zero for a plain corner; for an arc they sit on
// the middle vertex of three, which names the centre and stands between the arc's start and end.
struct VertexOf {
    int point = 0;
    std::uint8_t flags = 0;
};

struct StringOf {
    std::string id;
    std::string stringClass;
    std::vector<VertexOf> vertices;
};

// Starts from the default class and only sets flags to 1, so a test that asks for one label relies
// on the default having the others off. The 12-point size and the export height of 3.5 expected in
// several tests are defaults too, unless a test changes them afterwards.
CStringClassDef ClassWith(const std::string& name, std::initializer_list<AnnotationKind> on,
                          std::uint32_t colour = kRed)
{
    CStringClassDef classDef = DefaultStringClass();
    classDef.className = name;
    for (const AnnotationKind kind : on)
        classDef.annotationOn[kind] = 1;
    classDef.annotationColour.fill(colour);
    return classDef;
}

struct TextAt {
    std::string text;
    DcPoint position;
    friend bool operator==(const TextAt&, const TextAt&) = default;
};

std::ostream& operator<<(std::ostream& out, const TextAt& text)
{
    return out << '"' << text.text << "\" at (" << text.position.x << ", " << text.position.y << ")";
}

// Keeps the order of drawing, which the ElementsAre checks depend on. The first point of a text
// record is its anchor; alignment and turning are not in the pair and need checks of their own.
std::vector<TextAt> TextsOf(const RecordingDeviceContext& dc)
{
    std::vector<TextAt> texts;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Text))
        texts.push_back({record.text, record.points.front()});
    return texts;
}

// The one text record of that text.
DrawRecord TextRecord(const RecordingDeviceContext& dc, const std::string& text)
{
    // A missing or repeated text fails the test without stopping it: the first match, or a blank
    // record when there is none, goes back to the caller. Chainage texts start with three blanks,
    // so "   10.000" is not mistaken for a distance of "10.000".
    std::vector<DrawRecord> found;
    for (const DrawRecord& record : dc.RecordsOfKind(DrawKind::Text))
        if (record.text == text)
            found.push_back(record);
    EXPECT_EQ(found.size(), 1u) << text;
    return found.empty() ? DrawRecord{} : found.front();
}

DcPoint ScreenPoint(double e, double n)
{
    // North is subtracted from the client height because device y grows downwards; (110, 100)
    // gives (200, 500). The fraction is cut only after the whole sum.
    return {TruncateToDevice((e - kMinE) * kPixelsPerMetre),
            TruncateToDevice(kClientHeight - (n - kMinN) * kPixelsPerMetre)};
}

constexpr TextAlign kCentreTop{HorizontalAlign::Centre, VerticalAlign::Top};
constexpr TextAlign kCentreBottom{HorizontalAlign::Centre, VerticalAlign::Bottom};
constexpr TextAlign kLeftBaseline{HorizontalAlign::Left, VerticalAlign::Baseline};

// Provides one job and one screen window, and describes a screen or a sheet as a drawing state. A
// state holds addresses inside the document and of the device, so both have to outlive it.
class StringAnnotatorTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        // Points 1 to 4 are the corners of a 10 m square, 100 square metres in area. Points 8, 9
        // and 11 lie 5 m west, north and south of point 7 and serve for the arcs, while 6 and 12
        // lie 0.5 m and 0.3 m from points 1 and 2 to make short segments. Of the points given here
        // only 1, 2, 3, 13 and 20 have a chainage.
        PlanPaintFixture::SetUp();
        OpenJob({Point(1, 100, 100, 0.0f), Point(2, 110, 100, 10.0f), Point(3, 110, 110, 20.0f),
                 Point(4, 100, 110), Point(6, 100.5, 100), Point(7, 130, 100), Point(8, 125, 100),
                 Point(9, 130, 105), Point(11, 130, 95), Point(12, 110.3, 100),
                 Point(13, kPoint13E, kPoint13N, 25.0f), Point(20, 5000, 100, 5.0f), Point(21, 5010, 100)});
        ShowWindow(kMinE, kMinN, kPixelsPerMetre, 800, kClientHeight);
    }

    // A new folder of the strings in the document (the job's own folder "lots" exists already);
    // vertices through their point numbers.
    CStringFolder& AddFolder(const std::vector<StringOf>& strings, const std::string& name = "boundaries")
    {
        // AppendVertex is given no string, so the vertices of a string have to follow its own
        // record before the next record is added. The document takes over the folder, which leaves
        // the local pointer empty; the folder is therefore looked up again by name.
        auto folder = std::make_unique<CStringFolder>();
        folder->SetName(name);
        for (const StringOf& string : strings) {
            folder->AddStringRecord(string.id, string.stringClass, 1, 1, 1, 1);
            for (const VertexOf& vertex : string.vertices)
                folder->AppendVertex(vertex.point, vertex.flags);
        }
        document_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        CStringFolder* added = document_.FindStringFolder(name);
        EXPECT_NE(added, nullptr);
        return *added;
    }

    void UseClasses(std::vector<CStringClassDef> classes)
    {
        document_.GetStringClassDefs().EditClasses() = std::move(classes);
    }

    // The label flags as the plan drawing sets them before the strings are drawn.
    void PrepareStrings()
    {
        // The device is thrown away; what counts are the flags left in the string stores. Of a
        // segment used by two strings, just the later string keeps its label flag.
        RecordingDeviceContext dc;
        PlanPaintContext context = Context(&dc);
        PrepareStringsForDrawing(context);
    }

    // Overrules the choice between strings that share a segment, so that each one is labelled. A
    // segment is addressed by the vertex it ends at; index 0 is flagged as well but yields no
    // label, since a closed string of five vertices gives four distances.
    static void LabelEverySegment(CStringFolder& folder)
    {
        CStringStore& store = folder.GetStore();
        for (int s = 0; s < store.GetStringCount(); ++s)
            for (int i = 0; i < store.GetVertexCount(s); ++i)
                store.SetSegmentLabelled(s, i, true);
    }

    CShortLineTable& ShortLines() { return document_.GetShortLineTable(); }

    StringDrawingState ScreenState(DeviceContext& dc)
    {
        StringDrawingState state;
        state.m_dc = &dc;
        state.m_windowMinE = kMinE;
        state.m_windowMinN = kMinN;
        state.m_windowMaxE = kMinE + 800 / kPixelsPerMetre;
        state.m_windowMaxN = kMinN + kClientHeight / kPixelsPerMetre;
        state.m_screenScale = kPixelsPerMetre;
        state.m_plotScale = kPlotScale;
        // A rotation of pi/2 puts north up the sheet; at 0 north would run along the sheet's x
        // axis.
        state.m_plotRotation = kHalfPi;
        state.m_clientHeight = kClientHeight;
        state.m_classDefs = &document_.GetStringClassDefs().Classes();
        state.m_shortLines = &ShortLines();
        return state;
    }

    StringDrawingState PaperState(DeviceContext& page)
    {
        // Only what differs on paper is changed. The sheet runs from 0 to 1000, so the square is
        // not cut unless a test narrows it. The window's lower left corner stays at (90, 90) and
        // remains the plot origin: (105, 100) falls at 20 * 15 = 300 and 20 * 10 = 200.
        StringDrawingState state = ScreenState(page);
        state.m_printing = 1;
        state.m_windowMaxE = state.m_sheetMaxE = 1000;
        state.m_windowMaxN = state.m_sheetMaxN = 1000;
        state.m_sheetMinE = state.m_sheetMinN = 0;
        state.m_screenScale = kPlotScale;
        return state;
    }
};

// --- Class definitions ----------------------------------------------------------------------------

TEST_F(StringAnnotatorTest, AStringWithoutAClassNameTakesTheFirstDefinitionAndAnUnknownClassNone)
{
    UseClasses(
        {ClassWith("kerb", {kDistanceAnnotation}, kRed), ClassWith("fence", {kDistanceAnnotation}, kBlue)});
    // Segment 1-4 belongs to string c alone, so its missing label comes from the unknown class and
    // not from a segment shared with another string.
    CStringFolder& folder =
        AddFolder({{"a", "", {{1}, {2}}}, {"b", "fence", {{4}, {3}}}, {"c", "other", {{1}, {4}}}});
    PrepareStrings();
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    EXPECT_THAT(TextsOf(dc), ElementsAre(TextAt{"10.000", {150, 500}}, TextAt{"10.000", {150, 400}}));
    const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].state.textColour, (Rgb{255, 0, 0})) << "the first class, kerb";
    EXPECT_EQ(texts[1].state.textColour, (Rgb{0, 0, 255})) << "its own class, fence";
}

// --- IDs and areas --------------------------------------------------------------------------------

TEST_F(StringAnnotatorTest, WithOnlyAreasOnAnOpenStringGetsNoAreaLabel)
{
    UseClasses({ClassWith("0", {kAreaAnnotation})});
    // Both strings pass through the same four corners, but only the second returns to point 1 and
    // so encloses an area.
    CStringFolder& folder =
        AddFolder({{"open", "", {{1}, {2}, {3}, {4}}}, {"closed", "", {{1}, {2}, {3}, {4}, {1}}}});
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);
    // The step also decides the decimals: 0.01 gives 100.00, while the tests that leave the step
    // alone expect 100.000.
    state.m_areaStep = 0.01;

    CStringAnnotator(folder, state).DrawIdsAndAreas();

    const std::vector<TextAt> texts = TextsOf(dc);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "100.00 m\xB2");
}

// The halves are whole pixels: 21 / 2 moves the ID up by 10 and 17 / 2 moves the area down by 8.
// The label point itself is asked of the folder, so the test checks the shifts and not the choice
// of the point.
TEST_F(StringAnnotatorTest, TheIdAndTheAreaShareTheLabelPointEachMovedByHalfItsHeight)
{
    CStringClassDef classDef = ClassWith("0", {kStringIdAnnotation, kAreaAnnotation});
    classDef.annotationSize[kAreaAnnotation] = 10.0;  // 17 pixels: trunc(13 * 500 / 377.95)
    UseClasses({classDef});
    // Entered as Lot1 but expected as lot1: the ID comes out in lower case.
    CStringFolder& folder = AddFolder({{"Lot1", "", {{1}, {2}, {3}, {4}, {1}}}});
    double e = 0;
    double n = 0;
    ASSERT_EQ(folder.FindLabelPoint(0, e, n), 1);
    const double x = (e - kMinE) * kPixelsPerMetre;
    const double y = kClientHeight - (n - kMinN) * kPixelsPerMetre;
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawIdsAndAreas();

    EXPECT_THAT(TextsOf(dc),
                ElementsAre(TextAt{"lot1", {TruncateToDevice(x), TruncateToDevice(y - 10)}},
                            TextAt{"100.000 m\xB2", {TruncateToDevice(x), TruncateToDevice(y + 8)}}));
    EXPECT_EQ(TextRecord(dc, "lot1").state.font.height, kScreenHeight12);
    EXPECT_EQ(TextRecord(dc, "lot1").state.textAlign, kCentreTop);
    EXPECT_EQ(TextRecord(dc, "100.000 m\xB2").state.font.height, 17);
    EXPECT_EQ(TextRecord(dc, "100.000 m\xB2").state.textAlign, kCentreTop);
    EXPECT_EQ(TextRecord(dc, "lot1").state.backgroundMode, BackgroundMode::Transparent);

    // Alone, the ID stands on the label point itself.
    document_.GetStringClassDefs().EditClasses()[0].annotationOn[kAreaAnnotation] = 0;
    RecordingDeviceContext alone;
    StringDrawingState aloneState = ScreenState(alone);
    CStringAnnotator(folder, aloneState).DrawIdsAndAreas();
    EXPECT_THAT(TextsOf(alone), ElementsAre(TextAt{"lot1", {TruncateToDevice(x), TruncateToDevice(y)}}));
}

// The sheet's y axis grows upwards, the reverse of the screen, so the signs change: the ID gets 42
// / 2 = 21 added and the area 35 / 2 = 17 taken off, again in whole units.
TEST_F(StringAnnotatorTest, OnPaperTheIdMovesUpTheSheetAndTheAreaDown)
{
    CStringClassDef classDef = ClassWith("0", {kStringIdAnnotation, kAreaAnnotation});
    classDef.annotationSize[kAreaAnnotation] = 10.0;  // trunc(35.28) = 35 tenths of a millimetre
    UseClasses({classDef});
    CStringFolder& folder = AddFolder({{"lot1", "", {{1}, {2}, {3}, {4}, {1}}}});
    double e = 0;
    double n = 0;
    ASSERT_EQ(folder.FindLabelPoint(0, e, n), 1);
    const double x = 20 * (e - kMinE);
    const double y = 20 * (n - kMinN);
    RecordingDeviceContext page = PrintedPage();
    StringDrawingState state = PaperState(page);

    CStringAnnotator(folder, state).DrawIdsAndAreas();

    EXPECT_THAT(TextsOf(page),
                ElementsAre(TextAt{"lot1", {TruncateToDevice(x), TruncateToDevice(y + 21)}},
                            TextAt{"100.000 m\xB2", {TruncateToDevice(x), TruncateToDevice(y - 17)}}));
    EXPECT_EQ(TextRecord(page, "lot1").state.font.height, kPaperHeight12);
    EXPECT_EQ(TextRecord(page, "100.000 m\xB2").state.font.height, 35);
}

// --- Colours ---------------------------------------------------------------------------------------

TEST_F(StringAnnotatorTest, BlackLabelsShowWhiteOnABlackScreenAndKeepTheirColoursElsewhere)
{
    struct Case {
        const char* name;
        bool paper;
        bool blackBackground;
        std::uint32_t colour;
        Rgb shown;
    };
    const Rgb white{255, 255, 255};
    const Rgb black{0, 0, 0};
    // White replaces the class colour only where black text would vanish: on a screen with a black
    // background, for black and for the almost black 0x000001. The last row sets the same
    // background flag on paper, where black has to stay black.
    const Case cases[] = {
        {"black on a black screen", false, true, 0x000000, white},
        {"near-black on a black screen", false, true, 0x000001, white},
        {"red on a black screen", false, true, kRed, Rgb{255, 0, 0}},
        {"black on a white screen", false, false, 0x000000, black},
        {"black on paper while the screen is black", true, true, 0x000000, black},
    };
    UseClasses({ClassWith("0", {kStringIdAnnotation, kAreaAnnotation, kDistanceAnnotation, kBearingAnnotation,
                                kChainageAnnotation, kAnglesAnnotation})});
    CStringFolder& folder = AddFolder({{"lot1", "", {{1}, {2}, {3}, {4}, {1}}}});
    PrepareStrings();
    LabelEverySegment(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document_.GetStringClassDefs().EditClasses()[0].annotationColour.fill(c.colour);
        RecordingDeviceContext dc = c.paper ? PrintedPage() : RecordingDeviceContext{};
        StringDrawingState state = c.paper ? PaperState(dc) : ScreenState(dc);
        state.m_blackBackground = c.blackBackground;
        CStringAnnotator annotator(folder, state);
        annotator.DrawIdsAndAreas();
        annotator.DrawDistancesAndBearings();
        annotator.DrawChainagesAndAngles();

        // Point 1 is both the first and the last vertex, so its chainage and its angle are each
        // drawn twice. That makes four chainages from three points and five angles from four
        // corners.
        const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
        // The ID, the area, four distances, four bearings, four chainages (point 4 has none) and five
        // angles.
        EXPECT_EQ(texts.size(), 19u);
        for (const DrawRecord& text : texts)
            EXPECT_EQ(text.state.textColour, c.shown) << text.text;
    }
}

// --- Distances and bearings -----------------------------------------------------------------------

TEST_F(StringAnnotatorTest, ASegmentSharedByTwoStringsIsLabelledOnceOnTheLaterString)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation})});
    // Segment 2-3 occurs in both strings, in opposite directions, and the later string wins. The
    // texts therefore come from 1-2 of the first string, then from 4-3 and 3-2 of the second.
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {2}, {3}}}, {"b", "", {{4}, {3}, {2}}}});
    PrepareStrings();
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    EXPECT_THAT(TextsOf(dc), ElementsAre(TextAt{"10.000", {150, 500}}, TextAt{"10.000", {150, 400}},
                                         TextAt{"10.000", {200, 450}}));
    EXPECT_FALSE(folder.GetStore().IsSegmentLabelled(0, 2)) << "2-3 of the first string";
    EXPECT_TRUE(folder.GetStore().IsSegmentLabelled(1, 2)) << "3-2 of the later string";
}

// Both labels have the middle of the side as their anchor, so the alignment alone parts them:
// bottom puts a text above the anchor and top below it, in the text's own turned frame. On the
// first side of either case the distance falls inside the square and the bearing outside.
TEST_F(StringAnnotatorTest, DistanceAndBearingStandOnOppositeSidesByTheRotationSense)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation, kBearingAnnotation})});
    struct Case {
        std::vector<VertexOf> vertices;
        TextAt distance;
        TextAlign distanceAlign;
        TextAt bearing;
        TextAlign bearingAlign;
    };
    // The degree texts are split into two literals because a hex escape swallows all hex digits
    // that follow it; in one piece the zeros of the minutes would join \xB0.
    const Case cases[] = {
        // Clockwise: north along the west side first.
        {{{1}, {4}, {3}, {2}, {1}},
         {"10.000", {100, 450}},
         kCentreTop,
         {"0\xB0"
          "00'00\"",
          {100, 450}},
         kCentreBottom},
        // Anticlockwise: east along the south side first.
        {{{1}, {2}, {3}, {4}, {1}},
         {"10.000", {150, 500}},
         kCentreBottom,
         {"90\xB0"
          "00'00\"",
          {150, 500}},
         kCentreTop},
    };
    int folderNumber = 0;
    for (const Case& c : cases) {
        CStringFolder& folder = AddFolder({{"lot", "", c.vertices}}, "f" + std::to_string(folderNumber++));
        LabelEverySegment(folder);
        RecordingDeviceContext dc;
        StringDrawingState state = ScreenState(dc);

        CStringAnnotator(folder, state).DrawDistancesAndBearings();

        const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 8u);
        EXPECT_EQ((TextAt{texts[0].text, texts[0].points[0]}), c.distance);
        EXPECT_EQ(texts[0].state.textAlign, c.distanceAlign) << c.distance;
        EXPECT_EQ((TextAt{texts[1].text, texts[1].points[0]}), c.bearing);
        EXPECT_EQ(texts[1].state.textAlign, c.bearingAlign) << c.bearing;
        // Every side, the one running due south included, has its two labels on opposite sides.
        for (std::size_t side = 0; side < 4; ++side)
            EXPECT_NE(texts[2 * side].state.textAlign, texts[2 * side + 1].state.textAlign)
                << texts[2 * side].text << " " << texts[2 * side + 1].text;
    }
}

// The bearing follows the direction the string runs in, 45 degrees out and 225 back, while the
// text is turned by 450 tenths of a degree both times, so that neither reads upside down.
TEST_F(StringAnnotatorTest, SegmentLabelsAreTurnedAlongTheSegmentAndReadFromTheLeft)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation, kBearingAnnotation}, kBlue)});
    // North-east, then back south-west: both read along 45 degrees.
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {3}}}, {"b", "", {{3}, {1}, {2}}}});
    LabelEverySegment(folder);
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 6u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(texts[k].state.font.escapement, 450) << texts[k].text;
        EXPECT_EQ(texts[k].state.font.height, kScreenHeight12);
        EXPECT_EQ(texts[k].state.textColour, (Rgb{0, 0, 255}));
        EXPECT_EQ(texts[k].points[0], (DcPoint{150, 450}));
    }
    EXPECT_EQ(texts[1].text, "45\xB0"
                             "00'00\"");
    EXPECT_EQ(texts[3].text, "225\xB0"
                             "00'00\"");
    EXPECT_EQ(texts[4].state.font.escapement, 0) << "east";
    EXPECT_EQ(dc.State().textColour, Rgb{}) << "black after each label";
}

// The font angle changes sign on paper. A text along 135 degrees would be upside down, so half a
// turn is added to give 315, and the font receives -3150.
TEST_F(StringAnnotatorTest, OnPaperSegmentLabelsFollowTheSheetAndTurnTheOtherWay)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation})});
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {3}}}});
    LabelEverySegment(folder);
    RecordingDeviceContext page = PrintedPage();
    StringDrawingState state = PaperState(page);
    state.m_plotRotation = 0;  // north runs along the sheet's x axis: the segment reads along 135 degrees

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    const DrawRecord label = TextRecord(page, "14.142");
    const double x = 10 * RotateScaleX(105, 105, kMinE, kMinN, 1000 / kPlotScale, 0);
    const double y = 10 * RotateScaleY(105, 105, kMinE, kMinN, 1000 / kPlotScale, 0);
    EXPECT_EQ(label.points[0], (DcPoint{TruncateToDevice(x), TruncateToDevice(y)}));
    EXPECT_EQ(label.state.font.escapement, -3150);
    EXPECT_EQ(label.state.font.height, kPaperHeight12);
    EXPECT_EQ(label.state.textAlign, kCentreBottom);
}

TEST_F(StringAnnotatorTest, TheScreenLabelsStringsInViewAndPaperTheSegmentsOnTheSheet)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation})});
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {2}, {3}}}, {"b", "", {{1}, {4}}}});
    LabelEverySegment(folder);
    // Takes string b out of view. The screen then skips it, whereas the page still draws its label
    // at (200, 300).
    folder.GetStore().SetInView(1, false);

    RecordingDeviceContext dc;
    StringDrawingState screen = ScreenState(dc);
    CStringAnnotator(folder, screen).DrawDistancesAndBearings();
    EXPECT_THAT(TextsOf(dc), ElementsAre(TextAt{"10.000", {150, 500}}, TextAt{"10.000", {200, 450}}));

    // On paper every string counts, but a segment wholly east of the sheet is left out.
    RecordingDeviceContext page = PrintedPage();
    StringDrawingState paper = PaperState(page);
    // The limit of 105 cuts through segment 1-2, which keeps its label, while 2-3 runs along E 110
    // and lies wholly outside.
    paper.m_sheetMaxE = 105;
    CStringAnnotator(folder, paper).DrawDistancesAndBearings();
    EXPECT_THAT(TextsOf(page), ElementsAre(TextAt{"10.000", {300, 200}}, TextAt{"10.000", {200, 300}}));
}

// The first pass measures the segments and stores the result in the folder; the later one, with
// recalculation off, has to give the same picture from what was stored. The middle of 6-2 is at E
// 105.25, which is 152.5 pixels and is cut to 152.
TEST_F(StringAnnotatorTest, InHideModeAShortSegmentLosesItsLabelsAndIsFlagged)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation, kBearingAnnotation})});
    // 1-6 is 5 pixels long, 6-2 is 95 pixels.
    CStringFolder& folder = AddFolder({{"s", "", {{1}, {6}, {2}}}});
    PrepareStrings();
    ShortLines().m_mode = CShortLineTable::kHide;
    ShortLines().m_recalc = 1;
    const std::vector<TextAt> expected{{"9.500", {152, 500}},
                                       {"90\xB0"
                                        "00'00\"",
                                        {152, 500}}};

    RecordingDeviceContext rebuilding;
    StringDrawingState state = ScreenState(rebuilding);
    CStringAnnotator(folder, state).DrawDistancesAndBearings();
    EXPECT_EQ(TextsOf(rebuilding), expected);
    EXPECT_TRUE(folder.GetStore().IsShortLine(0, 1));
    EXPECT_EQ(folder.GetStore().GetShortLineNumber(0, 1), 1);
    EXPECT_FALSE(folder.GetStore().IsShortLine(0, 2));
    // Hiding gives the short segment the number 1 but puts nothing in the table, so the line count
    // stays zero.
    EXPECT_EQ(ShortLines().LineCount(), 0);

    ShortLines().m_recalc = 0;
    RecordingDeviceContext later;
    StringDrawingState laterState = ScreenState(later);
    CStringAnnotator(folder, laterState).DrawDistancesAndBearings();
    EXPECT_EQ(TextsOf(later), expected) << "the stored flag keeps hiding it";
}

// Numbers go on from what the table already holds. With two entries present, 1-6 becomes #3 and
// 2-12 becomes #4, each tag standing at the segment's middle in place of both distance and
// bearing. The long segment 6-2 keeps its two labels and is not listed.
TEST_F(StringAnnotatorTest, InTagModeShortSegmentsAreTaggedAfterTheEntriesTheTableHolds)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation, kBearingAnnotation})});
    // 1-6 (0.5 m) and 2-12 (0.3 m) are short.
    CStringFolder& folder = AddFolder({{"s", "", {{1}, {6}, {2}, {12}}}});
    PrepareStrings();
    ShortLines().m_mode = CShortLineTable::kTag;
    ShortLines().m_recalc = 1;
    ShortLines().AddLine(0, "1.000",
                         "10\xB0"
                         "00'00\"");
    ShortLines().AddLine(1, "2.000",
                         "20\xB0"
                         "00'00\"");
    const std::vector<TextAt> expected{{"#3", {102, 500}},
                                       {"9.500", {152, 500}},
                                       {"90\xB0"
                                        "00'00\"",
                                        {152, 500}},
                                       {"#4", {201, 500}}};

    RecordingDeviceContext rebuilding;
    StringDrawingState state = ScreenState(rebuilding);
    CStringAnnotator(folder, state).DrawDistancesAndBearings();
    EXPECT_EQ(TextsOf(rebuilding), expected);
    EXPECT_THAT(ShortLines().LineDistances(), ElementsAre("1.000", "2.000", "0.500", "0.300"));
    EXPECT_THAT(ShortLines().LineBearings(), ElementsAre("10\xB0"
                                                         "00'00\"",
                                                         "20\xB0"
                                                         "00'00\"",
                                                         "90\xB0"
                                                         "00'00\"",
                                                         "90\xB0"
                                                         "00'00\""));
    EXPECT_EQ(folder.GetStore().GetShortLineNumber(0, 1), 3);
    EXPECT_EQ(folder.GetStore().GetShortLineNumber(0, 3), 4);

    ShortLines().m_recalc = 0;
    RecordingDeviceContext later;
    StringDrawingState laterState = ScreenState(later);
    CStringAnnotator(folder, laterState).DrawDistancesAndBearings();
    EXPECT_EQ(TextsOf(later), expected) << "the stored numbers give the tags";
    // A pass without recalculation must not append again, or repeated painting would lengthen the
    // table.
    EXPECT_EQ(ShortLines().LineCount(), 4);
}

// The table keeps distances and bearings in two lists matched by position, so a class without
// bearings still adds an empty entry to keep them in step.
TEST_F(StringAnnotatorTest, InTagModeAShortSegmentWithoutBearingsListsAnEmptyBearing)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation})});
    CStringFolder& folder = AddFolder({{"s", "", {{1}, {6}}}});
    PrepareStrings();
    ShortLines().m_mode = CShortLineTable::kTag;
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    EXPECT_THAT(TextsOf(dc), ElementsAre(TextAt{"#1", {102, 500}}));
    EXPECT_THAT(ShortLines().LineDistances(), ElementsAre("0.500"));
    EXPECT_THAT(ShortLines().LineBearings(), ElementsAre(""));
}

// A quarter circle of radius 5 is 7.854 long and has a chord of 7.071. Length and radius go on the
// outer side of the curve, above the upper arc and below the lower one, with the chord's bearing
// and length opposite, which is why the alignments swap between the arcs. The upper arc's middle
// is at about (126.46, 103.54), hence pixel (364, 464).
TEST_F(StringAnnotatorTest, ArcLabelsStandOnEitherSideOfTheArcsMiddle)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation, kBearingAnnotation})});
    // Quarter circles of radius 5 about point 7: from the west round the north-west to the north,
    // and from the west round the south-west to the south.
    CStringFolder& folder = AddFolder({{"upper", "", {{8}, {7, kVertexArcClockwise}, {9}}},
                                       {"lower", "", {{8}, {7, kVertexArcAnticlockwise}, {11}}}});
    PrepareStrings();
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    // The arcs' middles: 5 m from point 7 at 315 and 225 degrees.
    EXPECT_THAT(TextsOf(dc), ElementsAre(TextAt{"A 7.854  R 5.000", {364, 464}},
                                         TextAt{"45\xB0"
                                                "00'00\"  C 7.071",
                                                {364, 464}},
                                         TextAt{"A 7.854  R 5.000", {364, 535}},
                                         TextAt{"135\xB0"
                                                "00'00\"  C 7.071",
                                                {364, 535}}));
    const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].state.textAlign, kCentreBottom);
    EXPECT_EQ(texts[1].state.textAlign, kCentreTop);
    EXPECT_EQ(texts[2].state.textAlign, kCentreTop);
    EXPECT_EQ(texts[3].state.textAlign, kCentreBottom);
    EXPECT_EQ(texts[0].state.font.escapement, 450);
    EXPECT_EQ(texts[2].state.font.escapement, 3150);
}

// With distances off, the chord length goes as well: the text is the bare bearing, without the "C
// 7.071" part, at the same anchor.
TEST_F(StringAnnotatorTest, WithBearingsAloneAnArcShowsItsChordBearing)
{
    UseClasses({ClassWith("0", {kBearingAnnotation})});
    CStringFolder& folder = AddFolder({{"upper", "", {{8}, {7, kVertexArcClockwise}, {9}}}});
    PrepareStrings();
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    EXPECT_THAT(TextsOf(dc), ElementsAre(TextAt{"45\xB0"
                                                "00'00\"",
                                                {364, 464}}));
}

// Point 20 has a chainage of 5, so its position is what keeps that label away. The string "near"
// shows that one string out of reach does not stop the labels of the next.
TEST_F(StringAnnotatorTest, LabelsWhosePositionLiesBeyondTheDeviceLimitAreNotDrawn)
{
    UseClasses({ClassWith("0", {kDistanceAnnotation, kChainageAnnotation})});
    // Points 20 and 21 lie 49,000 pixels east of the window.
    CStringFolder& folder = AddFolder({{"far", "", {{20}, {21}}}, {"near", "", {{1}, {2}}}});
    PrepareStrings();
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawDistancesAndBearings();
    CStringAnnotator(folder, state).DrawChainagesAndAngles();

    EXPECT_THAT(TextsOf(dc), ElementsAre(TextAt{"10.000", {150, 500}}, TextAt{"   0.000", {100, 500}},
                                         TextAt{"   10.000", {200, 500}}));
}

// --- Fonts ----------------------------------------------------------------------------------------

TEST_F(StringAnnotatorTest, ScreenFontsShowThePlottedSizeAtTheScreensScale)
{
    UseClasses({ClassWith("0", {kStringIdAnnotation, kDistanceAnnotation})});
    CStringFolder& folder = AddFolder({{"lot", "", {{1}, {2}, {3}, {4}, {1}}}});
    LabelEverySegment(folder);
    struct Case {
        int pixelsPerInch;
        double points;
        double plotScale;
        double screenScale;
        int idHeight;
        int distanceHeight;  // at least 3
    };
    // The size is cut to whole pixels twice, first when points are converted and again after
    // scaling by the plot scale and the screen scale. In the last case 8 points give 10 pixels and
    // then 2000 / 1889.76 = 1.06, so the ID is drawn 1 high while the distance is held at 3.
    const Case cases[] = {
        {96, 12.0, 500.0, 10.0, 21, 21},   // trunc(16 * 500 / 377.95)
        {100, 12.0, 500.0, 10.0, 20, 20},  // trunc(trunc(16.67) * 500 / 393.70)
        {96, 10.0, 1000.0, 5.0, 17, 17},   // trunc(13 * 1000 / 755.91)
        {96, 8.0, 200.0, 2.0, 1, 3},       // trunc(10 * 200 / 1889.76)
    };
    for (const Case& c : cases) {
        document_.GetStringClassDefs().EditClasses()[0].annotationSize.fill(c.points);
        RecordingDeviceSetup setup;
        setup.logPixelsX = c.pixelsPerInch;
        RecordingDeviceContext dc(setup);
        StringDrawingState state = ScreenState(dc);
        state.m_plotScale = c.plotScale;
        state.m_screenScale = c.screenScale;

        CStringAnnotator annotator(folder, state);
        annotator.DrawIdsAndAreas();
        annotator.DrawDistancesAndBearings();

        const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[0].text, "lot");
        EXPECT_EQ(texts[0].state.font.height, c.idHeight) << c.pixelsPerInch << " " << c.points;
        EXPECT_EQ(texts[1].state.font.height, c.distanceHeight) << c.pixelsPerInch << " " << c.points;
    }
}

TEST_F(StringAnnotatorTest, LabelFontsTakeTheClassFaceAndStyle)
{
    CStringClassDef classDef = ClassWith("0", {kDistanceAnnotation});
    classDef.annotationFont[kDistanceAnnotation] = "Courier New";
    classDef.annotationStyle[kDistanceAnnotation] = "Bold Italic";
    UseClasses({classDef});
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {2}}}});
    LabelEverySegment(folder);
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    const Font font = TextRecord(dc, "10.000").state.font;
    EXPECT_EQ(font.faceName, "Courier New");
    EXPECT_EQ(font.weight, kFontWeightBold);
    EXPECT_TRUE(font.italic);
    EXPECT_EQ(dc.State().font, Font{}) << "the previous font is back";
}

// --- Chainages and angles -------------------------------------------------------------------------

TEST_F(StringAnnotatorTest, ChainagesAndAnglesStandAtTheVerticesAlongTheirBisectors)
{
    CStringClassDef classDef = ClassWith("0", {kChainageAnnotation, kAnglesAnnotation}, kRed);
    classDef.annotationColour[kAnglesAnnotation] = kBlue;
    UseClasses({classDef});
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {2}, {13}}}});
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);
    // A step of 0.01 shows degrees before the point and minutes after it: 210°29'30" becomes
    // 210.29, not the decimal 210.49.
    state.m_angleStep = 0.01;

    CStringAnnotator(folder, state).DrawChainagesAndAngles();

    const DrawRecord chainage = TextRecord(dc, "   10.000");
    EXPECT_EQ(chainage.points[0], (DcPoint{200, 500}));
    // The bisector's mathematical angle of 105.246 degrees in tenths, cut from 1052.46.
    EXPECT_EQ(chainage.state.font.escapement, 1052);
    EXPECT_EQ(chainage.state.font.height, kScreenHeight12);
    EXPECT_EQ(chainage.state.textAlign, kLeftBaseline);
    EXPECT_EQ(chainage.state.textColour, (Rgb{255, 0, 0}));
    const DrawRecord angle = TextRecord(dc, "   210.29");
    EXPECT_EQ(angle.points[0], (DcPoint{200, 500}));
    EXPECT_EQ(angle.state.font.escapement, 1052);
    EXPECT_EQ(angle.state.textColour, (Rgb{0, 0, 255}));
    // The two end vertices of an open string get an angle label too.
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Text).size(), 6u) << "three chainages and three angles";
    EXPECT_EQ(TextRecord(dc, "   25.000").points[0], ScreenPoint(kPoint13E, kPoint13N));
    EXPECT_EQ(dc.State().textColour, Rgb{}) << "black after each label";
}

// The chainage alone moves out, by 0.75 * 42 = 31.5 tenths of a millimetre; the angle stays on the
// vertex at (400, 200). On the screen neither moves.
TEST_F(StringAnnotatorTest, OnPaperChainagesStartThreeQuartersOfTheirHeightOutAlongTheBisector)
{
    UseClasses({ClassWith("0", {kChainageAnnotation, kAnglesAnnotation})});
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {2}, {13}}}});
    RecordingDeviceContext page = PrintedPage();
    StringDrawingState state = PaperState(page);
    state.m_angleStep = 0.01;

    CStringAnnotator(folder, state).DrawChainagesAndAngles();

    // Point 2 is at (400, 200); 31.5 tenths along 344.754 degrees moves it by (-8.28, 30.39).
    const DrawRecord chainage = TextRecord(page, "   10.000");
    EXPECT_EQ(chainage.points[0], (DcPoint{391, 230}));
    EXPECT_EQ(chainage.state.font.escapement, -1052);
    EXPECT_EQ(chainage.state.font.height, kPaperHeight12);
    const DrawRecord angle = TextRecord(page, "   210.29");
    EXPECT_EQ(angle.points[0], (DcPoint{400, 200}));
    EXPECT_EQ(angle.state.font.escapement, -1052);
}

// Point 1 has to be labelled although its chainage is zero. Point 4 has no chainage and 99 is not
// among the points given to the job in SetUp; both are passed over and the vertices after them
// still get their labels.
TEST_F(StringAnnotatorTest, VerticesWithoutAStoredChainageGetNoChainageLabel)
{
    UseClasses({ClassWith("0", {kChainageAnnotation})});
    CStringFolder& folder = AddFolder({{"a", "", {{4}, {1}, {99}, {2}}}});
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);

    CStringAnnotator(folder, state).DrawChainagesAndAngles();

    EXPECT_THAT(TextsOf(dc), ElementsAre(TextAt{"   0.000", {100, 500}}, TextAt{"   10.000", {200, 500}}));
}

// First the string is visible with no label on, then all labels are on and the string is hidden,
// so each condition is tested by itself. The same device is used throughout, so a text from the
// first half would still show up in the second.
TEST_F(StringAnnotatorTest, HiddenStringsAndClassesWithoutLabelsDrawNothing)
{
    UseClasses({ClassWith("0", {})});
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {2}, {3}, {1}}}});
    PrepareStrings();
    RecordingDeviceContext dc;
    StringDrawingState state = ScreenState(dc);
    CStringAnnotator annotator(folder, state);
    annotator.DrawIdsAndAreas();
    annotator.DrawDistancesAndBearings();
    annotator.DrawChainagesAndAngles();
    EXPECT_THAT(TextsOf(dc), IsEmpty());

    document_.GetStringClassDefs().EditClasses()[0].annotationOn.fill(1);
    folder.GetStore().SetStringVisible(0, 0);
    annotator.DrawIdsAndAreas();
    annotator.DrawDistancesAndBearings();
    annotator.DrawChainagesAndAngles();
    EXPECT_THAT(TextsOf(dc), IsEmpty());
}

// --- Into a drawing export -------------------------------------------------------------------------

// What the collector keeps of a label.
struct ExportedLabel {
    std::string layer;
    std::string text;
    double e = 0;
    double n = 0;
    double height = 0;
    // Tenths of a degree, negative for anticlockwise: a text reading straight up has -900.
    double rotation = 0;
    // 0 is left and 1 is centre.
    int hJust = 0;
    // 0 serves for bottom and baseline alike, 2 is top.
    int vJust = 0;
};

// Resolves each text's layer index to a name, so the tests need not know the order in which layers
// are made. An index outside the layer list throws, which fails the test.
std::vector<ExportedLabel> LabelsOf(const CDrawingExport& collector)
{
    std::vector<ExportedLabel> labels;
    for (const ExportText& t : collector.Texts())
        labels.push_back(
            {collector.Layers().at(t.layer).name, t.text, t.e, t.n, t.height, t.rotation, t.hJust, t.vJust});
    return labels;
}

// The margin for the rotation, in tenths of a degree, grows with that of the position: 0.000002 by
// default and about 0.1 when the caller passes 1e-4. The wider form suits expected values worked
// out from a bearing given to three decimals.
void ExpectLabel(const ExportedLabel& actual, const ExportedLabel& expected, double tolerance = 1e-9)
{
    SCOPED_TRACE(expected.text);
    EXPECT_EQ(actual.layer, expected.layer);
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_NEAR(actual.e, expected.e, tolerance);
    EXPECT_NEAR(actual.n, expected.n, tolerance);
    EXPECT_NEAR(actual.height, expected.height, 1e-12);
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-6 + tolerance * 1000);
    EXPECT_EQ(actual.hJust, expected.hJust);
    EXPECT_EQ(actual.vJust, expected.vJust);
}

// Reuses the job, folders and classes of the screen tests, but the labels go to a collector and no
// device is set. Positions are therefore world coordinates and not pixels or tenths of a
// millimetre.
class StringAnnotatorExportTest : public StringAnnotatorTest {
protected:
    // The export's drawing state: world coordinates from the plot origin, the plot turned by the
    // rotation.
    StringDrawingState ExportState(double rotation = kHalfPi)
    {
        StringDrawingState state;
        // The state takes the collector's bare address, so a test that replaces collector_ has to
        // do so before it asks for a state; an older state would point at a deleted collector.
        state.m_export = collector_.get();
        state.m_exporting = 1;
        state.m_windowMinE = kMinE;
        state.m_windowMinN = kMinN;
        state.m_plotScale = kPlotScale;
        state.m_plotRotation = rotation;
        state.m_classDefs = &document_.GetStringClassDefs().Classes();
        state.m_shortLines = &ShortLines();
        return state;
    }

    std::unique_ptr<CDrawingExport> collector_ = std::make_unique<CDrawingExport>();
};

// Each label 0.25 beside its segment's middle on its own side, at the class's height, coded bottom
// (0) or top (2) by the side; the collector keeps a top-coded text one height further down its own
// vertical. The bearing's degree sign is the drawing's "%%d".
TEST_F(StringAnnotatorExportTest, DistancesAndBearingsGoOnTheirSidesWithTheirJustificationCodes)
{
    CStringClassDef classDef = ClassWith("0", {kDistanceAnnotation, kBearingAnnotation});
    // Turns off the use of the folder's name as layer, so the class's own layer names apply; they
    // come out in capitals, "dist" as "DIST".
    classDef.useFolderLayer = 0;
    classDef.annotationLayer[kDistanceAnnotation] = "dist";
    classDef.annotationLayer[kBearingAnnotation] = "bear";
    classDef.annotationHeight[kDistanceAnnotation] = 2.0;
    classDef.annotationHeight[kBearingAnnotation] = 1.5;
    UseClasses({classDef});
    struct Case {
        std::vector<VertexOf> vertices;
        ExportedLabel distance;
        ExportedLabel bearing;
    };
    // Worked through for the first bearing: the side's middle is at N 100, 0.25 south of it is
    // 99.75, and the top code takes off another height of 1.5, which leaves 98.25. For the
    // clockwise distance the same steps run east: 100 + 0.25 + 2.0 = 102.25.
    const Case cases[] = {
        // Anticlockwise, east along the south side first: the distance north of it, the bearing south
        // coded top.
        {{{1}, {2}, {3}, {4}, {1}},
         {"DIST", "10.000", 105, 100.25, 2.0, 0, 1, 0},
         {"BEAR", "90%%d00'00\"", 105, 99.75 - 1.5, 1.5, 0, 1, 2}},
        // Clockwise, north along the west side first: the distance east of it coded top (turned a
        // quarter anticlockwise, so moved east), the bearing west.
        {{{1}, {4}, {3}, {2}, {1}},
         {"DIST", "10.000", 100.25 + 2.0, 105, 2.0, -900, 1, 2},
         {"BEAR", "0%%d00'00\"", 99.75, 105, 1.5, -900, 1, 0}},
    };
    int folderNumber = 0;
    for (const Case& c : cases) {
        CStringFolder& folder = AddFolder({{"lot", "", c.vertices}}, "f" + std::to_string(folderNumber++));
        LabelEverySegment(folder);
        collector_ = std::make_unique<CDrawingExport>();
        const StringDrawingState state = ExportState();

        CStringAnnotator(folder, state).DrawDistancesAndBearings();

        const std::vector<ExportedLabel> labels = LabelsOf(*collector_);
        ASSERT_EQ(labels.size(), 8u);
        ExpectLabel(labels[0], c.distance);
        ExpectLabel(labels[1], c.bearing);
    }
}

// An arc's first label text at its middle, coded bottom on the upper side and top on the lower,
// turned along the chord.
TEST_F(StringAnnotatorExportTest, AnArcsLabelStandsAtItsMiddleCodedByItsSide)
{
    CStringClassDef classDef = ClassWith("0", {kDistanceAnnotation, kBearingAnnotation});
    UseClasses({classDef});
    CStringFolder& folder = AddFolder({{"upper", "", {{8}, {7, kVertexArcClockwise}, {9}}},
                                       {"lower", "", {{8}, {7, kVertexArcAnticlockwise}, {11}}}});
    PrepareStrings();
    const StringDrawingState state = ExportState();

    CStringAnnotator(folder, state).DrawDistancesAndBearings();

    const std::vector<ExportedLabel> labels = LabelsOf(*collector_);
    // Two labels and not four, although bearings are on as well: of an arc's two texts the export
    // gets only the one with length and radius.
    ASSERT_EQ(labels.size(), 2u);
    // 5 m from point 7 at 315 degrees; the chord runs at 45 degrees. The folder's name is the layer.
    const double half = 5 * std::sqrt(0.5);
    ExpectLabel(labels[0], {"BOUNDARIES", "A 7.854  R 5.000", 130 - half, 100 + half, 3.5, -450, 1, 0});
    // At 225 degrees, the chord at 135: the text reads along 45 degrees below east, and its top code
    // moves it 3.5 on to the south-west.
    ExpectLabel(labels[1], {"BOUNDARIES", "A 7.854  R 5.000", 130 - half - 3.5 * std::sqrt(0.5),
                            100 - half - 3.5 * std::sqrt(0.5), 3.5, -3150, 1, 2});
}

// Chainages and angles 2.5 out from their vertex along the bisector turned by the plot (pi/2 less the
// rotation), black, their heights truncated, turned along that direction, left and baseline.
TEST_F(StringAnnotatorExportTest, ChainagesAndAnglesStandOutAlongTheBisectorTurnedByThePlot)
{
    CStringClassDef classDef = ClassWith("0", {kChainageAnnotation, kAnglesAnnotation});
    // The fraction shows the cut: a height of 3.75 is expected in the export as 3.
    classDef.annotationHeight.fill(3.75);
    UseClasses({classDef});
    CStringFolder& folder = AddFolder({{"a", "", {{1}, {2}, {13}}}});
    // The bisector at point 2 has a bearing of 344.754 degrees.
    struct Case {
        double rotationDegrees;
        double labelBearing;
        double rotation;  // tenths of a degree: minus ten times 90 less the bearing
    };
    // At a rotation of 90 degrees nothing is added to the bisector. At 60 the plot adds 90 - 60 =
    // 30, so 344.754 becomes 374.754, which is 14.754, and the text's rotation is -10 * (90 -
    // 14.754) = -752.46.
    for (const Case& c : {Case{90, 344.754, -1052.46}, Case{60, 14.754, -752.46}}) {
        SCOPED_TRACE(c.rotationDegrees);
        collector_ = std::make_unique<CDrawingExport>();
        StringDrawingState state = ExportState(c.rotationDegrees * kPi / 180);
        state.m_angleStep = 0.01;

        CStringAnnotator(folder, state).DrawChainagesAndAngles();

        const std::vector<ExportedLabel> labels = LabelsOf(*collector_);
        ASSERT_EQ(labels.size(), 6u) << "three chainages and three angles";
        const double bearing = c.labelBearing * kPi / 180;
        // A bearing runs clockwise from north, so the sine gives the east part. In the first case
        // the shift is about (-0.66, 2.41), which takes the label from point 2 to about (109.34,
        // 102.41).
        const double e = 110 + 2.5 * std::sin(bearing);
        const double n = 100 + 2.5 * std::cos(bearing);
        // Vertices are taken in order, chainage before angle, so indices 2 and 3 belong to point
        // 2. Unlike on paper, both labels stand at the same place.
        ExpectLabel(labels[2], {"BOUNDARIES", "   10.000", e, n, 3, c.rotation, 0, 0}, 1e-4);
        ExpectLabel(labels[3], {"BOUNDARIES", "   210.29", e, n, 3, c.rotation, 0, 0}, 1e-4);
        // The class asks for red, yet these labels are exported in black.
        for (const ExportText& text : collector_->Texts())
            EXPECT_EQ(text.colour, Rgb{});
    }
}

}  // namespace
}  // namespace qm::test
