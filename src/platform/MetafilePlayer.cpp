/*
 * Plays a parsed metafile on a device context, stretched onto a destination rectangle and
 * optionally turned about its centre. A Player visits the records in order, and the overload of
 * Play for each record type either changes the picture's state or draws with it. Coordinates pass
 * from logical units through the world and page transforms to the picture's device, and from there
 * to the context; UpdateTransform keeps the product of these steps and must run after a change to
 * any of them. While a path is open, lines and closed shapes are collected as figures instead of
 * drawn, until a fill or stroke record draws them.
 */
#include "platform/MetafilePlayer.h"

#include "platform/CurveFlattening.h"
#include "platform/DeviceContext.h"
#include "platform/EmfFormat.h"
#include "platform/Metafile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <variant>

namespace qm {

namespace {

using namespace metafile;

// Coordinates beyond this (a damaged or far-flung picture) stop there instead of overflowing.
constexpr double kCoordinateLimit = 1 << 30;
// Object indices are 16-bit in both formats; a picture's saved states are kept up to this many.
constexpr std::uint32_t kMostObjects = 0x10000;
constexpr std::size_t kMostSavedStates = 4096;
// Bitmaps are sampled at most this many cells across and down.
constexpr int kMostBitmapCells = 4096;
// A transform whose cross terms are this small against its scales keeps axes parallel.
constexpr double kAxisTolerance = 1e-9;
// Windows' mapping modes with fixed units, in millimetres a logical unit.
constexpr double kLoMetric = 0.1;
constexpr double kHiMetric = 0.01;
constexpr double kLoEnglish = 0.254;
constexpr double kHiEnglish = 0.0254;
constexpr double kTwips = 25.4 / 1440.0;

// The values are those of Windows' MM_ constants, so a record's number is compared with them as it
// stands. A number outside 1 to 8 is kept too and ends in the default case of FixedScale.
enum MapMode : std::uint32_t {
    kText = 1,
    kLoMetricMode = 2,
    kHiMetricMode = 3,
    kLoEnglishMode = 4,
    kHiEnglishMode = 5,
    kTwipsMode = 6,
    kIsotropic = 7,
    kAnisotropic = 8,
};

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double e = 0.0;
    double f = 0.0;

    PointF Apply(PointF p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This transform, then next.
    Affine Then(const Affine& next) const
    {
        // The order matters. Doubling and then shifting by 10 takes x = 3 to 16; shifting first
        // and then doubling takes it to 26.
        return {next.a * a + next.c * b, next.b * a + next.d * b,          next.a * c + next.c * d,
                next.b * c + next.d * d, next.a * e + next.c * f + next.e, next.b * e + next.d * f + next.f};
    }
    // Its size is the factor by which areas grow; a negative sign means that the transform
    // mirrors, which reverses the sense of arcs.
    double Determinant() const { return a * d - b * c; }
    bool KeepsAxes() const
    {
        // The test is relative to the scales, so a half turn, whose computed sine is about 1e-16
        // instead of 0, still passes. A quarter turn fails, because its cross terms carry the
        // whole scale.
        return std::abs(b) <= kAxisTolerance * (std::abs(a) + std::abs(d)) &&
               std::abs(c) <= kAxisTolerance * (std::abs(a) + std::abs(d));
    }
};

// The second member, m12, is what x adds to y', and m21 is what y adds to x'; swapping them would
// reverse rotations.
Affine FromXform(const Xform& x)
{
    return {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy};
}

// Rounds to the nearest unit, halves away from zero (2.5 gives 3, -2.5 gives -3). Clamping comes
// before the cast so that the result fits an int even for an infinite value; not-a-number has to
// be caught first because clamping leaves it unchanged.
int ToDevice(double value)
{
    if (!(value == value))  // not a number
        return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)));
}

DcPoint Rounded(PointF p)
{
    return {ToDevice(p.x), ToDevice(p.y)};
}

PointF ToF(DcPoint p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

RectF ToF(const DcRect& r)
{
    return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right),
            static_cast<double>(r.bottom)};
}

// The mask removes the other bits of the style word, such as the geometric flag that DcPen tests.
// Styles without an exact counterpart take a near one: dash-dot-dot is drawn as dash-dot and a
// user-defined pattern as dashes.
PenStyle PenStyleOf(std::uint32_t style)
{
    switch (style & emf::kPenStyleMask) {
    case emf::kPenDash:
    case emf::kPenUserStyle: return PenStyle::Dash;
    case emf::kPenDot:
    case emf::kPenAlternate: return PenStyle::Dot;
    case emf::kPenDashDot:
    case emf::kPenDashDotDot: return PenStyle::DashDot;
    case emf::kPenNull: return PenStyle::Null;
    default: return PenStyle::Solid;
    }
}

TextAlign TextAlignOf(std::uint32_t align)
{
    TextAlign result;
    // Windows' centre value (6) contains the bit for right (2), and baseline (24) the bit for
    // bottom (8). The wider values are therefore compared whole and first; testing right first
    // would turn centred text into right-aligned text.
    if ((align & emf::kAlignCentre) == emf::kAlignCentre)
        result.horizontal = HorizontalAlign::Centre;
    else if ((align & emf::kAlignRight) != 0)
        result.horizontal = HorizontalAlign::Right;
    if ((align & emf::kAlignBaseline) == emf::kAlignBaseline)
        result.vertical = VerticalAlign::Baseline;
    else if ((align & emf::kAlignBottom) != 0)
        result.vertical = VerticalAlign::Bottom;
    return result;
}

