// Reading placeable and plain Windows metafiles (the records of [MS-WMF]) into pictures.

#include "platform/BoundedBytes.h"
#include "platform/EmfFormat.h"
#include "platform/MetafileReader.h"
#include "platform/MetafileRecordParser.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <set>

namespace qm {

namespace {

using namespace metafile;

// Nine 16-bit words, the count kHeaderWords checks for. The records begin right behind it, so a
// declared size below this cannot be a metafile.
constexpr std::size_t kWmfHeaderSize = 18;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::uint16_t kMemoryMetafile = 1;
constexpr std::uint16_t kDiskMetafile = 2;
constexpr std::uint16_t kVersion100 = 0x0100;
constexpr std::uint16_t kVersion300 = 0x0300;
// The header's type, header size and version, and the metafile's size in words.
constexpr std::size_t kSizeFieldEnd = 10;
// Four bytes of size and two of function put a record's first parameter at byte 6.
constexpr std::size_t kRecordHeaderSize = 6;  // its size in words, then its function

// Record functions.
enum Function : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

constexpr std::size_t kFaceNameBytes = 32;
constexpr std::uint16_t kBrushDibPattern = 5;

// The object table of a Windows metafile: a new object takes the lowest free index.
class ObjectTable {
public:
    // Hands out the index of the next created object. With objects 0, 1 and 2 made and 1 deleted,
    // the next creation gets 1 and the one after it 3. Every creating record has to call this once
    // and in file order, because later records name objects by index alone.
    std::uint32_t Take()
    {
        if (!freed_.empty()) {
            const std::uint32_t index = *freed_.begin();
            // The set is ordered, so its first element is the lowest free index.
            freed_.erase(freed_.begin());
            return index;
        }
        return next_++;
    }
    void Free(std::uint32_t index)
    {
        // An index that was never handed out is ignored; kept, it would be given out from the set
        // and a second time from next_. Freeing the same index twice changes nothing, as the set
        // holds it once.
        if (index < next_)
            freed_.insert(index);
    }

private:
    std::uint32_t next_ = 0;
    std::set<std::uint32_t> freed_;
};

// Turns one record into at most one entry of the output list. A parser lives for a single record,
// while the object table and the budget are passed in by reference and carry over from record to
// record. Byte offsets count from the start of the record, its six header bytes included.
class WmfRecordParser : MetafileRecordParser {
public:
    WmfRecordParser(const BoundedBytes& record, std::uint16_t function, std::vector<Record>& out,
                    PictureBudget& budget, ObjectTable& objects)
        : MetafileRecordParser(record, out, budget), function_(function), objects_(objects)
    {
    }

