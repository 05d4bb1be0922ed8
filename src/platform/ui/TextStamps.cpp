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
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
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
    return image.format() == QImage::Format_RGB32 && image.isDetached();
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
        Mark mark{&font, along, across, colour.rgb(), area, 0, {}};
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        for (std::size_t i = first; i < std::min(text.size(), first + kMarkTextLength); ++i) {
            const CharStamp& stamp = font.Of(static_cast<unsigned char>(text[i]));
            mark.text[mark.length++] = text[i];
            if (!stamp.rows.empty()) {
                const int rowOfTop = StampCorner(stamp, vertical, across, along).y();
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
    if (areas_[area].contains(at))
        AddMark({nullptr, static_cast<double>(at.x()), at.y(), colour.rgb(), area, 0, {}}, at.y(), at.y());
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
    if (mark.font == nullptr) {
        if (mark.across >= top && mark.across <= bottom)
            reinterpret_cast<QRgb*>(bits + mark.across * stride)[static_cast<int>(mark.along)] = mark.colour;
        return;
    }
    const bool vertical = mark.font->Vertical();
    const int step = mark.font->Step();
    double along = mark.along;
    for (std::uint8_t i = 0; i < mark.length; ++i) {
        const CharStamp& stamp = mark.font->Made(static_cast<unsigned char>(mark.text[i]));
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

}  // namespace qm
