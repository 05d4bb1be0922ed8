#include "platform/ui/QtDeviceContext.h"

#include "platform/ui/QtColour.h"
#include "platform/ui/TextStamps.h"

#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"

#include <QBitmap>
#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace qm {

namespace {

// What a device reports when Qt gives it no resolution.
constexpr int kFallbackDpi = 96;

// Installed families that stand in for the Windows faces the drawings name.
struct FaceSubstitute {
    const char* face;
    const char* family;
};
constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Modern", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// Fonts a context keeps on the device.
constexpr std::size_t kKeptFonts = 8;

// Windows' cosmetic dash lengths, in pen widths.
const QList<qreal> kDashPattern = {18, 6};
const QList<qreal> kDotPattern = {3, 3};
const QList<qreal> kDashDotPattern = {9, 6, 3, 6};

// A text of the job files' code page as Qt's; texts of ASCII alone, the most, need no conversion.
QString ToQString(const std::string& text)
{
    if (std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromStdString(Cp1252ToUtf8(text));
}

QString FamilyFor(const std::string& faceName)
{
    for (const FaceSubstitute& substitute : kFaceSubstitutes) {
        if (EqualIgnoringAsciiCase(faceName, substitute.face))
            return QString::fromUtf8(substitute.family);
    }
    return ToQString(faceName);
}

int UsableDpi(int dpi)
{
    return dpi > 0 ? dpi : kFallbackDpi;
}

QPainter::CompositionMode CompositionFor(RasterOp op)
{
    switch (op) {
    case RasterOp::CopyPen: break;
    case RasterOp::Not: return QPainter::RasterOp_NotDestination;
    case RasterOp::NotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

// A device measure in logical units.
int ToLogical(double deviceUnits, double scale)
{
    return static_cast<int>(std::lround(deviceUnits / std::abs(scale)));
}

// A pen one device unit wide or less, drawn pixel by pixel along its path.
bool IsThin(const QPen& pen)
{
    return pen.widthF() <= 1.0;
}

// The turn of a text's baseline on the device in degrees, as Qt's rotations turn (towards +y):
// logically it runs along (cos e, -sin e) for the escapement e.
double BaselineDegrees(int escapement, const LogicalMapping& mapping)
{
    const double angle = escapement / 10.0 * std::numbers::pi / 180.0;
    return std::atan2(-std::sin(angle) * mapping.scaleY, std::cos(angle) * mapping.scaleX) * 180.0 /
           std::numbers::pi;
}

// The quarter turns (0 to 3) of a text whose baseline runs along the device's rows or columns; none
// for other turns. A level escapement is never turned.
std::optional<int> QuarterTurnsOf(int escapement, const LogicalMapping& mapping)
{
    if (escapement % 3600 == 0)
        return 0;
    if (escapement % 900 != 0)
        return std::nullopt;
    // The baseline runs along (cos e, -sin e) logically, along an axis: on the device each part
    // takes the sign of its scale.
    constexpr int kCosine[] = {1, 0, -1, 0};
    constexpr int kSine[] = {0, 1, 0, -1};
    const auto logical = static_cast<std::size_t>(((escapement / 900) % 4 + 4) % 4);
    const int across = kCosine[logical] * (mapping.scaleX < 0 ? -1 : 1);
    const int down = -kSine[logical] * (mapping.scaleY < 0 ? -1 : 1);
    if (across != 0)
        return across > 0 ? 0 : 2;
    return down > 0 ? 1 : 3;
}

// Only the raster engine (images, pixmaps, widgets) carries raster operations out; the PDF and SVG
// engines report the feature too but cannot honour it.
bool IsRasterEngine(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

// A point turned by that many quarter turns (0 to 3) about the origin, as Qt's rotations turn.
QPointF QuarterTurned(QPointF point, int quarterTurns)
{
    switch (quarterTurns) {
    case 1: return {-point.y(), point.x()};
    case 2: return {-point.x(), -point.y()};
    case 3: return {point.y(), -point.x()};
    default: return point;
    }
}

// The same font whatever the turn of its baseline.
bool SameFontInAnyTurn(const Font& a, const Font& b)
{
    return a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.faceName == b.faceName;
}

// Ends a thin line so that it leaves out the pixel of its last point, as Windows' lines do. Qt's thin
// lines cover every pixel from the one holding their first point to the one holding their last, so
// the line stops one pixel short along its main axis. A line over one pixel or less leaves only the
// pixel of its first point, which the line before ends on when there is one.
void LeaveOutLastPoint(QPolygonF& line)
{
    const QPointF from = line[line.size() - 2];
    const QPointF delta = line.back() - from;
    const double major = std::max(std::abs(delta.x()), std::abs(delta.y()));
    if (major > 1.0) {
        line.back() -= delta / major;
    } else if (line.size() > 2) {
        line.removeLast();
    } else {
        const QPointF pixel(std::floor(from.x()), std::floor(from.y()));
        line = {pixel + QPointF(0.25, 0.25), pixel + QPointF(0.5, 0.5)};
    }
}

void PaintFigure(QPainter& painter, const QPainterPath& path, const QPen& pen, const QBrush& brush)
{
    if (brush.style() != Qt::NoBrush)
        painter.fillPath(path, brush);
    if (pen.style() != Qt::NoPen)
        painter.strokePath(path, pen);
}

// Paints a filled and outlined figure in an inverting composition mode so that each of its pixels
// takes the operation once (filling and then outlining would invert the outline's pixels twice,
// leaving them as they were): the figure is painted normally into an image of its own, which is then
// combined with the device through a clip to exactly the pixels it covers, in device pixels.
void PaintFigureInverting(QPainter& painter, const QPainterPath& path, const QPen& pen, const QBrush& brush,
                          QPainter::CompositionMode mode)
{
    const QPaintDevice& device = *painter.device();
    const qreal ratio = device.devicePixelRatio();
    const qreal margin = pen.widthF() / 2 + 2;
    const QRectF area = path.controlPointRect()
                            .adjusted(-margin, -margin, margin, margin)
                            .intersected(QRectF(0, 0, device.width(), device.height()));
    const QRect pixels = QRectF(area.topLeft() * ratio, area.bottomRight() * ratio).toAlignedRect();
    if (pixels.isEmpty())
        return;
    QImage figure(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    figure.fill(Qt::transparent);
    {
        QPainter figurePainter(&figure);
        figurePainter.translate(-pixels.topLeft());
        figurePainter.scale(ratio, ratio);
        PaintFigure(figurePainter, path, pen, brush);
    }
    const QRegion footprint =
        QRegion(QBitmap::fromImage(figure.createAlphaMask())).translated(pixels.topLeft());
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.setClipRegion(footprint, Qt::IntersectClip);
    painter.setCompositionMode(mode);
    painter.drawImage(pixels.topLeft(), figure);
}

}  // namespace

QtDeviceContext::QtDeviceContext(QPainter& painter)
    : painter_(painter), dpiX_(UsableDpi(painter.device()->logicalDpiX())),
      dpiY_(UsableDpi(painter.device()->logicalDpiY())), rasterOps_(IsRasterEngine(painter))
{
    painter_.save();
    painter_.resetTransform();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setOpacity(1.0);
    painter_.setLayoutDirection(Qt::LeftToRight);
    if (painter_.hasClipping())
        deviceClip_ = painter_.clipRegion();
}

QtDeviceContext::~QtDeviceContext()
{
    FlushStamps();
    painter_.restore();
}

void QtDeviceContext::PreparePrimitive()
{
    // What the painter draws next lies over the stamps made before.
    FlushStamps();
    if (!painter_.worldTransform().isIdentity())
        painter_.resetTransform();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const std::optional<DcRect>& clip = State().clip;
    if (clipApplied_ && appliedClip_ == clip)
        return;
    if (clip) {
        QRegion region(QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
        painter_.setClipRegion(deviceClip_ ? region.intersected(*deviceClip_) : region);
    } else if (deviceClip_) {
        painter_.setClipRegion(*deviceClip_);
    } else {
        // Dropped, not just switched off: a later intersection must not meet an old clip area.
        painter_.setClipRegion(QRegion(), Qt::NoClip);
    }
    appliedClip_ = clip;
    clipApplied_ = true;
}

int QtDeviceContext::GetDeviceCaps(DeviceCap cap) const
{
    const QPaintDevice& device = *painter_.device();
    const auto* paged = dynamic_cast<const QPagedPaintDevice*>(&device);
    // A paged device draws in the printable area of its paper, at its resolution.
    const auto paper = [&] { return paged->pageLayout().fullRectPixels(device.logicalDpiX()); };
    const auto printable = [&] { return paged->pageLayout().paintRectPixels(device.logicalDpiX()); };
    switch (cap) {
    case DeviceCap::HorzRes: return device.width();
    case DeviceCap::VertRes: return device.height();
    case DeviceCap::HorzSize: return device.widthMM();
    case DeviceCap::VertSize: return device.heightMM();
    case DeviceCap::LogPixelsX: return dpiX_;
    case DeviceCap::LogPixelsY: return dpiY_;
    case DeviceCap::PhysicalWidth: return paged ? paper().width() : device.width();
    case DeviceCap::PhysicalHeight: return paged ? paper().height() : device.height();
    case DeviceCap::PhysicalOffsetX: return paged ? printable().left() - paper().left() : 0;
    case DeviceCap::PhysicalOffsetY: return paged ? printable().top() - paper().top() : 0;
    }
    return 0;
}

bool QtDeviceContext::IsPrinting() const
{
    const QPaintEngine* engine = painter_.paintEngine();
    return dynamic_cast<const QPagedPaintDevice*>(painter_.device()) != nullptr ||
           (engine && engine->type() == QPaintEngine::SVG);
}

QPointF QtDeviceContext::ToDevice(DcPoint point) const
{
    const LogicalMapping mapping = Mapping();
    return {mapping.viewportOrigin.x + point.x * mapping.scaleX,
            mapping.viewportOrigin.y + point.y * mapping.scaleY};
}

QRectF QtDeviceContext::ToDeviceRect(const DcRect& rect) const
{
    const QPointF a = ToDevice({rect.left, rect.top});
    const QPointF b = ToDevice({rect.right, rect.bottom});
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRectF QtDeviceContext::EllipseRect(const DcRect& bounds) const
{
    QRectF rect = ToDeviceRect(bounds);
    rect.setRight(std::max(rect.left(), rect.right() - 0.5));
    rect.setBottom(std::max(rect.top(), rect.bottom() - 0.5));
    return rect;
}

const QPen& QtDeviceContext::DevicePen() const
{
    const Pen& pen = State().pen;
    const double scaleX = Mapping().scaleX;
    if (penCache_ && penCache_->pen == pen && penCache_->scaleX == scaleX)
        return penCache_->devicePen;
    QPen devicePen(Qt::NoPen);
    if (pen.style != PenStyle::Null) {
        devicePen = QPen(ToQColor(pen.colour));
        // Width 0 is Qt's cosmetic pen, one device unit wide whatever the mapping.
        const double width = pen.width > 0 ? std::max(1.0, pen.width * std::abs(scaleX)) : 0.0;
        devicePen.setWidthF(width);
        if (IsThin(devicePen)) {
            // Every pixel the path passes, both ends included (Polyline leaves out the last point).
            devicePen.setCapStyle(Qt::SquareCap);
            devicePen.setJoinStyle(Qt::MiterJoin);
        } else {
            devicePen.setCapStyle(Qt::RoundCap);
            devicePen.setJoinStyle(Qt::RoundJoin);
        }
        switch (pen.style) {
        case PenStyle::Dash: devicePen.setDashPattern(kDashPattern); break;
        case PenStyle::Dot: devicePen.setDashPattern(kDotPattern); break;
        case PenStyle::DashDot: devicePen.setDashPattern(kDashDotPattern); break;
        case PenStyle::Solid:
        case PenStyle::Null: break;
        }
    }
    penCache_ = DevicePenCache{pen, scaleX, devicePen};
    return penCache_->devicePen;
}

QtDeviceContext::DeviceFontEntry& QtDeviceContext::DeviceFont() const
{
    const Font& selected = State().font;
    const double scaleY = std::abs(Mapping().scaleY);
    const auto sameFont = [&](const std::unique_ptr<DeviceFontEntry>& entry) {
        return entry->scaleY == scaleY && SameFontInAnyTurn(entry->font, selected);
    };
    if (!fonts_.empty() && sameFont(fonts_.back()))
        return *fonts_.back();
    if (const auto kept = std::find_if(fonts_.begin(), fonts_.end(), sameFont); kept != fonts_.end()) {
        std::rotate(kept, kept + 1, fonts_.end());
        return *fonts_.back();
    }
    Font font = selected;
    font.escapement = 0;
    QFont deviceFont(FamilyFor(font.faceName));
    deviceFont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.height * scaleY))));
    // Qt numbers weights as Windows does; Windows' 0 means "don't care".
    deviceFont.setWeight(font.weight > 0 ? static_cast<QFont::Weight>(std::min(font.weight, 1000))
                                         : QFont::Normal);
    deviceFont.setItalic(font.italic);
    deviceFont.setUnderline(font.underline);
    // Windows places text without kerning; measures and drawing agree either way.
    deviceFont.setKerning(false);
    // Screen texts are drawn unsmoothed, as the program's plans have always shown them; it also lets
    // the thousands of labels of a plan be stamped from cached characters.
    if (!IsPrinting())
        deviceFont.setStyleStrategy(QFont::NoAntialias);
    if (fonts_.size() == kKeptFonts)
        fonts_.erase(fonts_.begin());
    auto entry = std::make_unique<DeviceFontEntry>();
    entry->font = font;
    entry->scaleY = scaleY;
    entry->deviceFont = deviceFont;
    entry->metrics = QFontMetricsF(deviceFont, painter_.device());
    entry->ascent = entry->metrics.ascent();
    entry->descent = entry->metrics.descent();
    entry->laysOutByCharacters = TextStamps::LaysOutByCharacters(deviceFont);
    entry->stamped = TextStamps::CanStamp(deviceFont);
    fonts_.push_back(std::move(entry));
    return *fonts_.back();
}

const QFontMetricsF& QtDeviceContext::DeviceFontMetrics() const
{
    return DeviceFont().metrics;
}

const QtDeviceContext::DeviceFontEntry::Character& QtDeviceContext::CharacterOf(DeviceFontEntry& entry,
                                                                                unsigned char character) const
{
    DeviceFontEntry::Character& made = entry.characters[character];
    if (!made.made) {
        if (!entry.rawFont)
            entry.rawFont = QRawFont::fromFont(entry.deviceFont);
        const QChar shown(character);  // a Latin-1 character
        int count = 1;
        entry.rawFont->glyphIndexesForChars(&shown, 1, &made.glyph, &count);
        made.advance = entry.metrics.horizontalAdvance(shown);
        made.made = true;
    }
    return made;
}

double QtDeviceContext::AdvanceOf(DeviceFontEntry& entry, const std::string& text) const
{
    double advance = 0.0;
    for (const char character : text)
        advance += CharacterOf(entry, static_cast<unsigned char>(character)).advance;
    return advance;
}

bool QtDeviceContext::DrawGlyphs(DeviceFontEntry& entry, QPointF start, const std::string& text)
{
    glyphs_.clear();
    glyphPositions_.clear();
    QPointF pen = start;
    for (const char character : text) {
        const DeviceFontEntry::Character& glyph = CharacterOf(entry, static_cast<unsigned char>(character));
        // A character the face lacks is left to Qt, which takes it from another face.
        if (glyph.glyph == 0)
            return false;
        glyphs_.push_back(glyph.glyph);
        glyphPositions_.push_back(pen);
        pen.rx() += glyph.advance;
    }
    if (glyphs_.empty())
        return true;
    glyphRun_.setRawFont(*entry.rawFont);
    glyphRun_.setRawData(glyphs_.data(), glyphPositions_.data(), static_cast<int>(glyphs_.size()));
    painter_.drawGlyphRun(QPointF(0, 0), glyphRun_);
    return true;
}

bool QtDeviceContext::HasRasterOps() const
{
    return rasterOps_;
}

void QtDeviceContext::DrawFigure(const QPainterPath& path, Filling filling)
{
    const DrawState& state = State();
    PreparePrimitive();
    const QPen& pen = DevicePen();
    const bool fills = filling == Filling::PenAndBrush && state.brush.style == BrushStyle::Solid;
    const QBrush brush = fills ? QBrush(ToQColor(state.brush.colour)) : QBrush(Qt::NoBrush);
    if (state.rasterOp == RasterOp::CopyPen || !HasRasterOps()) {
        PaintFigure(painter_, path, pen, brush);
        return;
    }
    const QPainter::CompositionMode mode = CompositionFor(state.rasterOp);
    if (fills && pen.style() != Qt::NoPen) {
        PaintFigureInverting(painter_, path, pen, brush, mode);
        clipApplied_ = false;  // the figure's footprint became the clip
        return;
    }
    painter_.setCompositionMode(mode);
    PaintFigure(painter_, path, pen, brush);
}

void QtDeviceContext::DrawLine(DcPoint from, DcPoint to)
{
    const DcPoint ends[] = {from, to};
    DrawPolyline(ends, 2);
}

void QtDeviceContext::Polyline(const std::vector<DcPoint>& points)
{
    DrawPolyline(points.data(), points.size());
}

void QtDeviceContext::DrawPolyline(const DcPoint* points, std::size_t count)
{
    QPolygonF& line = line_;
    line.clear();
    for (std::size_t k = 0; k < count; ++k) {
        const QPointF device = ToDevice(points[k]);
        if (line.isEmpty() || device != line.back())
            line.append(device);
    }
    if (line.size() < 2)
        return;
    const QPen& pen = DevicePen();
    if (pen.style() == Qt::NoPen)
        return;
    if (!HasRasterOps()) {
        if (IsThin(pen))
            LeaveOutLastPoint(line);
        StrokeLine(line, pen);
        return;
    }
    if (!IsThin(pen)) {
        // A wide line's segments overlap at the joins: stroked as one path, each pixel turns once.
        QPainterPath path;
        path.addPolygon(line);
        DrawFigure(path, Filling::PenOnly);
        return;
    }
    LeaveOutLastPoint(line);
    // A lone thin solid line drawn over what lies beneath is stamped, where the image takes stamps.
    QRect clip;
    if (line.size() == 2 && pen.style() == Qt::SolidLine && State().rasterOp == RasterOp::CopyPen) {
        if (TextStamps* stamps = Stamps(clip)) {
            stamps->AddLine(line[0], line[1], pen.color(), clip);
            return;
        }
    }
    // Other thin lines go straight to the device, the quickest way Qt has.
    PreparePrimitive();
    if (State().rasterOp != RasterOp::CopyPen && HasRasterOps())
        painter_.setCompositionMode(CompositionFor(State().rasterOp));
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(line);
}

void QtDeviceContext::StrokeLine(const QPolygonF& line, const QPen& pen)
{
    PreparePrimitive();
    if (painter_.pen() != pen)
        painter_.setPen(pen);
    if (painter_.brush().style() != Qt::NoBrush)
        painter_.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.addPolygon(line);
    painter_.drawPath(path);
}

void QtDeviceContext::Polygon(const std::vector<DcPoint>& points)
{
    if (points.size() < 2)
        return;
    QPolygonF corners;
    corners.reserve(static_cast<qsizetype>(points.size()));
    for (const DcPoint& point : points)
        corners.append(ToDevice(point));
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    path.setFillRule(State().fillMode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    DrawFigure(path, Filling::PenAndBrush);
}

void QtDeviceContext::Ellipse(const DcRect& bounds)
{
    QPainterPath path;
    path.addEllipse(EllipseRect(bounds));
    DrawFigure(path, Filling::PenAndBrush);
}

void QtDeviceContext::Arc(const DcRect& bounds, DcPoint start, DcPoint end)
{
    const QRectF rect = EllipseRect(bounds);
    const double rx = rect.width() / 2;
    const double ry = rect.height() / 2;
    // Qt's arc angles are the ellipse's parameter, anticlockwise as seen on the device: the angle
    // of the point where a ray from the centre meets the ellipse follows from the ray's direction
    // with each axis divided by its radius.
    const auto angleOf = [&](DcPoint through) {
        const QPointF ray = ToDevice(through) - rect.center();
        return std::atan2(-ray.y() * rx, ray.x() * ry) * 180.0 / std::numbers::pi;
    };
    const double from = angleOf(start);
    const double to = angleOf(end);
    // Turning from logical +x towards logical -y is anticlockwise as seen unless the mapping turns
    // one axis over.
    const LogicalMapping mapping = Mapping();
    const bool anticlockwise = (mapping.scaleX > 0) == (mapping.scaleY > 0);
    double sweep = std::fmod(anticlockwise ? to - from + 720.0 : from - to + 720.0, 360.0);
    if (sweep == 0.0)
        sweep = 360.0;  // start and end on one ray: the whole ellipse
    QPainterPath path;
    path.arcMoveTo(rect, from);
    path.arcTo(rect, from, anticlockwise ? sweep : -sweep);
    DrawFigure(path, Filling::PenOnly);
}

void QtDeviceContext::FillRect(const DcRect& rect, Rgb colour)
{
    PreparePrimitive();
    painter_.fillRect(ToDeviceRect(rect), ToQColor(colour));
}

TextStamps* QtDeviceContext::Stamps(QRect& clip)
{
    // Whether the device takes stamps is decided once; the clip area again when the context's own
    // changes.
    if (!stampsDecided_) {
        stampsDecided_ = true;
        QPaintDevice* device = painter_.device();
        auto* image = device != nullptr && device->devType() == QInternal::Image
                          ? static_cast<QImage*>(device)
                          : nullptr;
        if (image != nullptr && TextStamps::TakesStamps(*image) &&
            (!deviceClip_ || deviceClip_->rectCount() == 1))
            stamps_ = std::make_unique<TextStamps>(*image);
    }
    if (!stamps_)
        return nullptr;
    const std::optional<DcRect>& own = State().clip;
    if (!stampClipFor_ || *stampClipFor_ != own) {
        QRect area = static_cast<QImage*>(painter_.device())->rect();
        if (deviceClip_)
            area = area.intersected(deviceClip_->boundingRect());
        if (own)
            area =
                area.intersected(QRect(own->left, own->top, own->right - own->left, own->bottom - own->top));
        stampClip_ = area;
        stampClipFor_ = own;
    }
    clip = stampClip_;
    return stamps_.get();
}

void QtDeviceContext::FlushStamps()
{
    if (stamps_)
        stamps_->Flush();
}

void QtDeviceContext::SetPixel(DcPoint point, Rgb colour)
{
    const DcPoint device = LogicalToDevice(point);
    // The plan marks every point with a pixel: written into an image it costs next to nothing,
    // through the painter a rectangle fill each.
    QRect clip;
    if (TextStamps* stamps = Stamps(clip)) {
        stamps->AddPixel(QPoint(device.x, device.y), ToQColor(colour), clip);
        return;
    }
    PreparePrimitive();
    painter_.fillRect(QRectF(device.x, device.y, 1.0, 1.0), ToQColor(colour));
}

void QtDeviceContext::TextOut(DcPoint point, const std::string& text)
{
    const DrawState& state = State();
    DeviceFontEntry& entry = DeviceFont();
    const QFont& font = entry.deviceFont;
    const QFontMetricsF& metrics = entry.metrics;
    // Texts that Qt lays out character by character are laid out here from their characters,
    // sparing Qt's text layout.
    const bool byCharacters = entry.laysOutByCharacters && TextStamps::IsLatin1(text);

    // Where the text starts on its baseline, from the reference point.
    const bool measured =
        state.textAlign.horizontal != HorizontalAlign::Left || state.backgroundMode == BackgroundMode::Opaque;
    double advance = 0.0;
    if (measured)
        advance = byCharacters ? AdvanceOf(entry, text) : metrics.horizontalAdvance(ToQString(text));
    double x = 0.0;
    switch (state.textAlign.horizontal) {
    case HorizontalAlign::Left: break;
    case HorizontalAlign::Centre: x = -advance / 2; break;
    case HorizontalAlign::Right: x = -advance; break;
    }
    double baseline = 0.0;
    switch (state.textAlign.vertical) {
    case VerticalAlign::Top: baseline = entry.ascent; break;
    case VerticalAlign::Baseline: break;
    case VerticalAlign::Bottom: baseline = -entry.descent; break;
    }

    // Texts along the rows or columns on a transparent background, the most of them, are stamped.
    const QPointF origin = ToDevice(point);
    const QColor colour = ToQColor(state.textColour);
    const LogicalMapping mapping = Mapping();
    const std::optional<int> quarterTurns = QuarterTurnsOf(state.font.escapement, mapping);
    QRect clip;
    if (quarterTurns && state.backgroundMode == BackgroundMode::Transparent && entry.stamped &&
        byCharacters) {
        if (TextStamps* stamps = Stamps(clip)) {
            FontStamps*& turned = entry.stamps[static_cast<std::size_t>(*quarterTurns)];
            if (turned == nullptr)
                turned = &TextStamps::StampsOf(font, *quarterTurns);
            stamps->AddText(*turned, origin + QuarterTurned(QPointF(x, baseline), *quarterTurns), text,
                            colour, clip);
            return;
        }
    }

    PreparePrimitive();
    // The painter turns to the baseline's direction on the device; a turn never mirrors the glyphs.
    painter_.translate(origin);
    const bool level = state.font.escapement % 3600 == 0;
    if (!level)
        painter_.rotate(BaselineDegrees(state.font.escapement, mapping));
    if (state.backgroundMode == BackgroundMode::Opaque)
        painter_.fillRect(QRectF(x, baseline - entry.ascent, advance, entry.ascent + entry.descent),
                          ToQColor(state.backgroundColour));
    if (painter_.pen().color() != colour || painter_.pen().style() != Qt::SolidLine)
        painter_.setPen(colour);
    // Turned texts go straight to their glyphs, sparing Qt's text layout; Qt places level texts on
    // the pixel grid in its own way.
    if (!level && byCharacters && DrawGlyphs(entry, QPointF(x, baseline), text))
        return;
    if (painter_.font() != font)
        painter_.setFont(font);
    painter_.drawText(QPointF(x, baseline), ToQString(text));
}

DcSize QtDeviceContext::GetTextExtent(const std::string& text) const
{
    const QFontMetricsF& metrics = DeviceFontMetrics();
    const LogicalMapping mapping = Mapping();
    const QString measured = ToQString(text);
    return {ToLogical(metrics.horizontalAdvance(measured), mapping.scaleX), GetTextMetrics().height};
}

TextMetrics QtDeviceContext::GetTextMetrics() const
{
    const QFontMetricsF& metrics = DeviceFontMetrics();
    const LogicalMapping mapping = Mapping();
    TextMetrics measures;
    measures.ascent = ToLogical(metrics.ascent(), mapping.scaleY);
    measures.descent = ToLogical(metrics.descent(), mapping.scaleY);
    measures.height = measures.ascent + measures.descent;
    measures.averageCharWidth = ToLogical(metrics.averageCharWidth(), mapping.scaleX);
    return measures;
}

AbcWidths QtDeviceContext::GetCharAbcWidths(char ch) const
{
    const QFontMetricsF& metrics = DeviceFontMetrics();
    const double scale = Mapping().scaleX;
    const QString shown = ToQString(std::string(1, ch));
    const QChar character = shown.front();  // every Windows-1252 byte is one character
    AbcWidths widths;
    widths.a = ToLogical(metrics.leftBearing(character), scale);
    widths.c = ToLogical(metrics.rightBearing(character), scale);
    widths.b = ToLogical(metrics.horizontalAdvance(character), scale) - widths.a - widths.c;
    return widths;
}

}  // namespace qm
