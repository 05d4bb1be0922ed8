// The 3D view under a real X server with Mesa's OpenGL, opened and worked as a user does.

#include "AppTesting.h"

#include "ContourLinesFixture.h"
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "shell/MainFrame.h"
#include "shell/Qm13DView.h"
#include "surface/SurfaceRecords.h"
#include "surface/TriangleSetEx.h"
#include "surface/WorkingTriangleModel.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QMenu>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <filesystem>

namespace qm::test {
namespace {

// A 5 × 5 grid of points 25 m apart from (1000, 2000), numbered 1 + 5 i + j for column i (east)
// and row j (north), at height 10 + 2 i + j.
constexpr int kGrid = 5;
// Four cells of 25 m each way make the grid 100 m square, from 1000 to 1100 east and 2000 to 2100
// north.
constexpr double kSpacing = 25.0;

// Numbers run north within a column before moving east: PointAt(0, 4) is 5, PointAt(1, 0) is 6 and
// PointAt(4, 4) is 25.
int PointAt(int i, int j)
{
    return 1 + kGrid * i + j;
}

// The heights form a plane, from 10 at the south-west corner to 10 + 8 + 4 = 22 at the north-east,
// so contours are straight and do not depend on how cells are split.
double HeightAt(int i, int j)
{
    return 10.0 + 2.0 * i + j;
}

// What a picture shows, by the kinds of pixel the view draws.
struct PixelCounts {
    int grey = 0;     // lit fully design triangles
    int green = 0;    // lit triangles with natural points
    int contour = 0;  // contours, pure green
    int red = 0;      // strings
    int background = 0;
};

// Sorts each pixel into at most one kind; colours that fit none, such as blends at edges or very
// dark greys, are left out, so the counts need not add up to the image's size.
PixelCounts CountPixels(const QImage& image)
{
    PixelCounts counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int r = c.red();
            const int g = c.green();
            const int b = c.blue();
            // The order matters: a contour's pure green would also pass the looser test for lit
            // green triangles, so it is tested first.
            if (r < 8 && g < 8 && b > 240)
                ++counts.background;
            else if (r < 8 && b < 8 && g >= 250)
                ++counts.contour;
            else if (g > r + 40 && g > b + 40)
                ++counts.green;
            else if (r > 200 && g < 40 && b < 40)
                ++counts.red;
            else if (std::abs(r - g) < 6 && std::abs(g - b) < 6 && r > 40)
                ++counts.grey;
        }
    }
    return counts;
}

