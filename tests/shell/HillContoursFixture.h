/*
 * Extends the hill job by a step that calculates its contours, redraws the view with the triangles
 * on and clears the recorded messages, and gives tests the saved contour lines and clicks at world
 * coordinates.
 */
#pragma once

#include "HillJobFixture.h"

#include "document/Commands.h"
#include "surface/ContourFile.h"
#include "testing/ScriptedUiServices.h"

#include <filesystem>
#include <vector>

namespace qm::test {

// The hill job with its contours calculated and saved, shown over its triangles.
class HillContoursTest : public HillJobTest {
protected:
    CQm1View& OpenWithContours()
    {
        CQm1View& view = Open();
        view_ = &view;
        ui_.QueueAnswer(Answer::Yes);
        RunCommand(command::kCalculateContours);
        EXPECT_TRUE(std::filesystem::exists(ContourFile()));
        view.m_display.m_showTriangles = 1;
        view.Redraw();
        view.repaint();
        // Leaves a test with only the records of its own steps.
        ui_.ClearRecords();
        return view;
    }
    std::filesystem::path ContourFile() const { return jobs_ / "hill.C01"; }
    std::vector<ContourLine> Lines() const { return ContourLinesOf(FileBytes(ContourFile())); }
    QPoint PixelOf(double easting, double northing) const
    {
        return {view_->m_transforms.WorldToPixelX(easting), view_->m_transforms.WorldToPixelY(northing)};
    }
    void Click(double easting, double northing)
    {
        QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, PixelOf(easting, northing));
    }

    // Null until OpenWithContours has run, which therefore has to come before PixelOf and Click.
    CQm1View* view_ = nullptr;
};

}  // namespace qm::test
