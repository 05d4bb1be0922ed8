/*
 * Turns world coordinates into device units and draws lines, marks, fills and texts with them on a
 * borrowed device context. One of the set-ups stores the context, the origin, the scales and the
 * device height; the world primitives then convert through ToDevice, so a set-up must have run
 * before them. The text operations take device positions instead and meet in WriteText, to which
 * they pass their own height, alignment and decimal point choice. An operation that selects a pen
 * or font selects the replaced one again at its end. The arc functions need no set-up, as they are
 * given the context itself.
 */
#include "draw/WorldDC.h"

#include "common/AngleConversions.h"
#include "common/DeviceMapping.h"
#include "common/PolarGeometry.h"
#include "draw/ColourTables.h"
#include "draw/LineTypeSet.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace qm {

namespace {

// The scale an axis of no extent gets.
constexpr double kScaleOfEmptyAxis = 100.0;
constexpr int kWidestPen = 100;
// Half the side of a cross or a square, in device units.
constexpr int kMarkHalfSize = 3;
constexpr Rgb kBlack{};

Pen SolidPen(std::uint32_t colorRef, int width)
{
    return {PenStyle::Solid, width, Rgb::FromColorRef(colorRef)};
}

// Device units per world unit: 800 pixels over the range 200 to 600 give 2. The comparison keeps
// the division from a zero divisor.
double AxisScale(int surfaceSize, double from, double to)
{
    return to == from ? kScaleOfEmptyAxis : surfaceSize / (to - from);
}

// The shape of the context's logical window, as GetWindowExtEx reports it: 1 by 1 on the pixel
// mapping, the page in 0.1 mm on the metric one.
DcSize WindowExtent(const DeviceContext& dc)
{
    // The capabilities are whole millimetres, hence the factor 10: a page of 210 by 297 gives 2100
    // by 2970. FitExtentsToWindow uses only the ratio of the two.
    if (dc.State().mapMode == MapMode::LoMetric)
        return {10 * dc.GetDeviceCaps(DeviceCap::HorzSize), 10 * dc.GetDeviceCaps(DeviceCap::VertSize)};
    return {1, 1};
}

// Sets from and to length apart about their middle.
void Widen(double& from, double& to, double length)
{
    // Taken before either end is written, since both are set from it: 10 to 20 widened to 30
    // becomes 0 to 30.
    const double middle = (from + to) / 2;
    from = middle - length / 2;
    to = middle + length / 2;
}

// How far left of its start the text's first decimal point has its middle, in the selected font:
// the advances of the characters before it and the point's lead-in and half its glyph; 0 without
// a point.
int DecimalPointShift(const DeviceContext& dc, std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return 0;
    // With digits advancing 10 units and a point of a = 1 and b = 3, "12.5" gives 20 + 1 + 1 = 22;
    // the half of b is an integer division.
    int shift = 0;
    for (const char ch : text.substr(0, point)) {
        const AbcWidths widths = dc.GetCharAbcWidths(ch);
        shift += widths.a + widths.b + widths.c;
    }
    const AbcWidths pointWidths = dc.GetCharAbcWidths('.');
    return shift + pointWidths.a + pointWidths.b / 2;
}

// True when logical y grows upwards (a printed page).
bool YGrowsUp(const DeviceContext& dc)
{
    return dc.Mapping().scaleY < 0;
}

}  // namespace

// The context is only stored here, whereas InitForExtents asks it about printing and so needs a
// valid one at the call. Of the client only the height matters, for turning y over in
// WorldToDevice.
void CWorldDC::InitForView(ViewClientSize client, double x0, double y0, double scale, DeviceContext* dc)
{
    dc_ = dc;
    x0_ = x0;
    y0_ = y0;
    scale_ = scale;
    xScale_ = scale;
    yScale_ = scale;
    deviceHeight_ = client.height;
}

void CWorldDC::InitForExtents(ViewClientSize client, double x0, double y0, double x1, double y1,
                              DeviceContext* dc)
{
    dc_ = dc;
    const ViewClientSize surface = dc->IsPrinting() ? ViewClientSize{dc->GetDeviceCaps(DeviceCap::HorzRes),
                                                                     dc->GetDeviceCaps(DeviceCap::VertRes)}
                                                    : client;
    x0_ = x0;
    y0_ = y0;
    deviceHeight_ = surface.height;
    // Each axis gets its own scale, so a window of another shape than the surface is stretched:
    // 100 by 100 world units on 800 by 400 pixels give 8 across and 4 up.
    yScale_ = AxisScale(surface.height, y0, y1);
    xScale_ = AxisScale(surface.width, x0, x1);
    scale_ = xScale_;
}

