/*
 * Draws a job's text items with DrawTextItems into recording contexts, as a screen and as a
 * printed page, and checks where and how the lines of text came out. SetUp opens a job and fixes
 * the view and the plot sheet, Add puts items straight into the open document, and DrawOnScreen
 * and DrawOnPaper return the recorded texts. Each record keeps the state it was drawn with, so
 * font, colour and alignment can be checked after the painter has put the context back.
 */
#include "draw/TextPainter.h"

#include "PlanPaintFixture.h"
#include "draw/JobTexts.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

class TextPainterTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        PlanPaintFixture::SetUp();
        // The reader has to be registered before the job is opened: a job opened without it has no
        // texts part, and Items() would follow a null pointer.
        JobPartReaders::Register(JobPart::Texts, ReadJobTexts);
        OpenJob({MakeRecord(25, 150.0, 250.0), MakeRecord(30, 160.0, 260.0)});
        // The screen: world (100, 200) at the lower left of an 800 by 600 client, 1 pixel a metre.
        ShowWindow(100.0, 200.0, 1.0);
        // The sheet: 1:1000 from (100, 200), north up, no shift.
        plot_->m_scale = 1000;
        plot_->m_originEast = 100.0;
        plot_->m_originNorth = 200.0;
        plot_->m_shiftX = 0.0;
        plot_->m_shiftY = 0.0;
        transforms_.m_plotRotation = 90.0;
    }

    void TearDown() override
    {
        // The registration is shared by the whole test program and would otherwise outlast this
        // test.
        JobPartReaders::Unregister(JobPart::Texts);
        PlanPaintFixture::TearDown();
    }

    std::vector<CTextItem>& Items() { return TextsOf(document_)->m_textItems; }

    // The reference is into the document's vector and holds until the next Add, which may move the
    // items.
    CTextItem& Add(const std::string& words, double east, double north, double bearing = 90.0)
    {
        CTextItem item = NewTextItem();
        item.text = words;
        item.east = east;
        item.north = north;
        item.bearing = bearing;
        Items().push_back(item);
        return Items().back();
    }

    std::vector<DrawRecord> Draw(RecordingDeviceContext& dc)
    {
        PlanPaintContext context = Context(&dc);
        DrawTextItems(context);
        return dc.RecordsOfKind(DrawKind::Text);
    }

    // A fresh context for each drawing keeps the records of earlier ones out.
    std::vector<DrawRecord> DrawOnScreen()
    {
        RecordingDeviceContext screen;
        return Draw(screen);
    }

    std::vector<DrawRecord> DrawOnPaper()
    {
        RecordingDeviceContext page = PrintedPage();
        return Draw(page);
    }
};

std::vector<std::string> Words(const std::vector<DrawRecord>& records)
{
    std::vector<std::string> words;
    for (const DrawRecord& record : records)
        words.push_back(record.text);
    return words;
}

// The first point of a text record is the place it was written at; at() throws if there is none.
std::vector<DcPoint> Positions(const std::vector<DrawRecord>& records)
{
    std::vector<DcPoint> positions;
    for (const DrawRecord& record : records)
        positions.push_back(record.points.at(0));
    return positions;
}

// Screen y counts down from the 600 of the client, so north 200 gives 600 and north 250 gives 550.
// Sheet y counts up, so the same two give 0 and 500.
TEST_F(TextPainterTest, WritesEachTextAtItsScreenAndSheetPosition)
{
    Add("Gate", 120.0, 200.0);
    Add("Shed", 150.0, 250.0);
    const std::vector<DrawRecord> screen = DrawOnScreen();
    EXPECT_THAT(Words(screen), ElementsAre("Gate", "Shed"));
    EXPECT_THAT(Positions(screen), ElementsAre(DcPoint{20, 600}, DcPoint{50, 550}));

    // 20 m east of the plot origin at 1:1000 is 20 mm along the sheet, in tenths of a millimetre.
    const std::vector<DrawRecord> paper = DrawOnPaper();
    EXPECT_THAT(Words(paper), ElementsAre("Gate", "Shed"));
    EXPECT_THAT(Positions(paper), ElementsAre(DcPoint{200, 0}, DcPoint{500, 500}));
}

struct BearingCase {
    double bearing;
    int screenEscapement;  // tenths of a degree anticlockwise from east
};

