/*
 * Turns a folder's strings into device calls: world positions become drawing-frame positions
 * (ToFrame), and these become whole device units (ToDevice), with one path for the screen and one
 * for paper chosen by Printing. DrawLines walks the vertices of a string as a chain in which
 * "from" is the last vertex reached, and the results of DrawStraight and DrawArc decide whether it
 * moves on. DrawFillsAndHatches instead gathers a whole string into a polygon and hands it to a
 * solid brush or the hatch library. On the screen both passes read the in-view flags, so
 * MarkStringsInView has to run first for a new window. Both restore the pens, brushes and
 * background mode they select, and both return false when the abort check stops them.
 */
#include "draw/StringFolderPainter.h"

#include "common/AngleConversions.h"
#include "common/DeviceMapping.h"
#include "common/PolarGeometry.h"
#include "document/StringClassDef.h"
#include "draw/DrawingAbortCheck.h"
#include "draw/HatchLibrary.h"
#include "draw/LineTypeSet.h"
#include "draw/ScreenColour.h"
#include "draw/StringDrawingState.h"
#include "draw/StringLineExport.h"
#include "draw/StringShapeMemo.h"
#include "draw/WorldDC.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "platform/DeviceContext.h"
#include "plot/PlotControlParams.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm {

namespace {

// The 16-bit coordinate range of the graphics interface, and the longest patterned line or arc.
constexpr double kDeviceRange = 32000.0;
// On the screen this also bounds the radius and chord of arcs, whatever their line type; printed
// lines and arcs are not tested against it here.
constexpr double kPatternedLimit = 16383.0;
// A line type up to this is drawn as a plain line.
constexpr int kPlainLineType = 1;
// Pattern units per device unit of the line types.
constexpr double kLineTypeScale = 10.0;
// Sheet millimetres to the page's tenths.
constexpr double kTenthsPerMillimetre = 10.0;
// Arcs whose ends lie closer than this (x plus y pixels) are drawn as their chord.
constexpr int kTinyArcPixels = 5;
// A drawing width below this moves no segment end.
constexpr double kLeastWidth = 0.001;
// The step of filled arcs and the margin of their last step.
constexpr double kFillArcStep = 2.5 * kPi / 180.0;
// Keeps the last step off the arc's end, which the caller appends itself. A quarter circle is
// exactly 36 steps of 2.5 degrees, so 35 points are added and the 36th, which falls on the end, is
// left out.
constexpr double kFillArcMargin = 1e-6;

bool IsCircleStyle(int endStyle)
{
    return endStyle == kSymbolCircle || endStyle == kSymbolDoubleCircle;
}

void MoveAlong(double bearing, double distance, double& x, double& y)
{
    double dx = 0.0;
    double dy = 0.0;
    PolarOffset(bearing, distance, dx, dy);
    x += dx;
    y += dy;
}

// The points of the arc from start to end about the centre, in steps of kFillArcStep, without the
// ends: bearings rise for a clockwise arc and fall for an anticlockwise one.
void AppendArcSteps(const WorldPoint& start, const WorldPoint& centre, const WorldPoint& end, int direction,
                    std::vector<WorldPoint>& points)
{
    // The radius comes from the start alone, so the steps lie on the circle through the start even
    // when the end is at a slightly different distance from the centre.
    double a = BearingBetween(centre, start);
    const double b = BearingBetween(centre, end);
    const double radius = DistanceBetween(centre, start);
    const auto add = [&](double bearing) { points.push_back(PointAtBearing(centre, bearing, radius)); };
    if (direction == kArcClockwise) {
        // An end bearing at or below the start's is taken one turn further on: from 350 to 10
        // degrees the limit becomes 370, and the steps run from 352.5 to 367.5. Equal bearings
        // give a full turn.
        const double limit = (b <= a ? b + kTwoPi : b) - kFillArcMargin;
        // Each bearing is worked out from the step number instead of adding to the previous one,
        // so rounding errors do not build up along the arc.
        for (int i = 1; a + i * kFillArcStep < limit; ++i)
            add(a + i * kFillArcStep);
    } else {
        // The mirror case raises the start instead: from 10 to 350 degrees it becomes 370 and the
        // steps fall from 367.5 to 352.5. Any direction other than kArcClockwise comes here.
        if (b >= a)
            a += kTwoPi;
        for (int i = 1; a - i * kFillArcStep > b + kFillArcMargin; ++i)
            add(a - i * kFillArcStep);
    }
}

}  // namespace

