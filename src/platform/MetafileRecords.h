#pragma once

#include "platform/DibImage.h"
#include "platform/DrawingTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The records of a picture as the reader leaves them for the player: one form for enhanced and
// Windows metafiles, every count and offset already checked. Coordinates are the picture's logical
// units; the 16-bit forms of the files are widened. Style, mode and flag values keep the numbers
// the metafile formats give them.
namespace qm::metafile {

// An object index with this bit set names a stock object (the low bits as GetStockObject numbers
// them); enhanced metafiles store them so, and the reader gives Windows metafiles' objects indices
// without it.
inline constexpr std::uint32_t kStockObjectBit = 0x80000000u;

struct PenDefinition {
    std::uint32_t style = 0;  // PS_ style in the low four bits; PS_GEOMETRIC 0x10000 marks a wide pen
    int width = 0;            // logical units; 0 one device unit
    Rgb colour{};
};

struct BrushDefinition {
    std::uint32_t style = 0;  // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2, the patterns 3, 5, 6
    Rgb colour{};
    std::uint32_t hatch = 0;
};

struct FontDefinition {
    int height = 0;  // logical units; negative: the character height, positive: the cell height
    int width = 0;
    int escapement = 0;  // tenths of a degree
    int orientation = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::string faceName;  // Windows-1252
};

// A world transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct Xform {
    double m11 = 1.0;
    double m12 = 0.0;
    double m21 = 0.0;
    double m22 = 1.0;
    double dx = 0.0;
    double dy = 0.0;
};

struct CreatePen {
    std::uint32_t index = 0;
    PenDefinition pen;
};
struct CreateBrush {
    std::uint32_t index = 0;
    BrushDefinition brush;
};
struct CreateFont {
    std::uint32_t index = 0;
    FontDefinition font;
};
// A palette, region or colour space: it takes its index but selecting it changes no drawing.
struct CreateOther {
    std::uint32_t index = 0;
};
struct SelectObject {
    std::uint32_t index = 0;
};
struct DeleteObject {
    std::uint32_t index = 0;
};

enum class Setting { MapMode, BackgroundMode, PolyFillMode, Rop2, TextAlign, ArcDirection };
struct SetValue {
    Setting setting = Setting::MapMode;
    std::uint32_t value = 0;
};

enum class ColourSetting { Text, Background };
struct SetColour {
    ColourSetting setting = ColourSetting::Text;
    Rgb colour{};
};

enum class PageSetting { WindowOrg, WindowExt, ViewportOrg, ViewportExt, OffsetWindowOrg, OffsetViewportOrg };
struct SetPage {
    PageSetting setting = PageSetting::WindowOrg;
    int x = 0;
    int y = 0;
};
struct ScalePage {
    bool viewport = false;
    int xNum = 1;
    int xDenom = 1;
    int yNum = 1;
    int yDenom = 1;
};

struct SetWorldTransform {
    Xform xform;
};
// mode: 1 identity, 2 the transform applied before the present one, 3 after it, 4 replaces it.
struct ModifyWorldTransform {
    Xform xform;
    std::uint32_t mode = 1;
};

struct SaveDc {};
// A negative value goes back that many saved states; a positive one to that state counted from
// the first.
struct RestoreDc {
    int which = -1;
};

struct MoveTo {
    DcPoint point;
};
struct LineTo {
    DcPoint point;
};

enum class PolyKind { Polyline, PolylineTo, Polygon, PolyBezier, PolyBezierTo };
struct Poly {
    PolyKind kind = PolyKind::Polyline;
    std::vector<DcPoint> points;
};
// Several polylines or polygons; counts give each one's points, which follow each other in points.
struct PolyPoly {
    bool polygons = false;
    std::vector<std::uint32_t> counts;
    std::vector<DcPoint> points;
};

enum class ShapeKind { Rectangle, Ellipse };
struct Shape {
    ShapeKind kind = ShapeKind::Rectangle;
    DcRect bounds;
};
struct RoundRect {
    DcRect bounds;
    DcSize corner;
};

enum class ArcKind { Arc, ArcTo, Chord, Pie };
struct ArcShape {
    ArcKind kind = ArcKind::Arc;
    DcRect bounds;
    DcPoint start;
    DcPoint end;
};

enum class PathStep { Begin, End, CloseFigure, Fill, Stroke, StrokeAndFill, Abort };
struct PathOp {
    PathStep step = PathStep::Begin;
};

// ETO_ options of a text output.
inline constexpr std::uint32_t kTextOpaque = 0x0002;
inline constexpr std::uint32_t kTextClipped = 0x0004;
struct Text {
    DcPoint reference;
    std::uint32_t options = 0;
    DcRect rectangle;     // with kTextOpaque: filled with the background colour first
    std::string text;     // Windows-1252
    DcRect bounds;        // an enhanced metafile's bounds of the text in device units; else empty
    double yScale = 1.0;  // an enhanced metafile's vertical scale of the text; else 1
};

struct Pixel {
    DcPoint point;
    Rgb colour{};
};

// A bitmap stretched onto a destination rectangle given by its corner and size (logical units; a
// negative size mirrors). The source rectangle is in the image's pixels, rows from the top.
struct Bitmap {
    DcPoint destination;
    DcSize destinationSize;
    DcPoint source;
    DcSize sourceSize;
    std::shared_ptr<const DibImage> image;
};

// A block transfer without a source: the destination filled with the brush (PATCOPY), black
// (BLACKNESS) or white (WHITENESS); other operations are left out by the reader.
enum class PatternFillKind { Brush, Black, White };
struct PatternFill {
    PatternFillKind kind = PatternFillKind::Brush;
    DcPoint destination;
    DcSize size;
};

using Record = std::variant<CreatePen, CreateBrush, CreateFont, CreateOther, SelectObject, DeleteObject,
                            SetValue, SetColour, SetPage, ScalePage, SetWorldTransform, ModifyWorldTransform,
                            SaveDc, RestoreDc, MoveTo, LineTo, Poly, PolyPoly, Shape, RoundRect, ArcShape,
                            PathOp, Text, Pixel, Bitmap, PatternFill>;

}  // namespace qm::metafile