// Bearings run clockwise from north, escapements anticlockwise from east, so 45 gives (90 - 45) *
// 10 = 450. Above 180 half a turn is taken off first: 200 becomes 20 and gives 700. Exactly 180 is
// not turned back; its -900 is written as 2700.
TEST_F(TextPainterTest, BearingsAboveAHalfTurnAreTurnedBack)
{
    const BearingCase cases[] = {{90.0, 0},    {270.0, 0},    {45.0, 450}, {225.0, 450},
                                 {200.0, 700}, {180.0, 2700}, {0.0, 900},  {135.0, 3150}};
    for (const BearingCase& c : cases) {
        SCOPED_TRACE(c.bearing);
        Items().clear();
        Add("Text", 150.0, 250.0, c.bearing);
        const std::vector<DrawRecord> screen = DrawOnScreen();
        ASSERT_EQ(screen.size(), 1u);
        EXPECT_EQ(screen[0].state.font.escapement, c.screenEscapement);
        // On paper the angle is given the other way round, so that the text turns the same way.
        const std::vector<DrawRecord> paper = DrawOnPaper();
        ASSERT_EQ(paper.size(), 1u);
        EXPECT_EQ(paper[0].state.font.escapement, -c.screenEscapement);
        // The drawing leaves the stored bearing alone.
        EXPECT_EQ(Items()[0].bearing, c.bearing);
    }
}

struct HeightCase {
    std::int32_t size;
    int plotScale;
    double pixelsPerMetre;
    int screenHeight;
};

// A point is 25.4 / 72 mm, and the plot scale turns that into metres on the ground: 12 points are
// 4.233 mm, at 1:1000 4.233 m, and at 10 pixels a metre 42 pixels. The result is held between 6
// and 16383.
TEST_F(TextPainterTest, ScreenTextsKeepTheirSizeOnTheGroundWithinBounds)
{
    const HeightCase cases[] = {
        {12, 1000, 1.0, 6},          // 4.23 pixels by the size, raised to the lowest height
        {12, 1000, 10.0, 42},        // 42.33
        {100, 1000, 1.0, 35},        // 35.28
        {12, 500, 10.0, 21},         // 21.17
        {12, 1000, 10000.0, 16383},  // 42333, held to the highest height
        {0, 1000, 10.0, 6},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.size << " points at 1:" << c.plotScale << ", " << c.pixelsPerMetre);
        Items().clear();
        Add("Text", 100.0, 200.0).size = c.size;
        plot_->m_scale = c.plotScale;
        ShowWindow(100.0, 200.0, c.pixelsPerMetre);
        const std::vector<DrawRecord> screen = DrawOnScreen();
        ASSERT_EQ(screen.size(), 1u);
        EXPECT_EQ(screen[0].state.font.height, c.screenHeight);
    }
}

// One point is about 3.53 tenths of a millimetre, so 12 points give 42 and 10 give 35. The bounds
// are those of the screen: 1 point (3.5) is raised to 6 and 5000 (17639) held to 16383.
TEST_F(TextPainterTest, PaperTextsHaveTheirSizeInPoints)
{
    const std::pair<std::int32_t, int> cases[] = {{12, 42}, {10, 35}, {1, 6}, {5000, 16383}};
    for (const auto& [size, height] : cases) {
        SCOPED_TRACE(size);
        Items().clear();
        Add("Text", 150.0, 250.0).size = size;
        const std::vector<DrawRecord> paper = DrawOnPaper();
        ASSERT_EQ(paper.size(), 1u);
        EXPECT_EQ(paper[0].state.font.height, height);
    }
}

// The stored position (0, 0) counts for nothing while the text is on point 25, which SetUp puts at
// (150, 250). After the point is deleted the text is skipped in the drawing but not removed from
// the job.
TEST_F(TextPainterTest, ATextOnAPointFollowsThePointAndIsLeftOutWhenThePointIsGone)
{
    Add("On 25", 0.0, 0.0).point = 25;
    Add("Free", 110.0, 210.0).point = 0;  // below 1: not on a point
    EXPECT_THAT(Positions(DrawOnScreen()), ElementsAre(DcPoint{50, 550}, DcPoint{10, 590}));

    ASSERT_EQ(document_.m_pointStore.DeletePoint(25, true), 0);
    const std::vector<DrawRecord> screen = DrawOnScreen();
    EXPECT_THAT(Words(screen), ElementsAre("Free"));
    EXPECT_THAT(Words(DrawOnPaper()), ElementsAre("Free"));
    EXPECT_EQ(Items()[0].text, "On 25") << "the text stays in the job";
}