bool CStringFolderPainter::LabelPoint(CStringFolder& folder, int s, WorldPoint& point)
{
    return StringShapeMemo::OfThisThread().Find(folder, s).LabelPoint(folder, s, point);
}

// Both arguments are kept by reference, so they must outlive the painter, and a change to the
// drawing state between two calls takes effect in the next one.
CStringFolderPainter::CStringFolderPainter(CStringFolder& folder, const StringDrawingState& state)
    : folder_(folder), state_(state)
{
}

// --- Frames ---------------------------------------------------------------------------------------

bool CStringFolderPainter::Printing() const
{
    return state_.m_printing != 0;
}

double CStringFolderPainter::DeviceFactor() const
{
    return Printing() ? kTenthsPerMillimetre : 1.0;
}

void CStringFolderPainter::ToFrame(const WorldPoint& point, double& x, double& y) const
{
    const double e = point.easting;
    const double n = point.northing;
    if (Printing()) {
        // Sheet millimetres for one world unit: at a plot scale of 500 this is 2, so 30 units on
        // the ground take 60 mm on the sheet.
        const double scale = 1000.0 / state_.m_plotScale;
        x = RotateScaleX(e, n, state_.m_windowMinE, state_.m_windowMinN, scale, state_.m_plotRotation) +
            state_.m_sheetShiftX;
        y = RotateScaleY(e, n, state_.m_windowMinE, state_.m_windowMinN, scale, state_.m_plotRotation) +
            state_.m_sheetShiftY;
        return;
    }
    x = MapToDeviceX(e, state_.m_windowMinE, state_.m_screenScale);
    // Northing grows upwards and pixel rows grow downwards, so the height is taken from the bottom
    // of the client area.
    y = state_.m_clientHeight - MapToDeviceY(n, state_.m_windowMinN, state_.m_screenScale);
}

bool CStringFolderPainter::InDeviceRange(double x, double y) const
{
    // The test is made in device units, so on paper the limit of 32000 is reached at 3200 mm. A
    // coordinate that is not a number fails the comparison and counts as out of range.
    const double factor = DeviceFactor();
    return std::fabs(x * factor) <= kDeviceRange && std::fabs(y * factor) <= kDeviceRange;
}

DcPoint CStringFolderPainter::ToDevice(double x, double y) const
{
    const double factor = DeviceFactor();
    return {TruncateToDevice(x * factor), TruncateToDevice(y * factor)};
}

bool CStringFolderPainter::Resolve(int s, int i, Vertex& vertex) const
{
    // A missing point leaves the vertex as the caller passed it; on success all its fields are
    // overwritten, so one Vertex can be reused through a loop.
    const std::uint16_t record = folder_.GetVertexRecord(s, i);
    if (record == kNotFound)
        return false;
    CPointStore& store = *folder_.GetPointStore();
    vertex.position = {store.GetEasting(record), store.GetNorthing(record)};
    vertex.index = i;
    vertex.pointNumber = folder_.GetStore().GetVertexPoint(s, i);
    ToFrame(vertex.position, vertex.x, vertex.y);
    return true;
}

bool CStringFolderPainter::NextResolved(int s, int from, Vertex& vertex) const
{
    // Starting at or past the count finds nothing and returns false, so callers may pass i + 1
    // from the last vertex. They read the index found from the vertex and go on from there.
    const int count = folder_.GetStore().GetVertexCount(s);
    for (int i = from; i < count; ++i) {
        if (Resolve(s, i, vertex))
            return true;
    }
    return false;
}