// A job of the grid on a Combined surface: the points of the two western columns take their design
// heights, so the triangles of the first column of cells are fully design ones; a contour at 15 and
// a string along the middle row.
class ThreeDViewTest : public AppTest {
protected:
    // The job and its contour file are written before the document opens; design heights,
    // triangles and the string are then added in memory, and the 3D view is opened last, with all
    // of them in place. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        AppTest::SetUp();
        std::vector<CPointRecord> records;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j)
                records.push_back(MakeRecord(PointAt(i, j), 1000.0 + kSpacing * i, 2000.0 + kSpacing * j,
                                             static_cast<float>(HeightAt(i, j))));
        const std::string pointFile = WriteJob(jobs_.Path(), "hill", records);
        FixtureBytes contours = ContourFileStart();
        // Height 15 is met where 10 + 2i + j = 15, so i = (5 - j) / 2. Row 0 gives i = 2.5, or
        // 1062.5 east, and row 4 gives i = 0.5, or 1012.5 east.
        std::vector<std::pair<double, double>> level15;
        for (int j = 0; j < kGrid; ++j)
            level15.emplace_back(1000.0 + kSpacing * (5.0 - j) / 2.0, 2000.0 + kSpacing * j);
        ContourLineRecord(contours, 0, 15.0, true, {}, level15);
        WriteBytes(jobs_.Path() / "hill.C01", contours.Bytes());

        app_->OpenDocumentFile(pointFile);
        document_ = app_->MainFrame()->ActiveView()->GetDocument();
        ASSERT_NE(document_, nullptr);
        CPointStore& store = document_->m_pointStore;
        // Columns 0 and 1 are points 1 to 10. Their design heights equal their natural ones, so
        // the ground keeps its shape and only the kind of triangle changes.
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                // The setters below take the record found for the point, not its number.
                const std::uint16_t record = store.FindByNumber(PointAt(i, j));
                store.SetDesignHeight(record, HeightAt(i, j));
                store.SetAttribute(record, 0x02);
            }
        }
        document_->SetActiveSurface(1);
        CTriangleSetEx* model = WorkingModelOf(*document_);
        ASSERT_NE(model, nullptr);
        model->SetSurfaceNumber(1);
        model->SetSurfaceType(kSurfaceCombined);
        // Each cell is cut along its south-west to north-east diagonal into two triangles, both
        // anticlockwise from above: cell (0, 0) gives 1, 6, 7 and 1, 7, 2. The western column of
        // cells comes first, so its eight triangles head the 32 of the model, an order that
        // AnEditedModelIsDrawnFromItsNewArrays relies on.
        for (int i = 0; i + 1 < kGrid; ++i) {
            for (int j = 0; j + 1 < kGrid; ++j) {
                model->AddTriangleByNumbers(PointAt(i, j), PointAt(i + 1, j), PointAt(i + 1, j + 1));
                model->AddTriangleByNumbers(PointAt(i, j), PointAt(i + 1, j + 1), PointAt(i, j + 1));
            }
        }
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("roads"));
        folder->SetPointStore(&store);
        folder->AddString("cl", 0, 1);
        // The middle row, at 2050 north: points 3, 8, 13, 18 and 23.
        for (int i = 0; i < kGrid; ++i)
            folder->AppendVertex(PointAt(i, 2), 0);
        // Ownership of the folder passes to the document here, so the local pointer must not be
        // used afterwards.
        document_->FindOrCreateStringFolder(std::move(folder), 0, 0);

        RunCommand(command::kThreeDViews);
        view_ = qobject_cast<CQm13DView*>(app_->MainFrame()->ActiveView());
        ASSERT_NE(view_, nullptr);
        view_->window()->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view_));
        // Gives the maximised window time to take its size and paint before the context is asked
        // for.
        QTest::qWait(100);
        ASSERT_TRUE(view_->HasContext());
    }

    // The short wait runs the event loop, so updates already asked for are handled before the
    // frame is grabbed.
    QImage Picture()
    {
        QTest::qWait(50);
        return view_->Canvas()->grabFramebuffer();
    }

    // Neither pointer is owned here: SetUp takes both from the running application, and no test
    // deletes them.
    CQm1Doc* document_ = nullptr;
    CQm13DView* view_ = nullptr;
};

TEST_F(ThreeDViewTest, OpeningShowsGreyAndGreenTrianglesGreenContoursAndRedStrings)
{
    view_->OnFace();
    const QImage picture = Picture();
    EXPECT_FALSE(SaveScreenshotImage(picture, "3d-view-faces").empty());
    const PixelCounts counts = CountPixels(picture);
    EXPECT_GT(counts.grey, 500);
    EXPECT_GT(counts.green, 2000);
    EXPECT_GT(counts.contour, 20);
    EXPECT_GT(counts.red, 20);
    EXPECT_GT(counts.background, 1000);
    // Drawing alone does not set the camera; the drag in the next test does.
    EXPECT_FALSE(view_->Camera().IsSet());
    EXPECT_TRUE(ui_.Messages().empty());

    view_->OnOutline();
    const QImage outline = Picture();
    EXPECT_FALSE(SaveScreenshotImage(outline, "3d-view-outline").empty());
    // Outlined triangles are not filled, so more of the blue behind them shows than in the Face
    // picture.
    EXPECT_GT(CountPixels(outline).background, counts.background);
}