// The two operations that depend on what is already drawn are kept; any other value draws as a
// plain copy of the pen.
RasterOp RasterOpOf(std::uint32_t rop2)
{
    if (rop2 == emf::kRop2Not)
        return RasterOp::Not;
    if (rop2 == emf::kRop2NotXorPen)
        return RasterOp::NotXorPen;
    return RasterOp::CopyPen;
}

// The state a picture's records set, kept and restored by SaveDC and RestoreDC.
struct PictureState {
    // These starting values follow a fresh Windows device context: black thin pen, white brush,
    // opaque background, alternate filling. A picture that draws before selecting anything relies
    // on them.
    PenDefinition pen{emf::kPenSolid, 0, {}};
    BrushDefinition brush{emf::kBrushSolid, {255, 255, 255}, 0};
    std::optional<FontDefinition> font;  // none: the device's default font
    Rgb textColour{};
    Rgb backgroundColour{255, 255, 255};
    std::uint32_t backgroundMode = emf::kOpaque;
    std::uint32_t polyFillMode = emf::kAlternate;
    std::uint32_t rop2 = emf::kRop2CopyPen;
    std::uint32_t textAlign = 0;
    // This is counterclockwise; DeviceArcTowardsMinusY compares only with the clockwise value, so
    // any other number counts as counterclockwise.
    std::uint32_t arcDirection = 1;
    std::uint32_t mapMode = kText;
    PointF windowOrg{};
    PointF windowExt{1.0, 1.0};
    PointF viewportOrg{};
    PointF viewportExt{1.0, 1.0};
    Affine world;
    // Held in logical units and mapped only when used, so a transform set between a MoveTo and a
    // LineTo also applies to the line's start.
    PointF current{};
};

using PictureObject = std::variant<std::monostate, PenDefinition, BrushDefinition, FontDefinition>;

// One run of a path. Its points are already in the context's units, so a transform set after they
// were recorded does not move them. A closed figure does not repeat its first point; FillRings
// adds it when outlining.
struct Figure {
    std::vector<DcPoint> points;
    bool closed = false;
};

// Holds everything one playing needs: the transforms, the current and saved states, the object
// table and the path. It keeps references to the picture and the context, so both must outlive it.
class Player {
public:
    Player(const Metafile& picture, DeviceContext& dc, const DcRect& destination, double rotationDegrees)
        : picture_(picture), dc_(dc)
    {
        const PictureFrame& frame = picture.Frame();
        // An empty frame would divide by zero below; a side of 1 stands in for it.
        const double width = frame.Width() != 0.0 ? frame.Width() : 1.0;
        const double height = frame.Height() != 0.0 ? frame.Height() : 1.0;
        const double sx = (destination.right - destination.left) / width;
        const double sy = (destination.bottom - destination.top) / height;
        // Takes the frame's left top corner to the destination's. With a frame from 0 to 200 and a
        // destination from 100 to 200, sx is 0.5 and x = 50 lands on 125.
        const Affine toDestination{
            sx, 0.0, 0.0, sy, destination.left - frame.left * sx, destination.top - frame.top * sy};
        const double angle = rotationDegrees * std::numbers::pi / 180.0;
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        const double cx = (destination.left + destination.right) / 2.0;
        const double cy = (destination.top + destination.bottom) / 2.0;
        // About the centre: the x axis goes to (cos, -sin).
        const Affine turn{
            cosine, -sine, sine, cosine, cx - cosine * cx - sine * cy, cy + sine * cx - cosine * cy};
        // Without rotation the turn is left out, which spares the coordinates the rounding errors
        // of adding and subtracting the centre.
        deviceToDc_ = rotationDegrees == 0.0 ? toDestination : toDestination.Then(turn);
        if (picture.WindowMapsToFrame()) {
            state_.mapMode = kAnisotropic;
            // Window and viewport both start as the frame, so the page begins as the identity.
            // Later records can move only the window, which keeps it stretched over the frame.
            state_.windowOrg = state_.viewportOrg = {frame.left, frame.top};
            state_.windowExt = state_.viewportExt = {width, height};
        }
        // The constructor has changed deviceToDc_ and perhaps the page, so the derived transforms
        // must be computed before the first record is played.
        UpdateTransform();
    }

    void Run()
    {
        // PrepareFigure leaves its pen, brush and modes selected, so the context is saved before
        // the first record and restored after the last.
        dc_.SaveState();
        // The overload is chosen at compile time for each alternative of the variant; a new record
        // type that no Play accepts does not compile.
        for (const Record& record : picture_.Records())
            std::visit([this](const auto& r) { Play(r); }, record);
        dc_.RestoreState();
    }

private:
    // --- State ------------------------------------------------------------------------------------

    // Device units a logical unit in each direction for the fixed mapping modes (from the reference
    // device's pixels a millimetre); none for the modes that use the extents.
    std::optional<PointF> FixedScale(std::uint32_t mode) const
    {
        // For a device of 1024 pixels over 320 mm the ratio is 3.2 pixels a millimetre, so the 0.1
        // mm mode gives 0.32 across and -0.32 down. If the header gives no positive millimetre
        // size, 96 pixels an inch is assumed.
        const MetafileHeader& header = picture_.Header();
        const double perMmX = header.deviceMillimetres.cx > 0
                                  ? static_cast<double>(header.devicePixels.cx) / header.deviceMillimetres.cx
                                  : 96.0 / 25.4;
        const double perMmY = header.deviceMillimetres.cy > 0
                                  ? static_cast<double>(header.devicePixels.cy) / header.deviceMillimetres.cy
                                  : 96.0 / 25.4;
        // In the metric, English and twip modes y grows upwards while the device's y grows
        // downwards, hence the minus.
        const auto metric = [&](double mm) { return PointF{perMmX * mm, -perMmY * mm}; };
        switch (mode) {
        case kLoMetricMode: return metric(kLoMetric);
        case kHiMetricMode: return metric(kHiMetric);
        case kLoEnglishMode: return metric(kLoEnglish);
        case kHiEnglishMode: return metric(kHiEnglish);
        case kTwipsMode: return metric(kTwips);
        case kIsotropic:
        case kAnisotropic: return std::nullopt;
        // Text mode and unknown numbers count one logical unit as one device unit.
        default: return PointF{1.0, 1.0};
        }
    }

