/*
 * Draws small jobs through DrawPlan into a recording device context and checks which layers and
 * primitives come out, in what order and in what state. The fixture's stub painters draw nothing
 * and only note their calls in calls_, while the real string and text painters leave primitives in
 * the recording. DrawnLayers merges the two traces into one sequence, which most order checks
 * compare. A test opens its job and sets the plot, display and state switches before it draws. The
 * string preparation tests instead plant a string width and see whether drawing overwrites it.
 */
#include "draw/PlanDrawing.h"

#include "PlanPaintFixture.h"
#include "draw/JobTexts.h"
#include "draw/PlanLayerPainters.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// SetUp and TearDown both walk this table, so a layer added here is registered and unregistered
// together. The names are what the expected lists match. The order of the entries has no effect on
// them, since the lists follow the order of the calls.
const std::map<PlanLayer, std::string> kLayerNames = {
    {PlanLayer::SheetBorder, "border"}, {PlanLayer::GradingGrid, "grading"},
    {PlanLayer::PilingGrid, "piling"},  {PlanLayer::DepthFaces, "depth"},
    {PlanLayer::Symbols, "symbols"},    {PlanLayer::Triangles, "triangles"},
    {PlanLayer::Contours, "contours"},  {PlanLayer::Piles, "piles"},
    {PlanLayer::AreaPolygons, "areas"},
};

// What the drawing subsystem's own painters draw in these tests: a string in this colour, a text of
// these words, and the string again three pixels wide once it is selected.
constexpr std::uint32_t kStringPen = 0x00FF0000;  // blue
// LayerOf knows the job's text by these exact words, so they must differ from every label a test
// draws, such as a point number.
constexpr const char* kTextWords = "survey note";
// The width is all that tells the selected string from the ordinary one, because both have the
// same colour.
constexpr int kSelectedPenWidth = 3;

