#pragma once

#include "platform/DeviceContext.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The logical units an EmfWriter records in. ReferencePixels: the reference device's pixels, as a
// metafile device context of that device draws (MM_TEXT). HundredthsOfMillimetre: 0.01 mm of the
// reference device (the records start by setting MM_ANISOTROPIC with the window's extent the
// device's size in 0.01 mm and the viewport's its size in pixels), so that a frame given in 0.01 mm
// holds a drawing given in the same units.
enum class EmfPageUnits { ReferencePixels, HundredthsOfMillimetre };

// A device context that records what is drawn as an enhanced metafile ([MS-EMF]) in memory: the
// header with the frame, the reference device's size and resolution and the description; a record
// for each primitive (lines as MOVETOEX and LINETO, polylines and polygons in their 16-bit forms when
// every point fits, else their 32-bit forms, ellipses, arcs, FillRect as a BITBLT of the brush
// (PATCOPY, the null pen selected), pixels as SETPIXELV, texts as EXTTEXTOUTW with their spacings), each
// preceded by the records of the pen, brush, font, colours and modes in force when they changed; then the end
// record. A pen narrower than one device unit (the pen of width 0 too) is recorded as wide as a device
// unit, or just under, which is how Windows draws it and how other readers then draw it. The
// drawable area the context reports is the frame, in its logical units (HorzRes and
// VertRes its right and bottom, HorzSize and VertSize in millimetres, LogPixels its units an inch):
// what lies beyond it is outside the picture. The reference device answers the text measures (its
// selected font is set for each measure and put back) and gives the header its size. The drawing is recorded
// in the logical units it is given: the map mode, viewport origin and clip area of the context are not
// recorded.
class EmfWriter final : public DeviceContext {
public:
    // frame: the picture's frame in 0.01 mm; description: the application's name (written as the
    // description's first part, an empty title after it).
    EmfWriter(DeviceContext& reference, const DcRect& frame, const std::string& description,
              EmfPageUnits units);

    int GetDeviceCaps(DeviceCap cap) const override;
    bool IsPrinting() const override { return false; }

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

    // The whole metafile so far, closed by the end record: its header counts the records, the
    // bytes and the handles and bounds what was drawn (device units, inclusive; (0, 0, -1, -1) when
    // nothing was).
    std::vector<std::uint8_t> Finish() const;

protected:
    void DrawLine(DcPoint from, DcPoint to) override;

private:
    std::size_t BeginRecord(std::uint32_t type);
    void EndRecord(std::size_t start);
    void Put32(std::uint32_t value);
    void PutI32(std::int32_t value) { Put32(static_cast<std::uint32_t>(value)); }
    void Put16(std::uint16_t value);
    void PutPoint(DcPoint point);
    void PutRect(const DcRect& rect);
    void PutValueRecord(std::uint32_t type, std::uint32_t value);

    // The records of what the next figure or text needs of the state, where it changed.
    void EmitFigureState();
    void EmitTextState();
    void EmitPen(const Pen& pen);
    void EmitBrush(const Brush& brush);
    void EmitFont(const Font& font);
    // Creates an object in the next of its two slots (its type, its slot, then the fields
    // writeFields puts), selects it and deletes the one it replaces.
    template <typename WriteFields>
    void CreateObject(std::uint32_t type, std::uint32_t& slot, std::uint32_t firstSlot,
                      WriteFields writeFields);

    // Widens the header's bounds by a device rectangle (nothing for an empty one).
    void Widen(const DcRect& device);
    // The bounds field of a record of these points, device units; (0, 0, -1, -1) for none.
    DcRect DeviceBounds(const std::vector<DcPoint>& points) const;
    DcPoint ToDevice(DcPoint logical) const;
    double DeviceUnitsPerLogical() const;
    // The width a pen is recorded with (see the class comment).
    int RecordedWidth(int width) const;
    void PutPoints(std::uint32_t type16, std::uint32_t type32, const std::vector<DcPoint>& points);

    template <typename Measure>
    auto Measured(Measure measure) const;

    DeviceContext& reference_;
    DcRect frame_;
    std::u16string description_;
    EmfPageUnits units_;
    std::vector<std::uint8_t> body_;
    std::uint32_t records_ = 0;
    std::optional<DcRect> bounds_;

    // What the metafile's records have put in force: at first a new device context's defaults,
    // which are also DrawState's (black pen, white brush, black text on opaque white, no font
    // chosen yet, the position at the origin).
    Pen pen_{};
    Brush brush_{};
    std::optional<Font> font_;
    Rgb textColour_{};
    Rgb backgroundColour_{255, 255, 255};
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    TextAlign textAlign_{};
    RasterOp rasterOp_ = RasterOp::CopyPen;
    FillMode fillMode_ = FillMode::Alternate;
    DcPoint position_{};
    std::uint32_t penSlot_ = 0;
    std::uint32_t brushSlot_ = 0;
    std::uint32_t fontSlot_ = 0;
};

}  // namespace qm
