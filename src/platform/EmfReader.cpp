// Reading enhanced metafiles (the records of [MS-EMF]) into pictures; and the choice of the reader
// by the kind of the bytes.

#include "platform/BoundedBytes.h"
#include "platform/Cp1252.h"
#include "platform/EmfFormat.h"
#include "platform/MetafileReader.h"
#include "platform/MetafileRecordParser.h"
#include "platform/Utf16.h"

#include <algorithm>
#include <memory>
#include <new>

namespace qm {

namespace {

using namespace metafile;

// A record: its bytes, the type and size fields included.
class EmfRecordParser : MetafileRecordParser {
public:
    // The reader makes a new parser for each record but hands all of them the same out and budget,
    // so the parsed records gather in file order and the budget runs on over the whole picture.
    EmfRecordParser(const BoundedBytes& record, std::vector<Record>& out, PictureBudget& budget)
        : MetafileRecordParser(record, out, budget)
    {
    }

    // False when the record is damaged.
    bool Parse(std::uint32_t type)
    {
        // Offsets count from the start of the record: the type is at 0 and the size at 4, so a
        // record's own fields begin at 8. The 16-bit kinds share the code of the 32-bit ones and
        // differ only in the bytes a point takes, 4 instead of 8.
        switch (type) {
        case emf::kPolyBezier: return Points(PolyKind::PolyBezier, 8);
        case emf::kPolygon: return Points(PolyKind::Polygon, 8);
        case emf::kPolyline: return Points(PolyKind::Polyline, 8);
        case emf::kPolyBezierTo: return Points(PolyKind::PolyBezierTo, 8);
        case emf::kPolylineTo: return Points(PolyKind::PolylineTo, 8);
        case emf::kPolyBezier16: return Points(PolyKind::PolyBezier, 4);
        case emf::kPolygon16: return Points(PolyKind::Polygon, 4);
        case emf::kPolyline16: return Points(PolyKind::Polyline, 4);
        case emf::kPolyBezierTo16: return Points(PolyKind::PolyBezierTo, 4);
        case emf::kPolylineTo16: return Points(PolyKind::PolylineTo, 4);
        case emf::kPolyPolyline: return PolyPoints(false, 8);
        case emf::kPolyPolygon: return PolyPoints(true, 8);
        case emf::kPolyPolyline16: return PolyPoints(false, 4);
        case emf::kPolyPolygon16: return PolyPoints(true, 4);
        case emf::kSetWindowExtEx: return Page(PageSetting::WindowExt);
        case emf::kSetWindowOrgEx: return Page(PageSetting::WindowOrg);
        case emf::kSetViewportExtEx: return Page(PageSetting::ViewportExt);
        case emf::kSetViewportOrgEx: return Page(PageSetting::ViewportOrg);
        case emf::kScaleViewportExtEx: return Scale(true);
        case emf::kScaleWindowExtEx: return Scale(false);
        case emf::kSetPixelV: return Add(Pixel{PointAt(8), ColourAt(16)});
        case emf::kSetMapMode: return Value(Setting::MapMode);
        case emf::kSetBkMode: return Value(Setting::BackgroundMode);
        case emf::kSetPolyFillMode: return Value(Setting::PolyFillMode);
        case emf::kSetRop2: return Value(Setting::Rop2);
        case emf::kSetTextAlign: return Value(Setting::TextAlign);
        case emf::kSetArcDirection: return Value(Setting::ArcDirection);
        case emf::kSetTextColor: return Add(SetColour{ColourSetting::Text, ColourAt(8)});
        case emf::kSetBkColor: return Add(SetColour{ColourSetting::Background, ColourAt(8)});
        case emf::kMoveToEx: return Add(MoveTo{PointAt(8)});
        case emf::kLineTo: return Add(LineTo{PointAt(8)});
        case emf::kSaveDc: return Add(SaveDc{});
        case emf::kRestoreDc: return Add(RestoreDc{r_.I32(8)});
        case emf::kSetWorldTransform: return Add(SetWorldTransform{XformAt(8)});
        // The transform's six floats fill bytes 8 to 31, so the mode that tells how to combine it
        // follows at 32.
        case emf::kModifyWorldTransform: return Add(ModifyWorldTransform{XformAt(8), r_.U32(32)});
        case emf::kSelectObject: return Add(SelectObject{r_.U32(8)});
        case emf::kDeleteObject: return Add(DeleteObject{r_.U32(8)});
        case emf::kCreatePen: return CreateLogPen();
        case emf::kExtCreatePen: return CreateExtPen();
        case emf::kCreateBrushIndirect:
            return Add(CreateBrush{r_.U32(8), BrushDefinition{r_.U32(12), ColourAt(16), r_.U32(20)}});
        case emf::kCreateMonoBrush:
        case emf::kCreateDibPatternBrushPt:
            // Pattern brushes are not painted: they fill as a null brush does.
            return Add(CreateBrush{r_.U32(8), BrushDefinition{emf::kBrushNull, {}, 0}});
        // Palettes and colour spaces take their index from the same handle table as pens, brushes
        // and fonts, so their creation is recorded with the index although nothing more of them is
        // read.
        case emf::kCreatePalette:
        case emf::kCreateColorSpace:
        case emf::kCreateColorSpaceW: return Add(CreateOther{r_.U32(8)});
        case emf::kExtCreateFontIndirectW: return CreateFontW();
        case emf::kEllipse: return Add(Shape{ShapeKind::Ellipse, RectAt(8)});
        case emf::kRectangle: return Add(Shape{ShapeKind::Rectangle, RectAt(8)});
        case emf::kRoundRect: return Add(RoundRect{RectAt(8), DcSize{r_.I32(24), r_.I32(28)}});
        case emf::kArc: return Arc(ArcKind::Arc);
        case emf::kArcTo: return Arc(ArcKind::ArcTo);
        case emf::kChord: return Arc(ArcKind::Chord);
        case emf::kPie: return Arc(ArcKind::Pie);
        case emf::kBeginPath: return Add(PathOp{PathStep::Begin});
        case emf::kEndPath: return Add(PathOp{PathStep::End});
        case emf::kCloseFigure: return Add(PathOp{PathStep::CloseFigure});
        case emf::kFillPath: return Add(PathOp{PathStep::Fill});
        case emf::kStrokeAndFillPath: return Add(PathOp{PathStep::StrokeAndFill});
        case emf::kStrokePath: return Add(PathOp{PathStep::Stroke});
        case emf::kAbortPath: return Add(PathOp{PathStep::Abort});
        case emf::kExtTextOutW: return TextOut(true);
        case emf::kExtTextOutA: return TextOut(false);
        case emf::kBitBlt: return BlockTransfer(false);
        case emf::kStretchBlt: return BlockTransfer(true);
        case emf::kStretchDiBits: return StretchDiBits();
        // The reader moves on by the record's size field, so a type that is not handled here does
        // not stop the reading.
        default: return true;  // passed over
        }
    }

private:
    DcPoint PointAt(std::size_t at) const { return {r_.I32(at), r_.I32(at + 4)}; }
    DcRect RectAt(std::size_t at) const
    {
        return {r_.I32(at), r_.I32(at + 4), r_.I32(at + 8), r_.I32(at + 12)};
    }
    // Red is the low byte and the top byte is dropped: 0x00FF8000 gives red 0, green 128, blue
    // 255.
    Rgb ColourAt(std::size_t at) const { return Rgb::FromColorRef(r_.U32(at)); }
    Xform XformAt(std::size_t at) const
    {
        return {r_.F32(at),      r_.F32(at + 4),  r_.F32(at + 8),
                r_.F32(at + 12), r_.F32(at + 16), r_.F32(at + 20)};
    }

