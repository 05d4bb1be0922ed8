#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "jobdb/StringFolder.h"
#include "shell/ClipboardFormat.h"
#include "shell/QtJobClipboard.h"
#include "testing/Screenshots.h"
#include "testing/ScriptedDocumentPrompts.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using Segment = std::pair<QPoint, QPoint>;

// The plan view of the grid job at 4 pixels a metre from (900, 1900): the grid's points are 40
// pixels apart, and every whole metre is a whole pixel.
class FenceToolTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        Open(GridJob());
        ShowWindowFrom(900.0, 1900.0, 4.0);
    }

    void Move(QPoint to) { QTest::mouseMove(view_, to); }
    void Enter() { QTest::keyClick(view_, Qt::Key_Return); }
    FenceTool& Fence() { return view_->m_fenceTool; }

    // The lines the overlay shows, each as its two ends in either order.
    std::vector<Segment> ShownLines() const
    {
        std::vector<Segment> lines;
        for (const TransientOverlay::Figure& figure : view_->Overlay().Figures())
            for (const DrawRecord& record : figure) {
                EXPECT_EQ(record.points.size(), 2u);
                if (record.points.size() == 2)
                    lines.push_back(Normal({QPoint(record.points[0].x, record.points[0].y),
                                            QPoint(record.points[1].x, record.points[1].y)}));
            }
        return lines;
    }
    static Segment Normal(Segment line)
    {
        const auto before = [](QPoint a, QPoint b) {
            return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
        };
        return before(line.second, line.first) ? Segment{line.second, line.first} : line;
    }
    static std::vector<Segment> Lines(std::initializer_list<Segment> lines)
    {
        std::vector<Segment> normal;
        for (const Segment& line : lines)
            normal.push_back(Normal(line));
        return normal;
    }

    // Clicks the fence's vertices at those world positions.
    void ClickAt(const std::vector<std::pair<double, double>>& positions)
    {
        for (const auto& [easting, northing] : positions) {
            Move(PixelOf(easting, northing));
            Click(PixelOf(easting, northing));
        }
    }
};

TEST_F(FenceToolTest, TheRubberBandFollowsTheMouseAndLeavesThePlacedEdges)
{
    RunCommand(command::kSelectPointsByPolygon);
    ASSERT_EQ(Fence().m_fenceCount, 1);
    const QPoint a(100, 100);
    const QPoint b(300, 120);
    const QPoint c(260, 300);
    Click(a);
    Move({200, 200});
    EXPECT_THAT(ShownLines(), UnorderedElementsAreArray(Lines({{a, {200, 200}}})));
    Click(b);
    Move({150, 250});
    EXPECT_THAT(ShownLines(), UnorderedElementsAreArray(Lines({{a, b}, {b, {150, 250}}, {a, {150, 250}}})));
    Click(c);
    const QPoint mouse(120, 260);
    Move(mouse);
    EXPECT_THAT(ShownLines(), UnorderedElementsAreArray(Lines({{a, b}, {b, c}, {c, mouse}, {a, mouse}})));
    EXPECT_EQ(Fence().m_fenceCount, 4);
    EXPECT_EQ(Fence().Record(4).x, mouse.x()) << "the record at the count holds the rubber band's end";
    view_->repaint();
    EXPECT_FALSE(SaveScreenshot(*view_, "fence_being_drawn").empty());

    // Escape does not end a fence; a repaint shows its placed edges again.
    QTest::keyClick(view_, Qt::Key_Escape);
    EXPECT_EQ(Fence().m_fenceCount, 4);
    view_->Redraw();
    view_->repaint();
    EXPECT_THAT(ShownLines(), UnorderedElementsAreArray(Lines({{a, b}, {b, c}, {a, c}})));
}