    PointF PageScale() const
    {
        if (const std::optional<PointF> fixed = FixedScale(state_.mapMode))
            return *fixed;
        // A zero window extent, which cannot be divided by, gives the scale 1 in that direction.
        const PointF& w = state_.windowExt;
        const PointF& v = state_.viewportExt;
        PointF scale{w.x != 0.0 ? v.x / w.x : 1.0, w.y != 0.0 ? v.y / w.y : 1.0};
        if (state_.mapMode == kIsotropic) {
            // The isotropic mode uses the smaller size for both axes but keeps their directions. A
            // viewport of 200 by -100 over a window of 100 by 100 gives 2 and -1, which become 1
            // and -1.
            const double least = std::min(std::abs(scale.x), std::abs(scale.y));
            scale = {std::copysign(least, scale.x), std::copysign(least, scale.y)};
        }
        return scale;
    }

    // Recomputes what depends on the world, the mapping mode, the origins and the extents. Any
    // code that changes one of these in state_, or replaces state_, must call this before the next
    // drawing.
    void UpdateTransform()
    {
        const PointF scale = PageScale();
        const Affine page{scale.x,
                          0.0,
                          0.0,
                          scale.y,
                          state_.viewportOrg.x - state_.windowOrg.x * scale.x,
                          state_.viewportOrg.y - state_.windowOrg.y * scale.y};
        // The world acts on logical coordinates first and the page on its result; the destination
        // comes last. toDevice_ is kept apart from full_ because arcs need the mirroring of the
        // picture's own part alone.
        toDevice_ = state_.world.Then(page);
        full_ = toDevice_.Then(deviceToDc_);
        keepsAxes_ = full_.KeepsAxes();
        // The geometric mean of the two scales, since a pen has a single width: scales of 2 and 8
        // give 4. Rotation does not change it.
        penScale_ = std::sqrt(std::abs(full_.Determinant()));
        // The length that a vertical unit step has on the context, so text height follows the
        // vertical scale even when the picture is turned.
        textHeightScale_ = std::hypot(full_.c, full_.d);
    }

    PointF Map(PointF p) const { return full_.Apply(p); }
    DcPoint MapToDc(PointF p) const { return Rounded(Map(p)); }
    DcPoint MapToDc(DcPoint p) const { return MapToDc(ToF(p)); }

    std::vector<DcPoint> MapAll(const std::vector<PointF>& points) const
    {
        std::vector<DcPoint> out;
        out.reserve(points.size());
        for (const PointF& p : points)
            out.push_back(MapToDc(p));
        return out;
    }

    // The sense of arcs on the picture's device: Windows' counterclockwise (from x towards -y) unless
    // the picture chose clockwise.
    bool DeviceArcTowardsMinusY() const { return state_.arcDirection != emf::kClockwise; }

    // Segments for a curve in bounds (picture units) by its size on the context.
    int SegmentsFor(const RectF& bounds) const
    {
        // Takes pi times the mean of the two sides as the outline's length: exact for a circle,
        // close enough for an ellipse to choose a number of segments. A circle 100 units across
        // gives about 314.
        const double w = std::abs(bounds.right - bounds.left) * penScale_;
        const double h = std::abs(bounds.bottom - bounds.top) * penScale_;
        return SegmentsForLength(std::numbers::pi * (w + h) / 2);
    }

    Pen DcPen() const
    {
        const PenDefinition& pen = state_.pen;
        Pen result;
        result.style = PenStyleOf(pen.style);
        result.colour = pen.colour;
        // Only geometric pens grow with the picture: width 10 at a pen scale of 0.5 becomes 5.
        // Other pens keep the width a new Pen has.
        if ((pen.style & emf::kPenGeometric) != 0)
            result.width = ToDevice(std::abs(static_cast<double>(pen.width)) * penScale_);
        return result;
    }

    Brush DcBrush() const
    {
        // Brushes that are not solid, such as hatches and patterns, become null here, so figures
        // drawn with them are only outlined.
        if (state_.brush.style == emf::kBrushSolid)
            return {BrushStyle::Solid, state_.brush.colour};
        return {BrushStyle::Null, state_.brush.colour};
    }

