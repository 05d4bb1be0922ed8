#pragma once

#include "platform/DrawingTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

// Capabilities a device reports, as Windows' GetDeviceCaps indices. Sizes are in device units
// (pixels or printer dots) unless said otherwise.
enum class DeviceCap {
    HorzRes,          // drawable width
    VertRes,          // drawable height
    HorzSize,         // drawable width in millimetres
    VertSize,         // drawable height in millimetres
    LogPixelsX,       // device units per inch across
    LogPixelsY,       // device units per inch down
    PhysicalWidth,    // whole paper width (printers; HorzRes elsewhere)
    PhysicalHeight,   // whole paper height (printers; VertRes elsewhere)
    PhysicalOffsetX,  // paper's left edge to the drawable area (printers; 0 elsewhere)
    PhysicalOffsetY,  // paper's top edge to the drawable area (printers; 0 elsewhere)
};

// How logical coordinates, in which every drawing call is given, become device units.
// Text: one logical unit is one device unit, y down (Windows' MM_TEXT).
// LoMetric: one logical unit is 0.1 mm, y up (MM_LOMETRIC); a printed page puts the viewport origin
// at (0, VertRes) so that logical (0, 0) is the lower left of the drawable area.
enum class MapMode { Text, LoMetric };

// device = viewportOrigin + logical * scale, per axis (scaleY is negative on a y-up mapping).
struct LogicalMapping {
    double scaleX = 1.0;
    double scaleY = 1.0;
    DcPoint viewportOrigin{};
};

// Everything selected into a device context; SaveState/RestoreState keep and bring back all of it.
// Pen widths, font heights and text measures are in logical units.
// The defaults are those of a new Windows device context: a black pen one device unit wide, a solid
// white brush, black text on an opaque white background, left-top alignment, the Text mapping.
struct DrawState {
    Pen pen{};
    Brush brush{};
    Font font{};
    Rgb textColour{};
    Rgb backgroundColour{255, 255, 255};
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    TextAlign textAlign{};
    RasterOp rasterOp = RasterOp::CopyPen;
    FillMode fillMode = FillMode::Alternate;
    MapMode mapMode = MapMode::Text;
    DcPoint viewportOrigin{};    // device units
    std::optional<DcRect> clip;  // device units, normalised; no value: the whole device
    DcPoint currentPosition{};   // logical units
};

// A drawing surface that stands in for a Windows device context. Pens, brushes and fonts are value
// records selected into the context; the state in force applies to each primitive drawn. Closed
// figures are outlined with the pen and filled with the brush. The state is kept here; back ends
// implement the primitives, the text measures and the capabilities, reading State() as they draw.
// Texts are in the job files' code page (Windows-1252).
class DeviceContext {
public:
    virtual ~DeviceContext();

    virtual int GetDeviceCaps(DeviceCap cap) const = 0;
    // True for printers and print files (PDF, SVG), whose painters draw on the sheet.
    virtual bool IsPrinting() const = 0;

    // State. Each Select/Set returns what it replaces.
    const DrawState& State() const { return state_; }
    // Puts the whole state in force at once (a recorded drawing replayed).
    void SetState(const DrawState& state) { state_ = state; }
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    Font SelectFont(const Font& font);
    Rgb SetTextColour(Rgb colour);
    Rgb SetBackgroundColour(Rgb colour);
    BackgroundMode SetBackgroundMode(BackgroundMode mode);
    TextAlign SetTextAlign(TextAlign align);
    RasterOp SetRasterOp(RasterOp op);
    FillMode SetFillMode(FillMode mode);
    MapMode SetMapMode(MapMode mode);
    DcPoint SetViewportOrigin(DcPoint deviceOrigin);

    // The mapping in force; LoMetric scales by LogPixelsX/Y over 254.
    LogicalMapping Mapping() const;
    DcPoint LogicalToDevice(DcPoint point) const;  // rounded to the nearest device unit

    // Restricts drawing to the part of the present clip area inside rect (logical units).
    void IntersectClipRect(const DcRect& rect);
    // Lets drawing reach the whole device again.
    void RemoveClip();

    // Keeps the whole state on a stack; RestoreState brings back the last one kept, or returns false
    // and changes nothing when none is kept.
    void SaveState();
    bool RestoreState();

    // Lines with the pen. LineTo draws from the current position to point and moves there.
    void MoveTo(DcPoint point);
    void LineTo(DcPoint point);
    // Joins the points in order; does not use or move the current position.
    virtual void Polyline(const std::vector<DcPoint>& points) = 0;

    // Closed by joining the last point to the first, filled by the fill mode.
    virtual void Polygon(const std::vector<DcPoint>& points) = 0;
    virtual void Ellipse(const DcRect& bounds) = 0;
    // The part of the ellipse in bounds from where the ray from its centre through start meets it to
    // where the ray through end meets it, turning from the logical x axis towards logical -y (the
    // Windows default direction: anticlockwise as seen on a y-down mapping). Pen only.
    virtual void Arc(const DcRect& bounds, DcPoint start, DcPoint end) = 0;
    // Fills rect with a solid colour, no outline (Windows FillRect with a solid brush).
    virtual void FillRect(const DcRect& rect, Rgb colour) = 0;
    virtual void SetPixel(DcPoint point, Rgb colour) = 0;

    // Text in the font and text colour, its reference point at point as the text alignment says; an
    // opaque background mode fills the text's box with the background colour first.
    virtual void TextOut(DcPoint point, const std::string& text) = 0;
    // Advance along the baseline and font height of text in the selected font.
    virtual DcSize GetTextExtent(const std::string& text) const = 0;
    virtual TextMetrics GetTextMetrics() const = 0;
    virtual AbcWidths GetCharAbcWidths(char ch) const = 0;

protected:
    // Draws a pen line between two logical points; LineTo calls it.
    virtual void DrawLine(DcPoint from, DcPoint to) = 0;

private:
    DrawState state_{};
    std::vector<DrawState> saved_;
};

}  // namespace qm
