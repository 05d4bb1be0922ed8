#include "platform/ui/QtDeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace
}  // namespace qm