    Font DcFont() const
    {
        Font font;
        // The height of a new Font serves as the device's default and is read before anything
        // overwrites it. It applies when no font is selected and when a definition gives height 0.
        const double deviceDefault = font.height;
        if (!state_.font) {
            font.height = ToDevice(deviceDefault * textHeightScale_);
            return font;
        }
        const FontDefinition& def = *state_.font;
        // The sign of the height is dropped; Windows uses it to tell cell height from character
        // height, a difference not made here.
        const double height = def.height == 0 ? deviceDefault : std::abs(static_cast<double>(def.height));
        font.height = ToDevice(height * textHeightScale_);
        // The escapement is the baseline's angle on the picture's device; the destination's mapping
        // turns it, and mirrors it when it mirrors.
        const double turn = std::atan2(-deviceToDc_.b, deviceToDc_.a) * 1800.0 / std::numbers::pi;
        // Angles are in tenths of a degree. A picture turned by 90 degrees gives a turn of 900, so
        // an escapement of 300 becomes 1200; a destination flipped top to bottom has turn 0 and
        // makes it -300.
        const double escapement =
            deviceToDc_.Determinant() < 0 ? turn - def.escapement : turn + def.escapement;
        font.escapement = ToDevice(escapement);
        // A weight of 0 means that no weight was chosen, and an empty face name likewise keeps the
        // face a new Font has.
        font.weight = def.weight == 0 ? kFontWeightNormal : def.weight;
        font.italic = def.italic;
        font.underline = def.underline;
        if (!def.faceName.empty())
            font.faceName = def.faceName;
        return font;
    }

    // Puts the pen, brush and modes of the picture in force for a figure.
    void PrepareFigure()
    {
        // Selected anew for each figure instead of when a record sets them, because the pen's
        // width depends on the transform, which may have changed since the pen was selected.
        dc_.SelectPen(DcPen());
        dc_.SelectBrush(DcBrush());
        dc_.SetRasterOp(RasterOpOf(state_.rop2));
        dc_.SetFillMode(state_.polyFillMode == emf::kWinding ? FillMode::Winding : FillMode::Alternate);
        dc_.SetBackgroundColour(state_.backgroundColour);
        dc_.SetBackgroundMode(state_.backgroundMode == emf::kTransparent ? BackgroundMode::Transparent
                                                                         : BackgroundMode::Opaque);
    }

    // --- Drawing or recording into the path ----------------------------------------------------------

    bool Recording() const { return pathOpen_; }

    Figure& OpenFigure()
    {
        // Starts a figure at the current position when there is none to extend: the path is empty,
        // or its last figure is closed or has no points. The reference returned is valid only
        // until path_ grows.
        if (path_.empty() || path_.back().closed || path_.back().points.empty())
            path_.push_back(Figure{{MapToDc(state_.current)}, false});
        return path_.back();
    }

    // A polyline through points (the context's units): drawn, or a figure of the path. continues
    // joins it to the present figure from the current position (the LineTo family).
    void Lines(std::vector<DcPoint> points, bool continues)
    {
        // The caller prepares the points according to the mode. For a continuing line that is
        // drawn, they must begin with the current position; when recording they must not, since
        // the figure already ends there.
        if (Recording()) {
            if (continues) {
                Figure& figure = OpenFigure();
                figure.points.insert(figure.points.end(), points.begin(), points.end());
            } else {
                path_.push_back(Figure{std::move(points), false});
            }
            return;
        }
        PrepareFigure();
        dc_.Polyline(points);
    }

    // A closed figure, filled and outlined, or a figure of the path.
    void Closed(std::vector<DcPoint> points)
    {
        if (Recording()) {
            path_.push_back(Figure{std::move(points), true});
            return;
        }
        PrepareFigure();
        dc_.Polygon(points);
    }

    // Closed rings filled with the brush and, when stroke, outlined with the pen. Several rings make
    // one area (holes stay open): they are joined into one polygon by bridges from the first ring's
    // first point that run there and back, so they add nothing under either fill rule.
    void FillRings(const std::vector<std::vector<DcPoint>>& rings, bool fill, bool stroke)
    {
        // Every ring must have at least one point, because its first point is read below. Play for
        // PolyPoly drops empty parts and DrawPath drops figures of fewer than two points.
        if (rings.empty())
            return;
        PrepareFigure();
        if (rings.size() == 1 && fill && stroke) {
            dc_.Polygon(rings.front());
            return;
        }
        if (fill) {
            // The null pen keeps the bridges between rings invisible; the picture's pen is put
            // back before the outlines are drawn.
            const Pen pen = dc_.SelectPen(Pen{PenStyle::Null, 0, {}});
            if (rings.size() == 1) {
                dc_.Polygon(rings.front());
            } else {
                // Rings A0 A1 A2 and B0 B1 B2 become A0 A1 A2 A0 B0 B1 B2 B0 A0. The step from A0
                // to B0 is undone by the last one, and a third ring would again start from A0.
                std::vector<DcPoint> joined = rings.front();
                joined.push_back(rings.front().front());
                for (std::size_t i = 1; i < rings.size(); ++i) {
                    joined.insert(joined.end(), rings[i].begin(), rings[i].end());
                    joined.push_back(rings[i].front());
                    joined.push_back(rings.front().front());
                }
                dc_.Polygon(joined);
            }
            dc_.SelectPen(pen);
        }
        if (stroke) {
            // The rings are outlined one by one from their own points, never from the joined
            // polygon, whose bridges would show as lines. The first point is repeated because a
            // polyline does not close itself.
            for (const std::vector<DcPoint>& ring : rings) {
                std::vector<DcPoint> outline = ring;
                outline.push_back(ring.front());
                dc_.Polyline(outline);
            }
        }
    }