TEST_F(FenceToolTest, SurroundOfASquareOfPointsShowsItsArea)
{
    RunCommand(command::kSurround);
    // Points 1, 2, 22 and 21 are the corners of a 10 m square; the clicks are a little off them.
    for (const QPoint& corner : {PixelOf(1000.0, 2000.0), PixelOf(1010.0, 2000.0), PixelOf(1010.0, 2010.0),
                                 PixelOf(1000.0, 2010.0)}) {
        Move(corner + QPoint(2, -1));
        Click(corner + QPoint(2, -1));
    }
    EXPECT_EQ(Fence().Record(1).snapped, 1);
    EXPECT_EQ(Fence().Record(3).pointNumber, 22);
    EXPECT_EQ(Fence().Record(2).x, PixelOf(1010.0, 2000.0).x()) << "the vertex is the point's own position";
    Move({50, 50});
    Enter();
    EXPECT_THAT(ui_.Messages(), ElementsAre("Surround area is  100.000 sq. m"));
    EXPECT_EQ(Fence().m_fenceCount, 0);
    // The closed outline stays on the screen until the next repaint.
    EXPECT_EQ(ShownLines().size(), 4u);
    view_->repaint();
    EXPECT_FALSE(SaveScreenshot(*view_, "fence_surround_finished").empty());
}

TEST_F(FenceToolTest, SelectByPolygonTakesThePointsInsideAndOnItsEdges)
{
    // The polygon's east edge runs through points 2 (1010, 2000) and 22 (1010, 2010).
    document_->SelectPoint(401);
    ScriptedSelectedPointsPrompt combine;
    combine.answers = {SelectionCombine::Replace};
    RunCommand(command::kSelectPointsByPolygon);
    ClickAt({{995.0, 1995.0}, {1010.0, 1995.0}, {1010.0, 2015.0}, {995.0, 2015.0}});
    Enter();
    EXPECT_EQ(combine.asked, 1);
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(1, 2, 21, 22));

    // With And only the points in both stay, Or adds the new ones, Cancel ends the fence and keeps
    // the selection.
    combine.answers = {SelectionCombine::And, SelectionCombine::Or, std::nullopt};
    RunCommand(command::kSelectPointsByPolygon);
    ClickAt({{1005.0, 1995.0}, {1015.0, 1995.0}, {1015.0, 2015.0}, {1005.0, 2015.0}});
    Enter();
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(2, 22));
    RunCommand(command::kSelectPointsByPolygon);
    ClickAt({{1015.0, 1995.0}, {1025.0, 1995.0}, {1025.0, 2005.0}});
    Enter();
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(2, 22, 3));
    RunCommand(command::kSelectPointsByPolygon);
    ClickAt({{900.0, 1900.0}, {1200.0, 1900.0}, {1200.0, 2200.0}});
    Enter();
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(2, 22, 3));
    EXPECT_EQ(Fence().m_fenceCount, 0);
}

TEST_F(FenceToolTest, AndWithANumberSelectedTwiceKeepsOnlyThePointsInBoth)
{
    // Point 401 stands twice in the selection and lies outside the polygon; 2 is inside.
    for (const int number : {401, 2, 401})
        document_->SelectPoint(number);
    ScriptedSelectedPointsPrompt combine;
    combine.answers = {SelectionCombine::And};
    RunCommand(command::kSelectPointsByPolygon);
    ClickAt({{1005.0, 1995.0}, {1015.0, 1995.0}, {1015.0, 2005.0}, {1005.0, 2005.0}});
    Enter();
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(2));
}

