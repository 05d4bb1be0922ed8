#pragma once

#include <cstdint>
#include <string>

namespace qm {

// A colour as red, green and blue components. Job files and the profile keep colours as Windows
// COLORREF values (0x00BBGGRR); FromColorRef/ToColorRef convert.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Rgb FromColorRef(std::uint32_t colorRef)
    {
        return {static_cast<std::uint8_t>(colorRef & 0xFF), static_cast<std::uint8_t>((colorRef >> 8) & 0xFF),
                static_cast<std::uint8_t>((colorRef >> 16) & 0xFF)};
    }
    constexpr std::uint32_t ToColorRef() const
    {
        return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
               (static_cast<std::uint32_t>(blue) << 16);
    }
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// A point in the logical units of a device context (see MapMode).
struct DcPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const DcPoint&, const DcPoint&) = default;
};

// A rectangle in logical units. Its corners may come in any order (on a y-up mapping top is the
// larger y); the right and bottom edges are outside it, as with Windows rectangles.
struct DcRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend constexpr bool operator==(const DcRect&, const DcRect&) = default;
};

// A width and height in logical units.
struct DcSize {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const DcSize&, const DcSize&) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, Null };

// A pen; width is in logical units, and 0 draws one device unit wide whatever the mapping.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0;
    Rgb colour{};
    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Rgb colour{255, 255, 255};
    friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

// Font weights as Windows numbers them.
inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

// A font. height is the character height in logical units (as a negative Windows lfHeight: the cell
// without internal leading). escapement is the angle of the baseline in tenths of a degree: in logical
// coordinates the baseline runs along (cos e, -sin e), which is anticlockwise as seen on a y-down
// mapping and clockwise as seen on a y-up one (as Windows turns TrueType fonts with CLIP_LH_ANGLES).
// Glyphs are never mirrored by a y-up mapping. The default height is that of a device's default font.
struct Font {
    int height = 16;
    int escapement = 0;
    int weight = kFontWeightNormal;
    bool italic = false;
    bool underline = false;
    std::string faceName = "Arial";
    friend bool operator==(const Font&, const Font&) = default;
};

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Baseline, Bottom };

// Where the reference point of TextOut lies on the text, as Windows' TA_LEFT/TA_CENTER/TA_RIGHT with
// TA_TOP/TA_BASELINE/TA_BOTTOM, measured along and across the (possibly turned) baseline.
struct TextAlign {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    friend constexpr bool operator==(const TextAlign&, const TextAlign&) = default;
};

enum class BackgroundMode { Transparent, Opaque };

// The raster operations the painters select. CopyPen draws normally; Not (inverts what is under the
// figure) and NotXorPen mark transient figures that a second drawing of the same figure removes.
enum class RasterOp { CopyPen, Not, NotXorPen };

// Which parts of a self-crossing polygon are inside: Alternate is the even-odd rule, Winding the
// non-zero winding rule.
enum class FillMode { Alternate, Winding };

// Font measures in logical units, as Windows' TEXTMETRIC: height = ascent + descent.
struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    friend constexpr bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

// A character's advance split as Windows' ABC widths: a before the glyph, b the glyph, c after it;
// the advance is a + b + c.
struct AbcWidths {
    int a = 0;
    int b = 0;
    int c = 0;
    friend constexpr bool operator==(const AbcWidths&, const AbcWidths&) = default;
};

}  // namespace qm