    // False makes ReadRecords give up the whole metafile as BadRecords. A function without a case
    // is no failure: it adds nothing and reading goes on.
    bool Parse()
    {
        switch (function_) {
        case kSaveDc: return Add(SaveDc{});
        case kRestoreDc: return Add(RestoreDc{r_.I16(6)});
        case kSetBkMode: return Value(Setting::BackgroundMode);
        case kSetMapMode: return Value(Setting::MapMode);
        case kSetRop2: return Value(Setting::Rop2);
        case kSetPolyFillMode: return Value(Setting::PolyFillMode);
        case kSetTextAlign: return Value(Setting::TextAlign);
        case kSetBkColor: return Add(SetColour{ColourSetting::Background, ColourAt(6)});
        case kSetTextColor: return Add(SetColour{ColourSetting::Text, ColourAt(6)});
        case kSetWindowOrg: return Page(PageSetting::WindowOrg);
        case kSetWindowExt: return Page(PageSetting::WindowExt);
        case kSetViewportOrg: return Page(PageSetting::ViewportOrg);
        case kSetViewportExt: return Page(PageSetting::ViewportExt);
        case kOffsetWindowOrg: return Page(PageSetting::OffsetWindowOrg);
        case kOffsetViewportOrg: return Page(PageSetting::OffsetViewportOrg);
        case kScaleWindowExt: return Scale(false);
        case kScaleViewportExt: return Scale(true);
        case kLineTo: return Add(LineTo{PointAt(6)});
        case kMoveTo: return Add(MoveTo{PointAt(6)});
        // The colour comes first and fills bytes 6 to 9, so y is at 10 and x at 12.
        case kSetPixel: return Add(Pixel{PointAt(10), ColourAt(6)});
        case kEllipse: return Add(Shape{ShapeKind::Ellipse, RectAt(6)});
        case kRectangle: return Add(Shape{ShapeKind::Rectangle, RectAt(6)});
        // The corner's height (6) and width (8) stand before the rectangle, which fills bytes 10
        // to 17.
        case kRoundRect: return Add(RoundRect{RectAt(10), DcSize{r_.I16(8), r_.I16(6)}});
        case kArc: return Arc(ArcKind::Arc);
        case kPie: return Arc(ArcKind::Pie);
        case kChord: return Arc(ArcKind::Chord);
        case kPolygon: return Points(PolyKind::Polygon);
        case kPolyline: return Points(PolyKind::Polyline);
        case kPolyPolygon: return PolyPolygon();
        case kTextOut: return TextOut();
        case kExtTextOut: return ExtTextOut();
        case kSelectObject: return Add(SelectObject{r_.U16(6)});
        case kDeleteObject: return Delete();
        case kCreatePenIndirect: return CreatePenRecord();
        case kCreateBrushIndirect: return CreateBrushRecord();
        case kCreateFontIndirect: return CreateFontRecord();
        // The pattern's bitmap is not read; the brush keeps only its style. It must still take an
        // index, or the objects created after it would be numbered one too low.
        case kCreatePatternBrush:
        case kDibCreatePatternBrush:
            return Add(CreateBrush{objects_.Take(), BrushDefinition{kBrushDibPattern, {}, 0}});
        // Palettes and regions share the one table with pens, brushes and fonts, so they take an
        // index as well and CreateOther keeps their place.
        case kCreatePalette:
        case kCreateRegion: return Add(CreateOther{objects_.Take()});
        case kPatBlt: return PatternBlt();
        case kDibBitBlt: return DibBitBlt();
        case kDibStretchBlt: return DibStretchBlt();
        case kStretchDib: return StretchDib();
        default: return true;  // passed over
        }
    }

private:
    // Coordinates come y first.
    DcPoint PointAt(std::size_t at) const { return {r_.I16(at + 2), r_.I16(at)}; }
    // Bottom, right, top, left.
    DcRect RectAt(std::size_t at) const
    {
        return {r_.I16(at + 6), r_.I16(at + 4), r_.I16(at + 2), r_.I16(at)};
    }
    Rgb ColourAt(std::size_t at) const { return Rgb::FromColorRef(r_.U32(at)); }

    bool Value(Setting setting) { return Add(SetValue{setting, r_.U16(6)}); }
    bool Page(PageSetting setting)
    {
        // Extents and offsets are stored y first like points, so PointAt serves them too.
        const DcPoint point = PointAt(6);
        return Add(SetPage{setting, point.x, point.y});
    }
    // y denominator, y numerator, x denominator, x numerator.
    bool Scale(bool viewport)
    {
        // Taken from the back, the fields come out as x numerator, x denominator, y numerator, y
        // denominator.
        return Add(ScalePage{viewport, r_.I16(12), r_.I16(10), r_.I16(8), r_.I16(6)});
    }
    // End, start, then the bounds.
    bool Arc(ArcKind kind) { return Add(ArcShape{kind, RectAt(14), PointAt(10), PointAt(6)}); }

    // Reads an array of points, which are stored x first, unlike the single points that PointAt
    // reads. Each takes four bytes.
    std::vector<DcPoint> PointsAt(std::size_t at, std::uint64_t count) const
    {
        const BoundedBytes points(r_.Sub(at, count, 4));
        std::vector<DcPoint> result;
        // Room is reserved for the bytes obtained, not for the count the record claims.
        result.reserve(points.Size() / 4);
        for (std::size_t offset = 0; offset < points.Size(); offset += 4)
            result.push_back({points.I16(offset), points.I16(offset + 2)});
        return result;
    }

    // The count is at 6 and the points follow at 8: a triangle's points fill bytes 8 to 19, making
    // a record of 20 bytes or 10 words.
    bool Points(PolyKind kind) { return Add(Poly{kind, PointsAt(8, r_.U16(6))}); }

    // All the point counts come first, then the points of all the polygons in one run. Two
    // polygons of 4 and 3 points have their counts in bytes 8 to 11 and their 7 points in bytes 12
    // to 39. The points stay in one list, which the counts divide up.
    bool PolyPolygon()
    {
        const std::uint16_t polygonCount = r_.U16(6);
        const BoundedBytes counts(r_.Sub(8, polygonCount, 2));
        PolyPoly record;
        record.polygons = true;
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < counts.Size(); i += 2) {
            record.counts.push_back(counts.U16(i));
            total += record.counts.back();
        }
        record.points = PointsAt(8 + counts.Size(), total);
        return Add(std::move(record));
    }