    // count points from at, 32-bit or 16-bit pairs (pointSize 8 or 4).
    std::vector<DcPoint> PointsAt(std::size_t at, std::uint64_t count, std::size_t pointSize) const
    {
        // Memory is reserved for the bytes Sub gave, not for the count the record claims, so a
        // damaged count cannot by itself ask for gigabytes. The loop runs over the same bytes and
        // therefore stays inside them.
        const std::span<const std::uint8_t> bytes = r_.Sub(at, count, pointSize);
        const BoundedBytes points(bytes);
        std::vector<DcPoint> result;
        result.reserve(bytes.size() / pointSize);
        for (std::size_t offset = 0; offset < bytes.size(); offset += pointSize) {
            if (pointSize == 8)
                result.push_back({points.I32(offset), points.I32(offset + 4)});
            else
                result.push_back({points.I16(offset), points.I16(offset + 2)});
        }
        return result;
    }

    // Bounds, the count, the points.
    bool Points(PolyKind kind, std::size_t pointSize)
    {
        // The bounds at 8 to 23 are skipped; the points start right after the count, at 28.
        const std::uint32_t count = r_.U32(24);
        return Add(Poly{kind, PointsAt(28, count, pointSize)});
    }

    // Bounds, the number of polygons, the number of points, each polygon's count, the points.
    bool PolyPoints(bool polygons, std::size_t pointSize)
    {
        const std::uint32_t polygonCount = r_.U32(24);
        const std::uint32_t pointCount = r_.U32(28);
        // The counts are 32-bit numbers from byte 32 on, one for each polygon; with two polygons
        // they end at 40, where the points begin.
        const BoundedBytes counts(r_.Sub(32, polygonCount, 4));
        PolyPoly record;
        record.polygons = polygons;
        // Summed in 64 bits so that large counts cannot wrap round to a matching total: 4294967295
        // and 2 would add up to 1 in 32 bits and pass for a record of one point.
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < counts.Size(); i += 4) {
            record.counts.push_back(counts.U32(i));
            total += record.counts.back();
        }
        // Whoever splits the points by these counts relies on the sum being exactly the number of
        // points, so a mismatch damages the record.
        if (total != pointCount)
            return false;
        record.points = PointsAt(32 + counts.Size(), pointCount, pointSize);
        return Add(std::move(record));
    }

