#include "draw/PlanMetafileRecording.h"

#include "PlanPaintFixture.h"
#include "draw/JobTexts.h"
#include "draw/LoadMetafile.h"
#include "draw/PlanDrawing.h"
#include "jobdb/StringFolder.h"
#include "platform/MetafilePlayer.h"
#include "testing/FileSizeLimit.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

constexpr std::uint32_t kStringPen = 0x00FF0000;  // blue
constexpr const char* kTextWords = "survey note";

// A screen of 1000 x 800 pixels at 254 an inch: 100 x 80 mm.
RecordingDeviceSetup Screen()
{
    RecordingDeviceSetup setup;
    setup.horzRes = setup.physicalWidth = 1000;
    setup.vertRes = setup.physicalHeight = 800;
    setup.logPixelsX = setup.logPixelsY = 254;
    return setup;
}

// Three points from (10, 10) to (20, 20), a string through them, a text at (15, 15), the first point
// and the string selected; the screen black, the transforms set up for a recording as the view sets
// them (the print extent of the points: 10 m by 10 m, 1000 units each way).
class PlanMetafileRecordingTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        PlanPaintFixture::SetUp();
        JobPartReaders::Register(JobPart::Texts, ReadJobTexts);
        OpenJob({MakeRecord(1, 10, 10), MakeRecord(2, 20, 10), MakeRecord(3, 20, 20)});
        AddStringAndText(kStringPen, kTextWords);
        document_.SelectPoint(1);
        TextsOf(document_)->m_textItems.back().size = 10;

        ShowWindow(0, 0, 10);
        options_.backgroundColour = 0;
        display_.m_displayByLayer = 0;
        display_.m_showPoints = 1;
        transforms_.m_emfExport = 1;
        transforms_.m_emfScale = 1.0;
        frame_ = transforms_.PrintExtentOf({10, 20, 10, 20});
    }
    void TearDown() override
    {
        JobPartReaders::Unregister(JobPart::Texts);
        PlanPaintFixture::TearDown();
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    DcRect frame_;
    RecordingDeviceContext screen_{Screen()};
};

TEST_F(PlanMetafileRecordingTest, ThePlanIsRecordedWithTheFrameTheReferenceAndTheDescription)
{
    PlanPaintContext context = Context(&screen_);
    RecordPlanMetafile(context, frame_, PathOf("plan.emf"));

    EXPECT_EQ(context.dc, &screen_);
    EXPECT_EQ(transforms_.m_emfExport, 0);
    EXPECT_EQ(state_.m_emfRefHorzSize, 100);
    EXPECT_EQ(state_.m_emfRefVertSize, 80);
    EXPECT_EQ(state_.m_emfRefHorzRes, 1000);
    EXPECT_EQ(state_.m_emfRefVertRes, 800);
    EXPECT_TRUE(screen_.Records().empty()) << "nothing is drawn on the screen while recording";
    EXPECT_THAT(ui_.Messages(), IsEmpty());

    const std::unique_ptr<Metafile> picture = LoadMetafile(PathOf("plan.emf"), nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Header().frame, (DcRect{0, 0, 1000, 1000}));
    EXPECT_EQ(picture->Header().description, "QMK");
    EXPECT_EQ(picture->Header().devicePixels, (DcSize{1000, 800}));
    EXPECT_EQ(picture->Header().deviceMillimetres, (DcSize{100, 80}));
    // 1:1000: the frame is 10 mm a side, 100 pixels of the reference device.
    EXPECT_DOUBLE_EQ(picture->Frame().right, 100.0);
}

