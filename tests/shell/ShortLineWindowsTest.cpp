/*
 * Builds a narrow lot whose short sides have no room for their labels and checks where the table
 * of short lines then appears. MakeJob sets up the points, the string class, the lot and the table
 * mode, and shows the view last, because drawing is what fills the table. In tag mode the tables
 * get windows of their own on the screen and fixed places on the printed page; with short lines
 * drawn in place there is no table. The tests read the table, the text of the windows or the ink
 * on the page.
 */
#include "Qm1ViewTesting.h"

#include "document/StringClassDef.h"
#include "jobdb/ShortLineTable.h"
#include "jobdb/StringFolder.h"
#include "plot/PlotControlParams.h"
#include "testing/Screenshots.h"

#include <QPlainTextEdit>

namespace qm::test {
namespace {

// A lot whose first side is 1 m long: at 8 pixels a metre its bearing and distance do not fit it.
class ShortLineWindowsTest : public Qm1ViewTest {
protected:
    void MakeJob(int mode)
    {
        // The lot is 1 m by 30 m. At 8 pixels a metre its short sides come to 8 pixels and its
        // long sides to 240.
        Open({MakeRecord(1, 1000.0, 2000.0), MakeRecord(2, 1001.0, 2000.0), MakeRecord(3, 1001.0, 2030.0),
              MakeRecord(4, 1000.0, 2030.0)});
        CStringClassDef lot = DefaultStringClass();
        lot.className = "LOT";
        lot.displayOn = 1;
        // Both labels are switched on for the class, so a short side has a bearing and a distance
        // to move into the table.
        for (const AnnotationKind kind : {kBearingAnnotation, kDistanceAnnotation}) {
            lot.annotationOn[kind] = 1;
            lot.annotationColour[kind] = 0x000000;
            lot.annotationSize[kind] = 5.0;
        }
        // Replaces the whole list of classes, leaving "LOT" as the one the string below refers to
        // by name.
        document_->GetStringClassDefs().EditClasses() = {lot};
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("lots"));
        document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
        CStringFolder& lots = *document_->FindStringFolder("lots");
        const int s = lots.AddStringRecord("lot1", "LOT", 0x0000FF, 1, 2, 1);
        // Point 1 is repeated at the end to close the figure, which gives it four sides.
        for (const int point : {1, 2, 3, 4, 1})
            lots.AppendVertex(point, 0);
        ASSERT_EQ(s, 0);
        CShortLineTable& table = document_->GetShortLineTable();
        // The mode and the request to recalculate must be set before the window is shown, since
        // the drawing uses them.
        table.m_mode = mode;
        table.m_recalc = 1;
        ShowWindowFrom(990.0, 1995.0, 8.0);
    }