// --- Marking strings in view ----------------------------------------------------------------------

void CStringFolderPainter::MarkStringsInView(double minE, double minN, double maxE, double maxN)
{
    // IsDrawn reads these flags on the screen and ignores them when printing.
    CStringStore& strings = folder_.GetStore();
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        const double lowE = folder_.GetStringMinEasting(s);
        const double highE = folder_.GetStringMaxEasting(s);
        const double lowN = folder_.GetStringMinNorthing(s);
        const double highN = folder_.GetStringMaxNorthing(s);
        // A string without points keeps an empty extent.
        const bool anyPoint = lowE <= highE;
        // The comparisons include equality, so a string that just meets the window's edge, or has
        // an extent of no width, still counts.
        const bool touches = lowN <= maxN && highN >= minN && lowE <= maxE && highE >= minE;
        strings.SetInView(s, !anyPoint || touches);
    }
}

// --- Segment ends ---------------------------------------------------------------------------------

bool CStringFolderPainter::MovesEnd(int s, int i) const
{
    return IsCircleStyle(folder_.GetStore().GetVertexKind(s, i));
}

void CStringFolderPainter::InsetLineEnds(int s, int startIndex, double& x1, double& y1, int endIndex,
                                         double& x2, double& y2) const
{
    const double width = folder_.GetStore().GetStringWidth(s);
    if (std::fabs(width) < kLeastWidth)
        return;
    // A negative bearing gives no direction to move along, and both ends stay where they are.
    const double forward = BearingBetween(x1, y1, x2, y2);
    if (forward < 0.0)
        return;
    // Both bearings are taken before either end moves, so that moving the start cannot affect the
    // direction in which the end moves.
    const double backward = BearingBetween(x2, y2, x1, y1);
    const bool moveStart = MovesEnd(s, startIndex);
    const bool moveEnd = MovesEnd(s, endIndex);
    if (moveStart)
        MoveAlong(forward, width / 2, x1, y1);
    if (moveEnd)
        MoveAlong(backward, width / 2, x2, y2);
}

void CStringFolderPainter::InsetArcEnds(int s, int startIndex, double& x1, double& y1, int centreIndex,
                                        double& cx, double& cy, int endIndex, double& x2, double& y2) const
{
    const CStringStore& strings = folder_.GetStore();
    const double width = strings.GetStringWidth(s);
    // The two ends together move by one width, which may be at most half the chord: with a chord
    // of 5, a width of 2.5 still moves them and a width of 3 does not.
    if (std::fabs(width) < kLeastWidth || 2 * width > DistanceBetween(x1, y1, x2, y2))
        return;
    // Along the arc: a right angle on from the radius, the way the arc turns.
    const double turn = strings.GetArcDirection(s, centreIndex) == kArcClockwise ? kPi / 2 : -kPi / 2;
    // Bearings rise clockwise because y runs up on paper. For a clockwise arc that starts due
    // north of its centre the radial is 0, and adding a right angle moves the start east, into the
    // arc; the end subtracts the turn to move back towards the start.
    const double startRadial = BearingBetween(cx, cy, x1, y1);
    const double endRadial = BearingBetween(cx, cy, x2, y2);
    if (MovesEnd(s, startIndex))
        MoveAlong(startRadial + turn, width / 2, x1, y1);
    if (MovesEnd(s, endIndex))
        MoveAlong(endRadial - turn, width / 2, x2, y2);
}

// --- Lines and arcs -------------------------------------------------------------------------------

bool CStringFolderPainter::IsDrawn(int s) const
{
    const CStringStore& strings = folder_.GetStore();
    if (!strings.IsStringVisible(s) || strings.GetVertexCount(s) == 0)
        return false;
    // The in-view flags belong to the screen's window, so printing must not let them drop a string
    // from the sheet.
    return Printing() || strings.IsInView(s);
}

