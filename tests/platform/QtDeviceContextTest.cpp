/*
 * Checks that QtDeviceContext draws and measures through a QPainter by the rules of a Windows
 * device context, on images, a PDF, an SVG document, a printer and a widget. Most tests draw on a
 * white image through Drawn and then examine single pixels, ink boxes or colour counts. One
 * sequence of figures, recorded by RecordTestDrawing and placed by a Frame, is replayed onto an
 * image, a PDF and an SVG document alike. The later tests take one subject each, from capabilities
 * and arcs to clipping and text measures. Output is read after its painter has ended, so the
 * drawing helpers keep their painters in a scope of their own.
 */
#include "platform/ui/QtDeviceContext.h"

#include "platform/DrawingReplay.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/Screenshots.h"
#include "testing/TempFolder.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
// The SVG test looks for this colour as #00a000, 160 being a0 in hexadecimal, so the two must
// change together.
constexpr Rgb kGreen{0, 160, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};

// Leaves out the alpha component. The point must lie inside the image, as QImage::pixel gives no
// usable value outside it.
Rgb PixelAt(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

std::string Describe(Rgb colour)
{
    return "(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + ")";
}

// Compares the colours as text, so that a failure prints both as (red, green, blue) along with the
// place. x and y are evaluated more than once, so they must be free of side effects.
#define EXPECT_PIXEL(image, x, y, colour)                                                                    \
    EXPECT_EQ(Describe(PixelAt(image, x, y)), Describe(colour)) << "at (" << (x) << ", " << (y) << ")"

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels. The ink and colour checks take white as untouched
    // paper, so the fill has to come before any drawing.
    image.fill(Qt::white);
    return image;
}

// Draws onto image through a QtDeviceContext on a painter that is active for the call only.
void DrawOnto(QImage& image, const std::function<void(QtDeviceContext&)>& draw)
{
    // Declared before the context, so the painter is destroyed after it; both are gone by the time
    // the caller reads the image.
    QPainter painter(&image);
    QtDeviceContext dc(painter);
    draw(dc);
}

QImage Drawn(int width, int height, const std::function<void(QtDeviceContext&)>& draw)
{
    QImage image = WhiteImage(width, height);
    DrawOnto(image, draw);
    return image;
}

// The smallest rectangle holding every pixel of area that is not white; empty when there is none.
QRect InkBox(const QImage& image, const QRect& area)
{
    // Starts as a null rectangle, and uniting a null QRect with another gives the other, so the
    // first inked pixel sets the box and later ones widen it.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (PixelAt(image, x, y) != kWhite)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QRect InkBox(const QImage& image)
{
    return InkBox(image, image.rect());
}

// Counts exact matches only, so a blended edge pixel does not count. The area must lie inside the
// image and includes its last row and column: QRect(150, 90, 1, 20) covers rows 90 to 109.
int CountPixels(const QImage& image, const QRect& area, Rgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += PixelAt(image, x, y) == colour ? 1 : 0;
    }
    return count;
}

// --- The test drawing --------------------------------------------------------------------------
// Laid out on a 400 x 300 sheet of layout units, x to the right and y down; a frame places it in a
// context's logical units.

constexpr int kLayoutWidth = 400;
constexpr int kLayoutHeight = 300;

// Turns layout points into logical ones. With the PDF test's frame, unit 4 and y up, the layout
// point (20, 220) becomes (80, 320): 20 * 4 and (300 - 220) * 4.
struct Frame {
    MapMode mapMode = MapMode::Text;
    // In device pixels: the place where logical (0, 0) falls. The PDF test puts it at the bottom
    // of the printable area, from where LoMetric's y grows upwards.
    DcPoint viewportOrigin{};
    int unit = 1;  // logical units per layout unit
    // On a y-up mapping the layout is turned over, its bottom edge at logical y = 0.
    bool yUp = false;

    DcPoint At(int x, int y) const { return {x * unit, (yUp ? kLayoutHeight - y : y) * unit}; }
    // On a y-up frame the first y comes out greater than the second: with unit 4 the layout
    // rectangle (20, 120, 120, 200) becomes {80, 720, 480, 400}. The context has to cope with that
    // order.
    DcRect Rect(int left, int top, int right, int bottom) const
    {
        const DcPoint a = At(left, top);
        const DcPoint b = At(right, bottom);
        return {a.x, a.y, b.x, b.y};
    }
};

const char* const kCentreText = "Centre caf\xE9 \x80";  // Windows-1252 e acute and euro sign

// Draws the sheet into a recorder and returns the records for ReplayRecords. The mapping is set
// here, on the recorder, and the tests set none on the context they replay onto, so it travels
// with the records.
std::vector<DrawRecord> RecordTestDrawing(const Frame& frame)
{
    RecordingDeviceContext dc;
    dc.SetMapMode(frame.mapMode);
    dc.SetViewportOrigin(frame.viewportOrigin);

    // Width 0 asks for a cosmetic pen, one pixel wide on any mapping, so it is not multiplied by
    // the unit as the red pen's width below is.
    dc.SelectPen({PenStyle::Solid, 0, kBlack});
    dc.SelectBrush({BrushStyle::Solid, kBlue});
    dc.Polygon({frame.At(20, 20), frame.At(120, 20), frame.At(120, 100), frame.At(20, 100)});

    // Scaled with the layout: 3 pixels on the image, 12 LoMetric units or 1.2 mm on the PDF page.
    dc.SelectPen({PenStyle::Solid, 3 * frame.unit, kRed});
    dc.MoveTo(frame.At(150, 20));
    dc.LineTo(frame.At(380, 20));

    dc.SelectPen({PenStyle::Solid, 0, kGreen});
    dc.SelectBrush({BrushStyle::Null, {}});
    dc.Ellipse(frame.Rect(150, 50, 250, 150));
    // Arcs turn anticlockwise as seen on a y-down mapping and clockwise on a y-up one, so the quarter
    // at the upper right runs from the right point to the top one on the first, the other way on
    // the second.
    const DcPoint right = frame.At(360, 100);
    const DcPoint top = frame.At(310, 50);
    dc.Arc(frame.Rect(260, 50, 360, 150), frame.yUp ? top : right, frame.yUp ? right : top);

    dc.FillRect(frame.Rect(20, 120, 120, 200), kYellow);
    dc.SetPixel(frame.At(300, 200), kMagenta);

    Font font;
    font.height = 20 * frame.unit;
    dc.SelectFont(font);
    // Text is opaque by default and would fill its box with the background colour, adding a
    // rectangle behind each text.
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextAlign({HorizontalAlign::Left, VerticalAlign::Top});
    dc.TextOut(frame.At(20, 220), "Left top");
    dc.SetTextAlign({HorizontalAlign::Centre, VerticalAlign::Baseline});
    dc.TextOut(frame.At(200, 260), kCentreText);
    dc.SetTextAlign({HorizontalAlign::Right, VerticalAlign::Bottom});
    dc.TextOut(frame.At(380, 295), "Right bottom");
    return dc.Records();
}

