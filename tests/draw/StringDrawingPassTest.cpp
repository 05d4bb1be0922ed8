#include "draw/StringDrawingPass.h"

#include "StringPaintFixture.h"
#include "document/Qm1Doc.h"
#include "draw/JobHatches.h"
#include "jobdb/PointStore.h"
#include "platform/RecordingDeviceContext.h"
#include "plot/PlotControlParams.h"
#include "testing/CaseName.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using K = DrawKind;

const std::string kEntered = "Strings - Entered drawlotlines";
const std::string kFills = "Strings - drawing fill and hatch areas";
const std::string kLines = "Strings - drawing string lines";
const std::string kIds = "Strings - drawing string IDs";
const std::string kDistances = "Strings - drawing string distances";
const std::string kChainages = "Strings - drawing string chainages";

constexpr std::uint32_t kGreenFill = 0x00FF00;

// Records the status texts and presses Escape when one of them shows for the given time.
class EscapeAtStatus : public ScriptedUiServices {
public:
    void Arm(int& abortFlag, const std::string& text, int occurrence)
    {
        abortFlag_ = &abortFlag;
        text_ = text;
        countdown_ = occurrence;
    }
    void Status(const std::string& text) override
    {
        ScriptedUiServices::Status(text);
        if (abortFlag_ != nullptr && text == text_ && --countdown_ == 0)
            *abortFlag_ = 1;
    }

private:
    int* abortFlag_ = nullptr;
    std::string text_;
    int countdown_ = 0;
};

// While it lives the job's hatch patterns are read from a hatch file of one pattern of level
// lines (or none are read); the reader before it comes back at the end.
class ScopedHatchReader {
public:
    explicit ScopedHatchReader(std::optional<std::string> hatchFile)
    {
        if (const JobPartReader* reader = JobPartReaders::Find(JobPart::Hatches))
            previous_ = *reader;
        if (!hatchFile) {
            JobPartReaders::Unregister(JobPart::Hatches);
            return;
        }
        JobPartReaders::Register(JobPart::Hatches, [path = *hatchFile](CQm1Doc&) {
            auto hatches = std::make_unique<JobHatches>();
            hatches->library.Load(path);
            return std::unique_ptr<JobPartData>(std::move(hatches));
        });
    }
    ~ScopedHatchReader()
    {
        if (previous_)
            JobPartReaders::Register(JobPart::Hatches, previous_);
        else
            JobPartReaders::Unregister(JobPart::Hatches);
    }
    ScopedHatchReader(const ScopedHatchReader&) = delete;
    ScopedHatchReader& operator=(const ScopedHatchReader&) = delete;

private:
    JobPartReader previous_;
};

// The screen window 0..800 by 0..600 at a pixel a metre: (e + 0.5, n + 0.5) is the pixel
// (e, 599 - n). Lots are squares of 50 m from their south-west corner.
class StringDrawingPassTest : public StringPaintFixture {
protected:
    void SetUp() override
    {
        StringPaintFixture::SetUp();
        UiServices::Install(&statusUi_);
        ShowWindow(0, 0, 1.0);
    }

    void OpenLots(const std::vector<std::pair<double, double>>& corners)
    {
        std::vector<CPointRecord> records;
        int number = 1;
        for (const auto& [e, n] : corners) {
            records.push_back(MakeRecord(number++, e + 0.5, n + 0.5));
            records.push_back(MakeRecord(number++, e + 50.5, n + 0.5));
            records.push_back(MakeRecord(number++, e + 50.5, n + 50.5));
            records.push_back(MakeRecord(number++, e + 0.5, n + 50.5));
        }
        OpenJob(records);
        document_.GetStringClassDefs().EditClasses() = {FillClass("FILLED", kGreenFill),
                                                        HatchClass("HATCHED", "LINES")};
        statusUi_.ClearRecords();
    }
    // The k-th lot (from 0) as a closed string of the class.
    void AddLot(CStringFolder& folder, int k, const std::string& stringClass = "FILLED")
    {
        const int first = 4 * k + 1;
        AddString(folder, {{first}, {first + 1}, {first + 2}, {first + 3}, {first}}, 0, 1, stringClass);
    }

    void Draw(DeviceContext& dc)
    {
        PlanPaintContext context = Context(&dc);
        DrawLotLines(context);
    }

    std::vector<DrawKind> Kinds(const RecordingDeviceContext& dc) const
    {
        std::vector<DrawKind> kinds;
        for (const DrawRecord& record : dc.Records())
            kinds.push_back(record.kind);
        return kinds;
    }