// Only the axis that is too short grows, so the given window stays wholly inside the new one. On a
// 1 by 1 extent a window 200 wide with y from 0 to 100 keeps its width and gets y from -50 to 150.
// The corners must come in ascending order, as the comparison takes both differences as not
// negative.
void CWorldDC::FitExtentsToWindow(ViewClientSize client, double& x0, double& y0, double& x1, double& y1,
                                  DeviceContext* dc)
{
    const DcSize extent = WindowExtent(*dc);
    // An extent of zero or less on either axis leaves the corners as given and keeps the divisions
    // below from a zero divisor.
    if (extent.cx > 0 && extent.cy > 0) {
        const double width = x1 - x0;
        const double height = y1 - y0;
        // cy / cx >= height / width, multiplied out so that a window of no width needs no division.
        if (extent.cy * width >= height * extent.cx)
            Widen(y0, y1, width * extent.cy / extent.cx);
        else
            Widen(x0, x1, height * extent.cx / extent.cy);
    }
    // Binds with the widened corners, so the stored origin agrees with what the caller gets back.
    InitForExtents(client, x0, y0, x1, y1, dc);
}

void CWorldDC::WorldToDevice(double& x, double& y) const
{
    x = MapToDeviceX(x, x0_, xScale_);
    // Subtracting from the device height makes the device y shrink as the world y grows.
    y = deviceHeight_ - MapToDeviceY(y, y0_, yScale_);
}

DcPoint CWorldDC::ToDevice(double x, double y) const
{
    WorldToDevice(x, y);
    // Truncation comes last and each point is converted afresh from its world position, so a long
    // chain of points gathers no rounding error.
    return {TruncateToDevice(x), TruncateToDevice(y)};
}

void CWorldDC::SetXorMode()
{
    // A pixel becomes the inverse of pen XOR screen, so the same figure drawn twice with the same
    // pen gives the first pixels back. The mode stays on the context until SetCopyMode is called.
    dc_->SetRasterOp(RasterOp::NotXorPen);
}

void CWorldDC::SetCopyMode()
{
    dc_->SetRasterOp(RasterOp::CopyPen);
}

void CWorldDC::DrawPixel(double x, double y)
{
    dc_->SetPixel(ToDevice(x, y), kBlack);
}

// The current position is kept by the context, not by this object, so drawing directly on the
// context moves it too.
void CWorldDC::MoveTo(double x, double y)
{
    dc_->MoveTo(ToDevice(x, y));
}

void CWorldDC::LineTo(double x, double y)
{
    dc_->LineTo(ToDevice(x, y));
}

void CWorldDC::LineWithPen(double x, double y, const Pen& pen)
{
    const Pen old = dc_->SelectPen(pen);
    LineTo(x, y);
    dc_->SelectPen(old);
}

void CWorldDC::LineToColour(double x, double y, std::uint32_t colorRef)
{
    LineWithPen(x, y, SolidPen(colorRef, 1));
}

void CWorldDC::LineToColourNumber(double x, double y, int colourNumber)
{
    LineToColour(x, y, PenColourTable(colourNumber));
}

void CWorldDC::LineToIndexed(double x, double y, int colourNumber, int width)
{
    LineWithPen(x, y, SolidPen(PenColourTable(colourNumber), std::clamp(width, 1, kWidestPen)));
}

void CWorldDC::DrawPolyline(int n, const double* x, const double* y, std::uint32_t colorRef, int lineType,
                            int width)
{
    // Tested before x[0] is read, so an empty set of points never touches the arrays.
    if (n < 2)
        return;
    // A width out of range falls back to 1 here, while LineToIndexed holds it at the nearer limit:
    // 250 draws 1 here and 100 there.
    const int penWidth = width < 1 || width > kWidestPen ? 1 : width;
    const Pen old = dc_->SelectPen(SolidPen(colorRef, penWidth));
    CLineTypeSet lineTypes;
    // The set is loaded anew for each polyline, before its first segment is laid.
    lineTypes.Load();
    DcPoint from = ToDevice(x[0], y[0]);
    for (int i = 1; i < n; ++i) {
        const DcPoint to = ToDevice(x[i], y[i]);
        lineTypes.DrawLine(*dc_, lineType, from.x, from.y, to.x, to.y, 1.0);
        // The converted end is kept as the next start, so neighbouring segments meet on the same
        // device point.
        from = to;
    }
    dc_->SelectPen(old);
}

void CWorldDC::FillRect(double x1, double y1, double x2, double y2, std::uint32_t colorRef)
{
    const DcPoint corner1 = ToDevice(x1, y1);
    const DcPoint corner2 = ToDevice(x2, y2);
    dc_->FillRect({corner1.x, corner1.y, corner2.x, corner2.y}, Rgb::FromColorRef(colorRef));
}