TEST(QtDeviceContext, DrawsTheRecordedSequenceOntoAnImage)
{
    const QImage image = Drawn(kLayoutWidth, kLayoutHeight,
                               [](QtDeviceContext& dc) { ReplayRecords(RecordTestDrawing({}), dc); });
    // The screenshot helper is given a widget, so the finished image is put on a label of its own
    // size.
    QLabel shown;
    shown.setPixmap(QPixmap::fromImage(image));
    shown.resize(image.size());
    EXPECT_FALSE(test::SaveScreenshot(shown, "qt_device_context").empty());

    // The polygon: filled inside, outlined on its corners' lines.
    EXPECT_PIXEL(image, 70, 60, kBlue);
    EXPECT_PIXEL(image, 20, 60, kBlack);
    EXPECT_PIXEL(image, 120, 60, kBlack);
    EXPECT_PIXEL(image, 121, 60, kWhite);
    // The red line three pixels wide.
    for (int y = 19; y <= 21; ++y)
        EXPECT_PIXEL(image, 250, y, kRed);
    EXPECT_PIXEL(image, 250, 17, kWhite);
    EXPECT_PIXEL(image, 250, 23, kWhite);
    // The ellipse, hollow, its right edge outside its bounds.
    EXPECT_PIXEL(image, 200, 100, kWhite);
    // The bounds run from 150 to 250 with the right edge left out, so the green may reach columns
    // 150 and 249 but not 149 or 250. The 20 rows looked at lie about y = 100, where the ellipse
    // comes closest to its sides.
    EXPECT_GT(CountPixels(image, QRect(150, 90, 1, 20), kGreen), 0);
    EXPECT_GT(CountPixels(image, QRect(249, 90, 1, 20), kGreen), 0);
    EXPECT_EQ(CountPixels(image, QRect(149, 40, 1, 120), kGreen), 0);
    EXPECT_EQ(CountPixels(image, QRect(250, 40, 1, 120), kGreen), 0);
    // The arc: the upper right quarter only.
    EXPECT_GT(CountPixels(image, QRect(313, 48, 50, 48), kGreen), 0);
    // The arc's ellipse has its centre at (310, 100), and the quarter's ends lie on the axes
    // through it. The areas therefore stop short of the axes: rows 96 to 103 are not looked at,
    // nor columns 307 to 312 above them.
    EXPECT_EQ(CountPixels(image, QRect(255, 48, 52, 48), kGreen), 0);
    EXPECT_EQ(CountPixels(image, QRect(255, 104, 110, 50), kGreen), 0);
    // FillRect leaves out its right and bottom edges.
    EXPECT_PIXEL(image, 20, 120, kYellow);
    EXPECT_PIXEL(image, 119, 199, kYellow);
    EXPECT_PIXEL(image, 120, 199, kWhite);
    EXPECT_PIXEL(image, 119, 200, kWhite);
    // One pixel.
    EXPECT_PIXEL(image, 300, 200, kMagenta);
    // The count over the pixels around it shows that SetPixel paints a single pixel and no blot.
    EXPECT_EQ(CountPixels(image, QRect(297, 197, 7, 7), kMagenta), 1);
    // The texts lie on their sides of the reference points.
    const QRect leftTop = InkBox(image, QRect(0, 205, 150, 40));
    EXPECT_GE(leftTop.left(), 20);
    // Strictly below the reference: the top of the cell is aligned, and the ascent leaves some
    // room over the capital L.
    EXPECT_GT(leftTop.top(), 220);
    const QRect centre = InkBox(image, QRect(80, 240, 240, 25));
    EXPECT_NEAR(centre.center().x(), 200, 3);
    // The baseline y = 260 is the line between rows 259 and 260, so letters that stand on it have
    // their last ink in row 259.
    EXPECT_EQ(centre.bottom(), 259) << "the baseline: the text has no descenders";
    const QRect rightBottom = InkBox(image, QRect(200, 268, 200, 32));
    EXPECT_LE(rightBottom.right(), 380);
    EXPECT_NEAR(rightBottom.bottom(), 294, 1) << "the descender of g reaches the bottom of the cell";
    // Nothing elsewhere.
    EXPECT_PIXEL(image, 390, 150, kWhite);
    EXPECT_PIXEL(image, 5, 5, kWhite);
}

// --- Print files --------------------------------------------------------------------------------

// The page the PDF test prints on: A4 with 10 mm margins all round, at 300 dots per inch.
constexpr int kPdfDpi = 300;
constexpr double kPdfMarginMm = 10.0;
constexpr double kA4HeightMm = 297.0;
// Each layout unit is 4 LoMetric units (0.4 mm) on the page.
constexpr int kPdfUnit = 4;

// Where a layout point of the test drawing lands on the PDF page rasterised at 72 pixels per inch:
// the layout's bottom edge on the lower edge of the printable area, its left edge on the left one.
QPoint PagePixel(int x, int y)
{
    // LoMetric units are tenths of a millimetre, so 4 units make 0.4 mm and the 400 x 300 layout
    // covers 160 x 120 mm.
    const double mmPerLayoutUnit = kPdfUnit / 10.0;
    const double xMm = kPdfMarginMm + x * mmPerLayoutUnit;
    // For the layout point (70, 60), x is 10 + 28 = 38 mm or pixel 107, and y is 297 - 10 - 96 =
    // 191 mm or pixel 541. The cast cuts off the fraction, one reason why ColourNear also looks at
    // the neighbouring pixels.
    const double yMm = kA4HeightMm - kPdfMarginMm - (kLayoutHeight - y) * mmPerLayoutUnit;
    return {static_cast<int>(xMm * 72.0 / 25.4), static_cast<int>(yMm * 72.0 / 25.4)};
}

// A colour is near another when no component is more than a rasteriser's rounding away.
bool Near(Rgb a, Rgb b)
{
    // Any two of the test colours differ by at least 160 in some component, as green and black do,
    // so a tolerance of 40 cannot take one for another.
    const auto close = [](int p, int q) { return std::abs(p - q) <= 40; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue);
}

// Looks at the point and its eight neighbours, and one match is enough. A check for white thus
// says that white is close by, not that all nine pixels are white. The point must be at least one
// pixel in from the image's edge.
bool ColourNear(const QImage& image, QPoint at, Rgb colour)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (Near(PixelAt(image, at.x() + dx, at.y() + dy), colour))
                return true;
        }
    }
    return false;
}

