#include "platform/ui/QtDeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

QImage WhiteImage(QImage::Format format = QImage::Format_RGB32)
{
    QImage image(300, 120, format);
    image.fill(Qt::white);
    return image;
}

// Draws on the image through a device context, as the plan view's scene is drawn.
void DrawOn(QImage& image, const std::function<void(DeviceContext&)>& draw)
{
    QPainter painter(&image);
    QtDeviceContext dc(painter);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    Font font;
    font.faceName = "Arial";
    font.height = 12;
    dc.SelectFont(font);
    draw(dc);
}

// The box of the pixels that are not white, and how many there are.
struct Ink {
    QRect box;
    int pixels = 0;
};
Ink InkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
    return ink;
}

TEST(TextStampsTest, AStampedTextCoversWhatQtDrawsToWithinAPixel)
{
    // The stamped image (RGB32) against Qt's own drawing of the same text (an ARGB32 image, which is
    // never stamped).
    const auto write = [](DeviceContext& dc) {
        dc.SetTextColour(kRed);
        dc.TextOut({20, 40}, "Pt 12345 H:101.25");
    };
    QImage stamped = WhiteImage();
    DrawOn(stamped, write);
    QImage drawn = WhiteImage(QImage::Format_ARGB32);
    DrawOn(drawn, write);

    const Ink stampedInk = InkOf(stamped);
    const Ink drawnInk = InkOf(drawn);
    ASSERT_GT(drawnInk.pixels, 50);
    EXPECT_LE(std::abs(stampedInk.box.left() - drawnInk.box.left()), 1);
    EXPECT_LE(std::abs(stampedInk.box.top() - drawnInk.box.top()), 1);
    EXPECT_LE(std::abs(stampedInk.box.right() - drawnInk.box.right()), 1);
    EXPECT_LE(std::abs(stampedInk.box.bottom() - drawnInk.box.bottom()), 1);
    EXPECT_NEAR(stampedInk.pixels, drawnInk.pixels, drawnInk.pixels / 10);
}

TEST(TextStampsTest, MarksLieInTheOrderTheyWereMadeOnEveryBandOfRows)
{
    // Enough marks for the bands to be laid on several threads: 30000 labels over one spot, the
    // colours taking turns; the last one made must show.
    QImage image = WhiteImage();
    DrawOn(image, [](DeviceContext& dc) {
        for (int i = 0; i < 30000; ++i) {
            dc.SetTextColour(i % 2 == 0 ? kBlue : kRed);
            dc.TextOut({10 + i % 250, 10 + i % 90}, "8");
        }
        dc.SetPixel({100, 60}, kBlue);
    });
    // The last "8" went to (10 + 29999 % 250, 10 + 29999 % 90) in red; the pixel after it in blue.
    const int lastX = 10 + 29999 % 250;
    const int lastY = 10 + 29999 % 90;
    bool redInLastLabel = false;
    for (int y = lastY; y < lastY + 14; ++y)
        for (int x = lastX; x < lastX + 8; ++x)
            redInLastLabel = redInLastLabel || image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(redInLastLabel);
    EXPECT_EQ(image.pixel(100, 60), qRgb(0, 0, 255));
}

TEST(TextStampsTest, StampsKeepToTheClipAreaAndGoBeforeWhatThePainterDrawsNext)
{
    QImage image = WhiteImage();
    DrawOn(image, [](DeviceContext& dc) {
        dc.IntersectClipRect({0, 0, 40, 120});
        dc.SetTextColour(kRed);
        dc.TextOut({20, 40}, "88888888");
        dc.RemoveClip();
        // A filled rectangle drawn after the text lies over it.
        dc.FillRect({20, 40, 30, 60}, kBlue);
    });
    const Ink ink = InkOf(image);
    EXPECT_LT(ink.box.right(), 40) << "nothing right of the clip area";
    EXPECT_EQ(image.pixel(25, 45), qRgb(0, 0, 255));
}

