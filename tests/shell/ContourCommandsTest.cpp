#include "AppTesting.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "testing/FixtureBytes.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using command::kCalculateContours;
using command::kSaveContours;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int kSide = 15;

// A round hill on a 10 m grid of kSide x kSide points, 30 m high at its centre, and its triangle
// model of surface 1 (two triangles a cell).
class ContourCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        std::vector<CPointRecord> records;
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column) {
                const double dx = column - 7.0, dy = row - 7.0;
                const double height = 20.0 + 10.0 * std::exp(-(dx * dx + dy * dy) / 18.0);
                records.push_back(MakeRecord(row * kSide + column + 1, 5000.0 + 10.0 * column,
                                             8000.0 + 10.0 * row, static_cast<float>(height)));
            }
        pointFile_ = WriteJob(jobs_.Path(), "hill", records);
        FixtureBytes model;
        const int triangles = 2 * (kSide - 1) * (kSide - 1);
        model.U16(1).I32(triangles).I16(0).Zeros(248);
        const auto triangle = [&](int a, int b, int c) {
            model.I32(a).I32(b).I32(c).I32(a - 1).I32(b - 1).I32(c - 1).Zeros(12);
        };
        for (int row = 0; row + 1 < kSide; ++row)
            for (int column = 0; column + 1 < kSide; ++column) {
                const int p = row * kSide + column + 1;
                triangle(p, p + 1, p + kSide + 1);
                triangle(p, p + kSide + 1, p + kSide);
            }
        WriteBytes(jobs_ / "hill.M01", model.Bytes());
    }

    CQm1View& Open()
    {
        EXPECT_NE(app_->OpenDocumentFile(pointFile_), nullptr);
        auto* view = qobject_cast<CQm1View*>(app_->MainFrame()->ActiveView());
        EXPECT_NE(view, nullptr);
        app_->MainFrame()->MdiArea()->currentSubWindow()->showMaximized();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        view->repaint();
        return *view;
    }

    std::string pointFile_;
};

TEST_F(ContourCommandsTest, CalculateDrawsTheCutsAndNoLeavesThemToSaveLater)
{
    CQm1View& view = Open();
    ui_.QueueAnswer(Answer::No);
    RunCommand(kCalculateContours);
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].text, "Contours have been calculated\nSave them now ?");
    EXPECT_TRUE(fs::exists(jobs_ / "hill.U01"));
    EXPECT_FALSE(fs::exists(jobs_ / "hill.C01"));
    // Every cut is on the view at once, in the colour of its level.
    const auto cuts = (fs::file_size(jobs_ / "hill.U01") - 256) / 20;
    int lines = 0, major = 0;
    for (const DrawRecord& mark : view.Overlay().Marks())
        if (mark.kind == DrawKind::Line) {
            ++lines;
            if (mark.state.pen.colour.red == 128 && mark.state.pen.colour.blue == 128)
                ++major;
        }
    EXPECT_EQ(static_cast<std::size_t>(lines), cuts);
    EXPECT_GT(major, 0);
    EXPECT_LT(major, lines);
    SaveScreenshot(view, "contours-calculated");
    EXPECT_THAT(ui_.Messages(), ::testing::IsEmpty());

    // The cuts wait for Save Contours.
    RunCommand(kSaveContours);
    EXPECT_TRUE(fs::exists(jobs_ / "hill.C01"));
    EXPECT_FALSE(fs::exists(jobs_ / "hill.U01"));
}

TEST_F(ContourCommandsTest, YesSavesTheContoursAndASecondSaveFindsNoneLeft)
{
    CQm1View& view = Open();
    view.m_display.m_showContours = 0;
    ui_.QueueAnswer(Answer::Yes);
    RunCommand(kCalculateContours);
    EXPECT_TRUE(fs::exists(jobs_ / "hill.C01"));
    EXPECT_TRUE(fs::exists(jobs_ / "CNEWN.hill"));
    EXPECT_FALSE(fs::exists(jobs_ / "hill.U01"));
    EXPECT_GT(fs::file_size(jobs_ / "hill.C01"), 256u);
    EXPECT_EQ(view.m_display.m_showContours, 1);
    EXPECT_THAT(ui_.StatusTexts(), ::testing::Contains("Sorting contours"));
    EXPECT_THAT(ui_.Messages(), ::testing::IsEmpty());

    RunCommand(kSaveContours);
    EXPECT_THAT(ui_.Messages(), ElementsAre(HasSubstr("There are no Contours to Save")));
}

}  // namespace
}  // namespace qm::test