    bool Page(PageSetting setting) { return Add(SetPage{setting, r_.I32(8), r_.I32(12)}); }
    bool Scale(bool viewport)
    {
        // For x and then for y, the multiplier comes before the divisor.
        return Add(ScalePage{viewport, r_.I32(8), r_.I32(12), r_.I32(16), r_.I32(20)});
    }
    bool Value(Setting setting) { return Add(SetValue{setting, r_.U32(8)}); }

    // The box takes 16 bytes, then come the two points that set where the arc starts and ends.
    bool Arc(ArcKind kind) { return Add(ArcShape{kind, RectAt(8), PointAt(24), PointAt(32)}); }

    // A LOGPEN: a width as a point, of which x counts.
    bool CreateLogPen()
    {
        // A LOGPEN's width is in logical units, as a geometric pen's is, so the geometric bit is
        // added to let both kinds of pen record share one definition. The y of the width, at 20,
        // is not read.
        return Add(
            CreatePen{r_.U32(8), PenDefinition{r_.U32(12) | emf::kPenGeometric, r_.I32(16), ColourAt(24)}});
    }

    // A LOGPEN_EX after the offsets of its pattern bitmap: style, width, brush style, colour.
    bool CreateExtPen()
    {
        PenDefinition pen{r_.U32(28), static_cast<int>(r_.U32(32)), ColourAt(40)};
        // A pen with a null brush draws nothing, so its line style is replaced by the null style
        // while the higher bits stay: 0x00010001, a geometric dashed pen, becomes 0x00010005.
        if (r_.U32(36) == emf::kBrushNull)
            pen.style = (pen.style & ~emf::kPenStyleMask) | emf::kPenNull;
        return Add(CreatePen{r_.U32(8), pen});
    }