TEST(QtDeviceContext, PrintsTheSequenceIntoAPdfWhereTheLoMetricMappingSays)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The test fails rather than skips without the tool, since nothing else here can show where
    // the figures land on the page.
    ASSERT_FALSE(pdftoppm.isEmpty())
        << "pdftoppm (poppler-utils, installed by scripts/install-deps) is needed";
    test::TempFolder folder;
    const QString pdf = QString::fromStdString((folder / "drawing.pdf").string());
    {
        // The inner scope ends the painter and then the writer, which completes the file before
        // pdftoppm opens it.
        QPdfWriter writer(pdf);
        writer.setResolution(kPdfDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                              QPageLayout::Millimeter);
        QPainter painter(&writer);
        QtDeviceContext dc(painter);
        EXPECT_TRUE(dc.IsPrinting());
        // VertRes is the height of the printable area in dots, so logical y = 0 falls on its lower
        // edge. The layout's bottom is at y = 0 in this frame and lands there, as PagePixel
        // assumes.
        const Frame frame{MapMode::LoMetric, {0, dc.GetDeviceCaps(DeviceCap::VertRes)}, kPdfUnit, true};
        ReplayRecords(RecordTestDrawing(frame), dc);
    }

    const QString prefix = QString::fromStdString((folder / "page").string());
    QProcess rasterise;
    // 72 pixels per inch is the scale PagePixel computes with. With -singlefile no page number is
    // added to the name, so the result is the page.png loaded below.
    rasterise.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), pdf, prefix});
    ASSERT_TRUE(rasterise.waitForFinished(60000));
    ASSERT_EQ(rasterise.exitCode(), 0) << rasterise.readAllStandardError().toStdString();
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // A4 at 72 pixels per inch: 210 mm are 595.3 pixels and 297 mm are 841.9, so either whole
    // number beside them is accepted.
    EXPECT_NEAR(page.width(), 595, 1);
    EXPECT_NEAR(page.height(), 842, 1);

    EXPECT_TRUE(ColourNear(page, PagePixel(70, 60), kBlue));
    EXPECT_TRUE(ColourNear(page, PagePixel(250, 20), kRed));
    EXPECT_TRUE(ColourNear(page, PagePixel(70, 160), kYellow));
    // Points just off the figures: (130, 160) is 10 layout units right of the yellow rectangle,
    // and (70, 110) lies in the gap between it and the polygon. Ten units are 4 mm or 11 pixels,
    // so a shifted or wrongly scaled drawing shows.
    EXPECT_TRUE(ColourNear(page, PagePixel(130, 160), kWhite));
    EXPECT_TRUE(ColourNear(page, PagePixel(70, 110), kWhite));
    // The ellipse's leftmost point, its centre hollow.
    EXPECT_TRUE(ColourNear(page, PagePixel(150, 100), kGreen));
    EXPECT_TRUE(ColourNear(page, PagePixel(200, 100), kWhite));
    // The arc's quarter at the upper right, none at the lower right.
    EXPECT_TRUE(ColourNear(page, PagePixel(345, 65), kGreen));
    // Mirror images of each other about the centre's y = 100. Each lies 35 across and 35 up or
    // down from the centre (310, 100), a distance of 49.5 against the radius of 50, so both are on
    // the ellipse but only the first is on the arc.
    EXPECT_FALSE(ColourNear(page, PagePixel(345, 135), kGreen));
    // The first text lies right of and below its reference point.
    const QPoint text = PagePixel(20, 220);
    // The area begins 10 pixels left of and above the reference point, so that ink on the wrong
    // side of it would be found. It still starts below the yellow rectangle, which ends near row
    // 700 while the text's reference is in row 722.
    const QRect ink = InkBox(page, QRect(text - QPoint(10, 10), QSize(80, 25)));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), text.x() - 1);
    EXPECT_GT(ink.top(), text.y());
    // Nothing above the layout.
    EXPECT_TRUE(InkBox(page, QRect(0, 0, page.width(), PagePixel(0, 0).y() - 5)).isEmpty());
}

// The fill and stroke colours and the texts of an SVG document.
struct SvgContent {
    std::set<std::string> fills;
    std::set<std::string> strokes;
    // In document order, so the whole list can be compared; for the colours only their presence
    // matters.
    std::vector<std::string> texts;
};

// Collects the attributes from all elements, whichever carries them, so the tests do not depend on
// how Qt's generator nests its groups and shapes.
SvgContent ReadSvg(const QByteArray& svg)
{
    SvgContent content;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.hasAttribute(QStringLiteral("fill")))
            content.fills.insert(attributes.value(QStringLiteral("fill")).toString().toStdString());
        if (attributes.hasAttribute(QStringLiteral("stroke")))
            content.strokes.insert(attributes.value(QStringLiteral("stroke")).toString().toStdString());
        // Comes after the attributes, because readElementText moves the reader on to the end of
        // the element. Child elements are included, or one inside the text would count as an
        // error.
        if (reader.name() == QStringLiteral("text"))
            content.texts.push_back(
                reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString());
    }
    // atEnd is true after an error as well, so a malformed document ends the loop early and is
    // told apart only here.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return content;
}

QByteArray SvgOf(const std::function<void(QtDeviceContext&)>& draw)
{
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kLayoutWidth, kLayoutHeight));
    generator.setViewBox(QRect(0, 0, kLayoutWidth, kLayoutHeight));
    {
        // The generator completes the document when the painter ends, so the buffer is read after
        // this scope.
        QPainter painter(&generator);
        QtDeviceContext dc(painter);
        draw(dc);
    }
    return buffer.data();
}

TEST(QtDeviceContext, WritesTheSequenceIntoAnSvgFile)
{
    // Set inside the callback, because the context exists only while SvgOf draws.
    bool printing = false;
    const SvgContent svg = ReadSvg(SvgOf([&](QtDeviceContext& dc) {
        printing = dc.IsPrinting();
        ReplayRecords(RecordTestDrawing({}), dc);
    }));
    EXPECT_TRUE(printing);
    EXPECT_TRUE(svg.fills.count("#0000ff")) << "the polygon";
    EXPECT_TRUE(svg.fills.count("#ffff00")) << "the filled rectangle";
    EXPECT_TRUE(svg.fills.count("#ff00ff")) << "the pixel";
    EXPECT_TRUE(svg.strokes.count("#ff0000")) << "the line";
    EXPECT_TRUE(svg.strokes.count("#00a000")) << "the ellipse and the arc";
    // Also checks the conversion from Windows-1252: the bytes E9 and 80 of kCentreText must arrive
    // as U+00E9 and U+20AC.
    EXPECT_EQ(svg.texts, (std::vector<std::string>{"Left top", "Centre caf\u00e9 \u20ac", "Right bottom"}));
}

TEST(QtDeviceContext, DevicesWithoutRasterOperationsDrawInvertingFiguresAsCopyPen)
{
    const SvgContent svg = ReadSvg(SvgOf([](QtDeviceContext& dc) {
        // An SVG document holds figures and no pixels to invert, so the pen's and the brush's own
        // colours have to appear in it.
        dc.SetRasterOp(RasterOp::Not);
        dc.SelectPen({PenStyle::Solid, 2, kRed});
        dc.SelectBrush({BrushStyle::Solid, kBlue});
        dc.Polygon({{10, 10}, {100, 10}, {60, 80}});
    }));
    EXPECT_TRUE(svg.strokes.count("#ff0000"));
    EXPECT_TRUE(svg.fills.count("#0000ff"));
}

// --- Capabilities ------------------------------------------------------------------------------

struct ExpectedCaps {
    // The sizes are in millimetres, the other measures in pixels or dots. The tests fill the
    // struct by position, so a field added or moved here changes what their numbers mean.
    int horzRes, vertRes, horzSize, vertSize, logPixels, physicalWidth, physicalHeight, offsetX, offsetY;
    bool printing;
};

