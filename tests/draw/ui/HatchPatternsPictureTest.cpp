/*
 * Paints each pattern of the default hatch library into its own cell of one picture, then counts
 * the dark pixels in the cell against the outline. The outlines are kept from the painting loop,
 * so both loops use the same polygons. Outlines and names are painted only after the counting:
 * their pen has a grey of 135, which is not below 128, so painted earlier they could cover stray
 * ink.
 */
#include "draw/HatchLibrary.h"

#include "platform/ui/QtDeviceContext.h"
#include "testing/Screenshots.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr int kColumns = 6;
constexpr int kCellWidth = 170;
constexpr int kCellHeight = 150;
constexpr int kLabelHeight = 18;

// The outline every pattern fills, relative to its cell: a plot with a slanted side and a notch, so
// that the picture shows the lines stopping at edges of every direction.
std::vector<DcPoint> OutlineIn(int left, int top)
{
    // Ends on its first point, so the ring is closed. It stays 10 or more units inside the cell's
    // left, top and right edges.
    const std::vector<DcPoint> shape{{10, 10}, {150, 10}, {160, 70}, {140, 120}, {90, 120},
                                     {80, 80}, {60, 120}, {10, 120}, {10, 10}};
    std::vector<DcPoint> points;
    for (const DcPoint& point : shape)
        points.push_back({left + point.x, top + point.y});
    return points;
}

QPolygon ToPolygon(const std::vector<DcPoint>& points)
{
    QPolygon polygon;
    for (const DcPoint& point : points)
        polygon << QPoint(point.x, point.y);
    return polygon;
}

bool IsInk(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Pixels of ink in the cell, and those of them more than a pixel away from the outline's inside.
struct Ink {
    int inside = 0;
    int outside = 0;
};

Ink InkOf(const QImage& image, const QRect& cell, const QPolygon& outline)
{
    Ink ink;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        // QRect's right() and bottom() are the last pixels inside, hence <= in both loops.
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (!IsInk(image, x, y))
                continue;
            // A hatch line may be rounded onto a pixel just beyond the edge, so one inside pixel
            // among the 3 by 3 around it is enough.
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = outline.containsPoint(QPoint(x + dx, y + dy), Qt::OddEvenFill);
            }
            ++(near ? ink.inside : ink.outside);
        }
    }
    return ink;
}

TEST(HatchPatternsPicture, EveryShippedPatternFillsItsOutlineOnly)
{
    CHatchLibrary library;
    library.Load(CHatchLibrary::DefaultPath());
    const std::vector<HatchPattern>& patterns = library.Patterns();
    ASSERT_FALSE(patterns.empty());

    // Rounds up: 7 patterns give (7 + 5) / 6 = 2 rows.
    const int rows = (static_cast<int>(patterns.size()) + kColumns - 1) / kColumns;
    QImage image(kColumns * kCellWidth, rows * (kCellHeight + kLabelHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<QPolygon> outlines;
    {
        // The block ends this painter before the pixels are read and a second painter opens on the
        // image.
        QPainter painter(&image);
        QtDeviceContext dc(painter);
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            // Pattern 8 goes to column 2 of row 1, so left is 340 and top is 168.
            const int left = static_cast<int>(i) % kColumns * kCellWidth;
            const int top = static_cast<int>(i) / kColumns * (kCellHeight + kLabelHeight);
            const std::vector<DcPoint> outline = OutlineIn(left, top);
            library.FillPolygon(dc, left + 45, top + 60, patterns[i].name, outline);
            outlines.push_back(ToPolygon(outline));
        }
    }
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        SCOPED_TRACE(patterns[i].name);
        const int left = static_cast<int>(i) % kColumns * kCellWidth;
        const int top = static_cast<int>(i) / kColumns * (kCellHeight + kLabelHeight);
        // The label strip belongs to the cell, so a line running down into it counts as outside.
        const Ink ink = InkOf(image, QRect(left, top, kCellWidth, kCellHeight + kLabelHeight), outlines[i]);
        EXPECT_GT(ink.inside, 100);
        EXPECT_EQ(ink.outside, 0);
    }

    // The outlines and names, for the reviewer.
    QPainter painter(&image);
    painter.setPen(QColor(90, 140, 220));
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        painter.drawPolygon(outlines[i]);
        const int left = static_cast<int>(i) % kColumns * kCellWidth;
        const int top = static_cast<int>(i) / kColumns * (kCellHeight + kLabelHeight);
        // Runs from 125 to 163 below the cell's top, clear of the outline, which ends at 120.
        painter.drawText(QRect(left, top + kCellHeight - 25, kCellWidth, kLabelHeight + 20), Qt::AlignCenter,
                         QString::fromStdString(patterns[i].name));
    }
    painter.end();
    EXPECT_FALSE(SaveScreenshotImage(image, "hatch-patterns").empty());
}

}  // namespace
}  // namespace qm::test