    // The logical font starts at 12, after the handle index, which places its face name at 40.
    bool CreateFontW()
    {
        FontDefinition font;
        font.height = r_.I32(12);
        font.width = r_.I32(16);
        font.escapement = r_.I32(20);
        font.orientation = r_.I32(24);
        font.weight = r_.I32(28);
        font.italic = r_.U8(32) != 0;
        font.underline = r_.U8(33) != 0;
        font.strikeOut = r_.U8(34) != 0;
        font.charSet = r_.U8(35);
        std::span<const std::uint8_t> face = r_.Sub(40, emf::kFaceNameLength, 2);
        // Cuts the name at its first zero character; a name that fills all 32 characters has none
        // and is kept whole. Stepping by two compares whole characters, so the zero bytes in 41 00
        // 00 01, which belong to two different characters, do not end it.
        for (std::size_t i = 0; i + 1 < face.size(); i += 2) {
            if (face[i] == 0 && face[i + 1] == 0) {
                face = face.first(i);
                break;
            }
        }
        font.faceName = Utf8ToCp1252(Utf16LeToUtf8(face));
        return Add(CreateFont{r_.U32(8), std::move(font)});
    }

    // Bounds, graphics mode and scales, then the EMRTEXT: reference, count, offset of the string,
    // options, rectangle, offset of the spacings.
    bool TextOut(bool wide)
    {
        Text text;
        text.reference = PointAt(36);
        const std::uint32_t count = r_.U32(44);
        const std::uint32_t offset = r_.U32(48);
        text.options = r_.U32(52);
        text.rectangle = RectAt(56);
        text.bounds = RectAt(8);
        text.yScale = r_.F32(32);
        // The string's offset counts from the start of the record, and its length is in
        // characters, hence two bytes each in the wide form. Wide text is converted to code page
        // 1252, while one-byte text is taken over unchanged.
        const std::span<const std::uint8_t> chars = r_.Sub(offset, count, wide ? 2 : 1);
        if (wide)
            text.text = Utf8ToCp1252(Utf16LeToUtf8(chars));
        else
            text.text.assign(chars.begin(), chars.end());
        return Add(std::move(text));
    }

    // A bitmap of a record: its BITMAPINFO and bits by their offsets and sizes. None for a bitmap
    // the decoder does not take (the record is then left out); a bitmap whose offsets reach out of
    // the record or whose sizes do not hold together damages the record.
    std::shared_ptr<const DibImage> BitmapAt(std::size_t infoField, std::size_t bitsField,
                                             bool paletteIndices)
    {
        const std::span<const std::uint8_t> info = r_.Sub(r_.U32(infoField), r_.U32(infoField + 4));
        const std::span<const std::uint8_t> bits = r_.Sub(r_.U32(bitsField), r_.U32(bitsField + 4));
        // Offsets or sizes that reach out of the record have already marked it bad, and there is
        // then nothing to decode.
        if (r_.Bad())
            return nullptr;
        DibDecoding decoded = DecodeDib(info, bits, paletteIndices);
        // Marking the record is what lets AddBitmap tell damage from a bitmap of a kind that is
        // not taken, since both come back as null.
        if (decoded.damaged)
            r_.MarkBad();
        if (!decoded.image)
            return nullptr;
        return Keep(std::move(*decoded.image));
    }

    bool AddBitmap(Bitmap bitmap)
    {
        // Without an image the record is left out, and reading goes on unless the record was
        // marked bad.
        if (bitmap.image == nullptr)
            return !r_.Bad();
        const DibImage& image = *bitmap.image;
        // The source rectangle of such a bitmap counts its rows from the bottom, but the decoded
        // image has them from the top. With a height of 100, a source y of 10 and 30 rows, the
        // rectangle starts at 100 - (10 + 30) = 60.
        if (image.storedBottomUp)
            bitmap.source.y = image.height - (bitmap.source.y + bitmap.sourceSize.cy);
        return Add(std::move(bitmap));
    }

