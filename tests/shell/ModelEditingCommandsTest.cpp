/*
 * Drives the commands that form a surface model, merge breaklines into it and clip it by
 * boundaries, on a generated job opened in a view. The fixture writes the job, adds string folders
 * to the open document and reaches the document's triangulator, whose edges and plan area the
 * tests compare with figures worked out from the job's layout. Strings must be in the document
 * before the command that uses them runs. Two tests also load the saved model into a separate
 * triangle set, which checks the file as well as the memory.
 */
#include "AppTesting.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "surface/Triangulator.h"
#include "surface/ui/BoundarySidesDlg.h"
#include "testing/ModelGeometryChecks.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"
#include "testing/StringFolderTesting.h"

#include <gmock/gmock.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::IsEmpty;

// Points 1 to 900 of a sloping surface, 30 across and 30 up about 4 m apart from (2000, 6000), and
// the corners of two rectangles: points 1001 to 1004 of (2020.5, 6018.5) to (2090.5, 6100.5) and
// 1011 to 1014 of (2040.5, 6040.5) to (2060.5, 6070.5).
std::vector<CPointRecord> SlopeJob()
{
    std::vector<CPointRecord> records;
    // The fixed seed repeats the same offsets on each run. An offset is at most 1 m on a 4 m
    // spacing, so neighbours in a row or column stay at least 2 m apart.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> offset(-1.0, 1.0);
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 30; ++column) {
            const double e = 2000.0 + 4.0 * column + offset(random);
            const double n = 6000.0 + 4.0 * row + offset(random);
            // Row 5, column 1 gets number 5 * 30 + 1 + 1 = 152. AddBreaklines uses the same
            // formula, so both must change together.
            records.push_back(MakeRecord(row * 30 + column + 1, e, n,
                                         static_cast<float>(20.0 + 0.05 * e - 0.1 * n + 600.0)));
        }
    // Corners run anticlockwise from the south-west, so a boundary string can follow the numbers
    // in order.
    const auto rectangle = [&](int first, double w, double s, double e, double n) {
        records.push_back(MakeRecord(first, w, s, 30.0f));
        records.push_back(MakeRecord(first + 1, e, s, 30.0f));
        records.push_back(MakeRecord(first + 2, e, n, 30.0f));
        records.push_back(MakeRecord(first + 3, w, n, 30.0f));
    };
    rectangle(1001, 2020.5, 6018.5, 2090.5, 6100.5);
    rectangle(1011, 2040.5, 6040.5, 2060.5, 6070.5);
    return records;
}

std::vector<char> FileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ModelEditingCommandsTest : public AppTest {
protected:
    CQm1View& OpenFormedJob()
    {
        CQm1View& view = OpenJob();
        RunCommand(command::kFormModel);
        return view;
    }
    CQm1View& OpenJob() { return OpenShownView(WriteJob(jobs_.Path(), "slope", SlopeJob())); }
    // The name in innerId decides how clipping treats the inner string: "Inner" is clipped without
    // a question, while "pond" makes the command ask for the side. Both strings repeat their first
    // point to close.
    CStringFolder& Boundaries(CQm1View& view, const std::string& innerId)
    {
        CStringFolder* folder = AddJobFolder(*view.GetDocument(), "bound");
        AddPlainString(*folder, "Outer", {1001, 1002, 1003, 1004, 1001});
        AddPlainString(*folder, innerId, {1011, 1012, 1013, 1014, 1011});
        return *folder;
    }
    CTriangulator& Model(CQm1View& view) { return *TriangulatorOf(*view.GetDocument()); }
    // Breaklines across the slope in rows 5, 12 and 20, each through every second point of its row
    // and then back along the next row up.
    std::vector<std::vector<int>> AddBreaklines(CQm1View& view)
    {
        std::vector<std::vector<int>> strings;
        // Row 5 gives the 14 points 152, 154 and so on to 178. A segment such as 152-154 skips
        // point 153, which lies roughly midway, so plain triangulation need not make it an edge.
        for (const int row : {5, 12, 20}) {
            std::vector<int> numbers;
            for (int column = 1; column < 29; column += 2)
                numbers.push_back(row * 30 + column + 1);
            strings.push_back(numbers);
        }
        CStringFolder* folder = AddJobFolder(*view.GetDocument(), "discon1");
        for (const auto& numbers : strings)
            AddPlainString(*folder, "kerb", numbers);
        return strings;
    }
    // Looks through the triangles not marked deleted for one with both points among its corners:
    // corners 152, 154 and 183 count 1 + 1 = 2 for the pair 152 and 154. The two points must
    // differ. Corner values are compared directly with the job's point numbers.
    static bool HasEdge(const CTriangleSet& model, std::int32_t a, std::int32_t b)
    {
        std::array<std::int32_t, 3> p{};
        for (int i = 0; i < model.GetCount(); ++i)
            if (model.IsDeleted(i) == 0 && model.GetTrianglePoints(i, p) &&
                std::count(p.begin(), p.end(), a) + std::count(p.begin(), p.end(), b) == 2)
                return true;
        return false;
    }
    // Names each missing segment, such as "152-154", so that a failed expectation lists them. A
    // string of fewer than two points has no segments.
    static std::vector<std::string> SegmentsNotEdges(const CTriangleSet& model,
                                                     const std::vector<std::vector<int>>& strings)
    {
        std::vector<std::string> missing;
        for (const auto& numbers : strings)
            for (std::size_t k = 1; k < numbers.size(); ++k)
                if (!HasEdge(model, numbers[k - 1], numbers[k]))
                    missing.push_back(std::to_string(numbers[k - 1]) + "-" + std::to_string(numbers[k]));
        return missing;
    }
    fs::path ModelFile() const { return jobs_.Path() / "slope.M01"; }
};