// Paged devices keep their page in whole points (1/72 inch), so their dots may be a point off the
// millimetres; the printable area still lies inside the paper.
void ExpectCaps(const QtDeviceContext& dc, const ExpectedCaps& expected)
{
    // One point in dots, rounded up: 300 / 72 + 1 = 5 at 300 dpi and 9 at 600. It is zero for an
    // image, whose values must match exactly.
    const int dots = expected.printing ? expected.logPixels / 72 + 1 : 0;
    const int horzRes = dc.GetDeviceCaps(DeviceCap::HorzRes);
    const int vertRes = dc.GetDeviceCaps(DeviceCap::VertRes);
    const int offsetX = dc.GetDeviceCaps(DeviceCap::PhysicalOffsetX);
    const int offsetY = dc.GetDeviceCaps(DeviceCap::PhysicalOffsetY);
    EXPECT_NEAR(horzRes, expected.horzRes, dots);
    EXPECT_NEAR(vertRes, expected.vertRes, dots);
    EXPECT_NEAR(dc.GetDeviceCaps(DeviceCap::HorzSize), expected.horzSize, expected.printing ? 1 : 0);
    EXPECT_NEAR(dc.GetDeviceCaps(DeviceCap::VertSize), expected.vertSize, expected.printing ? 1 : 0);
    EXPECT_EQ(dc.GetDeviceCaps(DeviceCap::LogPixelsX), expected.logPixels);
    EXPECT_EQ(dc.GetDeviceCaps(DeviceCap::LogPixelsY), expected.logPixels);
    EXPECT_NEAR(dc.GetDeviceCaps(DeviceCap::PhysicalWidth), expected.physicalWidth, dots);
    EXPECT_NEAR(dc.GetDeviceCaps(DeviceCap::PhysicalHeight), expected.physicalHeight, dots);
    EXPECT_NEAR(offsetX, expected.offsetX, dots);
    EXPECT_NEAR(offsetY, expected.offsetY, dots);
    EXPECT_LE(offsetX + horzRes, dc.GetDeviceCaps(DeviceCap::PhysicalWidth));
    EXPECT_LE(offsetY + vertRes, dc.GetDeviceCaps(DeviceCap::PhysicalHeight));
    EXPECT_EQ(dc.IsPrinting(), expected.printing);
}

TEST(QtDeviceContext, ReportsAnImagesSizeAndResolution)
{
    QImage image = WhiteImage(400, 300);
    // 11811 dots per metre are 299.9994 dpi, so 300 is reported only when the value is rounded and
    // not cut off.
    image.setDotsPerMeterX(11811);  // 300 dpi
    image.setDotsPerMeterY(11811);
    QPainter painter(&image);
    const QtDeviceContext dc(painter);
    // 400 and 300 pixels at 300 dpi are 33.9 and 25.4 mm.
    ExpectCaps(dc, {400, 300, 34, 25, 300, 400, 300, 0, 0, false});
}

TEST(QtDeviceContext, ReportsAPdfWritersPaperAndPrintableArea)
{
    test::TempFolder folder;
    QPdfWriter writer(QString::fromStdString((folder / "caps.pdf").string()));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Four different margins, left, top, right and bottom, so that mixed up sides would show. At
    // 300 dpi the left 10 mm make the offset 118 and the top 15 mm make 177.
    writer.setPageMargins(QMarginsF(10, 15, 20, 25), QPageLayout::Millimeter);
    QPainter painter(&writer);
    const QtDeviceContext dc(painter);
    // A4 is 210 x 297 mm; the printable area 180 x 257 mm from 10 mm in and 15 mm down.
    ExpectCaps(dc, {2126, 3035, 180, 257, 300, 2480, 3508, 118, 177, true});
}

TEST(QtDeviceContext, ReportsAPrintersPaperAndPrintableArea)
{
    test::TempFolder folder;
    QPrinter printer;
    // Printing into a PDF file needs no printer on the machine, yet still goes through QPrinter.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((folder / "printed.pdf").string()));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    QPainter painter(&printer);
    const QtDeviceContext dc(painter);
    // At 600 dpi the printable 200 x 287 mm are 4724 x 6780 dots, and the 5 mm margin is 118 dots.
    ExpectCaps(dc, {4724, 6780, 200, 287, 600, 4961, 7016, 118, 118, true});
}

// A widget that draws with a QtDeviceContext and notes what the context reported.
class DrawingWidget : public QWidget {
public:
    // The starting values are ones the test rejects, 0 pixels and printing, so a paintEvent that
    // never ran cannot pass.
    int horzRes = 0;
    int logPixels = 0;
    bool printing = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Qt lets a widget be painted inside its paint event, so the painter and the context are
        // made here and the findings are kept in the fields for the test.
        QPainter painter(this);
        QtDeviceContext dc(painter);
        horzRes = dc.GetDeviceCaps(DeviceCap::HorzRes);
        logPixels = dc.GetDeviceCaps(DeviceCap::LogPixelsX);
        printing = dc.IsPrinting();
        dc.FillRect({0, 0, width(), height()}, kWhite);
        dc.FillRect({10, 10, 30, 20}, kBlue);
    }
};

TEST(QtDeviceContext, DrawsOnAWidget)
{
    DrawingWidget widget;
    widget.resize(120, 80);
    // grab renders the widget into a pixmap and so calls paintEvent without the widget being
    // shown.
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(widget.horzRes, 120);
    EXPECT_GT(widget.logPixels, 0);
    EXPECT_FALSE(widget.printing);
    EXPECT_PIXEL(shown, 15, 15, kBlue);
    // FillRect leaves out the right edge on a widget too: the blue rectangle's last column is 29.
    EXPECT_PIXEL(shown, 30, 15, kWhite);
}

// --- Arcs --------------------------------------------------------------------------------------

enum Quadrant : unsigned { kUpperRight = 1, kUpperLeft = 2, kLowerLeft = 4, kLowerRight = 8 };

struct ArcCase {
    const char* name;
    MapMode mapMode;
    // Both directions are taken from the ellipse's centre, so {0, -1} points up on Text and down
    // on LoMetric.
    DcPoint startDirection;  // logical
    DcPoint endDirection;
    unsigned quadrants;  // as seen on the image
};

// Which quadrants of a 200 x 200 image around its centre hold ink, leaving out a band along the axes
// where the arc's ends lie.
unsigned InkedQuadrants(const QImage& image)
{
    // Each area is 96 pixels square, which leaves out rows and columns 96 to 103. An arc that ends
    // on an axis may spill a pixel over it without counting for the next quadrant.
    const struct {
        Quadrant quadrant;
        QRect area;
    } areas[] = {{kUpperRight, QRect(104, 0, 96, 96)},
                 {kUpperLeft, QRect(0, 0, 96, 96)},
                 {kLowerLeft, QRect(0, 104, 96, 96)},
                 {kLowerRight, QRect(104, 104, 96, 96)}};
    unsigned inked = 0;
    for (const auto& area : areas) {
        if (!InkBox(image, area.area).isEmpty())
            inked |= area.quadrant;
    }
    return inked;
}

TEST(QtDeviceContext, ArcsTurnFromLogicalXTowardsLogicalMinusY)
{
    // From {1, 0} to {0, 1} on Text the arc turns up first, passes the left and arrives at the
    // bottom, which takes in three quadrants. LoMetric has the same logical turn, seen upside
    // down. Equal directions mean a full turn, not an empty arc.
    const ArcCase cases[] = {
        {"Text: right to up, anticlockwise as seen", MapMode::Text, {1, 0}, {0, -1}, kUpperRight},
        {"Text: right round to down", MapMode::Text, {1, 0}, {0, 1}, kUpperRight | kUpperLeft | kLowerLeft},
        {"Text: up round to right", MapMode::Text, {0, -1}, {1, 0}, kUpperLeft | kLowerLeft | kLowerRight},
        {"Text: one ray, the whole ellipse", MapMode::Text, {1, 0}, {1, 0}, 15},
        {"LoMetric: right to logical -y, clockwise as seen", MapMode::LoMetric, {1, 0}, {0, -1}, kLowerRight},
        {"LoMetric: right round to logical +y",
         MapMode::LoMetric,
         {1, 0},
         {0, 1},
         kLowerRight | kLowerLeft | kUpperLeft},
        {"LoMetric: one ray, the whole ellipse", MapMode::LoMetric, {-1, 1}, {-1, 1}, 15},
    };
    for (const ArcCase& arc : cases) {
        SCOPED_TRACE(arc.name);
        const QImage image = Drawn(200, 200, [&](QtDeviceContext& dc) {
            dc.SetMapMode(arc.mapMode);
            dc.SetViewportOrigin({100, 100});
            // 60 pixels round the centre: 60 on Text, 159 LoMetric units at 96 dpi.
            const int radius = arc.mapMode == MapMode::Text ? 60 : 159;
            // Only the direction from the centre counts, not the distance: these points lie
            // outside the ellipse on Text, 100 against a radius of 60, and inside it on LoMetric,
            // 100 against 159.
            const auto through = [&](DcPoint direction) {
                return DcPoint{direction.x * 100, direction.y * 100};
            };
            dc.Arc({-radius, -radius, radius, radius}, through(arc.startDirection),
                   through(arc.endDirection));
        });
        EXPECT_EQ(InkedQuadrants(image), arc.quadrants);
    }
}