TEST_F(ThreeDViewTest, ADragTurnsTheEyeAndRepaintsFromTheArraysBuiltOnce)
{
    view_->OnFace();
    const QImage before = Picture();
    // Taken after the first picture, when the arrays exist, so that any later build would raise a
    // count.
    const CQm13DView::BuildCounts built = view_->Builds();
    const Position3D eyeBefore = view_->Camera().Eye();
    const QPoint start(view_->width() / 2, view_->height() / 2);
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 6; ++step) {
        // The event names no button as changed but the left one as held, which marks it as part of
        // a drag. Six steps of 10 pixels end where the release follows.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(10 * step, 0)),
                         view_->mapToGlobal(QPointF(start + QPoint(10 * step, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view_, &move);
    }
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 0));
    EXPECT_TRUE(view_->Camera().IsSet());
    EXPECT_NE(view_->Camera().Eye(), eyeBefore);
    const QImage after = Picture();
    EXPECT_NE(after, before);
    EXPECT_FALSE(SaveScreenshotImage(after, "3d-view-turned").empty());
    // The turn only redraws: every array is the one built before it.
    EXPECT_EQ(view_->Builds().triangles, built.triangles);
    EXPECT_EQ(view_->Builds().points, built.points);
    EXPECT_EQ(view_->Builds().lines, built.lines);
}

TEST_F(ThreeDViewTest, AnEditedModelIsDrawnFromItsNewArrays)
{
    view_->OnFace();
    ASSERT_GT(CountPixels(Picture()).grey, 500);
    const int trianglesBuilt = view_->Builds().triangles;
    // The first column of cells holds the fully design triangles, the first eight of the model.
    CTriangleSetEx* model = WorkingModelOf(*document_);
    // Indexes 0 to 7 are deleted in rising order, which needs each deletion to leave the later
    // triangles at their indexes.
    for (int i = 0; i < 2 * (kGrid - 1); ++i)
        model->DeleteTriangle(i);
    // The triangles were deleted on the model directly, so the view is told here that its picture
    // is out of date.
    view_->InvalidateView();
    const PixelCounts counts = CountPixels(Picture());
    EXPECT_GT(view_->Builds().triangles, trianglesBuilt);
    EXPECT_LT(counts.grey, 20);
    EXPECT_GT(counts.green, 2000);
}

TEST_F(ThreeDViewTest, RotateCirclesTheEyeOnItsTimerUntilToggledOff)
{
    view_->OnFace();
    const QImage before = Picture();
    const int trianglesBuilt = view_->Builds().triangles;
    view_->OnRotate();
    EXPECT_TRUE(view_->IsRotating());
    // Must be long enough for at least one tick of the timer; the eye is compared only after the
    // second call has stopped it.
    QTest::qWait(200);
    view_->OnRotate();
    EXPECT_FALSE(view_->IsRotating());
    const Position3D eye = view_->Camera().Eye();
    // 1050 is the middle of the grid from west to east, and the turning eye has moved off it.
    EXPECT_NE(eye.e, 1050.0);
    EXPECT_NE(Picture(), before);
    QTest::qWait(50);
    EXPECT_EQ(view_->Camera().Eye(), eye) << "no tick after the toggle";
    EXPECT_EQ(view_->Builds().triangles, trianglesBuilt);
}

TEST_F(ThreeDViewTest, TheFlightPathPlaysItsFramesAndTheKeysSteerIt)
{
    FlightPathLists& frames = view_->KeyFrames();
    // The eye moves from 1000 to 1050 east in steps of 25, at a height of 30, and looks at the
    // same target throughout.
    for (int k = 0; k < 3; ++k)
        frames.Add({{1000.0 + 25.0 * k, 1950.0, 30.0}, {1050.0, 2050.0, 12.0}});
    view_->OnFlightPath();
    EXPECT_TRUE(view_->IsFlying());
    EXPECT_EQ(view_->FlightDirection(), 1);
    QTest::keyClick(view_, Qt::Key_Space);
    // The direction is 1 forwards, -1 backwards and 0 while paused; a paused flight is still
    // flying, and the plus or minus key sets it going again.
    EXPECT_EQ(view_->FlightDirection(), 0);
    const int paused = view_->FrameIndex();
    QTest::qWait(100);
    EXPECT_EQ(view_->FrameIndex(), paused);
    QTest::keyClick(view_, Qt::Key_Minus);
    EXPECT_EQ(view_->FlightDirection(), -1);
    QTest::keyClick(view_, Qt::Key_Plus);
    EXPECT_EQ(view_->FlightDirection(), 1);
    // The flight is stopped before the camera is compared, so the frame index cannot move on
    // between the two readings.
    view_->OnFlightPath();
    EXPECT_FALSE(view_->IsFlying());
    // A shown frame raises the eye by 10 and the target by 4.
    const KeyFrame shown = frames.At(view_->FrameIndex());
    EXPECT_DOUBLE_EQ(view_->Camera().Eye().h, shown.eye.h + 10.0);
    EXPECT_DOUBLE_EQ(view_->Camera().Target().h, shown.target.h + 4.0);
    EXPECT_FALSE(SaveScreenshotImage(Picture(), "3d-view-flight").empty());
}