// Registers a painter for every layer of the registry that writes the layer's name into the log, with
// the number of primitives drawn before it and the clip in force. The string, text and
// selected-string painters are the real ones: nothing registers them.
class PlanDrawingTest : public PlanPaintFixture {
protected:
    // One call of a stub painter. The stubs draw nothing, so this is the only trace that such a
    // layer was reached.
    struct Call {
        std::string layer;
        // Places the call among the primitives: a value of 4 means that records 0 to 3 were
        // already there.
        std::size_t recordsBefore = 0;
        // Empty when the device had no clip in force or the context had no device.
        std::optional<DcRect> clip;
    };

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the registrations below live
        // entirely within its lifetime.
        PlanPaintFixture::SetUp();
        JobPartReaders::Register(JobPart::Texts, ReadJobTexts);
        // The painters capture this and outlast SetUp, so they must be gone before the fixture is
        // destroyed. The name is copied by an init-capture because C++17 does not let a lambda
        // capture a structured binding directly.
        for (const auto& [layer, name] : kLayerNames)
            PlanLayerPainters::Register(layer, [this, name = name](PlanPaintContext& context) {
                // The cast gives null for a null device as well as for one of another type, and
                // the count is then 0.
                const auto* recorder = dynamic_cast<RecordingDeviceContext*>(context.dc);
                calls_.push_back({name, recorder != nullptr ? recorder->Records().size() : 0,
                                  context.dc != nullptr ? context.dc->State().clip : std::nullopt});
            });
    }
    void TearDown() override
    {
        // Each painter holds a pointer to this fixture, and one left in the registry would dangle
        // in the next test.
        for (const auto& entry : kLayerNames)
            PlanLayerPainters::Unregister(entry.first);
        JobPartReaders::Unregister(JobPart::Texts);
        PlanPaintFixture::TearDown();
    }

    // Names the stub painters in call order, repeats included. Strings and texts never appear
    // here; DrawnLayers is needed for those.
    std::vector<std::string> Layers() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls_)
            names.push_back(call.layer);
        return names;
    }
    // Gives the first call of the layer. The reference points into calls_, so it holds only until
    // calls_ is cleared or grows.
    const Call& CallOf(const std::string& layer) const
    {
        for (const Call& call : calls_)
            if (call.layer == layer)
                return call;
        ADD_FAILURE() << layer << " was not painted";
        return calls_.front();
    }

    // The points form a right angle with legs of 10: east from point 1 to 2, then north to 3.
    void OpenThreePoints() { OpenJob({MakeRecord(1, 10, 10), MakeRecord(2, 20, 10), MakeRecord(3, 20, 20)}); }

    // A string through the three points, selected, and a text beside them.
    void AddStringTextAndSelection() { AddStringAndText(kStringPen, kTextWords); }

    // The layer of the drawing subsystem's own painters that drew a primitive: the string's lines,
    // the text's words or the selected string; empty for anything else (points, grid, labels).
    static std::string LayerOf(const DrawRecord& record)
    {
        // Point numbers are texts too, but their words differ, so they fall through to the empty
        // name.
        if (record.kind == DrawKind::Text && record.text == kTextWords)
            return "texts";
        // Colour separates the string's lines from other lines, such as the black crosses of a
        // print. Any width other than 3 counts as the ordinary string.
        if (record.kind == DrawKind::Line && record.state.pen.colour == Rgb::FromColorRef(kStringPen))
            return record.state.pen.width == kSelectedPenWidth ? "selected strings" : "strings";
        return {};
    }
    // Every layer in the order it was drawn, each once: the registered painters as they were called,
    // the drawing subsystem's own as their primitives came.
    std::vector<std::string> DrawnLayers(const RecordingDeviceContext& dc) const
    {
        // A call before i primitives comes before primitive i: at 2i, the primitive at 2i + 1.
        std::vector<std::pair<std::size_t, std::string>> events;
        // For example, a call made after 4 primitives gets key 8, which falls between primitive 3
        // with key 7 and primitive 4 with key 9.
        for (const Call& call : calls_)
            events.emplace_back(2 * call.recordsBefore, call.layer);
        for (std::size_t i = 0; i < dc.Records().size(); ++i)
            if (std::string layer = LayerOf(dc.Records()[i]); !layer.empty())
                events.emplace_back(2 * i + 1, std::move(layer));
        // Painters called with no primitive between them share a key, and the stable sort keeps
        // them in call order. An unstable one could swap piling and depth.
        std::stable_sort(events.begin(), events.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> layers;
        // Only neighbours are merged, so the many lines of one string give one entry. A layer that
        // is drawn again after another one shows up twice and fails the expected list.
        for (const auto& event : events)
            if (layers.empty() || layers.back() != event.second)
                layers.push_back(event.second);
        return layers;
    }
    // The indexes of the primitives a layer drew (empty: of the primitives of no layer) of a kind.
    static std::vector<std::size_t> IndexesOf(const RecordingDeviceContext& dc, const std::string& layer,
                                              std::optional<DrawKind> kind = std::nullopt)
    {
        std::vector<std::size_t> indexes;
        // The indexes count through the whole recording and rise, so the front and back of two
        // layers' lists can be compared directly.
        for (std::size_t i = 0; i < dc.Records().size(); ++i)
            if (LayerOf(dc.Records()[i]) == layer && (!kind || dc.Records()[i].kind == *kind))
                indexes.push_back(i);
        return indexes;
    }

    // Grows over all drawings of a test; clear it before checking a second drawing by itself.
    std::vector<Call> calls_;
};

TEST_F(PlanDrawingTest, TheScreenDrawsItsLayersInTheFixedOrderWithThePointsBetweenStringsAndTexts)
{
    OpenThreePoints();
    AddStringTextAndSelection();
    ShowWindow(0, 0, 10);
    display_.m_displayByLayer = 0;
    display_.m_showPoints = 1;
    display_.m_showTriangles = 1;
    display_.m_showAreaPolygons = 1;
    // Needed for the grading layer: the next test leaves this unset and expects no grading.
    state_.m_landGradingOpen = 1;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawPlan(context);

    EXPECT_THAT(DrawnLayers(dc), ElementsAre("grading", "piling", "depth", "strings", "texts", "symbols",
                                             "triangles", "contours", "piles", "areas", "selected strings"));
    // The three red point marks come between the strings and the texts.
    const std::vector<std::size_t> marks = IndexesOf(dc, "", DrawKind::Pixel);
    const std::vector<std::size_t> strings = IndexesOf(dc, "strings");
    const std::vector<std::size_t> texts = IndexesOf(dc, "texts");
    // These checks must stop the test, since front and back below may not be called on an empty
    // vector.
    ASSERT_EQ(marks.size(), 3u);
    ASSERT_FALSE(strings.empty() || texts.empty());
    // With rising indexes, comparing the first mark to the last string line covers every pair.
    EXPECT_GT(marks.front(), strings.back());
    EXPECT_LT(marks.back(), texts.front());
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Pixel).size(), 3u);
    EXPECT_EQ(dc.State().pen, Pen{}) << "the sequence's pen is put back";
    EXPECT_THAT(ui_.StatusTexts(), ::testing::Contains("Drawing view"));
}