TEST(QtDeviceContext, ArcsStartWhereTheRayMeetsTheEllipse)
{
    // A flat ellipse 200 wide and 50 high round (150, 100): the ray at 45 degrees meets it 24 pixels
    // right of the centre (the ellipse's parameter at 45 degrees would be 71 pixels right).
    const QImage image = Drawn(300, 200, [](QtDeviceContext& dc) {
        // The start (250, 0) lies 100 right of and 100 above the centre, the end (150, 0) straight
        // above it. On the first ray x and y have the same length t, and t * t / 10000 + t * t /
        // 625 = 1 gives t = 24.3.
        dc.Arc({50, 75, 250, 125}, {250, 0}, {150, 0});
    });
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // The arc runs from its start to the top of the ellipse, so its start is its rightmost ink and
    // its end gives the left and top edges.
    EXPECT_NEAR(ink.right(), 150 + 24, 2);
    EXPECT_NEAR(ink.left(), 150, 2);
    EXPECT_NEAR(ink.top(), 75, 1);
}

// --- Text alignment ----------------------------------------------------------------------------

// Where the ink of a text lies on one axis, from the reference point.
enum class Side {
    StartsAt,  // the ink begins at the reference
    EndsAt,    // the ink ends at the reference
    Centred,   // the ink's middle is at the reference
    After,     // the ink begins clear beyond the reference (greater coordinates)
    Before,    // the ink ends clear before the reference
};

// Judges one axis at a time; first and last are the first and last inked pixels on it.
void ExpectSide(int first, int last, int reference, Side side, const char* axis)
{
    // A glyph's bearings and the rounding of a 60 pixel font stay within this; the gaps the After and
    // Before cases look for (ascent over cap height, descent) are wider.
    constexpr int kTolerance = 6;
    // The edge of the ink lies one beyond its last pixel: ink on 100 to 149 ends at 150, which is
    // exactly at a reference of 150.
    const int end = last + 1;
    switch (side) {
    case Side::StartsAt: EXPECT_NEAR(first, reference, kTolerance) << axis; break;
    case Side::EndsAt: EXPECT_NEAR(end, reference, kTolerance) << axis; break;
    case Side::Centred: EXPECT_NEAR((first + end) / 2, reference, kTolerance) << axis; break;
    case Side::After: EXPECT_GT(first - reference, kTolerance) << axis; break;
    case Side::Before: EXPECT_GT(reference - end, kTolerance) << axis; break;
    }
}

struct AlignCase {
    const char* name;
    MapMode mapMode;
    // In tenths of a degree, as in a Windows LOGFONT, so 900 is a quarter turn.
    int escapement;
    TextAlign align;
    Side x;
    Side y;
};

TEST(QtDeviceContext, PlacesTextByItsAlignmentAlongAndAcrossTheTurnedBaseline)
{
    using H = HorizontalAlign;
    using V = VerticalAlign;
    // In a quarter turn the axes change roles. For "Text 900 left top" the baseline runs up from
    // the reference, so the ink ends there on y. The top of the cell is now its left side, so on x
    // the ink begins clear to the right, by the room above the capital. The same 900 turns the
    // other way on LoMetric, as arcs do.
    const AlignCase cases[] = {
        {"Text 0 left top", MapMode::Text, 0, {H::Left, V::Top}, Side::StartsAt, Side::After},
        {"Text 0 centre baseline", MapMode::Text, 0, {H::Centre, V::Baseline}, Side::Centred, Side::EndsAt},
        {"Text 0 right bottom", MapMode::Text, 0, {H::Right, V::Bottom}, Side::EndsAt, Side::Before},
        // Turned to run up the image, glyph tops to the left.
        {"Text 900 left baseline", MapMode::Text, 900, {H::Left, V::Baseline}, Side::EndsAt, Side::EndsAt},
        {"Text 900 left top", MapMode::Text, 900, {H::Left, V::Top}, Side::After, Side::EndsAt},
        {"Text 900 centre baseline",
         MapMode::Text,
         900,
         {H::Centre, V::Baseline},
         Side::EndsAt,
         Side::Centred},
        {"Text 900 right bottom", MapMode::Text, 900, {H::Right, V::Bottom}, Side::Before, Side::StartsAt},
        {"LoMetric 0 left baseline",
         MapMode::LoMetric,
         0,
         {H::Left, V::Baseline},
         Side::StartsAt,
         Side::EndsAt},
        {"LoMetric 0 left top", MapMode::LoMetric, 0, {H::Left, V::Top}, Side::StartsAt, Side::After},
        // Turned to run down the image (clockwise as seen), glyph tops to the right.
        {"LoMetric 900 left baseline",
         MapMode::LoMetric,
         900,
         {H::Left, V::Baseline},
         Side::StartsAt,
         Side::StartsAt},
        {"LoMetric 900 right top", MapMode::LoMetric, 900, {H::Right, V::Top}, Side::Before, Side::EndsAt},
    };
    for (const AlignCase& text : cases) {
        SCOPED_TRACE(text.name);
        const QImage image = Drawn(300, 300, [&](QtDeviceContext& dc) {
            dc.SetMapMode(text.mapMode);
            dc.SetViewportOrigin({150, 150});
            Font font;
            // 159 LoMetric units are 15.9 mm, which at 96 dpi make 159 * 96 / 254 = 60.1 pixels.
            font.height = text.mapMode == MapMode::Text ? 60 : 159;  // 60 pixels either way
            font.escapement = text.escapement;
            dc.SelectFont(font);
            dc.SetBackgroundMode(BackgroundMode::Transparent);
            dc.SetTextAlign(text.align);
            // An L stands on the baseline with no descender and has a straight stem and foot, so
            // the edges of its ink show the alignment plainly.
            dc.TextOut({0, 0}, "L");
        });
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isEmpty());
        ExpectSide(ink.left(), ink.right(), 150, text.x, "across the image");
        ExpectSide(ink.top(), ink.bottom(), 150, text.y, "down the image");
    }
}