    // The length, the string (padded to a whole word), y, x.
    bool TextOut()
    {
        const std::uint16_t length = r_.U16(6);
        const std::span<const std::uint8_t> chars = r_.Sub(8, length);
        // An odd length is followed by one byte of padding. Five characters fill bytes 8 to 12,
        // byte 13 pads them, and y is at 14 and x at 16.
        const std::size_t after = 8u + length + (length % 2u);
        Text text;
        text.reference = PointAt(after);
        // The bytes are kept as stored; no code page is applied here.
        text.text.assign(chars.begin(), chars.end());
        return Add(std::move(text));
    }

    // y, x, the length, the options, the rectangle when the options use one, the string.
    bool ExtTextOut()
    {
        Text text;
        text.reference = PointAt(6);
        const std::uint16_t length = r_.U16(10);
        text.options = r_.U16(12);
        std::size_t at = 14;
        // The rectangle is present only with one of these two options. It then fills bytes 14 to
        // 21 and moves the string from 14 to 22.
        if ((text.options & (kTextOpaque | kTextClipped)) != 0) {
            // Stored left, top, right, bottom, the reverse of the order RectAt reads.
            text.rectangle = {r_.I16(14), r_.I16(16), r_.I16(18), r_.I16(20)};
            at += 8;
        }
        // The length alone ends the string; whatever the record holds behind it is not read.
        const std::span<const std::uint8_t> chars = r_.Sub(at, length);
        text.text.assign(chars.begin(), chars.end());
        return Add(std::move(text));
    }

    bool Delete()
    {
        const std::uint16_t index = r_.U16(6);
        // Checked before the table is touched, so that an index that could not be read frees no
        // object.
        if (r_.Bad())
            return false;
        // From here on the next creating record may take this index again, so the deletion has to
        // stay in its place among the output records.
        objects_.Free(index);
        return Add(DeleteObject{index});
    }

    // The style, the width as a point (x counts), the colour.
    bool CreatePenRecord()
    {
        // The width's y at byte 10 is skipped, which puts the colour at 12.
        const PenDefinition pen{r_.U16(6) | emf::kPenGeometric, r_.I16(8), ColourAt(12)};
        // The check comes first so that a record cut short takes no index.
        return !r_.Bad() && Add(CreatePen{objects_.Take(), pen});
    }

    bool CreateBrushRecord()
    {
        // The style is at 6, the colour in bytes 8 to 11 and the hatch at 12.
        const BrushDefinition brush{r_.U16(6), ColourAt(8), r_.U16(12)};
        return !r_.Bad() && Add(CreateBrush{objects_.Take(), brush});
    }

    // Height, width, escapement, orientation, weight, six bytes of flags and precisions, the face
    // name (up to 32 bytes, ended by a zero or the record).
    bool CreateFontRecord()
    {
        FontDefinition font;
        font.height = r_.I16(6);
        font.width = r_.I16(8);
        font.escapement = r_.I16(10);
        font.orientation = r_.I16(12);
        font.weight = r_.I16(14);
        font.italic = r_.U8(16) != 0;
        font.underline = r_.U8(17) != 0;
        font.strikeOut = r_.U8(18) != 0;
        font.charSet = r_.U8(19);
        // Covers the fixed fields read so far; the face name after them may be short or absent.
        if (r_.Bad())
            return false;
        // A record of 34 bytes leaves 10 for the name, and one of 60 bytes leaves 36, cut to 32.
        // The comparison keeps the unsigned subtraction from wrapping round when the record ends
        // at or before byte 24.
        const std::size_t faceBytes = std::min(kFaceNameBytes, r_.Size() > 24 ? r_.Size() - 24 : 0);
        const std::span<const std::uint8_t> face = r_.Sub(24, faceBytes);
        // When no zero is found the name takes all the bytes there are, so a name of the full 32
        // bytes needs no terminator.
        font.faceName.assign(face.begin(), std::find(face.begin(), face.end(), 0));
        return Add(CreateFont{objects_.Take(), std::move(font)});
    }

    // A record of a block transfer without a bitmap (its size that of its fixed fields and a
    // reserved word).
    bool WithoutBitmap(std::size_t fixedWords) const { return r_.Size() == 2 * (fixedWords + 3); }

    // The raster operation, the height, the width, y, x.
    bool PatternBlt() { return Fill(r_.U32(6), PointAt(14), DcSize{r_.I16(12), r_.I16(10)}); }

