#pragma once

#include "platform/DrawingTypes.h"

#include <cstdint>
#include <string>

namespace qm {

class CLineTypeSet;
class DeviceContext;

// The size of a view's client area in pixels, which the screen set-ups of CWorldDC fit to.
struct ViewClientSize {
    int width = 0;
    int height = 0;
};

// Binds a device context to a world window: a world origin, a scale per axis and the device height,
// with world x and y (easting and northing, or chainage and level) turned into device units with y
// upwards, and the few primitives the painters need. Device positions are truncated toward zero and
// held within the device range. The object owns nothing: the context belongs to the caller, and
// every pen and font an operation selects is put back before it returns.
class CWorldDC {
public:
    // Leaves the context unbound; one of the two set-ups must run before any drawing.
    CWorldDC() = default;

    // Binds dc with the origin and one scale for both axes; the device height is the client's.
    void InitForView(ViewClientSize client, double x0, double y0, double scale, DeviceContext* dc);
    // Binds dc and stretches the world window (x0, y0)-(x1, y1) over the whole surface: the page
    // (HorzRes by VertRes) when printing, else the client area. An axis of no extent gets scale 100.
    void InitForExtents(ViewClientSize client, double x0, double y0, double x1, double y1, DeviceContext* dc);
    // Widens the window about its centre to the shape of the context's window extent, writes the
    // corners back and binds with InitForExtents.
    void FitExtentsToWindow(ViewClientSize client, double& x0, double& y0, double& x1, double& y1,
                            DeviceContext* dc);
    // A world pair in device units, in place, not rounded.
    void WorldToDevice(double& x, double& y) const;

    // The raster operation of rubber-band drawing (a second drawing removes the figure), and the
    // normal one.
    void SetXorMode();
    void SetCopyMode();

    // --- World-coordinate primitives ------------------------------------------------------------

    void DrawPixel(double x, double y);
    void MoveTo(double x, double y);
    // From the current position with the context's pen.
    void LineTo(double x, double y);
    void LineToColour(double x, double y, std::uint32_t colorRef);
    void LineToColourNumber(double x, double y, int colourNumber);
    // A solid pen of the pen colour number; widths below 1 draw 1, above 100 draw 100.
    void LineToIndexed(double x, double y, int colourNumber, int width);
    // n points joined with a solid pen of the colour in the line type (see CLineTypeSet::DrawLine);
    // widths below 1 and above 100 draw 1.
    void DrawPolyline(int n, const double* x, const double* y, std::uint32_t colorRef, int lineType,
                      int width);
    void FillRect(double x1, double y1, double x2, double y2, std::uint32_t colorRef);
    // A cross of 3-unit arms with the context's pen.
    void DrawCross(double x, double y);
    // A 6 by 6 square outline in the pen colour number.
    void DrawSquare(double x, double y, int colourNumber);
    void DrawBlackSquare(double x, double y);

    // --- Texts, at device positions -------------------------------------------------------------
    // colour, face, style ("Bold" and "Italic" are looked for), height in points, position in device
    // units, angle in tenths of a degree. The text colour is black afterwards.

    // Left, bottom aligned; on a printer the height is scaled from points to 0.1 mm.
    void TextOutFont(std::uint32_t colorRef, const std::string& face, const std::string& style,
                     std::int16_t height, double x, double y, double angle, const std::string& text);
    // Right, bottom aligned; heights as TextOutFont.
    void TextOutRight(std::uint32_t colorRef, const std::string& face, const std::string& style,
                      std::int16_t height, double x, double y, double angle, const std::string& text);
    // The middle of the text's first decimal point on x and its baseline on y; heights as
    // TextOutFont.
    void TextOutDecimal(std::uint32_t colorRef, const std::string& face, const std::string& style,
                        std::int16_t height, double x, double y, double angle, const std::string& text);
    // Centre, bottom aligned; the height is always scaled from points to 0.1 mm.
    void TextOutCentreBottom(std::uint32_t colorRef, const std::string& face, const std::string& style,
                             std::int16_t height, double x, double y, double angle, const std::string& text);
    // Centre, top aligned; the height is always scaled from points to 0.1 mm.
    void TextOutCentre(std::uint32_t colorRef, const std::string& face, const std::string& style,
                       std::int16_t height, double x, double y, double angle, const std::string& text);
    // The width of the text in a plain font of the face and height, unscaled.
    int TextWidth(const std::string& face, std::int16_t height, const std::string& text);

    DeviceContext* Context() const { return dc_; }
    double OriginX() const { return x0_; }
    double OriginY() const { return y0_; }
    double ScaleX() const { return xScale_; }
    double ScaleY() const { return yScale_; }
    int DeviceHeight() const { return deviceHeight_; }

private:
    DcPoint ToDevice(double x, double y) const;
    // A line from the current position with pen, the context's pen put back afterwards.
    void LineWithPen(double x, double y, const Pen& pen);
    // The height of a text's font: in points, or scaled to 0.1 mm when the context is printing.
    int PrinterScaledHeight(std::int16_t height) const;
    // What the text operations share: the colour, a font of the style, the alignment, the text at
    // (x, y) or, with onDecimalPoint, with its first decimal point's middle on x and its baseline on
    // y; then the old font back and black text.
    void WriteText(std::uint32_t colorRef, const std::string& face, const std::string& style, int fontHeight,
                   double x, double y, double angle, TextAlign align, bool onDecimalPoint,
                   const std::string& text);

    int deviceHeight_ = 0;
    DeviceContext* dc_ = nullptr;
    double x0_ = 0.0;
    double y0_ = 0.0;
    double scale_ = 0.0;
    double xScale_ = 0.0;
    double yScale_ = 0.0;
};

// A text size in points as the 16-bit height the text operations take: truncated toward zero and
// held within the 16-bit range; not a number gives 0.
std::int16_t TextHeightOf(double points);

// Points to 0.1 mm: a typographic point is 254/72 tenths of a millimetre.
inline constexpr double kTenthsMmPerPoint = 3.5277777777777777;

// A font of the face, the height and the escapement (tenths of a degree), bold when its style text
// holds "Bold" and italic when it holds "Italic".
Font StyledFont(const std::string& face, const std::string& style, int height, int escapement);

// The circular arc about (cx, cy) of the radius from start to end, on a device with y down (the
// screen): clockwise as seen, or anticlockwise.
void DrawDeviceArc(DeviceContext& dc, bool clockwise, double cx, double cy, double radius, DcPoint start,
                   DcPoint end);

// The arc from (x1, y1) about (cx, cy) to (x2, y2), all in sheet millimetres, in chords of 1.8
// degrees on a printed page (0.1 mm units): direction above 0 clockwise on the sheet, else
// anticlockwise; a start and end on one bearing make a full circle. Line types above 1 are laid by
// the set at pattern scale 10.
void DrawSheetArc(DeviceContext& dc, int direction, double x1, double y1, double cx, double cy, double x2,
                  double y2, int lineType, CLineTypeSet* lineTypes);

}  // namespace qm