TEST(QtDeviceContext, NeverMirrorsGlyphsOnAYUpMapping)
{
    // An upright L has ink in its lower right corner and none in its upper right; turned clockwise a
    // quarter, the other way round.
    for (const int escapement : {0, 900}) {
        SCOPED_TRACE(escapement);
        const QImage image = Drawn(300, 300, [&](QtDeviceContext& dc) {
            dc.SetMapMode(MapMode::LoMetric);
            dc.SetViewportOrigin({150, 150});
            Font font;
            font.height = 159;
            font.escapement = escapement;
            dc.SelectFont(font);
            dc.TextOut({0, 0}, "L");
        });
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isEmpty());
        // The two patches, three pixels square, sit at the right-hand corners of the ink's own
        // box, so the check does not depend on where the text was placed.
        const QRect upperRight(ink.right() - 3, ink.top(), 3, 3);
        const QRect lowerRight(ink.right() - 3, ink.bottom() - 2, 3, 3);
        const bool upright = escapement == 0;
        // An L mirrored top to bottom would carry its foot at the upper right and leave the lower
        // right empty, so both checks would fail on it at escapement 0.
        EXPECT_EQ(InkBox(image, upperRight).isEmpty(), upright);
        EXPECT_EQ(InkBox(image, lowerRight).isEmpty(), !upright);
    }
}

TEST(QtDeviceContext, AnOpaqueBackgroundFillsTheTextsTurnedBox)
{
    for (const int escapement : {0, 900}) {
        SCOPED_TRACE(escapement);
        DcSize extent;
        const QImage image = Drawn(300, 300, [&](QtDeviceContext& dc) {
            Font font;
            font.height = 30;
            font.escapement = escapement;
            dc.SelectFont(font);
            dc.SetBackgroundColour(kYellow);
            // Drawn in the default background mode, which is opaque; the transparent text further
            // down must leave no yellow behind.
            dc.TextOut({150, 150}, "Box");
            extent = dc.GetTextExtent("Box");
            dc.SetBackgroundMode(BackgroundMode::Transparent);
            dc.TextOut({20, 20}, "Box");
        });
        // Gathers the yellow pixels alone, since InkBox would also take in the transparent text's
        // black ink.
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (PixelAt(image, x, y) == kYellow)
                    box |= QRect(x, y, 1, 1);
            }
        }
        // The extent is measured along the text whatever its escapement, so the turned box is
        // transposed before the comparison. That box stands on row 149, the last one above the
        // reference y = 150.
        const QSize seen = escapement == 0 ? box.size() : box.size().transposed();
        EXPECT_NEAR(seen.width(), extent.cx, 1);
        EXPECT_NEAR(seen.height(), extent.cy, 1);
        // Top left alignment: the box hangs from the reference point along the baseline.
        EXPECT_EQ(escapement == 0 ? box.topLeft() : box.bottomLeft(),
                  QPoint(150, escapement == 0 ? 150 : 149));
        EXPECT_EQ(CountPixels(image, QRect(0, 0, 100, 100), kYellow), 0) << "transparent";
        EXPECT_FALSE(InkBox(image, QRect(0, 0, 100, 100)).isEmpty());
    }
}

// --- Raster operations -------------------------------------------------------------------------

void DrawFigures(QtDeviceContext& dc)
{
    // Leaves the raster operation to the caller. The outlines overlap their own fills and the
    // polyline has a corner, places where a pixel could be inverted twice. The figures keep clear
    // of one another, which the test of Not relies on: a pixel shared by two would be inverted
    // back to white.
    dc.SelectPen({PenStyle::Solid, 0, kRed});
    dc.SelectBrush({BrushStyle::Solid, kBlue});
    dc.Polygon({{10, 10}, {90, 10}, {90, 70}, {10, 70}});
    dc.Ellipse({100, 10, 180, 90});
    dc.SelectPen({PenStyle::Dash, 0, kGreen});
    dc.Polyline({{10, 100}, {190, 100}, {190, 140}});
    dc.SelectPen({PenStyle::Solid, 4, kMagenta});
    dc.MoveTo({10, 150});
    dc.LineTo({190, 190});
    dc.Arc({20, 110, 80, 170}, {80, 140}, {50, 110});
}

// An image of colours that change from pixel to pixel.
QImage PatternedImage()
{
    QImage image(200, 200, QImage::Format_RGB32);
    // Neighbouring pixels differ in some component, so a pixel restored from the wrong place
    // shows. The blue at (10, 20) is (70 + 260) % 256 = 74.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) % 256));
    }
    return image;
}

TEST(QtDeviceContext, InvertingFiguresDrawnTwiceRestoreEveryPixel)
{
    // Both operations undo themselves: with pen p on pixel d, ~(~(d ^ p) ^ p) is d again, whatever
    // the pen's colour.
    for (const RasterOp op : {RasterOp::Not, RasterOp::NotXorPen}) {
        SCOPED_TRACE(static_cast<int>(op));
        const QImage original = PatternedImage();
        QImage image = original;
        DrawOnto(image, [&](QtDeviceContext& dc) {
            dc.SetRasterOp(op);
            DrawFigures(dc);
        });
        // Without this check a context that drew nothing at all would pass the comparison below.
        EXPECT_NE(image, original);
        // A new context starts from the default state, as the first did, so both passes cover the
        // same pixels with the same dashes.
        DrawOnto(image, [&](QtDeviceContext& dc) {
            dc.SetRasterOp(op);
            DrawFigures(dc);
        });
        EXPECT_EQ(image, original);
    }
}

TEST(QtDeviceContext, NotInvertsEveryPixelOfTheFigureOnce)
{
    // Drawn once in Not on white, a figure is black wherever it would paint in CopyPen.
    const QImage inverted = Drawn(200, 200, [](QtDeviceContext& dc) {
        dc.SetRasterOp(RasterOp::Not);
        DrawFigures(dc);
    });
    const QImage painted = Drawn(200, 200, [](QtDeviceContext& dc) { DrawFigures(dc); });
    // Counted and checked once after the loops, so a misplaced figure gives one failure and not
    // thousands.
    int mismatches = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Rgb seen = PixelAt(inverted, x, y);
            // White inverts to black, so any other colour would come from a blended edge.
            EXPECT_TRUE(seen == kWhite || seen == kBlack) << x << ", " << y;
            const bool mismatch = (seen == kBlack) != (PixelAt(painted, x, y) != kWhite);
            mismatches += mismatch ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_PIXEL(inverted, 50, 40, kBlack);
    // On the polygon's outline, where pen and fill meet: inverted by both, it would be white
    // again.
    EXPECT_PIXEL(inverted, 10, 40, kBlack);
}

// --- Pens, fills and figures -------------------------------------------------------------------

TEST(QtDeviceContext, ThinLinesLeaveOutTheirLastPoint)
{
    // Lines joined by LineTo meet without overlapping, so a path drawn in Not inverts each pixel once.
    const QImage image = Drawn(60, 60, [](QtDeviceContext& dc) {
        dc.SetRasterOp(RasterOp::Not);
        dc.MoveTo({10, 10});
        dc.LineTo({40, 10});
        dc.LineTo({40, 40});
        dc.LineTo({10, 40});
        dc.SetRasterOp(RasterOp::CopyPen);
        dc.MoveTo({10, 50});
        dc.LineTo({40, 50});
        dc.MoveTo({20, 55});
        dc.LineTo({21, 55});  // one pixel
        dc.Polyline({{50, 20}, {50, 30}, {50, 31}});
    });
    // The first line covers x from 10 to 39, the second y from 10 to 39 and the third x from 40
    // down to 11. Each corner belongs to the line that starts there; drawn by both lines, it would
    // turn white again.
    EXPECT_EQ(CountPixels(image, QRect(0, 0, 45, 45), kBlack), 3 * 30);
    EXPECT_PIXEL(image, 40, 10, kBlack);
    EXPECT_PIXEL(image, 40, 40, kBlack);
    EXPECT_PIXEL(image, 10, 40, kWhite);
    EXPECT_PIXEL(image, 39, 50, kBlack);
    EXPECT_PIXEL(image, 40, 50, kWhite);
    EXPECT_PIXEL(image, 20, 55, kBlack);
    EXPECT_PIXEL(image, 21, 55, kWhite);
    // A polyline draws its inner points once and leaves out its last: rows 20 to 30, eleven
    // pixels, without row 31.
    EXPECT_EQ(InkBox(image, QRect(45, 0, 15, 60)), QRect(50, 20, 1, 11));
}