    // The status texts of a pass over the job's folders: its two empty default folders, then
    // `folders` more, and then the stages the last folder got to.
    static std::vector<std::string> PassStatus(int folders, const std::vector<std::string>& lastStages = {})
    {
        std::vector<std::string> texts{kEntered};
        for (int k = 0; k < kDefaultFolders + folders; ++k)
            texts.insert(texts.end(), {kFills, kLines, kIds, kDistances, kChainages});
        texts.insert(texts.end(), lastStages.begin(), lastStages.end());
        texts.push_back("");
        return texts;
    }

    // Every job opens with two empty folders.
    static constexpr int kDefaultFolders = 2;
    EscapeAtStatus statusUi_;
};

TEST_F(StringDrawingPassTest, EachFolderRunsItsStagesInOrderWithTheirStatusTexts)
{
    OpenLots({{100, 100}, {300, 100}});
    AddLot(AddFolder("first"), 0);
    AddLot(AddFolder("second"), 1);
    RecordingDeviceContext dc;
    Draw(dc);
    ASSERT_EQ(document_.GetStringFolders().size(), kDefaultFolders + 2u);
    EXPECT_EQ(statusUi_.StatusTexts(), PassStatus(2));
    // Each folder's fill lies under its lines.
    EXPECT_THAT(Kinds(dc), ElementsAre(K::Polygon, K::Line, K::Line, K::Line, K::Line, K::Polygon, K::Line,
                                       K::Line, K::Line, K::Line));
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Polygon)[1].points[0], (DcPoint{300, 499}));
}

TEST_F(StringDrawingPassTest, AJobWithoutFoldersStillShowsAndClearsItsStatus)
{
    OpenLots({});
    CQm1Doc withoutFolders;
    ASSERT_THAT(withoutFolders.GetStringFolders(), IsEmpty());
    RecordingDeviceContext dc;
    PlanPaintContext context{&dc,    withoutFolders, transforms_, state_, display_,
                             *plot_, options_,       client_,     abort_, std::nullopt};
    DrawLotLines(context);
    EXPECT_THAT(statusUi_.StatusTexts(), ElementsAre(kEntered, ""));
    EXPECT_THAT(dc.Records(), IsEmpty());
}

struct EscapeCase {
    const char* name;
    std::string pressedAt;
    std::vector<std::string> stagesShown;
    std::vector<DrawKind> drawn;
};

class StringDrawingEscapeTest : public StringDrawingPassTest,
                                public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(StringDrawingEscapeTest, EscapeStopsAtTheNextStageAndTheFoldersAfterItAreNotDrawn)
{
    OpenLots({{100, 100}, {300, 100}});
    CStringFolder& first = AddFolder("first");
    AddLot(first, 0);
    AddLot(AddFolder("second"), 1);
    // The folder "first" follows the two default folders.
    statusUi_.Arm(state_.m_abort, GetParam().pressedAt, kDefaultFolders + 1);
    RecordingDeviceContext dc;
    Draw(dc);
    EXPECT_EQ(statusUi_.StatusTexts(), PassStatus(0, GetParam().stagesShown));
    EXPECT_EQ(Kinds(dc), GetParam().drawn);
    EXPECT_EQ(state_.m_abort, 0);
    // The stopped folder's extents are cleared.
    EXPECT_EQ(first.GetStringMinEasting(0), 1e15);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StringDrawingEscapeTest,
    ::testing::Values(EscapeCase{"BeforeTheLines", kLines, {kFills, kLines}, {K::Polygon}},
                      EscapeCase{"BeforeTheChainages",
                                 kChainages,
                                 {kFills, kLines, kIds, kDistances, kChainages},
                                 {K::Polygon, K::Line, K::Line, K::Line, K::Line}}),
    CaseName());

// A recording device on which Escape is pressed while the count-th primitive of a kind is drawn.
class EscapeWhileDrawing : public RecordingDeviceContext {
public:
    EscapeWhileDrawing(const RecordingDeviceContext& device, int& abortFlag, DrawKind kind, int count)
        : RecordingDeviceContext(device), abortFlag_(abortFlag), kind_(kind), countdown_(count)
    {
    }
    void Polygon(const std::vector<DcPoint>& points) override
    {
        RecordingDeviceContext::Polygon(points);
        Drawn(DrawKind::Polygon);
    }
    void TextOut(DcPoint point, const std::string& text) override
    {
        RecordingDeviceContext::TextOut(point, text);
        Drawn(DrawKind::Text);
    }

protected:
    void DrawLine(DcPoint from, DcPoint to) override
    {
        RecordingDeviceContext::DrawLine(from, to);
        Drawn(DrawKind::Line);
    }

private:
    void Drawn(DrawKind kind)
    {
        if (kind == kind_ && --countdown_ == 0)
            abortFlag_ = 1;
    }

    int& abortFlag_;
    DrawKind kind_;
    int countdown_;
};

struct EscapeInStageCase {
    const char* name;
    bool onPaper;
    DrawKind pressedWhile;  // the first primitive of this kind
    std::vector<std::string> stagesShown;
    std::vector<DrawKind> drawn;
};