void CWorldDC::DrawCross(double x, double y)
{
    // The arms are added after the conversion, so the mark keeps its size at any world scale: a
    // centre at 100 spans 97 to 103.
    const DcPoint centre = ToDevice(x, y);
    dc_->MoveTo({centre.x - kMarkHalfSize, centre.y});
    dc_->LineTo({centre.x + kMarkHalfSize, centre.y});
    dc_->MoveTo({centre.x, centre.y - kMarkHalfSize});
    dc_->LineTo({centre.x, centre.y + kMarkHalfSize});
}

void CWorldDC::DrawSquare(double x, double y, int colourNumber)
{
    const DcPoint centre = ToDevice(x, y);
    const int left = centre.x - kMarkHalfSize;
    const int right = centre.x + kMarkHalfSize;
    const int top = centre.y - kMarkHalfSize;
    const int bottom = centre.y + kMarkHalfSize;
    const Pen old = dc_->SelectPen(SolidPen(PenColourTable(colourNumber), 1));
    dc_->MoveTo({left, top});
    dc_->LineTo({right, top});
    dc_->LineTo({right, bottom});
    dc_->LineTo({left, bottom});
    // Closes the outline on its first corner; a caller that goes on with LineTo must move first.
    dc_->LineTo({left, top});
    dc_->SelectPen(old);
}

void CWorldDC::DrawBlackSquare(double x, double y)
{
    // Uses entry 1 of the pen colour table rather than kBlack, so it follows a change of that
    // entry.
    DrawSquare(x, y, 1);
}

int CWorldDC::PrinterScaledHeight(std::int16_t height) const
{
    // When printing, 12 points become 42.33 and are cut to 42; on the screen 12 stays 12.
    return dc_->IsPrinting() ? static_cast<int>(height * kTenthsMmPerPoint) : height;
}

void CWorldDC::WriteText(std::uint32_t colorRef, const std::string& face, const std::string& style,
                         int fontHeight, double x, double y, double angle, TextAlign align,
                         bool onDecimalPoint, const std::string& text)
{
    dc_->SetTextColour(Rgb::FromColorRef(colorRef));
    const Font old = dc_->SelectFont(StyledFont(face, style, fontHeight, TruncateToDevice(angle)));
    dc_->SetTextAlign(align);
    if (onDecimalPoint) {
        // The text's bottom lies one descent below the baseline, which is down the page on either
        // direction of y.
        const int descent = dc_->GetTextMetrics().descent;
        // The font must be selected by now, since the descent and the character widths are
        // measured in it. With a shift of 22 and a descent of 4, a text for (300, 200) goes to
        // (278, 204) on the screen and to (278, 196) on a page.
        x -= DecimalPointShift(*dc_, text);
        y += YGrowsUp(*dc_) ? -descent : descent;
    }
    dc_->TextOut({TruncateToDevice(x), TruncateToDevice(y)}, text);
    dc_->SelectFont(old);
    dc_->SetTextColour(kBlack);
}

void CWorldDC::TextOutFont(std::uint32_t colorRef, const std::string& face, const std::string& style,
                           std::int16_t height, double x, double y, double angle, const std::string& text)
{
    WriteText(colorRef, face, style, PrinterScaledHeight(height), x, y, angle,
              {HorizontalAlign::Left, VerticalAlign::Bottom}, false, text);
}

void CWorldDC::TextOutRight(std::uint32_t colorRef, const std::string& face, const std::string& style,
                            std::int16_t height, double x, double y, double angle, const std::string& text)
{
    WriteText(colorRef, face, style, PrinterScaledHeight(height), x, y, angle,
              {HorizontalAlign::Right, VerticalAlign::Bottom}, false, text);
}

// The left alignment is needed because DecimalPointShift counts from the start of the text.
void CWorldDC::TextOutDecimal(std::uint32_t colorRef, const std::string& face, const std::string& style,
                              std::int16_t height, double x, double y, double angle, const std::string& text)
{
    WriteText(colorRef, face, style, PrinterScaledHeight(height), x, y, angle,
              {HorizontalAlign::Left, VerticalAlign::Bottom}, true, text);
}

void CWorldDC::TextOutCentreBottom(std::uint32_t colorRef, const std::string& face, const std::string& style,
                                   std::int16_t height, double x, double y, double angle,
                                   const std::string& text)
{
    // Does not go through PrinterScaledHeight, so 10 points become 35 on the screen as well.
    WriteText(colorRef, face, style, static_cast<int>(height * kTenthsMmPerPoint), x, y, angle,
              {HorizontalAlign::Centre, VerticalAlign::Bottom}, false, text);
}

void CWorldDC::TextOutCentre(std::uint32_t colorRef, const std::string& face, const std::string& style,
                             std::int16_t height, double x, double y, double angle, const std::string& text)
{
    WriteText(colorRef, face, style, static_cast<int>(height * kTenthsMmPerPoint), x, y, angle,
              {HorizontalAlign::Centre, VerticalAlign::Top}, false, text);
}