    // A rectangle of the picture filled with a colour, no outline.
    void FillArea(const RectF& area, Rgb colour)
    {
        // A rectangle that stays parallel to the axes can be filled from two corners; a turned or
        // sheared one needs all four, and goes through a polygon with a temporary pen and brush.
        if (keepsAxes_) {
            const DcPoint a = MapToDc(PointF{area.left, area.top});
            const DcPoint b = MapToDc(PointF{area.right, area.bottom});
            dc_.FillRect({a.x, a.y, b.x, b.y}, colour);
            return;
        }
        const Pen pen = dc_.SelectPen(Pen{PenStyle::Null, 0, {}});
        const Brush brush = dc_.SelectBrush(Brush{BrushStyle::Solid, colour});
        dc_.Polygon(MapAll({{area.left, area.top},
                            {area.right, area.top},
                            {area.right, area.bottom},
                            {area.left, area.bottom}}));
        dc_.SelectBrush(brush);
        dc_.SelectPen(pen);
    }

    // --- Records ------------------------------------------------------------------------------------

    void Keep(std::uint32_t index, PictureObject object)
    {
        // A larger index is ignored, which bounds the table whatever the records say. An index
        // already in use takes the new object.
        if (index < kMostObjects)
            objects_[index] = std::move(object);
    }
    void Play(const CreatePen& r) { Keep(r.index, r.pen); }
    void Play(const CreateBrush& r) { Keep(r.index, r.brush); }
    void Play(const CreateFont& r) { Keep(r.index, r.font); }
    // An object of a kind that is not drawn still takes its index, replacing what was there;
    // selecting it then changes nothing.
    void Play(const CreateOther& r) { Keep(r.index, std::monostate{}); }
    // Selecting copies the definition into state_, so a pen, brush or font deleted while selected
    // stays in force.
    void Play(const DeleteObject& r) { objects_.erase(r.index); }

    void Play(const SelectObject& r)
    {
        // Stock objects are marked by a bit in the index and never looked up in the table.
        if ((r.index & kStockObjectBit) != 0) {
            SelectStock(r.index);
            return;
        }
        const auto found = objects_.find(r.index);
        // An index without an object leaves the selection as it was.
        if (found == objects_.end())
            return;
        if (const auto* pen = std::get_if<PenDefinition>(&found->second))
            state_.pen = *pen;
        else if (const auto* brush = std::get_if<BrushDefinition>(&found->second))
            state_.brush = *brush;
        else if (const auto* font = std::get_if<FontDefinition>(&found->second))
            state_.font = *font;
    }

    void SelectStock(std::uint32_t index)
    {
        const auto solid = [](std::uint8_t grey) {
            return BrushDefinition{emf::kBrushSolid, {grey, grey, grey}, 0};
        };
        switch (index) {
        case emf::kWhiteBrush:
        case emf::kDcBrush: state_.brush = solid(255); break;
        case emf::kLightGreyBrush: state_.brush = solid(192); break;
        case emf::kGreyBrush: state_.brush = solid(128); break;
        case emf::kDarkGreyBrush: state_.brush = solid(64); break;
        case emf::kBlackBrush: state_.brush = solid(0); break;
        case emf::kNullBrush: state_.brush = {emf::kBrushNull, {}, 0}; break;
        case emf::kWhitePen: state_.pen = {emf::kPenSolid, 0, {255, 255, 255}}; break;
        case emf::kBlackPen:
        case emf::kDcPen: state_.pen = {emf::kPenSolid, 0, {}}; break;
        case emf::kNullPen: state_.pen = {emf::kPenNull, 0, {}}; break;
        // A palette has no effect on drawing here. It needs its own case, or the default below
        // would reset the font.
        case emf::kDefaultPalette: break;
        default: state_.font.reset(); break;  // the stock fonts
        }
    }

    void Play(const SetValue& r)
    {
        switch (r.setting) {
        case Setting::MapMode:
            // A Windows metafile keeps the anisotropic mode set by the constructor; another mode
            // would undo the fit to the frame. The other settings need no update of the transform,
            // as they are read when something is drawn.
            if (!picture_.WindowMapsToFrame()) {
                state_.mapMode = r.value;
                UpdateTransform();
            }
            break;
        case Setting::BackgroundMode: state_.backgroundMode = r.value; break;
        case Setting::PolyFillMode: state_.polyFillMode = r.value; break;
        case Setting::Rop2: state_.rop2 = r.value; break;
        case Setting::TextAlign: state_.textAlign = r.value; break;
        case Setting::ArcDirection: state_.arcDirection = r.value; break;
        }
    }

    void Play(const SetColour& r)
    {
        (r.setting == ColourSetting::Text ? state_.textColour : state_.backgroundColour) = r.colour;
    }

    void Play(const SetPage& r)
    {
        const PointF value{static_cast<double>(r.x), static_cast<double>(r.y)};
        // For a Windows metafile the viewport stays the frame and its viewport records are passed
        // over. With a frame 1000 wide, a window extent of 500 then gives a scale of 2.
        const bool viewportFixed = picture_.WindowMapsToFrame();
        switch (r.setting) {
        case PageSetting::WindowOrg: state_.windowOrg = value; break;
        case PageSetting::WindowExt: state_.windowExt = value; break;
        case PageSetting::ViewportOrg:
            if (!viewportFixed)
                state_.viewportOrg = value;
            break;
        case PageSetting::ViewportExt:
            if (!viewportFixed)
                state_.viewportExt = value;
            break;
        case PageSetting::OffsetWindowOrg:
            state_.windowOrg = {state_.windowOrg.x + value.x, state_.windowOrg.y + value.y};
            break;
        case PageSetting::OffsetViewportOrg:
            if (!viewportFixed)
                state_.viewportOrg = {state_.viewportOrg.x + value.x, state_.viewportOrg.y + value.y};
            break;
        }
        UpdateTransform();
    }

