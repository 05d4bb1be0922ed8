#include "platform/ui/TextStamps.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qm {

// One character as the pixels it covers, a bit a pixel (bit x of a row is column x), row by row
// from the top left of what it covers, placed by its offset from the pen position on the baseline,
// and the advance to the next character.
struct CharStamp {
    std::vector<std::uint64_t> rows;  // empty for a character that covers nothing
    QSize size;
    QPoint offset;
    double advance = 0.0;
};

// The widest character a stamp holds, in pixels; fonts are stamped only up to a size whose
// characters stay within it.
constexpr int kMaxStampWidth = 64;
constexpr int kMaxStampedPixelSize = 40;
// Clip areas a batch of marks keeps, threads that lay them down, and the marks that make the
// threads worth starting.
constexpr std::size_t kMaxAreas = 256;
constexpr int kMaxThreads = 8;
constexpr std::size_t kMarksWorthThreads = 20000;

// The stamps of one font in one turn, made as its characters are first written.
class FontStamps {
public:
    FontStamps(const QFont& font, int quarterTurns) : font_(font), metrics_(font), quarterTurns_(quarterTurns)
    {
    }

    // Whether the baseline runs down or up the image, and whether the pen moves towards larger
    // coordinates (1) or smaller ones (-1) along it.
    bool Vertical() const { return quarterTurns_ % 2 == 1; }
    int Step() const { return quarterTurns_ < 2 ? 1 : -1; }

    // The character's stamp, made when it is first asked for. A font may be drawn from more than one
    // thread: a stamp is made under the font's mutex, and read without it once it is made.
    const CharStamp& Of(unsigned char character)
    {
        if (!made_[character].load(std::memory_order_acquire)) {
            const std::lock_guard lock(mutex_);
            if (!made_[character].load(std::memory_order_relaxed)) {
                stamps_[character] = Make(QChar(character));
                made_[character].store(true, std::memory_order_release);
            }
        }
        return stamps_[character];
    }
    // The stamp of a character already made.
    const CharStamp& Made(unsigned char character) const { return stamps_[character]; }

private:
    CharStamp Make(QChar character) const
    {
        CharStamp stamp;
        stamp.advance = metrics_.horizontalAdvance(character);
        const QTransform turn = QTransform().rotate(90.0 * quarterTurns_);
        const QRectF bounds = turn.mapRect(metrics_.boundingRect(character));
        if (bounds.isEmpty())
            return stamp;
        // A pixel of room on every side for what the glyph covers beyond its bounds.
        const int left = static_cast<int>(std::floor(bounds.left())) - 1;
        const int top = static_cast<int>(std::floor(bounds.top())) - 1;
        const int width = static_cast<int>(std::ceil(bounds.right())) + 1 - left;
        const int height = static_cast<int>(std::ceil(bounds.bottom())) + 1 - top;
        QImage mask(width, height, QImage::Format_Alpha8);
        mask.fill(0);
        QPainter painter(&mask);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.setTransform(turn * QTransform::fromTranslate(-left, -top));
        painter.drawText(QPointF(0, 0), QString(character));
        painter.end();

        QRect covered;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (mask.constScanLine(y)[x] != 0)
                    covered |= QRect(x, y, 1, 1);
        if (covered.isEmpty())
            return stamp;
        stamp.offset = QPoint(left, top) + covered.topLeft();
        stamp.size = covered.size().boundedTo(QSize(kMaxStampWidth, covered.height()));
        for (int y = covered.top(); y <= covered.bottom(); ++y) {
            std::uint64_t bits = 0;
            for (int x = 0; x < stamp.size.width(); ++x)
                if (mask.constScanLine(y)[covered.left() + x] != 0)
                    bits |= std::uint64_t{1} << x;
            stamp.rows.push_back(bits);
        }
        return stamp;
    }

    QFont font_;
    QFontMetricsF metrics_;
    int quarterTurns_;
    std::mutex mutex_;
    std::array<std::atomic<bool>, 256> made_{};
    std::array<CharStamp, 256> stamps_;
};

bool TextStamps::TakesStamps(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 && image.isDetached() && image.devicePixelRatio() == 1.0;
}

bool TextStamps::LaysOutByCharacters(const QFont& font)
{
    return !font.underline() && !font.strikeOut() && (font.styleStrategy() & QFont::NoAntialias);
}

bool TextStamps::IsLatin1(const std::string& text)
{
    // Windows-1252 and Latin-1 differ only from 0x80 to 0x9F.
    return std::all_of(text.begin(), text.end(), [](char character) {
        const auto byte = static_cast<unsigned char>(character);
        return byte < 0x80 || byte >= 0xA0;
    });
}