    // BitBlt and StretchBlt: bounds, destination, raster operation, source corner, its transform and
    // colour, usage, the bitmap's offsets and, for StretchBlt, the source size.
    bool BlockTransfer(bool stretch)
    {
        const DcPoint destination = PointAt(24);
        const DcSize size{r_.I32(32), r_.I32(36)};
        const std::uint32_t rop = r_.U32(40);
        // The size of the BITMAPINFO is zero when the transfer has no source bitmap; the raster
        // operation then works on the destination alone, as a fill.
        if (r_.U32(88) == 0)
            return Fill(rop, destination, size);
        Bitmap bitmap;
        bitmap.destination = destination;
        bitmap.destinationSize = size;
        bitmap.source = PointAt(44);
        // BitBlt does not scale, so its source is as large as its destination; the size fields at
        // 100 and 104 exist only in a StretchBlt record.
        bitmap.sourceSize = stretch ? DcSize{r_.I32(100), r_.I32(104)} : size;
        // Usage 1 is DIB_PAL_COLORS: the colour table holds palette indices instead of colours.
        bitmap.image = BitmapAt(84, 92, r_.U32(80) == 1);
        return AddBitmap(std::move(bitmap));
    }

    // Bounds, destination corner, source rectangle, the bitmap's offsets, usage, raster operation,
    // destination size.
    bool StretchDiBits()
    {
        Bitmap bitmap;
        bitmap.destination = PointAt(24);
        bitmap.source = PointAt(32);
        bitmap.sourceSize = {r_.I32(40), r_.I32(44)};
        bitmap.destinationSize = {r_.I32(72), r_.I32(76)};
        // As in BlockTransfer, the offset and size of the BITMAPINFO come first and those of the
        // bits second, but here the usage follows them.
        bitmap.image = BitmapAt(48, 56, r_.U32(64) == 1);
        return AddBitmap(std::move(bitmap));
    }
};

// The frame in device units: the header's frame (0.01 mm) through the reference device's pixels
// per millimetre; the bounds when the header gives no usable size.
PictureFrame DeviceFrame(const MetafileHeader& header)
{
    // The divisions need sizes above zero. The frame only has to be non-empty, so one with its
    // sides swapped is accepted and stays swapped.
    const DcRect& frame = header.frame;
    if (header.devicePixels.cx > 0 && header.devicePixels.cy > 0 && header.deviceMillimetres.cx > 0 &&
        header.deviceMillimetres.cy > 0 && frame.right != frame.left && frame.bottom != frame.top) {
        // The factor 100 turns millimetres into the frame's hundredths: 1920 pixels over 480 mm
        // give 0.04 pixels for each 0.01 mm, so a right edge of 10000 (100 mm) lies at pixel 400.
        const double perX = header.devicePixels.cx / (header.deviceMillimetres.cx * 100.0);
        const double perY = header.devicePixels.cy / (header.deviceMillimetres.cy * 100.0);
        return {frame.left * perX, frame.top * perY, frame.right * perX, frame.bottom * perY};
    }
    const DcRect& bounds = header.bounds;
    if (bounds.right > bounds.left && bounds.bottom > bounds.top)
        return {static_cast<double>(bounds.left), static_cast<double>(bounds.top),
                static_cast<double>(bounds.right), static_cast<double>(bounds.bottom)};
    // Neither rectangle is usable, so the caller gets a default frame rather than a failure.
    return {};
}

// Reads through a view of the header record alone, so the description has to lie inside it too.
// The caller has made sure of at least 88 bytes, which hold every fixed field read here, the last
// ending at 84 + 4.
std::optional<MetafileHeader> ReadHeader(const BoundedBytes& file, std::uint32_t headerSize)
{
    const BoundedBytes header(file.Sub(0, headerSize));
    MetafileHeader result;
    result.bounds = {header.I32(8), header.I32(12), header.I32(16), header.I32(20)};
    result.frame = {header.I32(24), header.I32(28), header.I32(32), header.I32(36)};
    result.devicePixels = {header.I32(72), header.I32(76)};
    result.deviceMillimetres = {header.I32(80), header.I32(84)};
    const std::uint32_t descriptionLength = header.U32(60);
    const std::uint32_t descriptionOffset = header.U32(64);
    if (descriptionLength > 0) {
        std::string text = Utf16LeToUtf8(header.Sub(descriptionOffset, descriptionLength, 2));
        // The description is a series of strings separated by zero characters, of which the first
        // is kept: "Editor", zero, "Plan", zero, zero becomes "Editor".
        text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
        result.description = std::move(text);
    }
    // One test at the end covers all the reads above, the description's included.
    if (header.Bad())
        return std::nullopt;
    return result;
}

MetafileReadResult Failed(MetafileReadFailure failure)
{
    return {std::nullopt, failure};
}

}  // namespace