TEST_F(PlanDrawingTest, TheScreenSkipsWhatItsDisplaySwitchesTurnOff)
{
    OpenThreePoints();
    AddStringTextAndSelection();
    ShowWindow(0, 0, 10);
    display_.m_displayByLayer = 0;
    display_.m_showPoints = 0;
    display_.m_showNumbers = 0;
    // Heights stay on deliberately: the last check shows that they alone do not make a point
    // appear.
    display_.m_showHeights = 1;
    display_.m_showSymbols = 0;
    display_.m_showContours = 0;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawPlan(context);

    // Grading, triangles and areas are missing too, although this test does not set their
    // switches; it relies on their starting values.
    EXPECT_THAT(DrawnLayers(dc),
                ElementsAre("piling", "depth", "strings", "texts", "piles", "selected strings"));
    EXPECT_THAT(IndexesOf(dc, ""), IsEmpty()) << "no point is drawn without points or numbers shown";
}

TEST_F(PlanDrawingTest, AnEmptyJobDrawsOnlyThePilingGridOnTheScreenAndTheSheetOnPaper)
{
    OpenJob({});
    RecordingDeviceContext screen;
    PlanPaintContext onScreen = Context(&screen);
    DrawPlan(onScreen);
    EXPECT_THAT(Layers(), ElementsAre("piling"));

    // Without this the screen's piling call would still head the list for the paper.
    calls_.clear();
    plot_->m_originEast = 0.0;
    plot_->m_originNorth = 0.0;
    plot_->m_border = 1;
    plot_->m_gridType = 3;
    plot_->m_gridInterval = 100.0;
    RecordingDeviceContext page = PrintedPage();
    PlanPaintContext onPaper = Context(&page);
    DrawPlan(onPaper);
    EXPECT_THAT(Layers(), ElementsAre("border", "piling"));
    // The border stub draws nothing and the job is empty, so whatever was recorded before this
    // call comes from the grid.
    EXPECT_GT(CallOf("piling").recordsBefore, 0u) << "the grid lines come before the piling grid";
}

TEST_F(PlanDrawingTest, PaperIsClippedToThePlotWindowAndDrawsEveryPlotLayer)
{
    OpenThreePoints();
    AddStringTextAndSelection();
    plot_->m_shiftX = 10.0;
    plot_->m_shiftY = 20.0;
    plot_->m_sheetX = 400.0;
    plot_->m_sheetY = 250.0;
    plot_->m_plotBearing = 60.0;
    // These are the screen's switches. The three layers are still expected below, which shows that
    // paper does not follow them.
    display_.m_showSymbols = 0;
    display_.m_showTriangles = 0;
    display_.m_showContours = 0;
    RecordingDeviceContext page = PrintedPage();
    PlanPaintContext context = Context(&page);

    DrawPlan(context);

    // The string is still selected, but its selected form is not expected on paper.
    EXPECT_THAT(DrawnLayers(page), ElementsAre("piling", "depth", "strings", "texts", "symbols", "triangles",
                                               "contours", "piles"));
    // left trunc(10·10 + 1), top 10·trunc(250 + 20) - 1, right 10·trunc(400 + 10) - 1, bottom
    // trunc(10·20 + 1), in 0.1 mm on the y-up page.
    const DcRect window = DcRect{101, 2699, 4099, 201};
    // The recorded clip is in device units, so the expected corners go through the page's own
    // mapping. With y running up, 2699 is the top edge and 201 the bottom one.
    const DcPoint topLeft = page.LogicalToDevice({window.left, window.top});
    const DcPoint bottomRight = page.LogicalToDevice({window.right, window.bottom});
    ASSERT_TRUE(CallOf("piling").clip.has_value());
    EXPECT_EQ(*CallOf("piling").clip, (DcRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}));
    EXPECT_DOUBLE_EQ(transforms_.m_plotRotation, 60.0) << "the sheet's rotation is the plot's";
}