TEST(TextStampsTest, UnderlinedTextsAreLeftToQt)
{
    QImage image = WhiteImage();
    DrawOn(image, [](DeviceContext& dc) {
        Font underlined = dc.State().font;
        underlined.underline = true;
        dc.SelectFont(underlined);
        dc.SetTextColour(kRed);
        dc.TextOut({20, 40}, "12");
    });
    // The underline runs under both digits, wider than either.
    const Ink ink = InkOf(image);
    int underlineRow = -1;
    for (int y = ink.box.bottom(); y >= ink.box.top() && underlineRow < 0; --y) {
        int run = 0;
        for (int x = ink.box.left(); x <= ink.box.right(); ++x)
            run += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        if (run >= ink.box.width() - 1)
            underlineRow = y;
    }
    EXPECT_GE(underlineRow, 0);
}

// The first pixel at which two images differ, as a message; empty when they are alike.
std::string FirstDifference(const QImage& stamped, const QImage& drawn)
{
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (stamped.pixel(x, y) != drawn.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

// Lines of every direction and length, some a pixel long or none, some running off the image or
// lying far beyond it, each a colour of its own so that the overlaps show which came last.
std::vector<std::pair<DcPoint, DcPoint>> TestLines(int count)
{
    std::mt19937 random(20260);
    std::uniform_int_distribution<int> near(-40, 340);
    std::uniform_int_distribution<int> shortStep(-3, 3);
    std::uniform_int_distribution<int> far(-32000, 32000);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<std::pair<DcPoint, DcPoint>> lines;
    for (int i = 0; i < count; ++i) {
        const DcPoint from{near(random), near(random) / 2};
        switch (kind(random)) {
        case 0: lines.push_back({from, {from.x + shortStep(random), from.y + shortStep(random)}}); break;
        case 1: lines.push_back({from, {far(random), far(random)}}); break;
        case 2: lines.push_back({from, {from.x, near(random) / 2}}); break;
        case 3: lines.push_back({from, {near(random), from.y}}); break;
        default: lines.push_back({from, {near(random), near(random) / 2}}); break;
        }
    }
    return lines;
}

void DrawLines(DeviceContext& dc, const std::vector<std::pair<DcPoint, DcPoint>>& lines, int width)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto shade = static_cast<std::uint8_t>(i * 37 % 200);
        dc.SelectPen({PenStyle::Solid, width, Rgb{shade, static_cast<std::uint8_t>(255 - shade), 60}});
        dc.MoveTo(lines[i].first);
        dc.LineTo(lines[i].second);
    }
}

TEST(TextStampsTest, StampedLinesTakeThePixelsQtPaints)
{
    // The stamped image (RGB32) against Qt's own drawing (ARGB32, never stamped): pens of width 0
    // and 1, with and without a clip area, and enough lines for the bands to be laid on several
    // threads.
    struct Case {
        int lines;
        int width;
        bool clipped;
    };
    for (const Case& test :
         {Case{400, 1, false}, Case{400, 0, false}, Case{400, 1, true}, Case{30000, 1, false}}) {
        const auto lines = TestLines(test.lines);
        const auto draw = [&](DeviceContext& dc) {
            if (test.clipped)
                dc.IntersectClipRect({37, 11, 251, 97});
            DrawLines(dc, lines, test.width);
        };
        QImage stamped = WhiteImage();
        DrawOn(stamped, draw);
        QImage drawn = WhiteImage(QImage::Format_ARGB32);
        DrawOn(drawn, draw);
        EXPECT_EQ(FirstDifference(stamped, drawn), "")
            << test.lines << " lines of width " << test.width << (test.clipped ? ", clipped" : "");
    }
}

TEST(TextStampsTest, StampedLinesLieBetweenWhatWasDrawnBeforeAndAfterThem)
{
    QImage image = WhiteImage();
    DrawOn(image, [](DeviceContext& dc) {
        dc.SetTextColour(kRed);
        dc.TextOut({20, 40}, "8888");
        dc.SelectPen({PenStyle::Solid, 1, kBlue});
        dc.MoveTo({0, 45});
        dc.LineTo({300, 45});
        dc.FillRect({40, 30, 50, 60}, kRed);
    });
    EXPECT_EQ(image.pixel(25, 45), qRgb(0, 0, 255)) << "the line over the text";
    EXPECT_EQ(image.pixel(45, 45), qRgb(255, 0, 0)) << "the rectangle over the line";
}

}  // namespace
}  // namespace qm
