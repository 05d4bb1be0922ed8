/*
 * Runs the calculate and save contour commands on the hill job and judges them by the files left
 * in the job folder, the marks on the view's overlay and the recorded messages. Calculating leaves
 * the cuts in hill.U01; saving, by answering Yes or by a later command, produces hill.C01 and
 * removes hill.U01, so a save depends on an earlier calculation.
 */
#include "../document/RecordingJobView.h"
#include "HillJobFixture.h"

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

using ContourCommandsTest = HillJobTest;

using command::kCalculateContours;
using command::kSaveContours;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(ContourCommandsTest, CalculateDrawsTheCutsAndNoLeavesThemToSaveLater)
{
    CQm1View& view = Open();
    // The answer is queued first because the question comes up while RunCommand is still running.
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
    // The cut count is the file size less 256 bytes, at 20 bytes a cut, so 456 bytes would mean 10
    // cuts. An extra Line mark from anything else would break the match.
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
    // Another view of the job (a 3D view, say) learns that the contours changed.
    RecordingJobView other("CQm13DView");
    // The extra view is a local object, so it leaves the document before the test ends; its
    // recorded hints can still be checked afterwards.
    view.GetDocument()->AddView(&other);
    ui_.QueueAnswer(Answer::Yes);
    RunCommand(kCalculateContours);
    view.GetDocument()->RemoveView(&other);
    EXPECT_THAT(other.hints, ::testing::Contains(kHintJobData));
    EXPECT_TRUE(fs::exists(jobs_ / "hill.C01"));
    EXPECT_TRUE(fs::exists(jobs_ / "CNEWN.hill"));
    EXPECT_FALSE(fs::exists(jobs_ / "hill.U01"));
    EXPECT_GT(fs::file_size(jobs_ / "hill.C01"), 256u);
    EXPECT_EQ(view.m_display.m_showContours, 1);
    EXPECT_THAT(ui_.StatusTexts(), ::testing::Contains("Sorting contours"));
    EXPECT_THAT(ui_.Messages(), ::testing::IsEmpty());

    // The Yes above has already used up hill.U01, so this save has nothing to work on.
    RunCommand(kSaveContours);
    EXPECT_THAT(ui_.Messages(), ElementsAre(HasSubstr("There are no Contours to Save")));
}

}  // namespace
}  // namespace qm::test