TEST(QtDeviceContext, RasterOperationsCombineThePenWithTheDevice)
{
    constexpr Rgb kCyan{0, 255, 255};
    // Not ignores the pen. NotXorPen computes ~(pen ^ device): on white that is the pen's red
    // itself, on black its complement, cyan.
    const struct {
        RasterOp op;
        Rgb background;
        Rgb expected;
    } cases[] = {
        {RasterOp::CopyPen, kWhite, kRed},   {RasterOp::CopyPen, kBlack, kRed},
        {RasterOp::Not, kWhite, kBlack},     {RasterOp::Not, kBlack, kWhite},
        {RasterOp::NotXorPen, kWhite, kRed}, {RasterOp::NotXorPen, kBlack, kCyan},
    };
    for (const auto& combination : cases) {
        SCOPED_TRACE(static_cast<int>(combination.op));
        SCOPED_TRACE(Describe(combination.background));
        const QImage image = Drawn(60, 40, [&](QtDeviceContext& dc) {
            // Comes before the raster operation is set, so the background is there in its plain
            // colour for the pen to combine with.
            dc.FillRect({0, 0, 60, 40}, combination.background);
            dc.SetRasterOp(combination.op);
            dc.SelectPen({PenStyle::Solid, 3, kRed});
            dc.MoveTo({10, 20});
            dc.LineTo({50, 20});
        });
        EXPECT_PIXEL(image, 30, 20, combination.expected);
        EXPECT_PIXEL(image, 30, 30, combination.background);
    }
}

TEST(QtDeviceContext, FillsSelfCrossingPolygonsByTheFillMode)
{
    // A five-pointed star drawn in one stroke: its middle is inside by the winding rule only.
    const std::vector<DcPoint> star = {{100, 10}, {153, 172}, {15, 72}, {185, 72}, {47, 172}};
    for (const FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const QImage image = Drawn(200, 200, [&](QtDeviceContext& dc) {
            // No outline, so the colour at a point depends on the fill rule alone.
            dc.SelectPen({PenStyle::Null, 0, {}});
            dc.SelectBrush({BrushStyle::Solid, kBlue});
            dc.SetFillMode(mode);
            dc.Polygon(star);
        });
        // The outline goes round the middle twice. Alternate takes an even count as outside, while
        // Winding takes anything but zero as inside. The tip at (100, 30) is gone round once and
        // is blue by both rules.
        EXPECT_PIXEL(image, 100, 105, mode == FillMode::Winding ? kBlue : kWhite);
        EXPECT_PIXEL(image, 100, 30, kBlue);
        EXPECT_PIXEL(image, 100, 185, kWhite);
    }
}

TEST(QtDeviceContext, EllipsesStayInsideTheirBounds)
{
    // Odd and even sizes put the centre differently: with 10 it lies between two pixels, with 11
    // in the middle of one.
    for (const int size : {10, 11, 25, 64, 100}) {
        SCOPED_TRACE(size);
        const QImage image = Drawn(140, 140, [&](QtDeviceContext& dc) {
            dc.SelectBrush({BrushStyle::Solid, kBlue});
            dc.Ellipse({20, 20, 20 + size, 20 + size});
        });
        // An exact match: the ink must reach all four sides as well as stay within them. For size
        // 10 it spans 20 to 29, the edge at 30 being left out.
        EXPECT_EQ(InkBox(image), QRect(20, 20, size, size));
    }
}

TEST(QtDeviceContext, ScalesPenWidthsByTheMapping)
{
    // One LoMetric unit is 96 / 254 or 0.4 of a pixel at 96 dpi. Such a pen still draws one pixel,
    // or the line would vanish.
    const struct {
        const char* name;
        MapMode mapMode;
        int width;
        int pixels;
    } cases[] = {
        {"Text, cosmetic", MapMode::Text, 0, 1},
        {"Text, 5", MapMode::Text, 5, 5},
        {"LoMetric, cosmetic", MapMode::LoMetric, 0, 1},
        {"LoMetric, 0.1 mm: at least one pixel", MapMode::LoMetric, 1, 1},
        {"LoMetric, 4 mm at 96 dpi: 15.1 pixels", MapMode::LoMetric, 40, 15},
    };
    for (const auto& pen : cases) {
        SCOPED_TRACE(pen.name);
        const QImage image = Drawn(100, 100, [&](QtDeviceContext& dc) {
            dc.SetMapMode(pen.mapMode);
            // The line starts at (50, 90) and runs up to about row 10, so row 50, where its width
            // is measured, crosses it halfway between its ends.
            dc.SetViewportOrigin({50, 90});
            dc.SelectPen({PenStyle::Solid, pen.width, kBlack});
            dc.MoveTo({0, 0});
            dc.LineTo({0, pen.mapMode == MapMode::Text ? -80 : 211});  // 80 pixels up either way
        });
        // A wide pen covers the pixels whose middles it covers: one more or less than its width.
        EXPECT_NEAR(InkBox(image, QRect(0, 50, 100, 1)).width(), pen.pixels, pen.pixels > 1 ? 1 : 0);
    }
}

// The lengths of the runs of ink and of gaps along a row of an image, from its first ink.
std::vector<int> Runs(const QImage& image, int y, int fromX, int toX)
{
    // The list does not say which kind of run comes first, so fromX must be on ink. toX itself is
    // left out, and the run that reaches it is cut short there.
    std::vector<int> runs;
    bool ink = true;
    for (int x = fromX; x < toX; ++x) {
        const bool here = PixelAt(image, x, y) != kWhite;
        if (runs.empty() || here != ink)
            runs.push_back(0);
        ink = here;
        ++runs.back();
    }
    return runs;
}