bool TextStamps::CanStamp(const QFont& font)
{
    return font.pixelSize() <= kMaxStampedPixelSize && LaysOutByCharacters(font);
}

namespace {

// The pixel where Qt places the glyph of a pen position: it holds the position in 64ths of a pixel
// (the nearest, halves away from 0), then takes the column the position lies in and the nearest row.
int In64ths(double coordinate)
{
    const double sixtyFourths = coordinate * 64.0;
    return static_cast<int>(sixtyFourths >= 0.0 ? sixtyFourths + 0.5 : sixtyFourths - 0.5);
}
int PenColumn(double x)
{
    return In64ths(x) >> 6;
}
int PenRow(double y)
{
    return (In64ths(y) + 32) >> 6;
}

// The top-left pixel of a character's stamp with the pen at `along` on the baseline `across`.
QPoint StampCorner(const CharStamp& stamp, bool vertical, int across, double along)
{
    return (vertical ? QPoint(across, PenRow(along)) : QPoint(PenColumn(along), across)) + stamp.offset;
}

// The mark buffers of the thread's last drawing: a plan's labels fill megabytes of marks at every
// repaint, kept to spare their allocation.
thread_local std::vector<std::vector<TextStamps::Mark>> t_keptBands;

int BandCount()
{
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

}  // namespace

TextStamps::TextStamps(QImage& image)
    : image_(image), bandRows_(std::max(1, (image.height() + BandCount() - 1) / BandCount()))
{
    bands_.swap(t_keptBands);
    bands_.resize(static_cast<std::size_t>(BandCount()));
}

TextStamps::~TextStamps()
{
    for (std::vector<Mark>& band : bands_)
        band.clear();
    bands_.swap(t_keptBands);
}

void TextStamps::AddMark(const Mark& mark, int top, int bottom)
{
    const int last = std::min(bottom / bandRows_, static_cast<int>(bands_.size()) - 1);
    for (int band = std::max(top / bandRows_, 0); band <= last; ++band)
        bands_[static_cast<std::size_t>(band)].push_back(mark);
    ++markCount_;
}

FontStamps& TextStamps::StampsOf(const QFont& font, int quarterTurns)
{
    static std::mutex mutex;
    static std::map<std::pair<QString, int>, std::unique_ptr<FontStamps>> fonts;
    const std::lock_guard lock(mutex);
    std::unique_ptr<FontStamps>& stamps = fonts[{font.key(), quarterTurns}];
    if (!stamps)
        stamps = std::make_unique<FontStamps>(font, quarterTurns);
    return *stamps;
}

void TextStamps::AddText(FontStamps& font, QPointF start, const std::string& text, QColor colour,
                         const QRect& clip)
{
    const std::uint16_t area = AreaOf(clip);
    const bool vertical = font.Vertical();
    const int across = vertical ? PenColumn(start.x()) : PenRow(start.y());
    double along = vertical ? start.y() : start.x();
    // One mark a piece of the text; the characters are made here, so that laying them only reads.
    for (std::size_t first = 0; first < text.size(); first += kMarkTextLength) {
        Mark mark{};
        mark.kind = Mark::Kind::Text;
        mark.area = area;
        mark.colour = colour.rgb();
        mark.across = across;
        mark.text = {&font, along, {}};
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        for (std::size_t i = first; i < std::min(text.size(), first + kMarkTextLength); ++i) {
            const CharStamp& stamp = font.Of(static_cast<unsigned char>(text[i]));
            mark.text.text[mark.length++] = text[i];
            if (!stamp.rows.empty()) {
                // Level and upside-down texts keep to the rows of their stamps about the baseline.
                const int rowOfTop =
                    vertical ? StampCorner(stamp, vertical, across, along).y() : across + stamp.offset.y();
                top = std::min(top, rowOfTop);
                bottom = std::max(bottom, rowOfTop + stamp.size.height() - 1);
            }
            along += font.Step() * stamp.advance;
        }
        const QRect& bounds = areas_[area];
        if (top <= bottom && top <= bounds.bottom() && bottom >= bounds.top())
            AddMark(mark, top, bottom);
    }
}

void TextStamps::AddPixel(QPoint at, QColor colour, const QRect& clip)
{
    const std::uint16_t area = AreaOf(clip);
    if (!areas_[area].contains(at))
        return;
    Mark mark{};
    mark.kind = Mark::Kind::Pixel;
    mark.area = area;
    mark.colour = colour.rgb();
    mark.across = at.y();
    mark.column = at.x();
    AddMark(mark, at.y(), at.y());
}

namespace {

// Qt's raster engine clips a line to its device, a pixel beyond each edge, before it steps along it:
// false when nothing of the line is left. The clip area inside the device only keeps pixels out.
bool ClipToDevice(const QRect& device, double& x1, double& y1, double& x2, double& y2)
{
    const double xmin = device.left() - 1;
    const double xmax = device.right() + 2;
    const double ymin = device.top() - 1;
    const double ymax = device.bottom() + 2;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    if (x1 < xmin) {
        if (x2 <= xmin)
            return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax)
            return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    if (x2 < xmin) {
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin)
            return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax)
            return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
        y2 = ymax;
    }
    return true;
}

