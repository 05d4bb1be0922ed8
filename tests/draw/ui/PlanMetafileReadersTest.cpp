/*
 * Records a small plan as an enhanced metafile, has other programs convert it to PNG and measures
 * the ink in their pictures. SetUp builds the job and writes metafile_; each test then passes it
 * to one reader through Run and hands the resulting image to ExpectTheBoundary. The checks use
 * proportions and places relative to the ink's own bounds, so a reader may choose its resolution
 * and margins. The readers must be installed, or the tests fail.
 */
#include "PlanPaintFixture.h"
#include "draw/PlanMetafileRecording.h"
#include "jobdb/StringFolder.h"
#include "platform/ui/QtDeviceContext.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// One channel below 160 is enough: pure blue (0, 0, 255) is ink through its red and green, while a
// pale edge pixel (200, 200, 255) is not. Alpha is ignored.
bool IsInk(QRgb pixel)
{
    return qRed(pixel) < 160 || qGreen(pixel) < 160 || qBlue(pixel) < 160;
}

// The smallest rectangle holding the image's ink; empty without ink.
QRect InkBounds(const QImage& image)
{
    // A default QRect is null, and uniting it with a pixel's rectangle gives just that rectangle,
    // so the first ink pixel starts the bounds.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Searches a square of 2 * reach + 1 pixels a side, 5 by 5 by default. Places outside the image
// are skipped, so the centre may lie on its border.
bool InkNear(const QImage& image, QPoint at, int reach = 2)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (image.valid(at.x() + dx, at.y() + dy) && IsInk(image.pixel(at.x() + dx, at.y() + dy)))
                return true;
    return false;
}

// A job of four points on a rectangle 100 m across and 60 m up with a blue string round it, recorded
// as Export EMF (Symbol) records it, the screen (an image at 96 dots an inch) as the reference.
class PlanMetafileReadersTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        PlanPaintFixture::SetUp();
        OpenJob({MakeRecord(1, 1000, 2000), MakeRecord(2, 1100, 2000), MakeRecord(3, 1100, 2060),
                 MakeRecord(4, 1000, 2060)});
        auto folder = std::make_unique<CStringFolder>();
        folder->SetName("boundary");
        folder->AddString("B", 0x00FF0000, 1);
        for (int point : {1, 2, 3, 4, 1})
            folder->AppendVertex(point, 0);
        document_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        ShowWindow(990, 1990, 5);
        display_.m_displayByLayer = 0;
        display_.m_showPoints = 1;

        QImage screen(800, 600, QImage::Format_RGB32);
        // 96 dots an inch is 96 / 0.0254 = 3779.5 dots a metre, rounded to 3780.
        screen.setDotsPerMeterX(3780);
        screen.setDotsPerMeterY(3780);
        QPainter painter(&screen);
        QtDeviceContext dc(painter);
        transforms_.m_emfExport = 1;
        transforms_.m_emfScale = 1.0;
        // The extent is given as both eastings, then both northings.
        const DcRect frame = transforms_.PrintExtentOf({1000, 1100, 2000, 2060});
        PlanPaintContext context = Context(&dc);
        RecordPlanMetafile(context, frame, metafile_.string());
        // A fatal failure in SetUp keeps the test body from running, so no reader is started
        // without a metafile.
        ASSERT_TRUE(fs::exists(metafile_));
        ASSERT_TRUE(ui_.Messages().empty());
    }

    // Runs a program of the reader's; the folder is its home.
    void Run(const QString& program, const QStringList& arguments)
    {
        // A failed ASSERT leaves only Run, not the test that called it; the null image check in
        // ExpectTheBoundary then stops the measuring.
        const QString found = QStandardPaths::findExecutable(program);
        ASSERT_FALSE(found.isEmpty())
            << program.toStdString() << " (installed by scripts/install-deps) is needed";
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder_.Path().string()));
        process.setProcessEnvironment(environment);
        process.start(found, arguments);
        // The limit is in milliseconds, three minutes in all. The wait also returns false when the
        // program could not be started.
        ASSERT_TRUE(process.waitForFinished(180000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // The rectangle's ink as the reader drew it: its shape 100 by 60 and the string along all four
    // edges.
    static void ExpectTheBoundary(const QImage& image, const std::string& reader)
    {
        SCOPED_TRACE(reader);
        ASSERT_FALSE(image.isNull());
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isEmpty()) << "no ink";
        // 100 / 60 is about 1.67, so ratios from 1.57 to 1.77 pass: ink of 300 by 180 pixels does,
        // 300 by 200 (1.5) does not.
        EXPECT_NEAR(static_cast<double>(ink.width()) / ink.height(), 100.0 / 60.0, 0.1);
        // The samples keep away from the corners, where ink of a neighbouring edge could stand in
        // for a lost one. With ink 200 pixels wide, the first lies 20 pixels in, well beyond
        // InkNear's reach of 2.
        for (const double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            const int x = ink.left() + static_cast<int>(t * ink.width());
            const int y = ink.top() + static_cast<int>(t * ink.height());
            EXPECT_TRUE(InkNear(image, {x, ink.top()})) << "top edge at " << t;
            EXPECT_TRUE(InkNear(image, {x, ink.bottom()})) << "bottom edge at " << t;
            EXPECT_TRUE(InkNear(image, {ink.left(), y})) << "left edge at " << t;
            EXPECT_TRUE(InkNear(image, {ink.right(), y})) << "right edge at " << t;
        }
        // Inside the boundary the picture is empty.
        EXPECT_FALSE(InkNear(image, ink.center(), 5));
    }

    fs::path metafile_ = folder_ / "boundary.emf";
};

TEST_F(PlanMetafileReadersTest, LibreOfficeReadsTheRecordedPlanAsAPicture)
{
    const fs::path out = folder_ / "libreoffice";
    // A profile of its own keeps this run from being handed to a LibreOffice already open on the
    // user's profile. The output takes the input's stem, hence boundary.png in the out folder.
    Run(QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") +
             QString::fromStdString((folder_ / "profile").string()),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("png"),
         QStringLiteral("--outdir"), QString::fromStdString(out.string()),
         QString::fromStdString(metafile_.string())});
    const QImage image(QString::fromStdString((out / "boundary.png").string()));
    EXPECT_FALSE(SaveScreenshotImage(image, "plan-emf-libreoffice").empty());
    ExpectTheBoundary(image, "LibreOffice");
}

TEST_F(PlanMetafileReadersTest, InkscapeReadsTheRecordedPlanAsAPicture)
{
    const fs::path png = folder_ / "inkscape.png";
    // The background is made opaque white because IsInk ignores alpha: a transparent pixel with
    // all channels 0 would count as ink and spread the bounds over the whole page.
    Run(QStringLiteral("inkscape"),
        {QString::fromStdString(metafile_.string()), QStringLiteral("--export-type=png"),
         QStringLiteral("--export-filename=") + QString::fromStdString(png.string()),
         QStringLiteral("--export-background=white"), QStringLiteral("--export-background-opacity=1")});
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_FALSE(SaveScreenshotImage(image, "plan-emf-inkscape").empty());
    ExpectTheBoundary(image, "Inkscape");
}

}  // namespace
}  // namespace qm::test
