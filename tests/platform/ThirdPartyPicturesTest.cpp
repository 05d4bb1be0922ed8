#include "platform/MetafilePlayer.h"
#include "platform/MetafileReader.h"
#include "platform/ui/QtDeviceContext.h"

#include "testing/FixtureBytes.h"
#include "testing/Screenshots.h"
#include "testing/TempFolder.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <fstream>

namespace qm::test {
namespace {

// A drawing of lines, an arc, fills and a text, as a user's picture from another program: Inkscape
// writes it as an enhanced and as a Windows metafile, and renders it itself.
constexpr char kDrawing[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="160" viewBox="0 0 240 160">
  <rect x="0" y="0" width="240" height="160" fill="white"/>
  <line x1="10" y1="150" x2="230" y2="150" stroke="black" stroke-width="3"/>
  <polyline points="10,140 60,100 110,140" fill="none" stroke="#0000ff" stroke-width="3"/>
  <path d="M 130 140 A 50 50 0 0 1 230 140" fill="none" stroke="#008000" stroke-width="4"/>
  <rect x="20" y="20" width="60" height="40" fill="#ff0000"/>
  <circle cx="130" cy="45" r="25" fill="#ffa500" stroke="black" stroke-width="2"/>
  <text x="165" y="55" font-family="Liberation Sans" font-size="24" fill="black">QM</text>
</svg>
)";

// Inkscape exports the drawing in the format (emf, wmf or png) to path.
void Export(const std::filesystem::path& svg, const std::filesystem::path& path, const QString& type,
            const std::filesystem::path& home)
{
    const QString inkscape = QStandardPaths::findExecutable(QStringLiteral("inkscape"));
    ASSERT_FALSE(inkscape.isEmpty()) << "inkscape (installed by scripts/install-deps) is needed";
    QProcess process;
    // Inkscape keeps its settings under the home folder: the test's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    process.setProcessEnvironment(environment);
    QStringList arguments{QString::fromStdString(svg.string()), QStringLiteral("--export-type=") + type,
                          QStringLiteral("--export-filename=") + QString::fromStdString(path.string())};
    if (type == QStringLiteral("png"))
        arguments << QStringLiteral("--export-background=white")
                  << QStringLiteral("--export-background-opacity=1");
    process.start(inkscape, arguments);
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
}

bool IsInk(QRgb pixel)
{
    return qRed(pixel) < 200 || qGreen(pixel) < 200 || qBlue(pixel) < 200;
}

// The share of one image's ink with no ink of the other within reach pixels.
double UnmatchedInk(const QImage& from, const QImage& in, int reach)
{
    int ink = 0;
    int unmatched = 0;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            if (!IsInk(from.pixel(x, y)))
                continue;
            ++ink;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx)
                    found = in.valid(x + dx, y + dy) && IsInk(in.pixel(x + dx, y + dy));
            unmatched += found ? 0 : 1;
        }
    }
    return ink == 0 ? 1.0 : static_cast<double>(unmatched) / ink;
}

QImage Played(const Metafile& picture, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDeviceContext dc(painter);
    PlayMetafile(picture, dc, {0, 0, size.width(), size.height()});
    return image;
}

TEST(ThirdPartyPictures, InkscapesMetafilesPlayAsInkscapeRendersThem)
{
    TempFolder folder;
    const std::filesystem::path svg = folder / "drawing.svg";
    std::ofstream(svg) << kDrawing;
    Export(svg, folder / "drawing.png", QStringLiteral("png"), folder.Path());
    const QImage theirs(QString::fromStdString((folder / "drawing.png").string()));
    ASSERT_FALSE(theirs.isNull());

    for (const char* kind : {"emf", "wmf"}) {
        SCOPED_TRACE(kind);
        const std::filesystem::path path = folder / (std::string("drawing.") + kind);
        Export(svg, path, QString::fromUtf8(kind), folder.Path());
        const std::vector<std::uint8_t> bytes = FileBytes(path);
        const MetafileReadResult read = ReadMetafile(bytes, std::nullopt);
        ASSERT_TRUE(read.picture) << static_cast<int>(read.failure);
        const QImage ours = Played(*read.picture, theirs.size());
        EXPECT_FALSE(SaveScreenshotImage(ours, std::string("inkscape-drawing-played-") + kind).empty());
        // Inkscape smooths its edges and sets its own text; the ink lies within two pixels of each
        // other's.
        EXPECT_LT(UnmatchedInk(ours, theirs, 2), 0.03);
        EXPECT_LT(UnmatchedInk(theirs, ours, 2), 0.03);
        // The fills in their colours: the red rectangle and the orange circle.
        EXPECT_EQ(ours.pixel(50, 40), qRgb(255, 0, 0));
        EXPECT_EQ(ours.pixel(130, 45), qRgb(255, 165, 0));
    }
    EXPECT_FALSE(SaveScreenshotImage(theirs, "inkscape-drawing-rendered").empty());
}

}  // namespace
}  // namespace qm::test