Rgb CStringFolderPainter::LineColour(int s) const
{
    return ShownColour(folder_.GetStore().GetPenWord(s), state_.OnBlackScreen());
}

bool CStringFolderPainter::OnDevice(DcPoint p1, DcPoint p2) const
{
    const auto inside = [&](DcPoint p) {
        return p.x >= 0 && p.x <= deviceWidth_ && p.y >= 0 && p.y <= deviceHeight_;
    };
    // Until DrawLines has read the device's extent both sizes are zero and the answer is false,
    // which sends the line through clipping.
    return (deviceWidth_ > 0 || deviceHeight_ > 0) && inside(p1) && inside(p2);
}

bool CStringFolderPainter::Stopped() const
{
    // Without an abort check nothing can stop the drawing.
    return state_.m_abort != nullptr && state_.m_abort->Poll();
}

bool CStringFolderPainter::DrawLines()
{
    // The exporter's result is passed on as the result of the whole call, and no device state is
    // touched on this path.
    if (state_.m_dc == nullptr)
        return ExportStringLines(folder_, state_);
    DeviceContext& dc = *state_.m_dc;
    deviceWidth_ = dc.GetDeviceCaps(DeviceCap::HorzRes);
    deviceHeight_ = dc.GetDeviceCaps(DeviceCap::VertRes);
    CLineTypeSet lineTypes;
    lineTypes.Load();
    const BackgroundMode previousMode = dc.SetBackgroundMode(BackgroundMode::Transparent);
    bool finished = true;
    for (int s = 0; s < folder_.GetStore().GetStringCount(); ++s) {
        if (Stopped()) {
            // Leaves the loop by break, not by return, so that the background mode is still
            // restored below.
            finished = false;
            break;
        }
        if (IsDrawn(s))
            DrawString(s, lineTypes);
    }
    dc.SetBackgroundMode(previousMode);
    return finished;
}

void CStringFolderPainter::DrawString(int s, CLineTypeSet& lineTypes)
{
    DeviceContext& dc = *state_.m_dc;
    CStringStore& strings = folder_.GetStore();
    // One pen serves the whole string. The exits from the loop below are breaks for the same
    // reason: the previous pen has to be selected again at the end.
    const Pen previousPen = dc.SelectPen(Pen{PenStyle::Solid, strings.GetLineGroup(s), LineColour(s)});
    Vertex from;
    if (NextResolved(s, 0, from)) {
        const int count = strings.GetVertexCount(s);
        Vertex current;
        for (int i = from.index + 1; i < count; ++i) {
            if (!Resolve(s, i, current))
                continue;
            if (!strings.IsArcCentre(s, i)) {
                // When the segment is refused, the start stays. With A and C in range and B beyond
                // it, A to B is not drawn and the next segment runs from A to C.
                if (DrawStraight(s, from, current, lineTypes))
                    from = current;
                continue;
            }
            // A centre beyond the device range is passed over: the arc's end joins the start
            // straight.
            if (!InDeviceRange(from) || !InDeviceRange(current))
                continue;
            Vertex end;
            // A centre with no existing vertex after it has no arc to draw, and nothing else of
            // the string is left.
            if (!NextResolved(s, i + 1, end))
                break;
            if (DrawArc(s, from, current, end, lineTypes))
                from = end;
            // The end has been used up by the arc, so the loop goes on behind it. This happens
            // even when the arc was refused; the next segment then starts from the arc's start.
            i = end.index;
        }
    }
    dc.SelectPen(previousPen);
}