// A device coordinate in 64ths of a pixel, cut towards 0 as Qt's stroker cuts it.
int In64thsCut(double coordinate)
{
    return static_cast<int>(coordinate * 64.0);
}

}  // namespace

void TextStamps::AddLine(QPointF from, QPointF to, QColor colour, const QRect& clip)
{
    double x1 = from.x();
    double y1 = from.y();
    double x2 = to.x();
    double y2 = to.y();
    if (!ClipToDevice(image_.rect(), x1, y1, x2, y2))
        return;
    // In 26.6 fixed point; the line steps one pixel at a time along its longer extent, the ends
    // taken half a pixel out (the square caps) and each pixel where the line crosses its middle.
    int major1 = In64thsCut(y1);
    int major2 = In64thsCut(y2);
    int minor1 = In64thsCut(x1);
    int minor2 = In64thsCut(x2);
    const bool alongRows = std::abs(major2 - major1) <= std::abs(minor2 - minor1);
    if (alongRows) {
        std::swap(major1, minor1);
        std::swap(major2, minor2);
        if (major1 == major2)
            return;
    }
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const std::int64_t step = (std::int64_t{minor2 - minor1} << 16) / (major2 - major1);
    std::int64_t across = std::int64_t{minor1} << 10;
    major1 -= 32;
    across -= step >> 1;
    major2 += 32;
    const int first = (major1 + 32) >> 6;
    const int end = (major2 + 32) >> 6;
    if (first == end)
        return;
    const int round = step > 0 ? 32 : 0;
    across += (std::int64_t{(first << 6) + round - major1} * step) >> 6;

    const std::uint16_t area = AreaOf(clip);
    Mark mark{};
    mark.kind = Mark::Kind::Line;
    mark.area = area;
    mark.colour = colour.rgb();
    mark.line = {across, step, first, end - first, alongRows};
    if (alongRows) {
        const auto rowAt = [&](int k) { return static_cast<int>((across + k * step) >> 16); };
        AddMark(mark, std::min(rowAt(0), rowAt(end - first - 1)), std::max(rowAt(0), rowAt(end - first - 1)));
    } else {
        AddMark(mark, first, end - 1);
    }
}

std::uint16_t TextStamps::AreaOf(const QRect& clip)
{
    if (!areas_.empty() && clip == lastClip_)
        return lastArea_;
    const QRect area = clip.intersected(image_.rect());
    if (areas_.empty() || areas_.back() != area) {
        // A drawing changes its clip area seldom; past the limit the marks are laid down first.
        if (areas_.size() == kMaxAreas)
            Flush();
        areas_.push_back(area);
    }
    lastClip_ = clip;
    lastArea_ = static_cast<std::uint16_t>(areas_.size() - 1);
    return lastArea_;
}

void TextStamps::Flush()
{
    if (markCount_ > 0) {
        // Each band of rows on a thread of its own, its marks in the order they were made.
        uchar* bits = image_.bits();
        const qsizetype stride = image_.bytesPerLine();
        const auto layBand = [&](std::size_t band) {
            const int firstRow = static_cast<int>(band) * bandRows_;
            const int lastRow = std::min(firstRow + bandRows_, image_.height()) - 1;
            for (const Mark& mark : bands_[band])
                Lay(bits, stride, mark, areas_[mark.area], firstRow, lastRow);
        };
        std::vector<std::thread> helpers;
        for (std::size_t band = 1; band < bands_.size() && markCount_ >= kMarksWorthThreads; ++band)
            helpers.emplace_back(layBand, band);
        for (std::size_t band = 0; band < (helpers.empty() ? bands_.size() : 1); ++band)
            layBand(band);
        for (std::thread& helper : helpers)
            helper.join();
    }
    for (std::vector<Mark>& band : bands_)
        band.clear();
    markCount_ = 0;
    areas_.clear();
}