TEST_F(FenceToolTest, EnterWithoutAVertexOnlyResets)
{
    document_->SelectPoint(5);
    RunCommand(command::kSelectPointsByPolygon);
    Enter();
    EXPECT_EQ(Fence().m_fenceCount, 0);
    EXPECT_FALSE(Fence().IsArmedFor(FenceAction::SelectPoints));
    EXPECT_THAT(document_->GetSelectedPoints(), ElementsAre(5));
    RunCommand(command::kSurround);
    Enter();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(FenceToolTest, TheHundredthClickIsIgnored)
{
    ShowWindowFrom(950.0, 1950.0, 2.0);
    RunCommand(command::kSelectPointsByPolygon);
    // A triangle: 98 vertices along its top edge from (990, 2150) to (1150, 2150), the 99th at
    // (990, 1995). The 100th click, at (1150, 1995), would make it the rectangle.
    for (int k = 0; k < 98; ++k)
        Click(PixelOf(990.0 + 160.0 * k / 97.0, 2150.0));
    Click(PixelOf(990.0, 1995.0));
    ASSERT_EQ(Fence().m_fenceCount, 100);
    Click(PixelOf(1150.0, 1995.0));
    EXPECT_EQ(Fence().m_fenceCount, 100);
    EXPECT_EQ(Fence().Record(99).x, PixelOf(990.0, 1995.0).x());
    Enter();
    const std::vector<std::int32_t>& selected = document_->GetSelectedPoints();
    EXPECT_NE(std::find(selected.begin(), selected.end(), 21), selected.end()) << "(1000, 2010) is inside";
    EXPECT_EQ(std::find(selected.begin(), selected.end(), 15), selected.end())
        << "(1140, 2000) is inside the rectangle only";
    EXPECT_EQ(Fence().m_fenceCount, 0);
}

TEST_F(FenceToolTest, SelectStringsByPolygonTogglesTheStringsInsideJudgedByTheirPoints)
{
    auto folder = std::make_unique<CStringFolder>();
    ASSERT_TRUE(folder->SetName("lots"));
    document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
    CStringFolder* lots = document_->FindStringFolder("lots");
    const std::vector<std::vector<int>> strings = {
        {1, 2, 999},  // 999 is no point of the job: judged by 1 and 2
        {1, 2, 300},  // 300 is outside
        {999},        // no point to judge by
        {21, 22},     // inside, already selected: toggled off
        {1, 2},       // invisible
    };
    for (std::size_t s = 0; s < strings.size(); ++s) {
        lots->AddString("s" + std::to_string(s), 1, 1);
        for (const int number : strings[s])
            lots->AppendVertex(number, 0);
    }
    lots->GetStore().SetStringVisible(4, 0);
    document_->ToggleStringSelection(lots, 3);

    RunCommand(command::kSelectStringsByPolygon);
    ClickAt({{995.0, 1995.0}, {1015.0, 1995.0}, {1015.0, 2015.0}, {995.0, 2015.0}});
    Enter();
    EXPECT_EQ(document_->GetSelectedStrings(), (std::vector<SelectedString>{{lots, 0}}));
}

// Copy in one job and Paste in another through the desktop's clipboard.
TEST_F(FenceToolTest, CopyAndPasteBetweenTwoJobsThroughTheClipboard)
{
    QtJobClipboard clipboard;
    const ScopedInstall<JobClipboard> install(clipboard);
    for (const int number : {1, 2, 401})
        document_->SelectPoint(number);
    RunCommand(command::kCopy);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->hasFormat(QString::fromLatin1(kJobBlockMimeType)));

    CQm1Doc* second = OpenSecondJob();
    ASSERT_NE(second, nullptr);
    ScriptedAlterPointsPrompt alter;
    alter.alteration.numberConstant = 1000;
    RunCommand(command::kPaste);
    EXPECT_THAT(second->GetSelectedPoints(), ElementsAre(1001, 1002, 1401)) << "1 and 2 clash: altered";
    CPointStore& store = second->m_pointStore;
    EXPECT_DOUBLE_EQ(store.GetEasting(store.FindByNumber(1401)), 1300.0);
    EXPECT_FLOAT_EQ(static_cast<float>(store.GetHeight(store.FindByNumber(1401))), 61.5f);
    EXPECT_EQ(document_->m_pointStore.GetCount(), 302) << "the source job is as it was";
    QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace qm::test