bool CStringFolderPainter::DrawStraight(int s, const Vertex& from, const Vertex& to, CLineTypeSet& lineTypes)
{
    // With both ends beyond the same side the segment cannot cross the window. It counts as drawn,
    // so the chain moves on, and this is tested before the device range so that far vertices off
    // one side do not hold the chain back. A segment passing a corner diagonally is left to the
    // clipping.
    if (!Printing()) {
        const WorldPoint& a = from.position;
        const WorldPoint& b = to.position;
        const bool bothWest = a.easting < state_.m_windowMinE && b.easting < state_.m_windowMinE;
        const bool bothEast = a.easting > state_.m_windowMaxE && b.easting > state_.m_windowMaxE;
        const bool bothSouth = a.northing < state_.m_windowMinN && b.northing < state_.m_windowMinN;
        const bool bothNorth = a.northing > state_.m_windowMaxN && b.northing > state_.m_windowMaxN;
        if (bothWest || bothEast || bothSouth || bothNorth)
            return true;
    }
    if (!InDeviceRange(from) || !InDeviceRange(to))
        return false;
    double x1 = from.x;
    double y1 = from.y;
    double x2 = to.x;
    double y2 = to.y;
    // The inset works on copies: the vertices keep their true positions, and the next segment
    // starts from the vertex itself and not from the shortened end.
    InsetLineEnds(s, from.index, x1, y1, to.index, x2, y2);
    DcPoint p1 = ToDevice(x1, y1);
    DcPoint p2 = ToDevice(x2, y2);
    DeviceContext& dc = *state_.m_dc;
    const int lineType = folder_.GetStore().GetLineType(s);
    if (lineType <= kPlainLineType) {
        // The order of the tests matters: paper is not clipped here, a line wholly on the screen
        // needs no clipping, and only the rest is clipped. A line clipped away entirely still
        // returns true below, so the chain advances.
        if (Printing() || OnDevice(p1, p2) || ClipLineToDevice(dc, p1.x, p1.y, p2.x, p2.y)) {
            dc.MoveTo(p1);
            dc.LineTo(p2);
        }
        return true;
    }
    // A patterned line that is too long for the screen is refused, which leaves the chain at its
    // start vertex.
    if (!Printing() && (std::abs(p2.x - p1.x) > kPatternedLimit || std::abs(p2.y - p1.y) > kPatternedLimit))
        return false;
    lineTypes.DrawLine(dc, lineType, p1.x, p1.y, p2.x, p2.y, kLineTypeScale);
    return true;
}

bool CStringFolderPainter::DrawArc(int s, const Vertex& start, const Vertex& centre, const Vertex& end,
                                   CLineTypeSet& lineTypes)
{
    if (!Printing()) {
        const WorldPoint& c = centre.position;
        // The arc stays within one radius of its centre, and twice the radius leaves a margin.
        // With the end 50 from the centre, the arc is skipped once the centre lies more than 100
        // outside the window.
        const double reach = 2 * DistanceBetween(c, end.position);
        if (c.easting < state_.m_windowMinE - reach || c.easting > state_.m_windowMaxE + reach ||
            c.northing < state_.m_windowMinN - reach || c.northing > state_.m_windowMaxN + reach)
            return true;
    }
    // DrawString has already tested the start and the centre, so the end is the one left to check.
    if (!InDeviceRange(end))
        return false;
    // The same point at both ends means a full circle. This must come before the short-chord test
    // below, which would turn its zero chord into a dot. Point numbers are compared, not
    // positions.
    if (start.pointNumber == end.pointNumber) {
        DrawCircle(start, centre);
        return true;
    }
    DeviceContext& dc = *state_.m_dc;
    const CStringStore& strings = folder_.GetStore();
    const int direction = strings.GetArcDirection(s, centre.index);
    // Paper alone applies the end insets and the line type to arcs; on the screen an arc is drawn
    // with the string's solid pen from its unmoved ends.
    if (Printing()) {
        double x1 = start.x;
        double y1 = start.y;
        double cx = centre.x;
        double cy = centre.y;
        double x2 = end.x;
        double y2 = end.y;
        InsetArcEnds(s, start.index, x1, y1, centre.index, cx, cy, end.index, x2, y2);
        DrawSheetArc(dc, direction, x1, y1, cx, cy, x2, y2, strings.GetLineType(s), &lineTypes);
        return true;
    }
    const DcPoint p1 = ToDevice(start.x, start.y);
    const DcPoint p2 = ToDevice(end.x, end.y);
    // The sum of both differences stands in for the chord's length: ends 2 pixels apart in x and 2
    // in y give 4, and a straight line is drawn.
    const int chordPixels = std::abs(p1.x - p2.x) + std::abs(p1.y - p2.y);
    if (chordPixels < kTinyArcPixels) {
        dc.MoveTo(p1);
        dc.LineTo(p2);
        return true;
    }
    const double radius = DistanceBetween(centre.x, centre.y, start.x, start.y);
    // An arc outside these limits is left out, but the function still returns true, so the next
    // segment starts from the arc's end.
    if (radius > 1.0 && radius < kPatternedLimit && chordPixels < kPatternedLimit) {
        DrawDeviceArc(dc, direction == kArcClockwise, centre.x, centre.y, radius, p1, p2);
    }
    return true;
}