    // Shared end of the bitmap transfers: the caller fills in the source and destination and says
    // where the packed DIB starts, and the DIB runs from there to the end of the record.
    bool AddBitmap(Bitmap bitmap, std::size_t dibAt, bool paletteIndices)
    {
        const std::span<const std::uint8_t> packed = r_.Sub(dibAt, r_.Size() > dibAt ? r_.Size() - dibAt : 0);
        if (r_.Bad())
            return false;
        DibDecoding decoded = DecodePackedDib(packed, paletteIndices);
        // Only a damaged bitmap fails the record, and with it the metafile. An undamaged one
        // without an image adds nothing, and the rest of the picture is still read.
        if (!decoded.image)
            return !decoded.damaged;  // a bitmap the decoder does not take is left out
        // For a bitmap stored bottom-up the source y counts from the lower edge, and is turned
        // here to count from the top. With a height of 100, a source y of 10 and 30 rows, the part
        // starts at row 100 - (10 + 30) = 60.
        if (decoded.image->storedBottomUp)
            bitmap.source.y = decoded.image->height - (bitmap.source.y + bitmap.sourceSize.cy);
        bitmap.image = Keep(std::move(*decoded.image));
        // A null from Keep fails the record rather than adding a bitmap without an image.
        return bitmap.image != nullptr && Add(std::move(bitmap));
    }

    // The raster operation, source y and x, the height and width, destination y and x, the bitmap.
    bool DibBitBlt()
    {
        if (WithoutBitmap(8))
            return Fill(r_.U32(6), PointAt(20), DcSize{r_.I16(18), r_.I16(16)});
        Bitmap bitmap;
        bitmap.source = PointAt(10);
        // This transfer does not scale: the record holds one size, used for both sides.
        bitmap.destinationSize = bitmap.sourceSize = {r_.I16(16), r_.I16(14)};
        bitmap.destination = PointAt(18);
        return AddBitmap(std::move(bitmap), 22, false);
    }

    // The raster operation, the source height, width, y and x, the destination height, width, y
    // and x, the bitmap.
    bool DibStretchBlt()
    {
        if (WithoutBitmap(10))
            return Fill(r_.U32(6), PointAt(24), DcSize{r_.I16(22), r_.I16(20)});
        Bitmap bitmap;
        bitmap.sourceSize = {r_.I16(12), r_.I16(10)};
        bitmap.source = PointAt(14);
        bitmap.destinationSize = {r_.I16(20), r_.I16(18)};
        bitmap.destination = PointAt(22);
        return AddBitmap(std::move(bitmap), 26, false);
    }

    // The raster operation, the colour usage, the source height, width, y and x, the destination
    // height, width, y and x, the bitmap.
    bool StretchDib()
    {
        Bitmap bitmap;
        // The colour usage, where 1 means that the DIB's colour table holds palette indices
        // instead of colours. This extra word puts the fields after it two bytes further on than
        // in DibStretchBlt, so the bitmap starts at 28 instead of 26.
        const bool paletteIndices = r_.U16(10) == 1;
        bitmap.sourceSize = {r_.I16(14), r_.I16(12)};
        bitmap.source = PointAt(16);
        bitmap.destinationSize = {r_.I16(22), r_.I16(20)};
        bitmap.destination = PointAt(24);
        return AddBitmap(std::move(bitmap), 28, paletteIndices);
    }