    void Play(const ScalePage& r)
    {
        // A record with a zero denominator is ignored whole, even if the other direction could be
        // scaled.
        if (r.xDenom == 0 || r.yDenom == 0 || (r.viewport && picture_.WindowMapsToFrame()))
            return;
        PointF& extent = r.viewport ? state_.viewportExt : state_.windowExt;
        // Computed in doubles, so nothing is lost to integer division: an extent of 25 scaled by
        // 1/2 is 12.5.
        extent = {extent.x * r.xNum / r.xDenom, extent.y * r.yNum / r.yDenom};
        UpdateTransform();
    }

    void Play(const SetWorldTransform& r)
    {
        state_.world = FromXform(r.xform);
        UpdateTransform();
    }

    void Play(const ModifyWorldTransform& r)
    {
        const Affine given = FromXform(r.xform);
        // The numbers are Windows' MWT_ modes: identity, multiply on the left, multiply on the
        // right, set. With a world that shifts by 10 and a given transform that doubles, mode 2
        // takes x = 3 to 16 and mode 3 takes it to 26.
        switch (r.mode) {
        case 1: state_.world = Affine{}; break;
        case 2: state_.world = given.Then(state_.world); break;
        case 3: state_.world = state_.world.Then(given); break;
        case 4: state_.world = given; break;
        default: return;
        }
        UpdateTransform();
    }

    void Play(const SaveDc&)
    {
        // Once the limit is reached, further saves are ignored, so a damaged picture cannot fill
        // the memory with states.
        if (saved_.size() < kMostSavedStates)
            saved_.push_back(state_);
    }

    void Play(const RestoreDc& r)
    {
        const auto count = static_cast<std::int64_t>(saved_.size());
        // A negative number counts back from the latest save, a positive one from the first. With
        // three saved states, -1 gives index 2 and 1 gives index 0; 0 gives -1, which is refused
        // below along with numbers out of range.
        const std::int64_t keep = r.which < 0 ? count + r.which : static_cast<std::int64_t>(r.which) - 1;
        if (keep < 0 || keep >= count)
            return;
        // The path and the object table are not part of the state and stay as they are. The
        // restored state and those saved after it are then dropped.
        state_ = saved_[static_cast<std::size_t>(keep)];
        saved_.resize(static_cast<std::size_t>(keep));
        UpdateTransform();
    }

    void Play(const MoveTo& r)
    {
        state_.current = ToF(r.point);
        // Within a path a move begins a new figure. If nothing follows it, the figure keeps its
        // single point and DrawPath passes over it.
        if (Recording())
            path_.push_back(Figure{{MapToDc(state_.current)}, false});
    }

    void Play(const LineTo& r)
    {
        const PointF to = ToF(r.point);
        if (Recording()) {
            OpenFigure().points.push_back(MapToDc(to));
        } else {
            PrepareFigure();
            dc_.MoveTo(MapToDc(state_.current));
            dc_.LineTo(MapToDc(to));
        }
        state_.current = to;
    }