TEST(QtDeviceContext, DashesThinPensAsWindowsDoes)
{
    // The runs cover 60 pixels, x from 10 to 69. Dash repeats 18 of ink and 6 of gap: two rounds
    // take 48 pixels and leave 12 for the third dash. DashDot repeats 9, 6, 3, 6, and after two
    // rounds and a dash of 9 there are 3 left of the gap.
    const struct {
        PenStyle style;
        std::vector<int> runs;
    } cases[] = {
        {PenStyle::Solid, {60}},
        {PenStyle::Dash, {18, 6, 18, 6, 12}},
        {PenStyle::Dot, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {PenStyle::DashDot, {9, 6, 3, 6, 9, 6, 3, 6, 9, 3}},
    };
    for (const auto& pen : cases) {
        SCOPED_TRACE(static_cast<int>(pen.style));
        const QImage image = Drawn(100, 20, [&](QtDeviceContext& dc) {
            dc.SelectPen({pen.style, 0, kBlack});
            dc.MoveTo({10, 10});
            // Runs on beyond the part that is measured, so the line's left out last point plays no
            // role.
            dc.LineTo({90, 10});
        });
        EXPECT_EQ(Runs(image, 10, 10, 70), pen.runs);
    }
}

// --- Clipping ----------------------------------------------------------------------------------

TEST(QtDeviceContext, ClipsEveryPrimitiveToTheClipRectangle)
{
    // Covers pixels 50 to 149, the same as the logical rectangle {50, 50, 150, 150} without its
    // right and bottom edges.
    const QRect clip(50, 50, 100, 100);
    const QImage image = Drawn(200, 200, [](QtDeviceContext& dc) {
        dc.IntersectClipRect({50, 50, 150, 150});
        dc.SelectPen({PenStyle::Solid, 5, kRed});
        dc.Ellipse({20, 20, 80, 180});
        dc.MoveTo({0, 0});
        dc.LineTo({200, 200});
        dc.SelectPen({PenStyle::Solid, 0, kRed});
        dc.MoveTo({0, 100});
        dc.LineTo({200, 100});
        dc.FillRect({120, 0, 200, 60}, kYellow);
        dc.TextOut({130, 130}, "Clipped");
        dc.SetPixel({10, 10}, kBlack);
    });
    EXPECT_PIXEL(image, 50, 100, kRed);
    EXPECT_PIXEL(image, 149, 100, kRed);
    EXPECT_PIXEL(image, 49, 100, kWhite);
    EXPECT_PIXEL(image, 150, 100, kWhite);
    EXPECT_PIXEL(image, 130, 55, kYellow);
    // Nothing may lie outside, and the ink has to reach all four sides: the horizontal line
    // touches the left and right ones, the yellow rectangle the top and the diagonal the bottom.
    EXPECT_EQ(InkBox(image), clip);
}

TEST(QtDeviceContext, DisjointClipRectanglesLetNothingThrough)
{
    const QImage image = Drawn(200, 200, [](QtDeviceContext& dc) {
        dc.IntersectClipRect({0, 0, 50, 50});
        // Narrows the first rectangle and does not replace it, so the clip is now empty. An empty
        // clip must stop all drawing and not be taken for no clip.
        dc.IntersectClipRect({100, 100, 150, 150});
        dc.FillRect({0, 0, 200, 200}, kBlack);
        dc.MoveTo({0, 0});
        dc.LineTo({200, 200});
    });
    EXPECT_TRUE(InkBox(image).isEmpty());
}

// --- Text measures -----------------------------------------------------------------------------

TEST(QtDeviceContext, MeasuresTextInLogicalUnits)
{
    QImage image = WhiteImage(10, 10);  // 96 dpi
    QPainter painter(&image);
    // Both contexts work through one painter with different fonts and mappings, so neither may
    // count on what the other has left set there.
    QtDeviceContext pixels(painter);
    QtDeviceContext loMetric(painter);
    Font font;
    font.height = 96;  // one inch
    pixels.SelectFont(font);
    // 254 tenths of a millimetre are one inch, the same size as the 96 pixels of the other
    // context, so the two sets of measures differ by the unit alone.
    font.height = 254;
    loMetric.SetMapMode(MapMode::LoMetric);
    loMetric.SelectFont(font);
    // The factor unitsPerPixel below holds at 96 dpi only, so any other resolution ends the test
    // here.
    ASSERT_EQ(loMetric.GetDeviceCaps(DeviceCap::LogPixelsY), 96);

    const DcSize shortExtent = pixels.GetTextExtent("ab");
    const DcSize longExtent = pixels.GetTextExtent("abcd");
    EXPECT_GT(shortExtent.cx, 0);
    EXPECT_GT(longExtent.cx, shortExtent.cx);
    const TextMetrics metrics = pixels.GetTextMetrics();
    EXPECT_EQ(metrics.height, metrics.ascent + metrics.descent);
    EXPECT_EQ(shortExtent.cy, metrics.height);
    EXPECT_GT(metrics.ascent, metrics.descent);
    EXPECT_GT(metrics.descent, 0);
    // The height asked for is not the height of the cell, which also has to hold ascent and
    // descent and may be taller.
    EXPECT_GE(metrics.height, 96);
    EXPECT_GT(metrics.averageCharWidth, 0);

    // 254 LoMetric units to 96 pixels; a pixel of rounding is about 3 units.
    const double unitsPerPixel = 254.0 / 96.0;
    const DcSize loExtent = loMetric.GetTextExtent("abcd");
    EXPECT_NEAR(loExtent.cx, longExtent.cx * unitsPerPixel, 4);
    const TextMetrics loMetrics = loMetric.GetTextMetrics();
    // Must hold exactly after the conversion to logical units too; three values rounded separately
    // could be one unit apart.
    EXPECT_EQ(loMetrics.height, loMetrics.ascent + loMetrics.descent);
    EXPECT_EQ(loExtent.cy, loMetrics.height);
    EXPECT_NEAR(loMetrics.ascent, metrics.ascent * unitsPerPixel, 4);
    EXPECT_NEAR(loMetrics.descent, metrics.descent * unitsPerPixel, 4);
    EXPECT_NEAR(loMetrics.averageCharWidth, metrics.averageCharWidth * unitsPerPixel, 4);
}

TEST(QtDeviceContext, CharacterWidthsAddUpToTheAdvance)
{
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    QtDeviceContext dc(painter);
    Font font;
    font.height = 100;
    dc.SelectFont(font);
    for (const char ch : {'A', 'W', 'i', 'j', 'f', '\xE9', '\x80'}) {
        // By way of unsigned char, so that the bytes E9 and 80 are traced as 233 and 128 even
        // where char is signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(ch)));
        // a and c are the space before and after the ink and b is the ink's width. a or c can be
        // negative where a glyph hangs over its advance, as f and j may, but the sum must still be
        // the advance to the unit.
        const AbcWidths widths = dc.GetCharAbcWidths(ch);
        EXPECT_GT(widths.b, 0);
        EXPECT_EQ(widths.a + widths.b + widths.c, dc.GetTextExtent(std::string(1, ch)).cx);
    }
    // A stem sits inside its advance.
    EXPECT_GT(dc.GetCharAbcWidths('i').a, 0);
    EXPECT_GT(dc.GetCharAbcWidths('i').c, 0);
}

TEST(QtDeviceContext, ReadsTextsAsWindows1252InAnInstalledFace)
{
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    QtDeviceContext dc(painter);
    Font font;
    font.height = 100;
    dc.SelectFont(font);  // Arial
    // The expected widths come straight from Qt, in a face made to the same metrics as Arial and
    // with the font's height as its pixel size.
    QFont sans(QStringLiteral("Liberation Sans"));
    sans.setPixelSize(100);
    // Given the image as its device, so that the metrics are taken at the image's resolution and
    // not the screen's.
    const QFontMetricsF metrics(sans, &image);
    // 0x80 is the euro sign in Windows-1252.
    EXPECT_EQ(dc.GetTextExtent("\x80").cx, std::lround(metrics.horizontalAdvance(QChar(0x20AC))));
    EXPECT_EQ(dc.GetTextExtent("Survey").cx,
              std::lround(metrics.horizontalAdvance(QStringLiteral("Survey"))));

    font.weight = kFontWeightBold;
    dc.SelectFont(font);
    const int bold = dc.GetTextExtent("Survey").cx;
    font.weight = kFontWeightNormal;
    dc.SelectFont(font);
    // Equal widths would mean that the weight is lost on the way to Qt's font.
    EXPECT_GT(bold, dc.GetTextExtent("Survey").cx);
}

}  // namespace
}  // namespace qm