    std::uint16_t function_;
    // Owned by ReadRecords, so the indices go on counting across records.
    ObjectTable& objects_;
};

// The smallest rectangle holding every point the records draw at; none when they draw none.
std::optional<PictureFrame> PointBounds(const std::vector<Record>& records)
{
    // The limits start crossed over, so the first point replaces all four. Coordinates count as
    // recorded, without applying the page settings.
    double minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    const auto add = [&](DcPoint p) {
        minX = std::min<double>(minX, p.x);
        minY = std::min<double>(minY, p.y);
        maxX = std::max<double>(maxX, p.x);
        maxY = std::max<double>(maxY, p.y);
    };
    for (const Record& record : records) {
        if (const auto* poly = std::get_if<Poly>(&record))
            std::for_each(poly->points.begin(), poly->points.end(), add);
        else if (const auto* polys = std::get_if<PolyPoly>(&record))
            std::for_each(polys->points.begin(), polys->points.end(), add);
        else if (const auto* shape = std::get_if<Shape>(&record))
            add({shape->bounds.left, shape->bounds.top}), add({shape->bounds.right, shape->bounds.bottom});
        else if (const auto* arc = std::get_if<ArcShape>(&record))
            add({arc->bounds.left, arc->bounds.top}), add({arc->bounds.right, arc->bounds.bottom});
        else if (const auto* line = std::get_if<LineTo>(&record))
            add(line->point);
        else if (const auto* move = std::get_if<MoveTo>(&record))
            add(move->point);
        else if (const auto* text = std::get_if<Text>(&record))
            add(text->reference);
    }
    // Still crossed over, so no point was added. A single point makes the two equal and passes.
    if (maxX < minX)
        return std::nullopt;
    // Keeps the frame at least one unit wide and high: a vertical line from (5, 0) to (5, 40)
    // gives 5 to 6 across and 0 to 40 down.
    return PictureFrame{minX, minY, std::max(maxX, minX + 1), std::max(maxY, minY + 1)};
}

// The window the records set first (its origin and its extent), when they set an extent.
std::optional<PictureFrame> FirstWindow(const std::vector<Record>& records)
{
    // Stays at (0, 0) when an extent comes before any origin.
    DcPoint origin{};
    bool originSet = false;
    for (const Record& record : records) {
        const auto* page = std::get_if<SetPage>(&record);
        if (page == nullptr)
            continue;
        if (page->setting == PageSetting::WindowOrg && !originSet) {
            origin = {page->x, page->y};
            originSet = true;
        } else if (page->setting == PageSetting::WindowExt && page->x != 0 && page->y != 0) {
            // The first extent with both parts non-zero ends the search, so an origin set after it
            // does not count. Origin (100, 50) with extent (200, 300) gives 100 to 300 across and
            // 50 to 350 down.
            return PictureFrame{static_cast<double>(origin.x), static_cast<double>(origin.y),
                                static_cast<double>(origin.x) + page->x,
                                static_cast<double>(origin.y) + page->y};
        }
    }
    return std::nullopt;
}

// After a failure the records read up to that point may still be here; Picture drops them.
struct WmfRecords {
    std::vector<Record> records;
    MetafileReadFailure failure = MetafileReadFailure::None;
};

// The records of the Windows metafile in bytes (exactly its size as its header gives it).
WmfRecords ReadRecords(std::span<const std::uint8_t> bytes)
{
    const BoundedBytes file(bytes);
    WmfRecords result;
    try {
        ObjectTable objects;
        PictureBudget budget;
        std::size_t offset = kWmfHeaderSize;
        // Only an end record finishes the list with success; running out of bytes before one is
        // BadRecords.
        while (true) {
            if (!file.Has(offset, kRecordHeaderSize)) {
                result.failure = MetafileReadFailure::BadRecords;
                return result;
            }
            // The size is in words and is doubled in 64 bits, since a 32-bit product could wrap to
            // a small number that passes the check below.
            const std::uint64_t size = 2ull * file.U32(offset);
            const std::uint16_t function = file.U16(offset + 4);
            // The lower limit also keeps the loop moving: a size of 0 would leave the offset where
            // it is for ever.
            if (size < kRecordHeaderSize || !file.Has(offset, size)) {
                result.failure = MetafileReadFailure::BadRecords;
                return result;
            }
            // Bytes behind the end record are ignored.
            if (function == kEof)
                return result;
            // The view includes the record's header, as the parser's offsets expect.
            const BoundedBytes record(file.Sub(offset, size));
            if (!WmfRecordParser(record, function, result.records, budget, objects).Parse()) {
                result.failure = MetafileReadFailure::BadRecords;
                return result;
            }
            offset += static_cast<std::size_t>(size);
        }
    } catch (const std::bad_alloc&) {
        // Lists that grow beyond the memory there is become a reported failure, not an exception
        // for the caller.
        result.failure = MetafileReadFailure::OutOfMemory;
        return result;
    }
}

// Tells a metafile from other data by its first six bytes. The version is read before Bad is
// asked, which covers the header size at 2 as well, since that lies in front of it.
bool ValidWmfHeader(const BoundedBytes& bytes)
{
    const std::uint16_t type = bytes.U16(0);
    const std::uint16_t version = bytes.U16(4);
    return !bytes.Bad() && (type == kMemoryMetafile || type == kDiskMetafile) &&
           bytes.U16(2) == kHeaderWords && (version == kVersion100 || version == kVersion300);
}

MetafileHeader ReferenceHeader(const std::optional<MetafileReference>& reference, const PictureFrame& frame)
{
    MetafileHeader header;
    header.bounds = {static_cast<int>(frame.left), static_cast<int>(frame.top), static_cast<int>(frame.right),
                     static_cast<int>(frame.bottom)};
    if (reference) {
        header.devicePixels = reference->pixels;
        header.deviceMillimetres = reference->millimetres;
        // The frame is in hundredths of a millimetre, so a width of 210 mm becomes 21000.
        header.frame = {0, 0, reference->millimetres.cx * 100, reference->millimetres.cy * 100};
    }
    return header;
}

// Joins the records and the frame into the result. The frame is the first there is of the caller's
// box, the first window set, the bounds of the drawn points and a default frame, so a metafile
// without any measure still gives a picture.
MetafileReadResult Picture(MetafileKind kind, WmfRecords read, std::optional<PictureFrame> frame,
                           const std::optional<MetafileReference>& reference)
{
    if (read.failure != MetafileReadFailure::None)
        return {std::nullopt, read.failure};
    if (!frame)
        frame = FirstWindow(read.records);
    if (!frame)
        frame = PointBounds(read.records);
    if (!frame)
        frame = PictureFrame{};
    MetafileHeader header = ReferenceHeader(reference, *frame);
    return {Metafile(kind, std::move(header), *frame, std::move(read.records)), MetafileReadFailure::None};
}

// The placeable header's bounding box: left, top, right, bottom (16-bit), normalised.
std::optional<PictureFrame> PlaceableBox(const BoundedBytes& bytes)
{
    // The box starts at byte 6, behind the four-byte key and two bytes that are not read.
    const double left = bytes.I16(6);
    const double top = bytes.I16(8);
    const double right = bytes.I16(10);
    const double bottom = bytes.I16(12);
    // A box without width or height gives no frame, which sends Picture on to the records for one.
    if (left == right || top == bottom)
        return std::nullopt;
    // Corners stored the other way round are swapped: a left of 300 and a right of 100 give 100 to
    // 300.
    return PictureFrame{std::min(left, right), std::min(top, bottom), std::max(left, right),
                        std::max(top, bottom)};
}

}  // namespace