void PrintTo(const EscapeInStageCase& escape, std::ostream* os)
{
    *os << escape.name;
}

class StringDrawingEscapeInStageTest : public StringDrawingPassTest,
                                       public ::testing::WithParamInterface<EscapeInStageCase> {};

// Three filled lots with their IDs in one folder and a lot in the folder after it: Escape pressed
// while the first lot is drawn lets that lot finish its stage, and nothing after it is drawn.
TEST_P(StringDrawingEscapeInStageTest, TheStringsAfterItAndTheFoldersAfterItAreNotDrawn)
{
    OpenLots({{10, 10}, {70, 10}, {130, 10}, {10, 70}});
    CStringClassDef labelled = FillClass("FILLED", kGreenFill);
    labelled.annotationOn[kStringIdAnnotation] = 1;
    document_.GetStringClassDefs().EditClasses() = {labelled};
    CStringFolder& first = AddFolder("first");
    for (int k = 0; k < 3; ++k)
        AddLot(first, k);
    AddLot(AddFolder("second"), 3);
    const EscapeInStageCase& param = GetParam();
    if (param.onPaper) {
        plot_->m_originEast = 0.0;
        plot_->m_originNorth = 0.0;
        plot_->m_scale = 1000;
        plot_->m_plotBearing = 90.0;
    }
    EscapeWhileDrawing dc(param.onPaper ? PrintedPage() : RecordingDeviceContext(), state_.m_abort,
                          param.pressedWhile, 1);
    Draw(dc);
    if (param.onPaper)
        EXPECT_THAT(statusUi_.StatusTexts(), ElementsAre(kEntered, ""));
    else
        EXPECT_EQ(statusUi_.StatusTexts(), PassStatus(0, param.stagesShown));
    EXPECT_EQ(Kinds(dc), param.drawn);
    EXPECT_EQ(state_.m_abort, 0);
    EXPECT_EQ(first.GetStringMinEasting(0), 1e15);
}

constexpr K kFill = K::Polygon;
constexpr K kLine = K::Line;
constexpr K kText = K::Text;

INSTANTIATE_TEST_SUITE_P(
    Stages, StringDrawingEscapeInStageTest,
    ::testing::Values(
        EscapeInStageCase{"DuringTheFills", false, kFill, {kFills}, {kFill}},
        EscapeInStageCase{"DuringTheLines",
                          false,
                          kLine,
                          {kFills, kLines},
                          {kFill, kFill, kFill, kLine, kLine, kLine, kLine}},
        EscapeInStageCase{"DuringTheIds",
                          false,
                          kText,
                          {kFills, kLines, kIds},
                          {kFill, kFill, kFill, kLine, kLine, kLine, kLine, kLine, kLine, kLine, kLine, kLine,
                           kLine, kLine, kLine, kText}},
        EscapeInStageCase{
            "DuringTheLinesOnPaper", true, kLine, {}, {kFill, kFill, kFill, kLine, kLine, kLine, kLine}}),
    CaseName());

// Label points are remembered from one repaint to the next: a lot whose points move takes its ID
// to its new label point.
TEST_F(StringDrawingPassTest, ALotWhosePointsMovedHasItsIdAtItsNewLabelPoint)
{
    OpenLots({{100, 100}});
    CStringClassDef labelled = FillClass("FILLED", kGreenFill);
    labelled.annotationOn[kStringIdAnnotation] = 1;
    document_.GetStringClassDefs().EditClasses() = {labelled};
    AddLot(AddFolder("lots"), 0);
    const auto idAt = [&] {
        RecordingDeviceContext dc;
        Draw(dc);
        const auto texts = dc.RecordsOfKind(DrawKind::Text);
        return texts.size() == 1 ? texts[0].points[0] : DcPoint{-1, -1};
    };
    const DcPoint before = idAt();
    ASSERT_EQ(idAt(), before);
    CPointStore& points = document_.m_pointStore;
    for (int number = 1; number <= 4; ++number) {
        const int index = points.FindByNumber(number);
        points.SetEasting(index, points.GetEasting(index) + 200.0, true);
    }
    const DcPoint after = idAt();
    EXPECT_NEAR(after.x, before.x + 200, 1);
    EXPECT_EQ(after.y, before.y);
}

TEST_F(StringDrawingPassTest, ARebuildOfTheShortLineTableEmptiesItAndMarksEveryStringInView)
{
    OpenLots({{100, 100}, {1000, 100}});
    CStringFolder& lots = AddFolder("lots");
    AddLot(lots, 0);
    AddLot(lots, 1);
    CShortLineTable& table = document_.GetShortLineTable();
    table.AddLine(0, "12.345", "90.0000");
    table.m_recalc = 1;
    RecordingDeviceContext dc;
    Draw(dc);
    EXPECT_EQ(table.m_recalc, 0);
    EXPECT_EQ(table.LineCount(), 0);
    EXPECT_TRUE(lots.GetStore().IsInView(1));
    // Marked in view, the lot beyond the window is still neither filled nor outlined.
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Polygon).size(), 1u);
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Line).size(), 4u);
}

