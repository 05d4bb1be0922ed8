/*
 * Turns drawing calls into the bytes of an enhanced metafile held in memory. A primitive writes
 * the state records it needs where they differ from what the metafile already has in force, then
 * its own record, and then widens the picture's bounds. The records gather in body_, and Finish
 * copies them between a header and an end record without changing the writer, so drawing can go on
 * afterwards. The reference device is asked for its sizes and for text measures, and is not drawn
 * on.
 */
#include "platform/EmfWriter.h"

#include "platform/Cp1252.h"
#include "platform/EmfFormat.h"
#include "platform/Utf16.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace qm {

namespace {

// Object slots: two each for pens, brushes and fonts (index 0 is the metafile's own).
constexpr std::uint32_t kFirstPenSlot = 1;
constexpr std::uint32_t kFirstBrushSlot = 3;
constexpr std::uint32_t kFirstFontSlot = 5;
// One more than the highest slot, 6, because slot 0 is counted too. Adding an object kind means
// raising this number, which the header reports.
constexpr std::uint32_t kHandles = 7;

constexpr std::uint32_t kCompatibleGraphicsMode = 1;
// Counted from the start of the end record: its type, size, entry count and this offset take 4
// bytes each.
constexpr std::uint32_t kPaletteEntriesOffset = 16;
// The bytes before the string: type and size 8, bounds 16, graphics mode and two scales 12, and
// the EMRTEXT 40. TextOut must put exactly these fields, since both of its offsets are built on
// this sum.
constexpr std::uint32_t kTextRecordFixedSize = 76;

std::uint32_t PenStyleCode(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid: break;
    case PenStyle::Dash: return emf::kPenDash;
    case PenStyle::Dot: return emf::kPenDot;
    case PenStyle::DashDot: return emf::kPenDashDot;
    case PenStyle::Null: return emf::kPenNull;
    }
    // Solid breaks out of the switch to here, as would a value outside the enumeration.
    return emf::kPenSolid;
}

// Combines one bit pattern for each direction. A direction that no branch names adds nothing, so
// the code starts at 0.
std::uint32_t AlignCode(const TextAlign& align)
{
    std::uint32_t code = 0;
    if (align.horizontal == HorizontalAlign::Right)
        code |= emf::kAlignRight;
    else if (align.horizontal == HorizontalAlign::Centre)
        code |= emf::kAlignCentre;
    if (align.vertical == VerticalAlign::Bottom)
        code |= emf::kAlignBottom;
    else if (align.vertical == VerticalAlign::Baseline)
        code |= emf::kAlignBaseline;
    return code;
}

std::uint32_t RopCode(RasterOp op)
{
    switch (op) {
    case RasterOp::CopyPen: break;
    case RasterOp::Not: return emf::kRop2Not;
    case RasterOp::NotXorPen: return emf::kRop2NotXorPen;
    }
    return emf::kRop2CopyPen;
}