MetafileReadResult ReadPlaceableMetafile(std::span<const std::uint8_t> bytes,
                                         const std::optional<MetafileReference>& reference)
{
    const BoundedBytes file(bytes);
    // Asking for both headers at once keeps the box and size fields read below in range.
    if (!file.Has(0, kPlaceableHeaderSize + kWmfHeaderSize) || file.U32(0) != kPlaceableKey)
        return {std::nullopt, MetafileReadFailure::NotAMetafile};
    std::uint64_t size = 2ull * file.U32(kPlaceableSizeOffset);
    // Some writers count the placeable header in the size: it is then the whole file's.
    if (size == bytes.size())
        size -= kPlaceableHeaderSize;
    // Only a size running past the end of the file is refused; bytes left over behind the metafile
    // are allowed.
    if (size < kWmfHeaderSize || !file.Has(kPlaceableHeaderSize, size))
        return {std::nullopt, MetafileReadFailure::BadSize};
    const std::span<const std::uint8_t> wmf =
        bytes.subspan(kPlaceableHeaderSize, static_cast<std::size_t>(size));
    if (!ValidWmfHeader(BoundedBytes(wmf)))
        return {std::nullopt, MetafileReadFailure::NotAMetafile};
    // The box comes from the whole file, the records from the part behind the placeable header.
    return Picture(MetafileKind::Placeable, ReadRecords(wmf), PlaceableBox(file), reference);
}

MetafileReadResult ReadPlainMetafile(std::span<const std::uint8_t> bytes,
                                     const std::optional<MetafileReference>& reference)
{
    const BoundedBytes file(bytes);
    // The kind and version open the header, and its size follows them.
    if (!file.Has(0, kSizeFieldEnd) || !ValidWmfHeader(file))
        return {std::nullopt, MetafileReadFailure::NotAMetafile};
    // The size fills bytes 6 to 9, which the check for kSizeFieldEnd has covered.
    const std::uint64_t size = 2ull * file.U32(6);
    if (size < kWmfHeaderSize || !file.Has(0, size))
        return {std::nullopt, MetafileReadFailure::BadSize};
    // The bytes are cut to the declared size, so no record can reach into what follows. A plain
    // metafile has no box of its own, and Picture finds the frame from the records.
    return Picture(MetafileKind::Plain, ReadRecords(bytes.first(static_cast<std::size_t>(size))),
                   std::nullopt, reference);
}

}  // namespace qm