void TextStamps::Lay(uchar* bits, qsizetype stride, const Mark& mark, const QRect& area, int firstRow,
                     int lastRow)
{
    const int top = std::max(firstRow, area.top());
    const int bottom = std::min(lastRow, area.bottom());
    switch (mark.kind) {
    case Mark::Kind::Pixel:
        if (mark.across >= top && mark.across <= bottom)
            reinterpret_cast<QRgb*>(bits + mark.across * stride)[mark.column] = mark.colour;
        return;
    case Mark::Kind::Text: LayText(bits, stride, mark, area, top, bottom); return;
    case Mark::Kind::Line: LayLine(bits, stride, mark, area, top, bottom); return;
    }
}

void TextStamps::LayText(uchar* bits, qsizetype stride, const Mark& mark, const QRect& area, int top,
                         int bottom)
{
    const FontStamps& font = *mark.text.font;
    const bool vertical = font.Vertical();
    const int step = font.Step();
    double along = mark.text.along;
    for (std::uint8_t i = 0; i < mark.length; ++i) {
        const CharStamp& stamp = font.Made(static_cast<unsigned char>(mark.text.text[i]));
        const QPoint corner = StampCorner(stamp, vertical, mark.across, along);
        const int left = corner.x();
        const int rowOfTop = corner.y();
        along += step * stamp.advance;
        // The rows of the character in the band, and its columns inside the clip area.
        const int fromRow = std::max(rowOfTop, top);
        const int toRow = std::min(rowOfTop + stamp.size.height() - 1, bottom);
        const int from = std::max(left, area.left()) - left;
        const int to = std::min(left + stamp.size.width(), area.right() + 1) - left;
        if (fromRow > toRow || from >= to)
            continue;
        const std::uint64_t columns =
            ((to - from >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to - from)) - 1)) << from;
        for (int y = fromRow; y <= toRow; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            for (std::uint64_t covered = stamp.rows[static_cast<std::size_t>(y - rowOfTop)] & columns;
                 covered != 0; covered &= covered - 1)
                row[left + std::countr_zero(covered)] = mark.colour;
        }
    }
}

namespace {

// The range of steps k from 0 to count - 1 at which (across + k * step) >> 16, the pixel across a
// line, lies from low to high; empty (first > last) when there are none.
std::pair<int, int> StepsWithin(std::int64_t across, std::int64_t step, int count, int low, int high)
{
    const std::int64_t lowFixed = std::int64_t{low} << 16;
    const std::int64_t highFixed = (std::int64_t{high} + 1) << 16;  // the first value beyond
    if (step == 0)
        return across >= lowFixed && across < highFixed ? std::pair{0, count - 1} : std::pair{0, -1};
    // floor and ceiling of a / b for b > 0
    const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const auto ceilDiv = [&](std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); };
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (step > 0) {
        first = ceilDiv(lowFixed - across, step);
        last = floorDiv(highFixed - 1 - across, step);
    } else {
        first = ceilDiv(across - (highFixed - 1), -step);
        last = floorDiv(across - lowFixed, -step);
    }
    return {static_cast<int>(std::max<std::int64_t>(first, 0)),
            static_cast<int>(std::min<std::int64_t>(last, count - 1))};
}

}  // namespace

void TextStamps::LayLine(uchar* bits, qsizetype stride, const Mark& mark, const QRect& area, int top,
                         int bottom)
{
    const Mark::LinePart& line = mark.line;
    if (line.alongRows) {
        // One pixel a column: the columns inside the area whose row lies in the band.
        auto [from, to] = StepsWithin(line.across, line.step, line.count, top, bottom);
        from = std::max(from, area.left() - line.first);
        to = std::min(to, area.right() - line.first);
        std::int64_t across = line.across + from * line.step;
        for (int x = line.first + from; x <= line.first + to; ++x, across += line.step)
            reinterpret_cast<QRgb*>(bits + (across >> 16) * stride)[x] = mark.colour;
        return;
    }
    // One pixel a row: the rows of the band whose pixel lies inside the area.
    auto [from, to] = StepsWithin(line.across, line.step, line.count, area.left(), area.right());
    from = std::max(from, top - line.first);
    to = std::min(to, bottom - line.first);
    std::int64_t across = line.across + from * line.step;
    uchar* row = bits + (line.first + from) * stride;
    for (int k = from; k <= to; ++k, across += line.step, row += stride)
        reinterpret_cast<QRgb*>(row)[across >> 16] = mark.colour;
}

}  // namespace qm