TEST_F(ThreeDViewTest, SingleStepShowsFrameZeroAndClicksStepOn)
{
    FlightPathLists& frames = view_->KeyFrames();
    frames.Add({{1000.0, 1950.0, 30.0}, {1050.0, 2050.0, 12.0}});
    frames.Add({{1100.0, 1950.0, 30.0}, {1050.0, 2050.0, 12.0}});
    view_->OnSingleStepFlight();
    EXPECT_TRUE(view_->IsSingleStepping());
    EXPECT_EQ(view_->FrameIndex(), 0);
    // A stepped frame raises the eye by 1.6 over its 30, not by the 10 of a playing flight.
    EXPECT_DOUBLE_EQ(view_->Camera().Eye().h, 31.6);
    EXPECT_EQ(ui_.Messages().back(), "Left click moves to next frame");
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(view_->FrameIndex(), 1);
    EXPECT_DOUBLE_EQ(view_->Camera().Eye().e, 1100.0);
    // With only two frames, the click after frame 1 wraps round to frame 0.
    QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(view_->FrameIndex(), 0);
}

TEST_F(ThreeDViewTest, TheRightButtonOpensThePopUpMenuInItsOrderBesideTheViewsCorner)
{
    QTest::mouseClick(view_, Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
    QMenu* menu = view_->PopupMenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QStringList texts;
    // Separators become "-", so one comparison covers the texts, their order and their grouping.
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{"View Position", "-", "Outline", "Face", "-", "Flight Path Table",
                                  "Single Step Flight", "Flight Path", "-", "Rotate"}));
    // The menu opens at a fixed offset from the view's corner, not at the click's (300, 300).
    EXPECT_EQ(menu->pos(), view_->mapToGlobal(QPoint(100, 40)));
    menu->hide();
}

TEST_F(ThreeDViewTest, PrintingToPdfGivesAPageWithThePicture)
{
    const std::filesystem::path pdf = jobs_.Path() / "view.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    view_->PrintOn(printer);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(ui_.Messages().empty());
    const std::filesystem::path page = jobs_.Path() / "page";
    // The pdftoppm tool must be installed, as a program that cannot be started gives a nonzero
    // result too. It adds ".png" to the name it is given, and -singlefile keeps a page number out
    // of it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                 QStringLiteral("-singlefile"), QString::fromStdString(pdf.string()),
                                 QString::fromStdString(page.string())}),
              0);
    const QImage image(QString::fromStdString(page.string() + ".png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_FALSE(SaveScreenshotImage(image, "3d-view-printed").empty());
    // Counts pixels with a channel below 200, which leaves out the white paper and very pale
    // shades.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor c = image.pixelColor(x, y); c.red() < 200 || c.green() < 200 || c.blue() < 200)
                ++drawn;
    EXPECT_GT(drawn, 500);
}

TEST_F(ThreeDViewTest, PointNumbersAreLabelledInMagenta)
{
    const auto magenta = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor c = image.pixelColor(x, y); c.red() > 240 && c.green() < 16 && c.blue() > 240)
                    ++count;
        return count;
    };
    EXPECT_EQ(magenta(Picture()), 0);
    // The flag is set directly on the view's settings, so the view must be invalidated for the
    // labels to appear.
    view_->m_display.m_showNumbers = 1;
    view_->InvalidateView();
    const QImage labelled = Picture();
    EXPECT_FALSE(SaveScreenshotImage(labelled, "3d-view-point-numbers").empty());
    // 25 labels of one or two digits, some pixels each.
    EXPECT_GT(magenta(labelled), 25 * 8);
}

}  // namespace
}  // namespace qm::test