TEST_F(StringDrawingPassTest, WithoutARebuildTheTableStaysAndOnlyStringsInTheWindowAreDrawn)
{
    OpenLots({{100, 100}, {1000, 100}});
    CStringFolder& lots = AddFolder("lots");
    AddLot(lots, 0);
    AddLot(lots, 1);
    CShortLineTable& table = document_.GetShortLineTable();
    table.AddLine(0, "12.345", "90.0000");
    table.m_recalc = 0;
    RecordingDeviceContext dc;
    Draw(dc);
    EXPECT_EQ(table.LineCount(), 1);
    EXPECT_TRUE(lots.GetStore().IsInView(0));
    EXPECT_FALSE(lots.GetStore().IsInView(1));
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Polygon).size(), 1u);
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Line).size(), 4u);
}

// A4 at 1:1000 from the origin, north up, is 210 m by 297 m: the lot at 300 m east lies inside the
// plot window of the plot parameters (800 mm) but beyond the paper.
TEST_F(StringDrawingPassTest, OnPaperStringsAreDrawnAgainstThePrintersPaperWithoutStatusStages)
{
    OpenLots({{100, 100}, {300, 100}});
    CStringFolder& lots = AddFolder("lots");
    AddLot(lots, 0);
    AddLot(lots, 1);
    plot_->m_originEast = 0.0;
    plot_->m_originNorth = 0.0;
    plot_->m_scale = 1000;
    plot_->m_plotBearing = 90.0;
    ASSERT_GT(plot_->m_sheetX, 300.0);
    RecordingDeviceContext dc = PrintedPage();
    Draw(dc);
    EXPECT_THAT(statusUi_.StatusTexts(), ElementsAre(kEntered, ""));
    const auto fills = dc.RecordsOfKind(DrawKind::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].points[0], (DcPoint{1005, 1005}));
    // Lines go to the paper whole (the page clips them); both lots are outlined in 0.1 mm.
    const auto lines = LinesOf(dc);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], (RecordedLine{{3005, 1005}, {3505, 1005}}));
}

// Turned a quarter (the sheet's x towards the north), the paper covers the north-west of the origin:
// the lot there is filled, the one north-east of the origin is not.
TEST_F(StringDrawingPassTest, OnATurnedSheetTheLotsOnThePaperAreFilled)
{
    OpenLots({{-100, 100}, {100, 100}});
    CStringFolder& lots = AddFolder("lots");
    AddLot(lots, 0);
    AddLot(lots, 1);
    plot_->m_originEast = 0.0;
    plot_->m_originNorth = 0.0;
    plot_->m_scale = 1000;
    plot_->m_plotBearing = 0.0;
    RecordingDeviceContext dc = PrintedPage();
    Draw(dc);
    const auto fills = dc.RecordsOfKind(DrawKind::Polygon);
    ASSERT_EQ(fills.size(), 1u);
    // The west lot's south-west corner (-99.5, 100.5) lies 100.5 m along the sheet and 99.5 m up.
    EXPECT_NEAR(fills[0].points[0].x, 1005, 1);
    EXPECT_NEAR(fills[0].points[0].y, 995, 1);
}

TEST_F(StringDrawingPassTest, HatchesComeFromTheJobsPatterns)
{
    const auto hatchFile = folder_ / "hatch";
    std::ofstream(hatchFile) << "*LINES,level lines\n0, 0,0, 0,0.1\n";
    const ScopedHatchReader reader(hatchFile.string());
    OpenLots({{100, 100}});
    AddLot(AddFolder("lots"), 0, "HATCHED");
    RecordingDeviceContext dc;
    Draw(dc);
    EXPECT_THAT(dc.RecordsOfKind(DrawKind::Polygon), IsEmpty());
    EXPECT_GT(dc.RecordsOfKind(DrawKind::Line).size(), 4u + 3u);
}

TEST_F(StringDrawingPassTest, AJobWithoutHatchPatternsStillFillsAndHatchesNothing)
{
    const ScopedHatchReader reader(std::nullopt);
    OpenLots({{100, 100}, {300, 100}});
    CStringFolder& lots = AddFolder("lots");
    AddLot(lots, 0, "HATCHED");
    AddLot(lots, 1, "FILLED");
    RecordingDeviceContext dc;
    Draw(dc);
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Polygon).size(), 1u);
    EXPECT_EQ(dc.RecordsOfKind(DrawKind::Line).size(), 8u);
}

}  // namespace
}  // namespace qm::test