// A string is a line: its circle is outlined, never filled over what lies beneath.
void CStringFolderPainter::DrawCircle(const Vertex& start, const Vertex& centre)
{
    DeviceContext& dc = *state_.m_dc;
    const double radius = DistanceBetween(centre.x, centre.y, start.x, start.y);
    const DcPoint corner1 = ToDevice(centre.x - radius, centre.y - radius);
    const DcPoint corner2 = ToDevice(centre.x + radius, centre.y + radius);
    const Brush previousBrush = dc.SelectBrush(Brush{BrushStyle::Null, {}});
    dc.Ellipse(DcRect{corner1.x, corner1.y, corner2.x, corner2.y});
    dc.SelectBrush(previousBrush);
}

// --- Fills and hatches ----------------------------------------------------------------------------

bool CStringFolderPainter::QualifiesForFill(int s) const
{
    const CStringStore& strings = folder_.GetStore();
    // The closed flag is read as stored, so it must be up to date before this is asked. A string
    // without a class is turned away here and cannot match a definition with an empty name.
    if (!IsDrawn(s) || !strings.IsClosed(s) || strings.GetStringClass(s).empty())
        return false;
    // On paper the window's corners are those of a turned sheet: its extent is what it covers.
    const bool printing = Printing();
    const double minE = printing ? state_.m_sheetMinE : state_.m_windowMinE;
    const double minN = printing ? state_.m_sheetMinN : state_.m_windowMinN;
    const double maxE = printing ? state_.m_sheetMaxE : state_.m_windowMaxE;
    const double maxN = printing ? state_.m_sheetMaxN : state_.m_windowMaxN;
    return folder_.GetStringMinEasting(s) <= maxE && folder_.GetStringMaxEasting(s) >= minE &&
           folder_.GetStringMinNorthing(s) <= maxN && folder_.GetStringMaxNorthing(s) >= minN;
}

const CStringClassDef* CStringFolderPainter::FillDefinition(int s) const
{
    if (state_.m_classDefs == nullptr)
        return nullptr;
    const std::string name = folder_.GetStore().GetStringClass(s);
    const auto found =
        std::find_if(state_.m_classDefs->begin(), state_.m_classDefs->end(), [&](const CStringClassDef& def) {
            // An entry of the right name with fill and hatch both off is passed over, so a later
            // entry of the same name can still apply.
            return def.className == name && (def.fillOn != 0 || def.hatchOn != 0);
        });
    // The pointer leads into the drawing state's own list and holds only as long as that list is
    // not changed.
    return found == state_.m_classDefs->end() ? nullptr : &*found;
}