TEST_F(TextPainterTest, LinesFollowOneUnderTheOtherByTwoThirdsOfTheirHeight)
{
    // On paper 12 points are 42 tenths of a millimetre: the lines are 28 apart, downwards on the page.
    Add("One\r\nTwo\r\nThree", 150.0, 250.0);
    const std::vector<DrawRecord> paper = DrawOnPaper();
    EXPECT_THAT(Words(paper), ElementsAre("One", "Two", "Three"));
    EXPECT_THAT(Positions(paper), ElementsAre(DcPoint{500, 500}, DcPoint{500, 472}, DcPoint{500, 444}));

    // On the screen at 10 pixels a metre the height is 42 pixels: 28 further down each line.
    ShowWindow(100.0, 200.0, 10.0);
    const std::vector<DrawRecord> screen = DrawOnScreen();
    EXPECT_THAT(Positions(screen), ElementsAre(DcPoint{500, 100}, DcPoint{500, 128}, DcPoint{500, 156}));
}

TEST_F(TextPainterTest, TheNextLineOfATurnedTextIsDownInTheTextsOwnFrame)
{
    // Reading northwards, the next line lies to the east.
    Add("Up\r\nNext", 150.0, 250.0, 0.0);
    EXPECT_THAT(Positions(DrawOnPaper()), ElementsAre(DcPoint{500, 500}, DcPoint{528, 500}));
    ShowWindow(100.0, 200.0, 10.0);
    EXPECT_THAT(Positions(DrawOnScreen()), ElementsAre(DcPoint{500, 100}, DcPoint{528, 100}));
}

// The break at the end of the first text adds no line. The empty middle line of the second is not
// recorded but still moves the next one on: 500 - 2 * 28 = 444.
TEST_F(TextPainterTest, ALineBreakAtTheEndEndsTheTextAndEmptyLinesTakeTheirPlace)
{
    Add("Last\r\n", 150.0, 250.0);
    Add("Top\r\n\r\nBottom", 150.0, 250.0);
    const std::vector<DrawRecord> paper = DrawOnPaper();
    EXPECT_THAT(Words(paper), ElementsAre("Last", "Top", "Bottom"));
    EXPECT_THAT(Positions(paper), ElementsAre(DcPoint{500, 500}, DcPoint{500, 500}, DcPoint{500, 444}));
}

TEST_F(TextPainterTest, LinesStartingOutsideTheDeviceRangeAreNotWritten)
{
    // 10 pixels a metre: the text starts at x 31990, its next line (eastwards) at 32018.
    ShowWindow(100.0, 200.0, 10.0);
    // Each line is checked by itself, so the first is written although the second is not. Far
    // would start at x 32000 and Below at y 600 + 32000 = 32600, both out of range.
    Add("In\r\nOut", 100.0 + 3199.0, 250.0, 0.0);
    Add("Far", 100.0 + 3200.0, 250.0);
    Add("Below", 150.0, 200.0 - 3200.0);
    EXPECT_THAT(Positions(DrawOnScreen()), ElementsAre(DcPoint{31990, 100}));
}

