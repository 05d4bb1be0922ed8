#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QFont;

namespace qm {

class FontStamps;

// Writes texts along the rows or the columns of a 32-bit RGB image (level, or turned by quarter
// turns), single pixels and thin lines straight into it. The plan view writes tens of thousands of
// short labels and lines at every repaint, which through Qt's text layout and line stroker cost
// microseconds each. Here every character comes from the pixels it covers, drawn once by Qt in that
// font and turn without smoothing (as the screen texts of survey plans have always been drawn), and
// characters follow one another along the baseline by their advances (the fonts are used without
// kerning, so the result matches Qt's own drawing to within a pixel); a line takes the very pixels
// Qt's raster engine gives it. The marks are collected by bands of rows and laid down together,
// each band on a thread of its own in the order the marks were made, so that what overlaps comes
// out as drawn.
class TextStamps {
public:
    explicit TextStamps(QImage& image);
    ~TextStamps();
    TextStamps(const TextStamps&) = delete;
    TextStamps& operator=(const TextStamps&) = delete;

    // Whether the image takes stamps: an RGB32 image of its own, one device pixel a pixel.
    static bool TakesStamps(const QImage& image);
    // Whether Qt lays a text in the font out character by character, each at the advance of the one
    // before and by the character's own glyph: an unsmoothed font without underline or strike-out
    // (the fonts are used without kerning), and a text of the job files' code page whose characters
    // are all those of Latin-1 (IsLatin1).
    static bool LaysOutByCharacters(const QFont& font);
    static bool IsLatin1(const std::string& text);
    // Whether the texts in the font that it lays out by characters can be stamped: a font of at most
    // 40 pixels.
    static bool CanStamp(const QFont& font);
    // The stamps of a font with its baseline turned by that many quarter turns (0 to 3) as Qt's
    // rotations turn (the first towards +y), kept for the program's run.
    static FontStamps& StampsOf(const QFont& font, int quarterTurns = 0);

    // The text, its baseline starting at start (device pixels) and running the way the stamps'
    // turn says, in the colour, inside clip.
    void AddText(FontStamps& font, QPointF start, const std::string& text, QColor colour, const QRect& clip);
    void AddPixel(QPoint at, QColor colour, const QRect& clip);
    // Lays down what was added, and forgets it; before anything else draws on the image.
    void Flush();

    // A line one pixel wide from one device position to the other, its pixels those Qt's raster
    // engine paints for a lone line of a solid pen at most one pixel wide with square caps
    // (QPainter::drawPolyline of the two points), inside clip.
    void AddLine(QPointF from, QPointF to, QColor colour, const QRect& clip);

    // The characters a mark holds; a longer text takes several marks.
    static constexpr std::size_t kMarkTextLength = 14;
    // One text, or a piece of one; a single pixel; or a line.
    struct Mark {
        enum class Kind : std::uint8_t { Text, Pixel, Line };
        // A text: its font, where the pen starts along the baseline (a column of a level or
        // upside-down text, a row of a text turned a quarter either way) and its characters.
        struct TextPart {
            const FontStamps* font;
            double along;
            char text[kMarkTextLength];
        };
        // A line: its pixels, one a row (along the rows: one a column) from `first` on, the other
        // coordinate of the first in 16.16 fixed point and its step from one to the next.
        struct LinePart {
            std::int64_t across;
            std::int64_t step;
            int first;
            int count;
            bool alongRows;
        };
        Kind kind;
        std::uint8_t length;  // of the text
        std::uint16_t area;   // the clip area, an index into areas_
        QRgb colour;
        // A text: the baseline's row or column across. A pixel: its row.
        int across;
        // A pixel: its column.
        int column;
        union {
            TextPart text;
            LinePart line;
        };
    };

private:
    // The index of the clip area, the last one's without a look at the others.
    std::uint16_t AreaOf(const QRect& clip);
    // Files the mark, covering rows top to bottom, with each band of rows it reaches.
    void AddMark(const Mark& mark, int top, int bottom);
    // Lays the mark's pixels in the rows from firstRow to lastRow inside the area.
    static void Lay(uchar* bits, qsizetype stride, const Mark& mark, const QRect& area, int firstRow,
                    int lastRow);
    static void LayText(uchar* bits, qsizetype stride, const Mark& mark, const QRect& area, int top,
                        int bottom);
    static void LayLine(uchar* bits, qsizetype stride, const Mark& mark, const QRect& area, int top,
                        int bottom);

    QImage& image_;
    int bandRows_;
    std::vector<std::vector<Mark>> bands_;
    std::size_t markCount_ = 0;
    std::vector<QRect> areas_;
    // The clip area last asked for, and the index it got.
    QRect lastClip_;
    std::uint16_t lastArea_ = 0;
};

}  // namespace qm