// Looks only at the identifying numbers, each after a length check. Plain is the answer for
// whatever is left, even for empty input, so it does not prove that the bytes are a metafile.
MetafileKind DetectMetafileKind(std::span<const std::uint8_t> bytes)
{
    const BoundedBytes view(bytes);
    if (view.Has(emf::kHeaderSignatureOffset, 4) && view.U32(emf::kHeaderSignatureOffset) == emf::kSignature)
        return MetafileKind::Enhanced;
    if (view.Has(0, 4) && view.U32(0) == kPlaceableKey)
        return MetafileKind::Placeable;
    return MetafileKind::Plain;
}

// Checks the header record, then walks the records behind it by their size fields and hands each
// to its own parser until the end record. The result is all or nothing: one damaged record fails
// the whole picture.
MetafileReadResult ReadEnhancedMetafile(std::span<const std::uint8_t> bytes)
{
    const BoundedBytes file(bytes);
    const std::uint32_t headerSize = file.U32(4);
    // The header's size is also the offset of the next record, so it must be a multiple of four,
    // cover the base fields and stay within the file.
    if (file.Bad() || file.U32(0) != emf::kHeader ||
        file.U32(emf::kHeaderSignatureOffset) != emf::kSignature || headerSize < emf::kBaseHeaderSize ||
        headerSize % 4 != 0 || headerSize > bytes.size())
        return Failed(MetafileReadFailure::NotAMetafile);
    std::optional<MetafileHeader> header = ReadHeader(file, headerSize);
    if (!header)
        return Failed(MetafileReadFailure::NotAMetafile);

    try {
        std::vector<Record> records;
        PictureBudget budget;
        std::size_t offset = headerSize;
        while (true) {
            // Only an end record leaves the loop with success; a file that runs out before one is
            // cut short and fails here.
            if (!file.Has(offset, 8))
                return Failed(MetafileReadFailure::BadRecords);
            const std::uint32_t type = file.U32(offset);
            const std::uint32_t size = file.U32(offset + 4);
            // The size includes the 8 bytes of type and size. A smaller one could not be a record,
            // and a size of 0 would keep the loop at the same offset for ever.
            if (size < 8 || size % 4 != 0 || !file.Has(offset, size))
                return Failed(MetafileReadFailure::BadRecords);
            // Tested after the size, so a truncated end record still fails. Bytes behind it are
            // not looked at.
            if (type == emf::kEof)
                break;
            const BoundedBytes record(file.Sub(offset, size));
            if (!EmfRecordParser(record, records, budget).Parse(type))
                return Failed(MetafileReadFailure::BadRecords);
            // Has() has confirmed that the record fits, so the new offset is at most the length of
            // the file.
            offset += size;
        }
        // Worked out before the next statement, which moves the header away.
        const PictureFrame frame = DeviceFrame(*header);
        return {Metafile(MetafileKind::Enhanced, std::move(*header), frame, std::move(records)),
                MetafileReadFailure::None};
    } catch (const std::bad_alloc&) {
        // A picture that needs more memory than there is becomes a failure result, and the records
        // read so far are released.
        return Failed(MetafileReadFailure::OutOfMemory);
    }
}

// The reference is passed on for the two older kinds only; an enhanced metafile describes its
// reference device in its own header.
MetafileReadResult ReadMetafile(std::span<const std::uint8_t> bytes,
                                const std::optional<MetafileReference>& reference)
{
    switch (DetectMetafileKind(bytes)) {
    case MetafileKind::Enhanced: return ReadEnhancedMetafile(bytes);
    case MetafileKind::Placeable: return ReadPlaceableMetafile(bytes, reference);
    case MetafileKind::Plain: break;
    }
    return ReadPlainMetafile(bytes, reference);
}

}  // namespace qm