// Played at its own units (the frame in 0.01 mm), the metafile draws what the painters drew into it:
// the points' red marks at 100 units a metre from the extent's north-west corner, the string, the
// text; and nothing of the screen's marks (the selected point's number, the selected string).
TEST_F(PlanMetafileRecordingTest, ThePlayedMetafileDrawsThePaintersPrimitivesWithoutTheScreensMarks)
{
    PlanPaintContext context = Context(&screen_);
    RecordPlanMetafile(context, frame_, PathOf("plan.emf"));
    const std::unique_ptr<Metafile> picture = LoadMetafile(PathOf("plan.emf"), nullptr);
    ASSERT_NE(picture, nullptr);
    RecordingDeviceContext played(Screen());
    PlayMetafile(*picture, played, frame_);

    // The painters drawing into a recording device of the frame's size with the transforms in the
    // metafile's units.
    transforms_.m_emfExport = 1;
    RecordingDeviceSetup frameSized;
    frameSized.horzRes = frameSized.vertRes = 1000;
    RecordingDeviceContext direct(frameSized);
    PlanPaintContext directContext = Context(&direct);
    DrawPlan(directContext);

    ASSERT_EQ(played.Records().size(), direct.Records().size());
    for (std::size_t i = 0; i < direct.Records().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(played.Records()[i].kind, direct.Records()[i].kind);
        EXPECT_EQ(played.Records()[i].points, direct.Records()[i].points);
        EXPECT_EQ(played.Records()[i].text, direct.Records()[i].text);
    }
    std::vector<DcPoint> marks;
    for (const DrawRecord& pixel : played.RecordsOfKind(DrawKind::Pixel))
        marks.push_back(pixel.points.at(0));
    EXPECT_THAT(marks, ElementsAre(DcPoint{0, 1000}, DcPoint{1000, 1000}, DcPoint{1000, 0}));
    std::vector<DrawRecord> stringLines;
    for (const DrawRecord& line : played.RecordsOfKind(DrawKind::Line))
        if (line.state.pen.colour == Rgb::FromColorRef(kStringPen))
            stringLines.push_back(line);
    // Each segment once: the selected string drawn over it is the screen's.
    ASSERT_EQ(stringLines.size(), 2u);
    EXPECT_EQ(stringLines[0].points, (std::vector<DcPoint>{{0, 1000}, {1000, 1000}}));
    // The one-pixel pen, one pixel of the reference device (ten hundredths of a millimetre) wide.
    for (const DrawRecord& line : stringLines)
        EXPECT_EQ(line.state.pen.width, 10);
    std::vector<std::string> texts;
    for (const DrawRecord& text : played.RecordsOfKind(DrawKind::Text))
        texts.push_back(text.text);
    EXPECT_THAT(texts, ::testing::Contains(kTextWords));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains("1")))
        << "the selected point's number is the screen's";
    // A 10-point text is 200 units, 2 mm, high.
    for (const DrawRecord& text : played.RecordsOfKind(DrawKind::Text)) {
        if (text.text == kTextWords) {
            EXPECT_EQ(text.state.font.height, 200);
        }
    }
    // The metafile takes paper's colours: the black text stays black on a black screen too.
    for (const DrawRecord& text : played.RecordsOfKind(DrawKind::Text)) {
        if (text.text == kTextWords) {
            EXPECT_EQ(text.state.textColour, (Rgb{0, 0, 0}));
        }
    }
}

TEST_F(PlanMetafileRecordingTest, AMetafileThatCannotBeMadeIsReportedAndTheRequestEnds)
{
    PlanPaintContext context = Context(&screen_);
    RecordPlanMetafile(context, frame_, PathOf("no such folder/plan.emf"));
    EXPECT_THAT(ui_.Messages(), ElementsAre("Metafile could not be created\nwindows error# 2"));
    EXPECT_EQ(transforms_.m_emfExport, 0);
    EXPECT_EQ(context.dc, &screen_);
}

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A write that fails half way (a file size limit) leaves neither a cut-short metafile nor a
// temporary file, and a metafile already there as it was.
TEST_F(PlanMetafileRecordingTest, AWriteThatFailsMidwayIsReportedAndLeavesNoPartialFile)
{
    {
        std::ofstream old(folder_ / "plan.emf", std::ios::binary);
        old << "the old picture";
    }
    PlanPaintContext context = Context(&screen_);
    {
        const FileSizeLimit limit(200);
        RecordPlanMetafile(context, frame_, PathOf("plan.emf"));
    }
    EXPECT_THAT(ui_.Messages(), ElementsAre("Metafile could not be created\nwindows error# 27"));
    EXPECT_EQ(Contents(folder_ / "plan.emf"), "the old picture");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path()))
        EXPECT_EQ(entry.path().filename().string().find("plan.emf.qmsave"), std::string::npos)
            << entry.path() << " was left";
    EXPECT_EQ(transforms_.m_emfExport, 0);
}

}  // namespace
}  // namespace qm::test