bool CStringFolderPainter::BuildOutline(int s, std::vector<DcPoint>& outline) const
{
    const CStringStore& strings = folder_.GetStore();
    const int count = strings.GetVertexCount(s);
    // The outline is built in world coordinates and converted afterwards, so the arc steps turn
    // the right way even on the screen, where y runs down.
    std::vector<WorldPoint> points;
    Vertex vertex;
    for (int i = 0; i < count; ++i) {
        if (!Resolve(s, i, vertex))
            continue;
        if (!strings.IsArcCentre(s, i)) {
            points.push_back(vertex.position);
            continue;
        }
        // A centre with no start before it closes no arc.
        if (points.empty())
            continue;
        Vertex end;
        if (!NextResolved(s, i + 1, end))
            break;
        // The arc's start is copied: appending may move the points.
        const WorldPoint start = points.back();
        AppendArcSteps(start, vertex.position, end.position, strings.GetArcDirection(s, i), points);
        points.push_back(end.position);
        // Skips the end just appended, which would otherwise be added twice. It stays the last
        // point, so an arc that follows directly starts from it.
        i = end.index;
    }
    outline.clear();
    outline.reserve(points.size());
    for (const WorldPoint& point : points) {
        double x = 0.0;
        double y = 0.0;
        ToFrame(point, x, y);
        // On this exit the outline holds just the points converted so far, and the caller must not
        // draw it.
        if (!InDeviceRange(x, y))
            return false;
        outline.push_back(ToDevice(x, y));
    }
    return true;
}

bool CStringFolderPainter::AnyClassFillsOrHatches() const
{
    return state_.m_classDefs != nullptr &&
           std::any_of(state_.m_classDefs->begin(), state_.m_classDefs->end(),
                       [](const CStringClassDef& def) { return def.fillOn != 0 || def.hatchOn != 0; });
}

bool CStringFolderPainter::DrawFillsAndHatches(const CHatchLibrary& hatches)
{
    // Having nothing to do is not an abort, so the result is true, and the closed flags are left
    // alone.
    if (state_.m_dc == nullptr || !AnyClassFillsOrHatches())
        return true;
    DeviceContext& dc = *state_.m_dc;
    // QualifiesForFill relies on these flags, so they are refreshed before the first string is
    // asked.
    folder_.UpdateClosedFlags();
    // One buffer serves all the strings; BuildOutline clears it before filling it.
    std::vector<DcPoint> outline;
    for (int s = 0; s < folder_.GetStore().GetStringCount(); ++s) {
        // Returning directly is fine here, because the brush of the string before has already been
        // put back.
        if (Stopped())
            return false;
        if (!QualifiesForFill(s))
            continue;
        const CStringClassDef* definition = FillDefinition(s);
        if (definition == nullptr || !BuildOutline(s, outline))
            continue;
        if (definition->fillOn != 0) {
            const Brush previousBrush =
                dc.SelectBrush(Brush{BrushStyle::Solid, Rgb::FromColorRef(definition->fillColour)});
            dc.Polygon(outline);
            dc.SelectBrush(previousBrush);
        } else if (!Hatch(s, hatches, *definition, outline)) {
            // Hatch returns false for an abort alone, so the remaining strings are not tried.
            return false;
        }
    }
    return true;
}

bool CStringFolderPainter::Hatch(int s, const CHatchLibrary& hatches, const CStringClassDef& definition,
                                 const std::vector<DcPoint>& outline)
{
    WorldPoint labelPoint;
    // Without a label point there is no origin to lay the hatch from. The string goes unhatched,
    // and true lets the loop carry on with the next one.
    if (!LabelPoint(folder_, s, labelPoint))
        return true;
    double x = 0.0;
    double y = 0.0;
    ToFrame(labelPoint, x, y);
    // The origin is scaled by the same factor as the outline, so both are in device units, but it
    // keeps its fraction where the outline's points are truncated.
    const double factor = DeviceFactor();
    return hatches.FillPolygon(*state_.m_dc, x * factor, y * factor, definition.hatchName, outline,
                               state_.m_abort);
}

}  // namespace qm