TEST_F(ModelEditingCommandsTest, FormModelMakesEveryBreaklineSegmentAnEdge)
{
    CQm1View& view = OpenJob();
    const auto strings = AddBreaklines(view);
    RunCommand(command::kFormModel);
    EXPECT_THAT(SegmentsNotEdges(Model(view), strings), IsEmpty());
    EXPECT_EQ(OverlapFault(Model(view)), "");
    // So does the saved model.
    CTriangleSet reread;
    // The points, the job's location and the surface number are set before Load, which needs them
    // to find and read the model. Only the point store comes from the live model; the triangles
    // come from disk.
    reread.SetPointStore(Model(view).GetPointStore());
    reread.SetJobPath(Model(view).GetDrive(), Model(view).GetFolder(), Model(view).GetJob());
    reread.SetSurfaceNumber(1);
    ASSERT_EQ(reread.Load(false), 0);
    EXPECT_THAT(SegmentsNotEdges(reread, strings), IsEmpty());
}

TEST_F(ModelEditingCommandsTest, MergeWithTrianglesForcesBreaklinesAddedAfterFormModel)
{
    CQm1View& view = OpenFormedJob();
    const auto strings = AddBreaklines(view);
    // Some segments must be missing at first, or the check after the merge would prove nothing
    // about the command.
    EXPECT_THAT(SegmentsNotEdges(Model(view), strings), ::testing::Not(IsEmpty()));
    RunCommand(command::kMergeWithTriangles);
    EXPECT_THAT(SegmentsNotEdges(Model(view), strings), IsEmpty());
    EXPECT_EQ(OverlapFault(Model(view)), "");
}

TEST_F(ModelEditingCommandsTest, TrianglesOutsideTheOuterAndInsideTheInnerBoundaryGoAndTheModelIsSaved)
{
    CQm1View& view = OpenJob();
    AddBreaklines(view);
    RunCommand(command::kFormModel);
    Boundaries(view, "Inner");
    RunCommand(command::kClipTriangles);
    // The outer rectangle is 70 by 82 m and the inner 20 by 30 m, so 5740 - 600 = 5140 square
    // metres remain. Grid triangles cover about 8 square metres, so keeping or dropping whole ones
    // across a boundary would miss the 1e-4 tolerance; the edges have to follow the boundary.
    const double ring = 70.0 * 82.0 - 20.0 * 30.0;
    EXPECT_NEAR(PlanArea(Model(view)), ring, 1e-4);
    EXPECT_EQ(OverlapFault(Model(view)), "");
    EXPECT_THAT(ui_.Messages(), IsEmpty());

    // The file holds the trimmed model: read again, it gives the same area.
    CTriangleSet reread;
    reread.SetPointStore(Model(view).GetPointStore());
    reread.SetJobPath(Model(view).GetDrive(), Model(view).GetFolder(), Model(view).GetJob());
    reread.SetSurfaceNumber(1);
    ASSERT_EQ(reread.Load(false), 0);
    EXPECT_NEAR(PlanArea(reread), ring, 1e-4);

    view.Redraw();
    QTest::qWait(50);
    view.repaint();
    EXPECT_FALSE(SaveScreenshotImage(view.grab().toImage(), "model-trimmed-by-boundaries").empty());
}

TEST_F(ModelEditingCommandsTest, AnUndecidedBoundaryIsAskedAboutAndInsideRemovesItsTriangles)
{
    CQm1View& view = OpenFormedJob();
    Boundaries(view, "pond");
    // The handler works the dialog that the command opens, choosing the side before pressing ok. A
    // failed ASSERT in it leaves only the handler, not the test.
    RunCommand(command::kClipTriangles, [](QWidget& dialog) {
        ASSERT_NE(qobject_cast<CBoundarySidesDlg*>(&dialog), nullptr);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("236")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    EXPECT_NEAR(PlanArea(Model(view)), 70.0 * 82.0 - 20.0 * 30.0, 1e-4);
}

TEST_F(ModelEditingCommandsTest, ABoundaryLeftUndecidedOrCancelledChangesNothing)
{
    for (const char* button : {"ok", "cancel"}) {
        SCOPED_TRACE(button);
        CQm1View& view = OpenFormedJob();
        Boundaries(view, "pond");
        const auto bytes = FileBytes(ModelFile());
        const double area = PlanArea(Model(view));
        // Drops whatever opening and forming recorded, so the messages checked below come from
        // clipping alone.
        ui_.ClearRecords();
        RunCommand(command::kClipTriangles, [button](QWidget& dialog) {
            // The undecided string is selected; neither side is chosen.
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
        });
        if (std::string(button) == "ok")
            EXPECT_THAT(ui_.Messages(), Contains("Must know if boundaries are inside or outside"));
        else
            EXPECT_THAT(ui_.Messages(), IsEmpty());
        EXPECT_EQ(PlanArea(Model(view)), area);
        EXPECT_EQ(FileBytes(ModelFile()), bytes);
        // The next round opens the job afresh, so this one is closed and its pending events get
        // time to run.
        RunCommand(command::kFileClose);
        QTest::qWait(10);
    }
}

TEST_F(ModelEditingCommandsTest, WithoutBoundariesTheCommandSaysSo)
{
    OpenFormedJob();
    RunCommand(command::kClipTriangles);
    EXPECT_THAT(ui_.Messages(), Contains("There are no boundaries to work with - ie bound folder is empty"));
}

}  // namespace
}  // namespace qm::test
