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

// Writes level texts and single pixels straight into a 32-bit RGB image. The plan view writes tens
// of thousands of short labels at every repaint, which through Qt's text layout cost microseconds
// each. Here every character comes from the pixels it covers, drawn once by Qt in that font
// without smoothing (as the screen texts of survey plans have always been drawn), and characters
// follow one another by their advances (the fonts are used without kerning, so the result matches
// Qt's own drawing to within a pixel). The marks are collected by bands of rows and laid down
// together, each band on a thread of its own in the order the marks were made, so that what
// overlaps comes out as drawn.
class TextStamps {
public:
    explicit TextStamps(QImage& image);
    ~TextStamps();
    TextStamps(const TextStamps&) = delete;
    TextStamps& operator=(const TextStamps&) = delete;

    // Whether the image takes stamps: an RGB32 image of its own.
    static bool TakesStamps(const QImage& image);
    // Whether a text in the font can be stamped: an unsmoothed font of at most 40 pixels without
    // underline or strike-out. The text is in the job files' code page: its characters of Latin-1
    // are stamped.
    static bool CanStamp(const QFont& font, const std::string& text);
    // The stamps of a font, kept for the program's run.
    static FontStamps& StampsOf(const QFont& font);

    // The text, its baseline starting at start (device pixels), in the colour, inside clip.
    void AddText(FontStamps& font, QPointF start, const std::string& text, QColor colour, const QRect& clip);
    void AddPixel(QPoint at, QColor colour, const QRect& clip);
    // Lays down what was added, and forgets it; before anything else draws on the image.
    void Flush();

    // The characters a mark holds; a longer text takes several marks.
    static constexpr std::size_t kMarkTextLength = 14;
    // One text, or a piece of one, or a single pixel.
    struct Mark {
        const FontStamps* font;  // none for a single pixel
        double x;                // the pen's start on the baseline, or the pixel's column
        int y;                   // the baseline, or the pixel's row
        QRgb colour;
        std::uint16_t area;  // the clip area, an index into areas_
        std::uint8_t length;
        char text[kMarkTextLength];
    };

private:
    std::uint16_t AreaOf(const QRect& clip);
    // Files the mark, covering rows top to bottom, with each band of rows it reaches.
    void AddMark(const Mark& mark, int top, int bottom);
    static void Lay(uchar* bits, qsizetype stride, const Mark& mark, const QRect& area, int firstRow,
                    int lastRow);

    QImage& image_;
    int bandRows_;
    std::vector<std::vector<Mark>> bands_;
    std::size_t markCount_ = 0;
    std::vector<QRect> areas_;
};

}  // namespace qm