// One coordinate out of range, such as 32768, is enough to refuse the short form, since a record
// has one type for its whole list. An empty list passes.
bool Fits16(const std::vector<DcPoint>& points)
{
    return std::all_of(points.begin(), points.end(), [](DcPoint p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
}

// Puts the corners in order so that width and height cannot come out negative: (10, 8, 2, 3)
// becomes (2, 3, 10, 8).
DcRect Normalised(const DcRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

}  // namespace

// The reference device is held by reference, so it must outlive the writer.
EmfWriter::EmfWriter(DeviceContext& reference, const DcRect& frame, const std::string& description,
                     EmfPageUnits units)
    : reference_(reference), frame_(frame), description_(Utf8ToUtf16(description)), units_(units)
{
    // The description: the application's name and an empty title, each ended by a zero.
    description_ += u'\0';
    description_ += u'\0';
    if (units_ == EmfPageUnits::HundredthsOfMillimetre) {
        // The map mode comes before the extents because Windows ignores extents set while MM_TEXT
        // is in force.
        PutValueRecord(emf::kSetMapMode, emf::kMapModeAnisotropic);
        std::size_t start = BeginRecord(emf::kSetWindowExtEx);
        // A device 320 mm wide gives a window extent of 32000; with a viewport of 1280 pixels, 25
        // logical units then make one pixel.
        PutI32(reference_.GetDeviceCaps(DeviceCap::HorzSize) * 100);
        PutI32(reference_.GetDeviceCaps(DeviceCap::VertSize) * 100);
        EndRecord(start);
        start = BeginRecord(emf::kSetViewportExtEx);
        PutI32(reference_.GetDeviceCaps(DeviceCap::HorzRes));
        PutI32(reference_.GetDeviceCaps(DeviceCap::VertRes));
        EndRecord(start);
    }
}

int EmfWriter::GetDeviceCaps(DeviceCap cap) const
{
    // Logical units a millimetre and an inch.
    const bool hundredths = units_ == EmfPageUnits::HundredthsOfMillimetre;
    const int horzSize = reference_.GetDeviceCaps(DeviceCap::HorzSize);
    const int vertSize = reference_.GetDeviceCaps(DeviceCap::VertSize);
    // A device that reports no size would cause a division by zero, so 100 units a millimetre
    // stand in. Otherwise, in pixels, 1280 over 320 mm gives 4.
    const double perMmX =
        hundredths || horzSize <= 0 ? 100.0 : reference_.GetDeviceCaps(DeviceCap::HorzRes) / double(horzSize);
    const double perMmY =
        hundredths || vertSize <= 0 ? 100.0 : reference_.GetDeviceCaps(DeviceCap::VertRes) / double(vertSize);
    // The frame is in 0.01 mm, hence the division by 100: a right edge of 10000 at 4 pixels a
    // millimetre gives 400. A negative edge counts as 0.
    const auto frameUnits = [](int hundredthsOfMm, double perMm) {
        return static_cast<int>(std::lround(std::max(hundredthsOfMm, 0) * perMm / 100.0));
    };
    switch (cap) {
    case DeviceCap::HorzRes:
    case DeviceCap::PhysicalWidth: return frameUnits(frame_.right, perMmX);
    case DeviceCap::VertRes:
    case DeviceCap::PhysicalHeight: return frameUnits(frame_.bottom, perMmY);
    // With a factor of 1 the result is whole millimetres, rounded: 21050 gives 211.
    case DeviceCap::HorzSize: return frameUnits(frame_.right, 1.0);
    case DeviceCap::VertSize: return frameUnits(frame_.bottom, 1.0);
    // An inch is 25.4 mm, which is 2540 units of 0.01 mm.
    case DeviceCap::LogPixelsX: return hundredths ? 2540 : reference_.GetDeviceCaps(cap);
    case DeviceCap::LogPixelsY: return hundredths ? 2540 : reference_.GetDeviceCaps(cap);
    case DeviceCap::PhysicalOffsetX:
    // The physical size reported equals the drawable one, so there is no margin to report.
    case DeviceCap::PhysicalOffsetY: break;
    }
    return 0;
}

// --- Bytes -------------------------------------------------------------------------------------

void EmfWriter::Put32(std::uint32_t value)
{
    // Lowest byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        body_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void EmfWriter::Put16(std::uint16_t value)
{
    body_.push_back(static_cast<std::uint8_t>(value));
    body_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void EmfWriter::PutPoint(DcPoint point)
{
    PutI32(point.x);
    PutI32(point.y);
}

void EmfWriter::PutRect(const DcRect& rect)
{
    PutI32(rect.left);
    PutI32(rect.top);
    PutI32(rect.right);
    PutI32(rect.bottom);
}

// Returns an offset into body_ rather than a pointer, because body_ may move in memory as the
// fields are added. The caller hands it to EndRecord before beginning another record.
std::size_t EmfWriter::BeginRecord(std::uint32_t type)
{
    const std::size_t start = body_.size();
    Put32(type);
    Put32(0);  // the size, set by EndRecord
    return start;
}

void EmfWriter::EndRecord(std::size_t start)
{
    // Records start on a multiple of 4, so padding the whole of body_ also pads this record. The
    // next one relies on it.
    while (body_.size() % 4 != 0)
        body_.push_back(0);
    const auto size = static_cast<std::uint32_t>(body_.size() - start);
    // The size is the record's second field, at bytes 4 to 7, and takes in the type, the size
    // itself and the padding.
    for (std::size_t i = 0; i < 4; ++i)
        body_[start + 4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    // Finish adds the header and the end record to this count.
    ++records_;
}

void EmfWriter::PutValueRecord(std::uint32_t type, std::uint32_t value)
{
    const std::size_t start = BeginRecord(type);
    Put32(value);
    EndRecord(start);
}

// --- Bounds ------------------------------------------------------------------------------------

double EmfWriter::DeviceUnitsPerLogical() const
{
    const int horzSize = reference_.GetDeviceCaps(DeviceCap::HorzSize);
    if (units_ == EmfPageUnits::ReferencePixels || horzSize <= 0)
        return 1.0;
    // For 1280 pixels over 320 mm this is 1280 / 32000, or 0.04 pixel a logical unit.
    return reference_.GetDeviceCaps(DeviceCap::HorzRes) / (horzSize * 100.0);
}

// Windows draws a pen narrower than a device unit (the pen of width 0 too) one device unit wide;
// readers that draw widths as they are, or the pen of width 0 one logical unit wide, would draw it
// too thin to see. It is written as wide as a device unit, or just under (a dashed pen stays dashed
// only while it is no wider than that).
int EmfWriter::RecordedWidth(int width) const
{
    // With 1024 pixels over 320 mm the scale is 0.032. A width of 40 covers 1.28 pixels and is
    // kept; a width of 10 covers 0.32 and becomes 31, the floor of 31.25.
    const double perLogical = DeviceUnitsPerLogical();
    if (width * perLogical >= 1.0)
        return width;
    // Where a logical unit is larger than a device unit the floor would be 0, so the width is held
    // at 1 or more.
    return std::max(1, static_cast<int>(std::floor(1.0 / perLogical)));
}

// Applies the scale that the constructor's extent records set up, separately for each axis because
// pixels need not be square.
DcPoint EmfWriter::ToDevice(DcPoint logical) const
{
    if (units_ == EmfPageUnits::ReferencePixels)
        return logical;
    const int horzSize = reference_.GetDeviceCaps(DeviceCap::HorzSize);
    const int vertSize = reference_.GetDeviceCaps(DeviceCap::VertSize);
    const double perX =
        horzSize > 0 ? reference_.GetDeviceCaps(DeviceCap::HorzRes) / (horzSize * 100.0) : 1.0;
    const double perY =
        vertSize > 0 ? reference_.GetDeviceCaps(DeviceCap::VertRes) / (vertSize * 100.0) : 1.0;
    // Floor rather than a plain cast, which would round negative values towards zero: -10 at 0.04
    // is -0.4 and must land in pixel -1, not 0.
    return {static_cast<int>(std::floor(logical.x * perX)), static_cast<int>(std::floor(logical.y * perY))};
}

DcRect EmfWriter::DeviceBounds(const std::vector<DcPoint>& points) const
{
    if (points.empty())
        return {0, 0, -1, -1};
    // Starts from the first point, not from zero, or a figure away from the origin would have its
    // box stretched to it.
    DcRect logical{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const DcPoint& p : points) {
        logical.left = std::min(logical.left, p.x);
        logical.top = std::min(logical.top, p.y);
        logical.right = std::max(logical.right, p.x);
        logical.bottom = std::max(logical.bottom, p.y);
    }
    // Two corners are enough: scaling and floor keep the order of coordinates, so the extremes in
    // logical units are the extremes on the device too.
    const DcPoint a = ToDevice({logical.left, logical.top});
    const DcPoint b = ToDevice({logical.right, logical.bottom});
    return {a.x, a.y, b.x, b.y};
}

void EmfWriter::Widen(const DcRect& device)
{
    // An empty box has its right edge before its left, as in (0, 0, -1, -1). Merging it would pull
    // the origin into the picture's bounds.
    if (device.right < device.left)
        return;
    // bounds_ has no value until something is drawn, which is how Finish knows to write the empty
    // box.
    if (!bounds_) {
        bounds_ = device;
        return;
    }
    bounds_->left = std::min(bounds_->left, device.left);
    bounds_->top = std::min(bounds_->top, device.top);
    bounds_->right = std::max(bounds_->right, device.right);
    bounds_->bottom = std::max(bounds_->bottom, device.bottom);
}

// --- State -------------------------------------------------------------------------------------

template <typename WriteFields>
void EmfWriter::CreateObject(std::uint32_t type, std::uint32_t& slot, std::uint32_t firstSlot,
                             WriteFields writeFields)
{
    const std::uint32_t previous = slot;
    // The two slots take turns: a pen slot goes from 0 to 1, then 2, then 1 again. The new object
    // thus does not overwrite the old one, which is still selected at this point.
    slot = slot == firstSlot ? firstSlot + 1 : firstSlot;
    const std::size_t start = BeginRecord(type);
    Put32(slot);
    // writeFields runs inside the open record, so it may append fields but must not begin a record
    // of its own.
    writeFields();
    EndRecord(start);
    // The new object is selected before the old one is deleted, because Windows does not delete a
    // pen or brush that is still selected.
    PutValueRecord(emf::kSelectObject, slot);
    // Slot 0 means that no object of this kind has been created yet, so there is nothing to
    // delete.
    if (previous != 0)
        PutValueRecord(emf::kDeleteObject, previous);
}

void EmfWriter::EmitPen(const Pen& pen)
{
    // Compares the pen as the caller set it, not with its recorded width, so asking for the same
    // thin pen again writes nothing.
    if (pen_ == pen)
        return;
    CreateObject(emf::kCreatePen, penSlot_, kFirstPenSlot, [&] {
        Put32(PenStyleCode(pen.style));
        PutI32(RecordedWidth(pen.width));
        // The width is stored as a point, of which Windows uses the x part alone.
        PutI32(0);
        Put32(pen.colour.ToColorRef());
    });
    pen_ = pen;
}

void EmfWriter::EmitBrush(const Brush& brush)
{
    if (brush_ == brush)
        return;
    CreateObject(emf::kCreateBrushIndirect, brushSlot_, kFirstBrushSlot, [&] {
        // Styles other than Solid are written as the null brush.
        Put32(brush.style == BrushStyle::Solid ? emf::kBrushSolid : emf::kBrushNull);
        Put32(brush.colour.ToColorRef());
        // The hatch field, which has no meaning for a solid or a null brush.
        Put32(0);
    });
    brush_ = brush;
}

void EmfWriter::EmitFont(const Font& font)
{
    // font_ is empty at first, so the first text writes its font record even when its font is the
    // default one.
    if (font_ == font)
        return;
    CreateObject(emf::kExtCreateFontIndirectW, fontSlot_, kFirstFontSlot, [&] {
        // In a Windows font description a negative height asks for the height of the characters, a
        // positive one for that of the cell.
        PutI32(-font.height);  // the character height
        PutI32(0);
        PutI32(font.escapement);
        // The orientation repeats the escapement, since text is recorded in the compatible
        // graphics mode, where the two are expected to agree.
        PutI32(font.escapement);
        PutI32(font.weight);
        body_.push_back(font.italic ? 1 : 0);
        body_.push_back(font.underline ? 1 : 0);
        body_.insert(body_.end(), 6, 0);  // strike-out, character set (ANSI), precisions, quality, pitch
        std::u16string face = Utf8ToUtf16(Cp1252ToUtf8(font.faceName));
        // The face name field has a fixed length: a longer name is cut, a shorter one is filled up
        // with zeros, and the last unit is left for the closing zero.
        face.resize(emf::kFaceNameLength - 1);
        face += u'\0';
        for (const char16_t unit : face)
            Put16(unit);
    });
    font_ = font;
}

void EmfWriter::EmitFigureState()
{
    const DrawState& state = State();
    EmitPen(state.pen);
    EmitBrush(state.brush);
    // Each setting is compared with the member that mirrors the metafile, and the member changes
    // together with the record. If the two drifted apart, later drawings would play back with a
    // stale setting.
    if (rasterOp_ != state.rasterOp) {
        PutValueRecord(emf::kSetRop2, RopCode(state.rasterOp));
        rasterOp_ = state.rasterOp;
    }
    if (fillMode_ != state.fillMode) {
        PutValueRecord(emf::kSetPolyFillMode,
                       state.fillMode == FillMode::Winding ? emf::kWinding : emf::kAlternate);
        fillMode_ = state.fillMode;
    }
    if (backgroundColour_ != state.backgroundColour) {
        PutValueRecord(emf::kSetBkColor, state.backgroundColour.ToColorRef());
        backgroundColour_ = state.backgroundColour;
    }
    if (backgroundMode_ != state.backgroundMode) {
        PutValueRecord(emf::kSetBkMode, state.backgroundMode == BackgroundMode::Transparent
                                            ? emf::kTransparent
                                            : emf::kOpaque);
        backgroundMode_ = state.backgroundMode;
    }
}

void EmfWriter::EmitTextState()
{
    // Text needs the figure state too, because its background colour and mode are written there.
    EmitFigureState();
    const DrawState& state = State();
    EmitFont(state.font);
    if (textColour_ != state.textColour) {
        PutValueRecord(emf::kSetTextColor, state.textColour.ToColorRef());
        textColour_ = state.textColour;
    }
    if (textAlign_ != state.textAlign) {
        PutValueRecord(emf::kSetTextAlign, AlignCode(state.textAlign));
        textAlign_ = state.textAlign;
    }
}

// --- Primitives --------------------------------------------------------------------------------

void EmfWriter::DrawLine(DcPoint from, DcPoint to)
{
    EmitFigureState();
    // LINETO starts at the current position, so a line that goes on from the last one needs no
    // move. From the origin, (0, 0) to (5, 0) and then to (5, 5) gives two LINETO records and no
    // MOVETOEX.
    if (position_ != from) {
        const std::size_t start = BeginRecord(emf::kMoveToEx);
        PutPoint(from);
        EndRecord(start);
    }
    const std::size_t start = BeginRecord(emf::kLineTo);
    PutPoint(to);
    EndRecord(start);
    position_ = to;
    Widen(DeviceBounds({from, to}));
}

void EmfWriter::PutPoints(std::uint32_t type16, std::uint32_t type32, const std::vector<DcPoint>& points)
{
    // Chosen once for the whole list, as the record type tells a reader how wide each coordinate
    // is.
    const bool small = Fits16(points);
    const std::size_t start = BeginRecord(small ? type16 : type32);
    PutRect(DeviceBounds(points));
    Put32(static_cast<std::uint32_t>(points.size()));
    for (const DcPoint& p : points) {
        if (small) {
            // The cast keeps the low 16 bits, so -1 is stored as 0xFFFF and reads back as -1;
            // Fits16 has ruled out values that would lose bits.
            Put16(static_cast<std::uint16_t>(p.x));
            Put16(static_cast<std::uint16_t>(p.y));
        } else {
            PutPoint(p);
        }
    }
    EndRecord(start);
    Widen(DeviceBounds(points));
}

void EmfWriter::Polyline(const std::vector<DcPoint>& points)
{
    EmitFigureState();
    // A polyline neither uses nor moves the current position, so position_ stays as it is.
    PutPoints(emf::kPolyline16, emf::kPolyline, points);
}

void EmfWriter::Polygon(const std::vector<DcPoint>& points)
{
    EmitFigureState();
    PutPoints(emf::kPolygon16, emf::kPolygon, points);
}

void EmfWriter::Ellipse(const DcRect& bounds)
{
    EmitFigureState();
    const std::size_t start = BeginRecord(emf::kEllipse);
    PutRect(bounds);
    EndRecord(start);
    // DeviceBounds sorts the corners, so a rectangle given in reverse still widens the picture
    // properly.
    Widen(DeviceBounds({{bounds.left, bounds.top}, {bounds.right, bounds.bottom}}));
}

void EmfWriter::Arc(const DcRect& bounds, DcPoint startPoint, DcPoint endPoint)
{
    EmitFigureState();
    const std::size_t start = BeginRecord(emf::kArc);
    PutRect(bounds);
    PutPoint(startPoint);
    PutPoint(endPoint);
    EndRecord(start);
    // Takes the whole ellipse's rectangle, not the part swept, so the box may be larger than the
    // arc.
    Widen(DeviceBounds({{bounds.left, bounds.top}, {bounds.right, bounds.bottom}}));
}

// A block transfer of the brush, without a source bitmap (the null pen selected): bounds,
// destination, PATCOPY, the source corner, an identity transform, the source's colour and usage, and
// zero offsets and sizes.
void EmfWriter::FillRect(const DcRect& rect, Rgb colour)
{
    // Does not touch the state's own brush: the next figure finds that brush_ differs and writes
    // its own again. The raster operation need not be emitted, as the transfer carries its own.
    EmitBrush(Brush{BrushStyle::Solid, colour});
    // Some readers outline a block transfer with the pen, which Windows does not.
    const Pen nullPen{PenStyle::Null, 0, {}};
    if (!(pen_ == nullPen)) {
        // A stock object takes no slot. penSlot_ still holds the last created pen, which the next
        // EmitPen deletes when it replaces it.
        PutValueRecord(emf::kSelectObject, emf::kNullPen);
        pen_ = nullPen;
    }
    const DcRect area = Normalised(rect);
    const std::size_t start = BeginRecord(emf::kBitBlt);
    // Bounds include their last pixel while the destination does not: left 2 and right 10 give a
    // width of 8 and a last column of 9. The max keeps an area without width from ending before it
    // starts.
    const std::vector<DcPoint> corners{
        {area.left, area.top}, {std::max(area.left, area.right - 1), std::max(area.top, area.bottom - 1)}};
    PutRect(DeviceBounds(corners));
    PutI32(area.left);
    PutI32(area.top);
    PutI32(area.right - area.left);
    PutI32(area.bottom - area.top);
    Put32(emf::kPatCopy);
    PutI32(0);
    PutI32(0);
    // The transform's fields are floats, so their bit patterns are written unchanged through
    // Put32.
    for (const float value : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
        Put32(std::bit_cast<std::uint32_t>(value));
    body_.insert(body_.end(), 6 * 4, 0);  // colour, usage, the bitmap's offsets and sizes
    EndRecord(start);
    Widen(DeviceBounds(corners));
}

void EmfWriter::SetPixel(DcPoint point, Rgb colour)
{
    // The record carries its own colour and depends on no pen or brush, so no state is emitted.
    const std::size_t start = BeginRecord(emf::kSetPixelV);
    PutPoint(point);
    Put32(colour.ToColorRef());
    EndRecord(start);
    Widen(DeviceBounds({point}));
}

// Bounds, graphics mode and scales, then the EMRTEXT (reference, count, the string's offset,
// options, an empty rectangle, the spacings' offset), the string and the spacings.
void EmfWriter::TextOut(DcPoint point, const std::string& text)
{
    EmitTextState();
    const std::u16string wide = Utf8ToUtf16(Cp1252ToUtf8(text));
    const DcSize extent = GetTextExtent(text);
    const std::uint32_t stringBytes = static_cast<std::uint32_t>(wide.size()) * 2;
    // The spacings are 32-bit values and start on a multiple of 4: five characters take 10 bytes,
    // rounded up to 12, which puts the spacings at 88.
    const std::uint32_t spacingOffset = kTextRecordFixedSize + (stringBytes + 3) / 4 * 4;
    const DcPoint corner{point.x + extent.cx, point.y + extent.cy};
    const std::size_t start = BeginRecord(emf::kExtTextOutW);
    PutRect(DeviceBounds({point, corner}));
    Put32(kCompatibleGraphicsMode);
    Put32(0);
    Put32(0);
    PutPoint(point);
    Put32(static_cast<std::uint32_t>(wide.size()));
    Put32(kTextRecordFixedSize);
    Put32(0);
    PutRect({0, 0, -1, -1});
    Put32(spacingOffset);
    for (const char16_t unit : wide)
        Put16(unit);
    // Fills the gap after an odd number of characters, so that the spacings begin exactly where
    // the offset above says.
    while (body_.size() - start < spacingOffset)
        body_.push_back(0);
    // One spacing a character (every Windows-1252 character is one UTF-16 unit).
    for (const char ch : text) {
        const AbcWidths widths = GetCharAbcWidths(ch);
        // The three widths add up to the distance to the next character. Writing them keeps the
        // reference device's layout on playback, even where the font is replaced by another.
        PutI32(widths.a + widths.b + widths.c);
    }
    EndRecord(start);
    Widen(DeviceBounds({point, corner}));
}

// Sets the state's font on the reference device, runs the measure and puts the former font back.
// The result is held by value, so it does not depend on the font still being selected.
template <typename Measure>
auto EmfWriter::Measured(Measure measure) const
{
    const Font previous = reference_.SelectFont(State().font);
    const auto result = measure(reference_);
    reference_.SelectFont(previous);
    return result;
}

DcSize EmfWriter::GetTextExtent(const std::string& text) const
{
    return Measured([&](const DeviceContext& dc) { return dc.GetTextExtent(text); });
}

TextMetrics EmfWriter::GetTextMetrics() const
{
    return Measured([](const DeviceContext& dc) { return dc.GetTextMetrics(); });
}

AbcWidths EmfWriter::GetCharAbcWidths(char ch) const
{
    return Measured([ch](const DeviceContext& dc) { return dc.GetCharAbcWidths(ch); });
}

// --- The file ----------------------------------------------------------------------------------

std::vector<std::uint8_t> EmfWriter::Finish() const
{
    const auto descriptionBytes = static_cast<std::uint32_t>(description_.size() * 2);
    // The description is padded to a multiple of 4: three letters and the two zeros make 10 bytes,
    // which take 12.
    const std::uint32_t headerSize = emf::kFullHeaderSize + (descriptionBytes + 3) / 4 * 4;
    // Worked out beforehand because the header, written first, states the length of the whole
    // metafile.
    const auto total = static_cast<std::uint32_t>(headerSize + body_.size() + emf::kEofRecordSize);
    const DcRect bounds = bounds_.value_or(DcRect{0, 0, -1, -1});
    const int horzSize = reference_.GetDeviceCaps(DeviceCap::HorzSize);
    const int vertSize = reference_.GetDeviceCaps(DeviceCap::VertSize);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(total);
    // Does the work of Put32 on the local buffer, which leaves body_ as it was and lets this
    // method be const.
    const auto put32 = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    const auto putRect = [&put32](const DcRect& r) {
        for (const int value : {r.left, r.top, r.right, r.bottom})
            put32(static_cast<std::uint32_t>(value));
    };
    put32(emf::kHeader);
    put32(headerSize);
    putRect(bounds);
    putRect(frame_);
    put32(emf::kSignature);
    put32(emf::kVersion);
    put32(total);
    put32(records_ + 2);  // with the header and the end record
    put32(kHandles);      // the handle count and a reserved zero
    // Counted in UTF-16 units, with both closing zeros.
    put32(static_cast<std::uint32_t>(description_.size()));
    put32(emf::kFullHeaderSize);
    put32(0);  // palette entries
    put32(static_cast<std::uint32_t>(reference_.GetDeviceCaps(DeviceCap::HorzRes)));
    put32(static_cast<std::uint32_t>(reference_.GetDeviceCaps(DeviceCap::VertRes)));
    put32(static_cast<std::uint32_t>(horzSize));
    put32(static_cast<std::uint32_t>(vertSize));
    put32(0);  // no pixel format
    put32(0);
    put32(0);  // not OpenGL
    // The same size in micrometres, which is finer than the whole millimetres above: 320 mm gives
    // 320000.
    put32(static_cast<std::uint32_t>(horzSize * 1000));
    put32(static_cast<std::uint32_t>(vertSize * 1000));
    for (const char16_t unit : description_) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    // Fills up to the size the header states, where a reader looks for the first record.
    bytes.resize(headerSize, 0);
    bytes.insert(bytes.end(), body_.begin(), body_.end());
    put32(emf::kEof);
    put32(emf::kEofRecordSize);
    put32(0);
    put32(kPaletteEntriesOffset);
    // The size is repeated as the last field, so the end record can also be found from the end of
    // the metafile.
    put32(emf::kEofRecordSize);
    return bytes;
}

}  // namespace qm