    // Finds a table window by its object name among the view's children. It returns null when the
    // view has made none, which the test for drawn short lines relies on.
    QPlainTextEdit* Window(const char* name) const
    {
        return view_->findChild<QPlainTextEdit*>(QLatin1String(name));
    }
};

TEST_F(ShortLineWindowsTest, InTagModeTheViewShowsBothTablesInWindowsOfTheirOwn)
{
    MakeJob(CShortLineTable::kTag);
    const CShortLineTable& table = document_->GetShortLineTable();
    ASSERT_GE(table.LineCount(), 1);
    // The drawing has met the request and cleared it.
    EXPECT_EQ(table.m_recalc, 0);
    QPlainTextEdit* lines = Window("shortLineTable");
    QPlainTextEdit* arcs = Window("shortArcTable");
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(arcs, nullptr);
    EXPECT_TRUE(lines->isVisible());
    EXPECT_TRUE(arcs->isVisible());
    EXPECT_TRUE(lines->isReadOnly());
    EXPECT_EQ(lines->windowTitle(), QStringLiteral("Short Line Table"));
    const QStringList text = lines->toPlainText().split(QLatin1Char('\n'));
    // Title, header and first row are indexed below, so three lines must be there.
    ASSERT_GE(text.size(), 3);
    EXPECT_EQ(text[0], QStringLiteral("Short Line Table"));
    EXPECT_EQ(text[1], QStringLiteral("Tag    Bearing    Distance"));
    // The first row carries tag #1 and the 1.00 m length of a short side.
    EXPECT_TRUE(text[2].startsWith(QStringLiteral("#1 "))) << text[2].toStdString();
    EXPECT_TRUE(text[2].contains(QStringLiteral("1.00"))) << text[2].toStdString();
    EXPECT_TRUE(lines->font().fixedPitch());
    EXPECT_FALSE(SaveScreenshot(*lines, "short-line-table-window").empty());
    EXPECT_FALSE(SaveScreenshot(*view_, "short-line-table-plan").empty());

    // A second drawing fills the same windows again.
    view_->Redraw();
    view_->repaint();
    // One window after a second drawing means that it was found and filled again, not created
    // anew.
    EXPECT_EQ(view_->findChildren<QPlainTextEdit*>(QStringLiteral("shortLineTable")).size(), 1);
}

TEST_F(ShortLineWindowsTest, WhenShortLinesAreDrawnNoTableIsMadeOrShown)
{
    MakeJob(CShortLineTable::kShowAll);
    // MakeJob asked for a recalculation here too, so the empty table comes from the mode and not
    // from a missing request.
    EXPECT_EQ(document_->GetShortLineTable().LineCount(), 0);
    EXPECT_EQ(Window("shortLineTable"), nullptr);
}

TEST_F(ShortLineWindowsTest, OnPaperTheTablesArePrintedAtThePlotParametersPositions)
{
    MakeJob(CShortLineTable::kTag);
    CPlotControlParams& plot = *view_->PlotParams();
    // At 1:500 a metre takes 2 mm on paper. The lot ends 11 m east and 40 m north of this origin,
    // at 22 mm and 80 mm, well away from the tables at 120 mm across and 200 mm or more up.
    plot.m_originEast = 990.0;
    plot.m_originNorth = 1990.0;
    plot.m_scale = 500;
    plot.m_shortLineTableX = 120.0;
    plot.m_shortLineTableY = 250.0;
    plot.m_shortArcTableX = 120.0;
    plot.m_shortArcTableY = 200.0;
    const QImage page = PrintedPage("tables");
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(SaveScreenshotImage(page, "short-line-table-printed").empty());
    // Dark pixels in the band below a place in sheet millimetres from the lower left.
    const auto inkBelow = [&](double xMm, double yMm, double heightMm) {
        // The page has 100 pixels to the inch, so 120 mm becomes column 472.
        const double pixelsPerMm = 100.0 / 25.4;
        const int left = static_cast<int>(xMm * pixelsPerMm);
        // Sheet positions count up from the bottom and image rows down from the top, so the height
        // is turned over.
        const int top = page.height() - static_cast<int>(yMm * pixelsPerMm);
        int ink = 0;
        // The band is 60 mm wide, or 236 pixels. Pixels off the page count as no ink and are not
        // read.
        for (int y = top; y < top + static_cast<int>(heightMm * pixelsPerMm); ++y)
            for (int x = left; x < left + static_cast<int>(60.0 * pixelsPerMm); ++x)
                ink += page.valid(x, y) && qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    };
    EXPECT_GT(inkBelow(120.0, 250.0, 12.0), 50) << "the line table's title, header and row";
    // An empty table prints nothing, not even its title.
    EXPECT_EQ(inkBelow(120.0, 200.0, 12.0), 0) << "the job has no short arcs";
    // This band runs from 270 down to 258 mm and so ends above the table's top at 250 mm.
    EXPECT_EQ(inkBelow(120.0, 270.0, 12.0), 0) << "nothing above the table";
}

}  // namespace
}  // namespace qm::test