TEST_F(PlanDrawingTest, APrintMarksItsPointsBlackWhateverTheScreensBackground)
{
    OpenThreePoints();
    plot_->m_originEast = 0.0;
    plot_->m_originNorth = 0.0;
    plot_->m_pointSymbol = kSymbolCross;
    // Black and white are the two extremes, and each pass prints on a new page so that its lines
    // are counted from zero.
    for (const std::uint32_t background : {0x000000u, 0xFFFFFFu}) {
        SCOPED_TRACE(background);
        options_.backgroundColour = background;
        RecordingDeviceContext page = PrintedPage();
        PlanPaintContext context = Context(&page);

        DrawPlan(context);

        const std::vector<DrawRecord> marks = page.RecordsOfKind(DrawKind::Line);
        // Three points with two lines each make 6. The job has no string, so no other lines are
        // expected.
        ASSERT_EQ(marks.size(), 6u) << "a cross of two lines at each point";
        for (const DrawRecord& mark : marks)
            EXPECT_EQ(mark.state.pen.colour, (Rgb{0, 0, 0}));
    }
}

TEST_F(PlanDrawingTest, PrintingWithoutAPlotScaleSaysSoAndDrawsNothing)
{
    OpenThreePoints();
    plot_->m_scale = 0;
    RecordingDeviceContext page = PrintedPage();
    PlanPaintContext context = Context(&page);

    DrawPlan(context);

    EXPECT_THAT(ui_.Messages(), ElementsAre("You must select Plan View Parameters first"));
    // No stub was called either, so the missing scale is caught before the first registered layer.
    EXPECT_THAT(Layers(), IsEmpty());
    EXPECT_THAT(page.Records(), IsEmpty());
}

// A folder holding one string through points 1, 2 and 3, drawn with bearing labels.
void AddLabelledString(CQm1Doc& document)
{
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName("boundaries");
    folder->AddString("A", 1, 1);
    for (int point : {1, 2, 3})
        folder->AppendVertex(point, 0);
    // The document takes the folder over here, so its string and vertices have to be added before.
    document.FindOrCreateStringFolder(std::move(folder), 0, 0);
    CStringClassDef labelled;
    labelled.className = "0";
    labelled.annotationOn[kBearingAnnotation] = 1;
    // Added last, so that a test can reach it through EditClasses().back() and turn its labels
    // off.
    document.GetStringClassDefs().EditClasses().push_back(labelled);
}

// Returns the store inside the document rather than a copy, so a width set through it is the one
// the next drawing meets.
CStringStore& FirstStrings(CQm1Doc& document)
{
    for (const auto& item : document.GetStringFolders())
        if (std::string(item->GetName()) == "boundaries")
            return item->GetFolder()->GetStore();
    ADD_FAILURE() << "no folder of boundaries";
    return document.GetStringFolders().front()->GetFolder()->GetStore();
}

TEST_F(PlanDrawingTest, TheStringsArePreparedOnceOnTheScreenUntilTheJobChangesAndOnEveryPrint)
{
    OpenThreePoints();
    AddLabelledString(document_);
    // Preparing the strings writes this size into their width, which makes the width a visible
    // sign of it.
    plot_->m_pointSymbolSize = 4.0;
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawPlan(context);
    EXPECT_DOUBLE_EQ(FirstStrings(document_).GetStringWidth(0), 4.0);

    // Plants a width that differs from the plot's 4.0: it survives if the next drawing skips the
    // preparation and turns back to 4.0 if it does not.
    FirstStrings(document_).SetStringWidth(0, 1.0);
    DrawPlan(context);
    EXPECT_DOUBLE_EQ(FirstStrings(document_).GetStringWidth(0), 1.0) << "prepared once on the screen";

    document_.UpdateAllViews(0);
    DrawPlan(context);
    EXPECT_DOUBLE_EQ(FirstStrings(document_).GetStringWidth(0), 4.0) << "prepared again after a change";

    // The job has not changed since the last drawing, so a return to 4.0 can only be due to
    // printing.
    FirstStrings(document_).SetStringWidth(0, 1.0);
    RecordingDeviceContext page = PrintedPage();
    PlanPaintContext onPaper = Context(&page);
    DrawPlan(onPaper);
    EXPECT_DOUBLE_EQ(FirstStrings(document_).GetStringWidth(0), 4.0) << "every print prepares them";
}