TEST_F(TextPainterTest, TextsAreWrittenInTheirFontAndColourOnTheBaseline)
{
    // Everything is set on item before the second Add, which may move the items and leave this
    // reference dangling.
    CTextItem& item = Add("Styled", 150.0, 250.0);
    item.font = "Times New Roman";
    item.style = "Bold Italic";
    item.colour = 0x00336699;
    item.underline = 1;
    item.strikeout = 1;
    CTextItem& plain = Add("Plain", 150.0, 250.0);
    plain.style = "Regular";

    RecordingDeviceContext screen;
    const DrawState before = screen.State();
    const std::vector<DrawRecord> texts = Draw(screen);
    ASSERT_EQ(texts.size(), 2u);
    const DrawState& styled = texts[0].state;
    EXPECT_EQ(styled.font.faceName, "Times New Roman");
    EXPECT_EQ(styled.font.weight, kFontWeightBold);
    EXPECT_TRUE(styled.font.italic);
    // The item asks for underlining, but the font selected for it is expected without.
    EXPECT_FALSE(styled.font.underline);
    EXPECT_EQ(styled.textColour, (Rgb{0x99, 0x66, 0x33}));
    EXPECT_EQ(styled.textAlign, (TextAlign{HorizontalAlign::Left, VerticalAlign::Baseline}));
    EXPECT_EQ(styled.backgroundMode, BackgroundMode::Transparent);
    EXPECT_EQ(texts[1].state.font.faceName, "Arial");
    EXPECT_EQ(texts[1].state.font.weight, kFontWeightNormal);
    EXPECT_FALSE(texts[1].state.font.italic);
    EXPECT_EQ(texts[1].state.textColour, kBlack);

    // The context is left as it was found.
    EXPECT_EQ(screen.State().font, before.font);
    EXPECT_EQ(screen.State().textColour, before.textColour);
    EXPECT_EQ(screen.State().textAlign, before.textAlign);
    EXPECT_EQ(screen.State().backgroundMode, before.backgroundMode);
}

// Only the colour used for drawing changes, and only on the black screen: 0 and 1 become white
// while red is kept. On paper 1 stays the near-black (1, 0, 0).
TEST_F(TextPainterTest, BlackTextsShowWhiteOnABlackScreenButStayBlackOnPaper)
{
    Add("Black", 150.0, 250.0).colour = 0;
    Add("Red", 150.0, 250.0).colour = 0x000000FF;
    // The near-black that jobs also store for black, as the string lines and labels read it.
    Add("Near black", 150.0, 250.0).colour = 1;
    options_.backgroundColour = 0;
    const std::vector<DrawRecord> screen = DrawOnScreen();
    ASSERT_EQ(screen.size(), 3u);
    EXPECT_EQ(screen[0].state.textColour, kWhite);
    EXPECT_EQ(screen[1].state.textColour, (Rgb{255, 0, 0}));
    EXPECT_EQ(screen[2].state.textColour, kWhite);

    const std::vector<DrawRecord> paper = DrawOnPaper();
    ASSERT_EQ(paper.size(), 3u);
    EXPECT_EQ(paper[0].state.textColour, kBlack);
    EXPECT_EQ(paper[2].state.textColour, (Rgb{1, 0, 0}));
    EXPECT_EQ(Items()[0].colour, 0u);
}

TEST_F(TextPainterTest, ShowsItsStatusWhileItDraws)
{
    Add("Gate", 120.0, 230.0);
    ui_.ClearRecords();
    DrawOnScreen();
    EXPECT_THAT(ui_.StatusTexts(), ElementsAre("drawing any text", ""));

    // A drawing export has no device context: the status alone.
    ui_.ClearRecords();
    PlanPaintContext exporting = Context(nullptr);
    DrawTextItems(exporting);
    EXPECT_THAT(ui_.StatusTexts(), ElementsAre("drawing any text", ""));
}

TEST_F(TextPainterTest, EscapeStopsTheDrawing)
{
    Add("Gate", 120.0, 230.0);
    Add("Shed", 130.0, 230.0);
    // The request is there before the first text, so none is drawn. The painter sets it back to 0,
    // and so the next drawing is complete.
    state_.m_abort = 1;
    EXPECT_THAT(DrawOnScreen(), IsEmpty());
    EXPECT_EQ(state_.m_abort, 0);
    EXPECT_THAT(Words(DrawOnScreen()), ElementsAre("Gate", "Shed"));
}

TEST_F(TextPainterTest, AJobWithoutTextsDrawsNothing)
{
    // SetUp has registered the reader, so it is taken out before the other job is opened. TearDown
    // unregisters it a second time, which has to do no harm.
    JobPartReaders::Unregister(JobPart::Texts);
    CQm1Doc other;
    const std::string path = WriteJob(folder_.Path(), "other", {MakeRecord(1, 100.0, 200.0)});
    ASSERT_TRUE(other.OnOpenDocument(path));
    ASSERT_EQ(TextsOf(other), nullptr);
    RecordingDeviceContext screen;
    PlanPaintContext context{&screen, other,    transforms_, state_, display_,
                             *plot_,  options_, client_,     abort_, std::nullopt};
    DrawTextItems(context);
    EXPECT_THAT(screen.Records(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
