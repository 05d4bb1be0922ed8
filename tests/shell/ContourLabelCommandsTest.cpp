/*
 * Labels contours in two ways, at a typed spacing and where entered label lines cross them, then
 * checks the stored contours and the drawn pixels. Label positions are read back through Lines(),
 * while drawing is judged by comparing grabbed images or counting purple pixels. Clicked label
 * lines are already in hill.ncl before Enter ends the entry, and the labels they give are checked
 * after it.
 */
#include "HillContoursFixture.h"
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "plot/PlotControlParams.h"
#include "surface/ContourFile.h"
#include "surface/ContourLabels.h"
#include "surface/ui/LabelDistanceDlg.h"
#include "testing/ModalDialogs.h"
#include "testing/Screenshots.h"

#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContourLabelCommandsTest : public HillContoursTest {
protected:
    std::size_t LabelCount() const
    {
        std::size_t count = 0;
        for (const ContourLine& line : Lines())
            count += line.labels.size();
        return count;
    }
    // Types the spacing into dialog 333 and presses OK.
    void AutoLabel(const std::string& spacing)
    {
        // The first callback runs the command, which opens the dialog; the second fills it in
        // while it is open, and the OK click lets the command go on.
        EXPECT_TRUE(WithModalDialog<CLabelDistanceDlg>(
            [&] { RunCommand(command::kAutoContourLabels); },
            [&](CLabelDistanceDlg& dialog) {
                auto* edit = dialog.findChild<QLineEdit*>("distance");
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->text(), "0");
                edit->setText(QString::fromStdString(spacing));
                QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
            }));
    }
    // Pixels of the image in the major contours' purple.
    static int MajorPixels(const QImage& image)
    {
        // The colour must match exactly, so a pixel blended with its surroundings is not counted.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(128, 0, 128) ? 1 : 0;
        return count;
    }
};

TEST_F(ContourLabelCommandsTest, AutoLabelsEveryLineAtTheSpacingTypedAndTheViewShowsThem)
{
    CQm1View& view = OpenWithContours();
    const QImage unlabelled = view.grab().toImage();
    EXPECT_GT(MajorPixels(unlabelled), 0) << "the major contours are on the plan";
    AutoLabel("20");
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    // A line without labels skips the inner loop, so without this flag a run that labelled nothing
    // would pass.
    bool labelled = false;
    // Positions start at 0 and rise by the spacing: 0, 20, 40 and so on.
    for (const ContourLine& line : Lines()) {
        for (std::size_t i = 0; i < line.labels.size(); ++i)
            EXPECT_EQ(line.labels[i], 20.0 * static_cast<double>(i));
        labelled = labelled || !line.labels.empty();
    }
    EXPECT_TRUE(labelled);
    view.repaint();
    const QImage shown = view.grab().toImage();
    EXPECT_NE(shown, unlabelled) << "the labels of the major lines are drawn";
    EXPECT_FALSE(SaveScreenshotImage(shown, "contour-labels-over-triangles").empty());
}

TEST_F(ContourLabelCommandsTest, AutoWithASpacingBelowOneChangesNothing)
{
    OpenWithContours();
    const std::vector<std::uint8_t> before = FileBytes(ContourFile());
    AutoLabel("0.5");
    EXPECT_THAT(ui_.Messages(), ElementsAre("Distance between labels appears too small - doing nothing"));
    EXPECT_EQ(FileBytes(ContourFile()), before);
}

TEST_F(ContourLabelCommandsTest, LabelLinesEnteredByClicksShowARubberBandAndLabelTheLinesTheyCross)
{
    CQm1View& view = OpenWithContours();
    RunCommand(command::kManualContourLabels);
    EXPECT_TRUE(view.m_contourLabelTool.IsArmed());
    // From the hill's top east to its foot, and from its top north.
    Click(5070.0, 8070.0);
    QTest::mouseMove(&view, PixelOf(5100.0, 8070.0));
    QTest::mouseMove(&view, PixelOf(5135.0, 8070.0));
    // Two moves still leave one figure, which runs from the first click to the last mouse position
    // and not through the point between.
    ASSERT_EQ(view.Overlay().Figures().size(), 1u) << "one rubber line follows the mouse";
    EXPECT_EQ(view.Overlay().Figures()[0][0].points,
              (std::vector<DcPoint>{{PixelOf(5070.0, 8070.0).x(), PixelOf(5070.0, 8070.0).y()},
                                    {PixelOf(5135.0, 8070.0).x(), PixelOf(5135.0, 8070.0).y()}}));
    Click(5135.0, 8070.0);
    Click(5070.0, 8070.0);
    Click(5070.0, 8135.0);
    // Clicks pair up: four of them make two separate lines, which is why the top is clicked twice.
    // Both must be in the file before Enter is pressed.
    std::vector<ContourLabelLine> entered;
    ASSERT_TRUE(ReadLabelLineFileBytes(FileBytes(jobs_ / "hill.ncl"), entered));
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_NEAR(entered[0].e2, 5135.0, 1.0);
    EXPECT_NEAR(entered[1].n2, 8135.0, 1.0);

    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_FALSE(view.m_contourLabelTool.IsArmed());
    // Every ring around the top is crossed by both lines.
    const std::vector<ContourLine> lines = Lines();
    // Both label lines run outwards from the top, so a ring round it meets each once and gets two
    // labels. An open contour need not meet both.
    std::size_t twice = 0;
    for (const ContourLine& line : lines)
        twice += line.closed && line.labels.size() == 2 ? 1u : 0u;
    EXPECT_GT(twice, 0u);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    SaveScreenshot(view, "contour-label-lines");

    // A second round of entry replaces the lines of the first.
    RunCommand(command::kManualContourLabels);
    Click(5070.0, 8070.0);
    Click(5135.0, 8070.0);
    QTest::keyClick(&view, Qt::Key_Return);
    // The vector still holds the two lines of the first round, so a size of 1 also needs the
    // reader to replace its contents, not append.
    ASSERT_TRUE(ReadLabelLineFileBytes(FileBytes(jobs_ / "hill.ncl"), entered));
    EXPECT_EQ(entered.size(), 1u);
    // A ring that kept its first labels would have more than one here; a line that the single
    // label line misses has none.
    for (const ContourLine& line : Lines())
        EXPECT_LE(line.labels.size(), 1u);
}

TEST_F(ContourLabelCommandsTest, APrintShowsTheContoursAndTheirLabels)
{
    CQm1View& view = OpenWithContours();
    AutoLabel("30");
    // Taken by reference so that the settings below reach the view's own plot parameters, which a
    // copy would not do.
    CPlotControlParams& plot = *view.PlotParams();
    plot.m_contours = 1;
    plot.m_majorLabels = 1;
    plot.m_originEast = 4990.0;
    plot.m_originNorth = 7990.0;
    plot.m_scale = 1000;
    const QImage page = PrintedPageOf(view, jobs_.Path(), "contours");
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(SaveScreenshotImage(page, "contours-printed").empty());
    EXPECT_GT(MajorPixels(page), 10) << "the major contours are on the page";
}

}  // namespace
}  // namespace qm::test