    // The points of a run of Bézier curves from start: each three points a curve.
    std::vector<DcPoint> BezierPoints(PointF start, const std::vector<DcPoint>& points,
                                      std::size_t first) const
    {
        // The result begins with the mapped start, which Play for Poly relies on when it removes
        // the first point.
        std::vector<PointF> curve{start};
        PointF from = start;
        // Points left over at the end that do not make a full curve are not drawn. Seven points
        // with first = 1 give two curves, taken from indices 1 and 4.
        for (std::size_t i = first; i + 2 < points.size(); i += 3) {
            const PointF c1 = ToF(points[i]);
            const PointF c2 = ToF(points[i + 1]);
            const PointF to = ToF(points[i + 2]);
            // The length of the control polygon, which the curve never exceeds, scaled to the
            // context; longer curves on the context can so get more segments.
            const double length =
                (std::hypot(c1.x - from.x, c1.y - from.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                 std::hypot(to.x - c2.x, to.y - c2.y)) *
                penScale_;
            AppendBezier(curve, from, c1, c2, to, SegmentsForLength(length));
            from = to;
        }
        return MapAll(curve);
    }

    void Play(const Poly& r)
    {
        // The first and last points are read below and must exist.
        if (r.points.empty())
            return;
        std::vector<DcPoint> points;
        switch (r.kind) {
        case PolyKind::Polyline:
        case PolyKind::Polygon:
            points.reserve(r.points.size());
            for (const DcPoint& p : r.points)
                points.push_back(MapToDc(p));
            if (r.kind == PolyKind::Polygon)
                Closed(std::move(points));
            else
                Lines(std::move(points), false);
            return;
        case PolyKind::PolylineTo:
            points.push_back(MapToDc(state_.current));
            for (const DcPoint& p : r.points)
                points.push_back(MapToDc(p));
            break;
        case PolyKind::PolyBezier: points = BezierPoints(ToF(r.points.front()), r.points, 1); break;
        case PolyKind::PolyBezierTo: points = BezierPoints(state_.current, r.points, 0); break;
        }
        // PolyBezier brings its own start and leaves the current position alone; the two kinds
        // that reach this point with it start there and move it to their last point.
        const bool continues = r.kind != PolyKind::PolyBezier;
        if (continues)
            state_.current = ToF(r.points.back());
        if (Recording() && continues)
            points.erase(points.begin());  // the current position is where the figure stands
        Lines(std::move(points), continues);
    }

    void Play(const PolyPoly& r)
    {
        std::vector<std::vector<DcPoint>> parts;
        std::size_t at = 0;
        for (const std::uint32_t count : r.counts) {
            std::vector<DcPoint> part;
            part.reserve(count);
            // The counts may add up to more than the points present, so the points bound the loop
            // too: counts 4 and 3 with five points give parts of 4 and 1.
            for (std::uint32_t i = 0; i < count && at < r.points.size(); ++i)
                part.push_back(MapToDc(r.points[at++]));
            if (!part.empty())
                parts.push_back(std::move(part));
        }
        if (Recording()) {
            for (std::vector<DcPoint>& part : parts)
                path_.push_back(Figure{std::move(part), r.polygons});
            return;
        }
        if (r.polygons) {
            FillRings(parts, true, true);
            return;
        }
        PrepareFigure();
        for (const std::vector<DcPoint>& part : parts)
            dc_.Polyline(part);
    }

    void Play(const Shape& r)
    {
        const RectF bounds = ToF(r.bounds);
        if (r.kind == ShapeKind::Rectangle) {
            Closed(MapAll({{bounds.left, bounds.top},
                           {bounds.right, bounds.top},
                           {bounds.right, bounds.bottom},
                           {bounds.left, bounds.bottom}}));
            return;
        }
        // The context's own ellipse takes an upright rectangle and draws at once, so a turned
        // ellipse, or one meant for the path, is built from segments instead.
        if (keepsAxes_ && !Recording()) {
            const DcPoint a = MapToDc(PointF{bounds.left, bounds.top});
            const DcPoint b = MapToDc(PointF{bounds.right, bounds.bottom});
            PrepareFigure();
            dc_.Ellipse({a.x, a.y, b.x, b.y});
            return;
        }
        Closed(MapAll(EllipsePoints(bounds, SegmentsFor(bounds))));
    }

    void Play(const RoundRect& r)
    {
        const RectF bounds = ToF(r.bounds);
        Closed(MapAll(RoundRectPoints(bounds, r.corner.cx, r.corner.cy, SegmentsFor(bounds))));
    }

    void Play(const ArcShape& r)
    {
        const RectF bounds = ToF(r.bounds);
        const bool deviceSense = DeviceArcTowardsMinusY();
        if (r.kind == ArcKind::Arc && keepsAxes_ && !Recording()) {
            // The context's arcs turn from x towards its logical -y; a mirroring destination turns
            // the picture's the other way there.
            const bool dcSense = (deviceToDc_.Determinant() < 0) != deviceSense;
            const DcPoint a = MapToDc(PointF{bounds.left, bounds.top});
            const DcPoint b = MapToDc(PointF{bounds.right, bounds.bottom});
            const DcPoint start = MapToDc(r.start);
            const DcPoint end = MapToDc(r.end);
            PrepareFigure();
            // Exchanging the ends makes the context, whose sense is fixed, draw the arc the other
            // way round between the same two points.
            dc_.Arc({a.x, a.y, b.x, b.y}, dcSense ? start : end, dcSense ? end : start);
            return;
        }
        // On the picture's logical page the sense is mirrored where its page or world mirrors.
        const bool logicalSense = (toDevice_.Determinant() < 0) != deviceSense;
        // The curve is computed in logical units before mapping. In the 0.1 mm mode, for instance,
        // y is flipped on the way to the device, so the sense given here must be the opposite of
        // the device's.
        std::vector<PointF> curve =
            ArcPoints(bounds, ToF(r.start), ToF(r.end), logicalSense, SegmentsFor(bounds));
        switch (r.kind) {
        case ArcKind::Arc: Lines(MapAll(curve), false); break;
        case ArcKind::ArcTo: {
            std::vector<DcPoint> points = MapAll(curve);
            // A drawn ArcTo needs the line from the current position to the arc's start. This must
            // come before the current position moves to the arc's end.
            if (!Recording())
                points.insert(points.begin(), MapToDc(state_.current));
            state_.current = curve.back();
            Lines(std::move(points), true);
            break;
        }
        case ArcKind::Chord: Closed(MapAll(curve)); break;
        case ArcKind::Pie:
            // The centre joins the two ends of the arc, and closing the figure draws both straight
            // sides.
            curve.push_back({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
            Closed(MapAll(curve));
            break;
        }
    }

    void Play(const PathOp& r)
    {
        switch (r.step) {
        case PathStep::Begin:
            path_.clear();
            pathOpen_ = true;
            break;
        // The finished path is kept for a later fill or stroke record; only Begin, Abort and
        // DrawPath empty it.
        case PathStep::End: pathOpen_ = false; break;
        case PathStep::CloseFigure:
            // Only marks the figure. A following line finds it closed, and OpenFigure starts a new
            // one at the current position.
            if (!path_.empty())
                path_.back().closed = true;
            break;
        case PathStep::Abort:
            path_.clear();
            pathOpen_ = false;
            break;
        case PathStep::Fill:
        case PathStep::Stroke:
        case PathStep::StrokeAndFill: DrawPath(r.step); break;
        }
    }

    void DrawPath(PathStep step)
    {
        pathOpen_ = false;
        const bool fill = step != PathStep::Stroke;
        const bool stroke = step != PathStep::Fill;
        std::vector<std::vector<DcPoint>> rings;
        for (Figure& figure : path_) {
            if (figure.points.size() < 2)
                continue;
            // Filling treats open figures as closed, so a path that is both stroked and filled
            // also gets their closing line. With a stroke alone, open figures are drawn as they
            // are.
            if (fill || figure.closed) {
                rings.push_back(std::move(figure.points));
                continue;
            }
            PrepareFigure();
            dc_.Polyline(figure.points);
        }
        // All rings go in one call so that an inner one can cut a hole in an outer one under the
        // fill rule.
        FillRings(rings, fill, stroke);
        // Drawing uses the path up, and its points were partly moved away above; a second fill or
        // stroke finds nothing.
        path_.clear();
    }

    void Play(const Text& r)
    {
        // Text inside a path is left out, neither drawn nor added as outlines.
        if (Recording() || r.text.empty())
            return;
        // The background rectangle goes first so that the text lies on top of it.
        if ((r.options & kTextOpaque) != 0)
            FillArea(ToF(r.rectangle), state_.backgroundColour);
        const bool atCurrent = (state_.textAlign & emf::kAlignUpdateCp) != 0;
        PrepareFigure();
        dc_.SelectFont(DcFont());
        dc_.SetTextColour(state_.textColour);
        dc_.SetTextAlign(TextAlignOf(state_.textAlign));
        dc_.TextOut(MapToDc(atCurrent ? state_.current : ToF(r.reference)), r.text);
    }

    void Play(const Pixel& r)
    {
        if (!Recording())
            dc_.SetPixel(MapToDc(r.point), r.colour);
    }

    void Play(const PatternFill& r)
    {
        if (Recording())
            return;
        Rgb colour{};
        switch (r.kind) {
        case PatternFillKind::Brush:
            // A brush that is not solid fills nothing, as in DcBrush.
            if (state_.brush.style != emf::kBrushSolid)
                return;
            colour = state_.brush.colour;
            break;
        case PatternFillKind::Black: break;
        case PatternFillKind::White: colour = {255, 255, 255}; break;
        }
        // The corner is converted to double before the size is added, so a far-off destination
        // cannot overflow an int.
        const RectF area{static_cast<double>(r.destination.x), static_cast<double>(r.destination.y),
                         static_cast<double>(r.destination.x) + r.size.cx,
                         static_cast<double>(r.destination.y) + r.size.cy};
        FillArea(area, colour);
    }

    // The bitmap in cells no finer than the context's units, each row's runs of one colour filled as
    // one rectangle.
    void Play(const Bitmap& r)
    {
        if (Recording() || r.image == nullptr || r.sourceSize.cx == 0 || r.sourceSize.cy == 0)
            return;
        const DibImage& image = *r.image;
        const double destX = r.destination.x;
        const double destY = r.destination.y;
        const double destW = r.destinationSize.cx;
        const double destH = r.destinationSize.cy;
        const auto cellsFor = [](double sourceCells, double deviceLength) {
            // A bitmap 1000 pixels wide on 250.2 units is sampled in 251 cells, one 10 pixels wide
            // in 10. The upper limit stays at least 1 only because source sizes of zero were
            // turned away above.
            return static_cast<int>(std::clamp(std::ceil(deviceLength), 1.0,
                                               std::min<double>(std::abs(sourceCells), kMostBitmapCells)));
        };
        const int columns = cellsFor(r.sourceSize.cx, std::hypot(full_.a * destW, full_.b * destW));
        const int rows = cellsFor(r.sourceSize.cy, std::hypot(full_.c * destH, full_.d * destH));
        const auto sourceIndex = [](int origin, int size, int cells, int cell) {
            // Samples the middle of a cell: 10 pixels in 5 cells give 1, 3, 5, 7 and 9. A negative
            // size runs backwards from the origin, which mirrors the bitmap: origin 10 and size
            // -10 give 9, 7, 5, 3 and 1.
            return origin + static_cast<int>(std::floor((cell + 0.5) * size / cells));
        };
        for (int row = 0; row < rows; ++row) {
            const int y = sourceIndex(r.source.y, r.sourceSize.cy, rows, row);
            // Cells whose source lies outside the image are left undrawn, and At is called only
            // with positions inside it.
            if (y < 0 || y >= image.height)
                continue;
            const double top = destY + destH * row / rows;
            // Computed by the same formula as the next row's top, so both round to the same edge
            // and no gap appears between rows.
            const double bottom = destY + destH * (row + 1) / rows;
            int column = 0;
            while (column < columns) {
                const int x = sourceIndex(r.source.x, r.sourceSize.cx, columns, column);
                if (x < 0 || x >= image.width) {
                    ++column;
                    continue;
                }
                const Rgb colour = image.At(x, y);
                int end = column + 1;
                while (end < columns) {
                    const int next = sourceIndex(r.source.x, r.sourceSize.cx, columns, end);
                    // A run ends at another colour or at the image's edge; end is at least column
                    // + 1, so the outer loop always advances.
                    if (next < 0 || next >= image.width || !(image.At(next, y) == colour))
                        break;
                    ++end;
                }
                FillArea({destX + destW * column / columns, top, destX + destW * end / columns, bottom},
                         colour);
                column = end;
            }
        }
    }

    const Metafile& picture_;
    DeviceContext& dc_;
    // Fixed by the constructor, whereas toDevice_, full_ and the three values after them are
    // renewed by UpdateTransform.
    Affine deviceToDc_;
    Affine toDevice_;
    Affine full_;
    bool keepsAxes_ = true;
    double penScale_ = 1.0;
    double textHeightScale_ = 1.0;
    PictureState state_;
    std::vector<PictureState> saved_;
    std::unordered_map<std::uint32_t, PictureObject> objects_;
    std::vector<Figure> path_;
    bool pathOpen_ = false;
};

}  // namespace

// Each call makes a new Player, so a picture can be played repeatedly and starts from the same
// initial state.
void PlayMetafile(const Metafile& picture, DeviceContext& dc, const DcRect& destination,
                  double rotationDegrees)
{
    Player(picture, dc, destination, rotationDegrees).Run();
}

}  // namespace qm