TEST_F(PlanDrawingTest, AnotherJobInTheSameRunGetsItsStringsPreparedToo)
{
    OpenThreePoints();
    AddLabelledString(document_);
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);
    DrawPlan(context);

    // Drawn after the first job was prepared, on the same device. A record of the preparation
    // shared by all documents would leave this one unprepared.
    CQm1Doc second;
    ASSERT_TRUE(second.OnOpenDocument(WriteJob(
        folder_.Path(), "other", {MakeRecord(1, 10, 10), MakeRecord(2, 20, 10), MakeRecord(3, 20, 20)})));
    AddLabelledString(second);
    CPlotControlParams secondPlot(second.GetJobDrive(), second.GetJobFolder(), second.GetJobName(),
                                  &second.m_pointStore, &second);
    secondPlot.m_pointSymbolSize = 3.0;
    // The values go by position and must follow the order PlanPaintContext expects. Apart from the
    // device, only the document and the plot differ from the fixture's own.
    PlanPaintContext secondContext{&dc,        second,   transforms_, state_, display_,
                                   secondPlot, options_, client_,     abort_, std::nullopt};
    DrawPlan(secondContext);
    EXPECT_DOUBLE_EQ(FirstStrings(second).GetStringWidth(0), 3.0);
}

TEST_F(PlanDrawingTest, StringsWithoutBearingOrDistanceLabelsAreNotPreparedOnTheScreen)
{
    OpenThreePoints();
    AddLabelledString(document_);
    // The helper turns on the bearing label alone, so clearing it leaves the class without a
    // reason to be prepared.
    document_.GetStringClassDefs().EditClasses().back().annotationOn[kBearingAnnotation] = 0;
    FirstStrings(document_).SetStringWidth(0, 1.0);
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawPlan(context);

    EXPECT_DOUBLE_EQ(FirstStrings(document_).GetStringWidth(0), 1.0);
}

TEST_F(PlanDrawingTest, AConfirmedPlotShowsThePrintedPageAtThePlotScaleTurnedByTheRotation)
{
    OpenThreePoints();
    ShowWindow(0, 0, 1);
    document_.m_plotSheetConfirmed = 1;
    plot_->m_originEast = 100.0;
    plot_->m_originNorth = 200.0;
    plot_->m_scale = 500;
    plot_->m_plotBearing = 90.0;  // the sheet's X along east
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);
    context.defaultPaperMm = DcSize{210, 297};

    DrawPlan(context);

    const std::vector<DrawRecord> lines = dc.RecordsOfKind(DrawKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // 210 mm and 297 mm at 1:500 are 105 m and 148.5 m; the sheet runs up from its origin.
    const auto at = [this](double e, double n) {
        // Corners are converted with the same transforms as the drawing, so the test does not
        // depend on the window's pixel size.
        return DcPoint{transforms_.WorldToPixelX(e), transforms_.WorldToPixelY(n)};
    };
    // East runs from 100 to 100 + 105 = 205 and north from 200 to 200 + 148.5 = 348.5. The first
    // corner is repeated to close the outline.
    EXPECT_THAT(lines[0].points,
                ElementsAre(at(100, 200), at(205, 200), at(205, 348.5), at(100, 348.5), at(100, 200)));
    EXPECT_EQ(lines[0].state.pen.style, PenStyle::Dash);

    // Two drawings without a paper size must give a single message, so the complaint is not
    // repeated at each repaint.
    context.defaultPaperMm.reset();
    DrawPlan(context);
    DrawPlan(context);
    EXPECT_THAT(ui_.Messages(), ElementsAre("Error getting paper size from Print Defaults"));
}

TEST_F(PlanDrawingTest, SelectedPointsAreLabelledBoldItalicUnderlinedWithARedMark)
{
    OpenThreePoints();
    ShowWindow(0, 0, 10);
    // With points off, the one label and the one mark found below must come from the selection.
    display_.m_showPoints = 0;
    display_.m_displayByLayer = 0;
    options_.backgroundColour = 0;
    // Point 3 exists and 99 does not, which covers a selection that still names a missing point.
    document_.GetSelectedPoints() = {3, 99};
    RecordingDeviceContext dc;
    PlanPaintContext context = Context(&dc);

    DrawPlan(context);

    const std::vector<DrawRecord> texts = dc.RecordsOfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u) << "a selected number without a point is passed over";
    EXPECT_EQ(texts[0].text, "3");
    const int x = transforms_.WorldToPixelX(20);
    const int y = transforms_.WorldToPixelY(20);
    // The label starts 5 pixels right of the point and 3 above it, as pixel y grows downwards.
    EXPECT_EQ(texts[0].points[0], (DcPoint{x + 5, y - 3}));
    EXPECT_EQ(texts[0].state.textColour, (Rgb{255, 255, 255}));
    EXPECT_TRUE(texts[0].state.font.italic && texts[0].state.font.underline);
    EXPECT_EQ(texts[0].state.font.weight, kFontWeightBold);
    const std::vector<DrawRecord> marks = dc.RecordsOfKind(DrawKind::Pixel);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].colour, (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace qm::test
