#pragma once

#include "platform/DeviceContext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRawFont>
#include <QRectF>
#include <QRegion>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace qm {

class FontStamps;
class TextStamps;

// A DeviceContext that draws with a QPainter active on a widget, an image, a printer, a PDF writer
// or an SVG generator. Logical points are mapped to device units here (as doubles) and drawn with an
// identity painter transform, without antialiasing, so that screen drawings land on the pixels a
// Windows device context would paint. The context sets the painter up when it is made and puts the
// painter's own state back when it goes; the painter and its device outlive the context.
//
// Thin lines (one device unit wide or less) leave out their last point, as Windows' lines do, so that
// lines joined end to end cover each pixel once. Raster operations apply to the pen-and-brush figures
// (lines, polygons, ellipses, arcs), and an inverting one reaches each pixel of a filled and outlined
// figure once; FillRect, SetPixel and text always paint over. Devices that are not drawn by Qt's
// raster engine (PDF, SVG, printers) cannot combine with what is already drawn and draw inverting
// figures as CopyPen.
class QtDeviceContext final : public DeviceContext {
public:
    explicit QtDeviceContext(QPainter& painter);
    ~QtDeviceContext() override;
    QtDeviceContext(const QtDeviceContext&) = delete;
    QtDeviceContext& operator=(const QtDeviceContext&) = delete;

    int GetDeviceCaps(DeviceCap cap) const override;
    // True for printers and PDF writers (paged devices) and for SVG generators.
    bool IsPrinting() const override;

    void Polyline(const std::vector<DcPoint>& points) override;
    void Polygon(const std::vector<DcPoint>& points) override;
    void Ellipse(const DcRect& bounds) override;
    void Arc(const DcRect& bounds, DcPoint start, DcPoint end) override;
    void FillRect(const DcRect& rect, Rgb colour) override;
    void SetPixel(DcPoint point, Rgb colour) override;
    void TextOut(DcPoint point, const std::string& text) override;
    DcSize GetTextExtent(const std::string& text) const override;
    TextMetrics GetTextMetrics() const override;
    AbcWidths GetCharAbcWidths(char ch) const override;

protected:
    void DrawLine(DcPoint from, DcPoint to) override;

private:
    enum class Filling { PenOnly, PenAndBrush };

    // Puts the painter in device units, painting over, inside the context's clip area (and the
    // device's own clip area that the painter came with).
    void PreparePrimitive();
    QPointF ToDevice(DcPoint point) const;
    // The device rectangle of a logical one, corners in order; right and bottom still outside.
    QRectF ToDeviceRect(const DcRect& rect) const;
    // The rectangle an ellipse in bounds is traced on: its right and bottom edges half a device unit
    // in, so that a thin outline, which covers the pixels holding its points, stays inside bounds.
    QRectF EllipseRect(const DcRect& bounds) const;

    // The stamps of the image the painter draws on, when texts and pixels may be stamped into it (a
    // 32-bit RGB image of its own and a rectangular clip area), with that clip area in device pixels.
    TextStamps* Stamps(QRect& clip);
    // Lays down the stamps made so far, before the painter draws over them.
    void FlushStamps();

    // Strokes a line on a device that records its figures (PDF, SVG, printers), the pen left
    // selected: such a device writes a pen's whole state each time one is selected.
    void StrokeLine(const QPolygonF& line, const QPen& pen);

    // The selected pen on the device, kept until another pen or mapping is in force.
    const QPen& DevicePen() const;

    // A selected font on the device (the same for every escapement), its measures there and, made
    // as texts need them, its characters' glyphs and advances and its stamps in each turn. Painters
    // write many texts in a few fonts, so the last few are kept.
    struct DeviceFontEntry {
        struct Character {
            bool made = false;
            quint32 glyph = 0;
            double advance = 0.0;
        };
        Font font;  // its escapement left at 0
        double scaleY = 0.0;
        QFont deviceFont;
        QFontMetricsF metrics{QFont()};
        double ascent = 0.0;  // the metrics' own, looked up once
        double descent = 0.0;
        // Whether Qt lays its texts out by characters, and whether those texts are stamped
        // (TextStamps::LaysOutByCharacters and CanStamp).
        bool laysOutByCharacters = false;
        bool stamped = false;
        std::optional<QRawFont> rawFont;
        std::array<Character, 256> characters{};
        std::array<FontStamps*, 4> stamps{};  // by quarter turns, looked up when first stamped
    };
    DeviceFontEntry& DeviceFont() const;
    const QFontMetricsF& DeviceFontMetrics() const;
    // A character of a text laid out by characters (laysOutByCharacters).
    const DeviceFontEntry::Character& CharacterOf(DeviceFontEntry& entry, unsigned char character) const;
    // The advance of such a text: its characters' advances added up.
    double AdvanceOf(DeviceFontEntry& entry, const std::string& text) const;
    // Draws such a text from its glyphs, the pen starting at start in the painter's frame; false
    // (nothing drawn) when the face lacks one of its characters.
    bool DrawGlyphs(DeviceFontEntry& entry, QPointF start, const std::string& text);
    bool HasRasterOps() const;

    // Outlines path with the pen and, for PenAndBrush, fills it with the brush, in the raster
    // operation in force.
    void DrawFigure(const QPainterPath& path, Filling filling);
    // Joins the points in order with the pen (Polyline and DrawLine).
    void DrawPolyline(const DcPoint* points, std::size_t count);

    QPainter& painter_;
    // The device's resolution and whether its engine carries raster operations out, which do not
    // change while it is painted.
    const int dpiX_;
    const int dpiY_;
    const bool rasterOps_;
    std::optional<QRegion> deviceClip_;
    // The clip area last set on the painter, valid while clipApplied_.
    std::optional<DcRect> appliedClip_;
    bool clipApplied_ = false;

    struct DevicePenCache {
        Pen pen;
        double scaleX = 0.0;
        QPen devicePen;
    };
    mutable std::optional<DevicePenCache> penCache_;
    mutable std::vector<std::unique_ptr<DeviceFontEntry>> fonts_;  // the last used at the back
    // The glyph run of DrawGlyphs and its data, kept to spare their allocation.
    std::vector<quint32> glyphs_;
    std::vector<QPointF> glyphPositions_;
    QGlyphRun glyphRun_;
    // The points of a line, kept to spare their allocation.
    QPolygonF line_;
    std::unique_ptr<TextStamps> stamps_;
    bool stampsDecided_ = false;
    // The stamps' clip area in device pixels, for the context's own clip area it was made for.
    QRect stampClip_;
    std::optional<std::optional<DcRect>> stampClipFor_;
};

}  // namespace qm