int CWorldDC::TextWidth(const std::string& face, std::int16_t height, const std::string& text)
{
    // The height is used as given even when printing, so to match a printed TextOutFont text the
    // caller has to scale it first.
    const Font old = dc_->SelectFont(StyledFont(face, "", height, 0));
    const int width = dc_->GetTextExtent(text).cx;
    dc_->SelectFont(old);
    return width;
}

void DrawSheetArc(DeviceContext& dc, int direction, double x1, double y1, double cx, double cy, double x2,
                  double y2, int lineType, CLineTypeSet* lineTypes)
{
    // Sheet millimetres to the page's 0.1 mm.
    constexpr double kUnitsPerMillimetre = 10.0;
    constexpr double kStep = kPi / 100;
    constexpr double kPatternScale = 10.0;
    x1 *= kUnitsPerMillimetre;
    y1 *= kUnitsPerMillimetre;
    cx *= kUnitsPerMillimetre;
    cy *= kUnitsPerMillimetre;
    x2 *= kUnitsPerMillimetre;
    y2 *= kUnitsPerMillimetre;

    double startBearing = BearingBetween(cx, cy, x1, y1);
    double endBearing = BearingBetween(cx, cy, x2, y2);
    // Measured from the start point only; the end point gives just a bearing and the last chord's
    // target.
    const double radius = DistanceBetween(cx, cy, x1, y1);

    DcPoint previous{TruncateToDevice(x1), TruncateToDevice(y1)};
    dc.MoveTo(previous);
    const auto chordTo = [&](double x, double y) {
        const DcPoint next{TruncateToDevice(x), TruncateToDevice(y)};
        // Without a set, or with line type 1 or below, the chord is drawn with the context's pen
        // from the current position, which is why the arc begins with MoveTo.
        if (lineType > 1 && lineTypes != nullptr)
            lineTypes->DrawLine(dc, lineType, previous.x, previous.y, next.x, next.y, kPatternScale);
        else
            dc.LineTo(next);
        previous = next;
    };
    const auto chordToBearing = [&](double bearing) {
        double dE = 0;
        double dN = 0;
        PolarOffset(bearing, radius, dE, dN);
        chordTo(cx + dE, cy + dN);
    };

    // Bearings run clockwise, so an anticlockwise arc steps them down. A start on the end's bearing
    // goes the whole way round.
    if (direction <= 0) {
        // One turn is added so that stepping down can reach the end: from bearing 10 to 350
        // degrees the start becomes 370 and the arc spans 20.
        if (startBearing <= endBearing)
            startBearing += kTwoPi;
        for (int i = 1; startBearing - i * kStep >= endBearing; ++i)
            chordToBearing(startBearing - i * kStep);
    } else {
        // The mirror case: from 350 to 10 degrees the end becomes 370, which gives 11 steps up to
        // 369.8 and then a closing chord of 0.2.
        if (endBearing <= startBearing)
            endBearing += kTwoPi;
        for (int i = 1; startBearing + i * kStep <= endBearing; ++i)
            chordToBearing(startBearing + i * kStep);
    }
    // The steps rarely hit the end bearing exactly, so the last chord goes to the given end point
    // itself.
    chordTo(x2, y2);
}

std::int16_t TextHeightOf(double points)
{
    // Must come first: clamp lets a NaN through, and converting one to an integer is undefined.
    if (std::isnan(points))
        return 0;
    // Clamped before the cast, since a double outside the 16-bit range has no defined conversion:
    // 12.7 gives 12 and 40000 gives 32767.
    return static_cast<std::int16_t>(
        std::trunc(std::clamp(points, double{std::numeric_limits<std::int16_t>::min()},
                              double{std::numeric_limits<std::int16_t>::max()})));
}

Font StyledFont(const std::string& face, const std::string& style, int height, int escapement)
{
    Font font;
    font.height = height;
    font.escapement = escapement;
    // The search is case-sensitive and finds the word anywhere, so "Bold Italic" sets both
    // properties and an empty style neither.
    font.weight = style.find("Bold") != std::string::npos ? kFontWeightBold : kFontWeightNormal;
    font.italic = style.find("Italic") != std::string::npos;
    font.faceName = face;
    return font;
}

void DrawDeviceArc(DeviceContext& dc, bool clockwise, double cx, double cy, double radius, DcPoint start,
                   DcPoint end)
{
    const DcRect bounds{TruncateToDevice(cx - radius), TruncateToDevice(cy - radius),
                        TruncateToDevice(cx + radius), TruncateToDevice(cy + radius)};
    // The device turns anticlockwise on the screen: a clockwise arc runs from its end.
    if (clockwise)
        dc.Arc(bounds, end, start);
    else
        dc.Arc(bounds, start, end);
}

}  // namespace qm
