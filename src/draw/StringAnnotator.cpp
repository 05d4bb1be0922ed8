/*
 * Labels a folder's strings in three stages: IDs with areas, distances with bearings, and
 * chainages with angles. A stage walks the visible strings, looks up each one's class, makes the
 * texts and sends them to the drawing export if there is one, otherwise to the device context in
 * pixels or 0.1 mm of paper. Label points, areas and segment texts come through the thread's shape
 * memo. Segments found too short for their label are flagged in the string store and entered in
 * the short-line table on the way. A stage returns false when the abort check stops it.
 */
#include "draw/StringAnnotator.h"

#include "common/AngleConversions.h"
#include "common/DeviceMapping.h"
#include "common/PolarGeometry.h"
#include "draw/DrawingAbortCheck.h"
#include "draw/ScreenColour.h"
#include "draw/StringDrawingState.h"
#include "draw/StringLabelText.h"
#include "draw/StringShapeMemo.h"
#include "draw/WorldDC.h"
#include "exchange/ExportRecords.h"
#include "jobdb/PointStore.h"
#include "jobdb/ShortLineTable.h"
#include "jobdb/StringFolder.h"
#include "platform/DeviceContext.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace qm {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kTenthsOfDegreePerRadian = 572.9577951308232;
constexpr double kPointsPerInch = 72.0;
constexpr double kInchesPerMetre = 39.37007874015748;
constexpr double kSheetMmPerMetre = 1000.0;
constexpr double kDeviceUnitsPerSheetMm = 10.0;
// Labels whose position lies beyond this on the device are not drawn.
constexpr double kLabelDeviceLimit = 32000.0;
// Distance, arc and bearing labels are at least this high.
constexpr int kSmallestSegmentFont = 3;
// A segment is short when its device length less this is below its label's width.
constexpr double kShortSegmentMargin = 5.0;
// Stored chainages beyond this magnitude are none.
constexpr double kLargestChainage = 1e10;
// Printed chainage labels start this many font heights out from their point.
constexpr double kChainageLabelLead = 0.75;

constexpr TextAlign kCentreTop{HorizontalAlign::Centre, VerticalAlign::Top};
constexpr TextAlign kCentreBottom{HorizontalAlign::Centre, VerticalAlign::Bottom};
constexpr TextAlign kLeftBaseline{HorizontalAlign::Left, VerticalAlign::Baseline};
constexpr Rgb kBlack{0, 0, 0};

// Where labels go on the device: the screen (pixels, y down from the client's top, the origin at
// its lower left) or paper (0.1 mm, y up, the world turned by the rotation about the origin), and
// whether that is a screen of a black background.
struct LabelFrame {
    bool printing = false;
    bool blackScreen = false;
    WorldPoint origin;
    double shiftX = 0.0;  // mm on the sheet
    double shiftY = 0.0;
    double screenScale = 1.0;  // pixels per metre
    double plotScale = 1.0;    // N of 1:N
    double rotation = 0.0;     // radians
    double clientHeight = 0.0;
};

LabelFrame FrameOf(const StringDrawingState& state)
{
    // The values are matched to the fields of LabelFrame by position, so a field added or moved
    // there must be added or moved here too.
    return LabelFrame{state.m_printing != 0, state.OnBlackScreen(), {state.m_windowMinE, state.m_windowMinN},
                      state.m_sheetShiftX,   state.m_sheetShiftY,   state.m_screenScale,
                      state.m_plotScale,     state.m_plotRotation,  state.m_clientHeight};
}

void FrameToDevice(const LabelFrame& frame, const WorldPoint& point, double& x, double& y)
{
    const WorldPoint& origin = frame.origin;
    if (frame.printing) {
        // Millimetres on the sheet per metre in the world: at 1:500 this is 1000 / 500 = 2, so 10
        // m become 20 mm, or 200 device units. The sheet shift is added before the factor of 10
        // because it is in millimetres.
        const double scale = kSheetMmPerMetre / frame.plotScale;
        x = kDeviceUnitsPerSheetMm * (RotateScaleX(point.easting, point.northing, origin.easting,
                                                   origin.northing, scale, frame.rotation) +
                                      frame.shiftX);
        y = kDeviceUnitsPerSheetMm * (RotateScaleY(point.easting, point.northing, origin.easting,
                                                   origin.northing, scale, frame.rotation) +
                                      frame.shiftY);
        return;
    }
    x = MapToDeviceX(point.easting, origin.easting, frame.screenScale);
    // World northing grows upwards and screen y downwards: with a client height of 600, a mapped
    // northing of 100 lands at y = 500.
    y = frame.clientHeight - MapToDeviceY(point.northing, origin.northing, frame.screenScale);
}

// The height of text of that many points as it is plotted at the plot scale: on paper in 0.1 mm;
// on the screen the size that text takes at the screen's scale.
int FrameFontHeight(const LabelFrame& frame, const DeviceContext& dc, double points)
{
    if (frame.printing)
        return TruncateToDevice(points * kTenthsMmPerPoint);
    // The divisor below is the screen's own N of 1:N. With 96 pixels per inch, 12 points are 16
    // pixels; at 4 pixels per metre the screen stands at about 1:945, so for a plot at 1:500 the
    // height is 16 * 500 / 945, about 8.5, truncated to 8.
    const double pixelsPerInch = dc.GetDeviceCaps(DeviceCap::LogPixelsX);
    const double pixels = std::trunc(pixelsPerInch * points / kPointsPerInch);
    return TruncateToDevice(pixels * frame.plotScale / (pixelsPerInch * kInchesPerMetre / frame.screenScale));
}

// An angle in tenths of a degree: the bearing's mathematical angle, negated on paper (y up).
int Escapement(double bearing, bool printing)
{
    // A bearing of 60° is a mathematical angle of 30°, which gives about 300 on the screen and
    // -300 on paper.
    const int tenths = TruncateToDevice(BearingToMathAngle(bearing) * kTenthsOfDegreePerRadian);
    return printing ? -tenths : tenths;
}

// The angle of a segment's label: its device bearing folded into 0..pi, so the text reads from the
// left.
int SegmentEscapement(double deviceBearing, bool printing)
{
    // A segment running at 270° is labelled as if it ran at 90°, so its text is level and not
    // upside down. A bearing of exactly pi stays as it is.
    return Escapement(deviceBearing > kPi ? deviceBearing - kPi : deviceBearing, printing);
}

Font LabelFont(const CStringClassDef& classDef, AnnotationKind kind, int height, int escapement)
{
    return StyledFont(classDef.annotationFont[kind], classDef.annotationStyle[kind], height, escapement);
}

Rgb AnnotationColour(const LabelFrame& frame, const CStringClassDef& classDef, AnnotationKind kind)
{
    return ShownColour(classDef.annotationColour[kind], frame.blackScreen);
}

const std::vector<CStringClassDef>& ClassesOf(const StringDrawingState& state)
{
    // The function returns a reference, so the empty list has to outlive the call. With it no
    // string finds a class and nothing is labelled.
    static const std::vector<CStringClassDef> kNoClasses;
    return state.m_classDefs ? *state.m_classDefs : kNoClasses;
}

// Keeps the device's font over a stage of labels: the font before the stage comes back at its end.
// Labels in between select theirs only when it differs from the one in force (UseFont), since the
// labels of a kind mostly share one.
class StageFont {
public:
    // The context may be null, as when the labels go only to an export; then nothing is saved or
    // put back.
    explicit StageFont(DeviceContext* dc) : dc_(dc), previous_(dc ? dc->State().font : Font{}) {}
    ~StageFont()
    {
        if (dc_)
            dc_->SelectFont(previous_);
    }
    // A copy would put the font back a second time, at the end of its own life.
    StageFont(const StageFont&) = delete;
    StageFont& operator=(const StageFont&) = delete;

private:
    DeviceContext* dc_;
    Font previous_;
};

void UseFont(DeviceContext& dc, const Font& font)
{
    if (!(dc.State().font == font))
        dc.SelectFont(font);
}

// Writes a label in the selected font and the colour, unless it is empty or its position lies
// beyond the device limit; the text colour goes back to black afterwards when asked.
void WriteLabel(DeviceContext& dc, double x, double y, Rgb colour, TextAlign align, const std::string& text,
                bool blackAfter)
{
    // The limit is tested as a negated "within range", so a NaN position is rejected as well.
    if (text.empty() || !(std::fabs(x) <= kLabelDeviceLimit && std::fabs(y) <= kLabelDeviceLimit))
        return;
    dc.SetTextColour(colour);
    dc.SetTextAlign(align);
    dc.TextOut({TruncateToDevice(x), TruncateToDevice(y)}, text);
    if (blackAfter)
        dc.SetTextColour(kBlack);
}

bool IsOn(const CStringClassDef& classDef, AnnotationKind kind)
{
    return classDef.annotationOn[kind] != 0;
}

std::string SegmentBearingText(const WorldPoint& from, const WorldPoint& to, double step, LabelTarget target,
                               bool quadrant)
{
    const double dms = DegreesToDms(BearingBetween(from, to) * kDegreesPerRadian);
    return BearingLabelText(dms, step, target, quadrant);
}

// A chainage or angle label at a vertex, its baseline along the vertex's bisector.
void DrawVertexLabel(DeviceContext& dc, const LabelFrame& frame, const CStringClassDef& classDef,
                     AnnotationKind kind, const WorldPoint& vertex, double bisector, const std::string& text)
{
    // The height is needed for the font and also for the chainage offset below, which is measured
    // in font heights.
    const int height = FrameFontHeight(frame, dc, classDef.annotationSize[kind]);
    double x = 0;
    double y = 0;
    FrameToDevice(frame, vertex, x, y);
    // On paper the bisector turns with the sheet.
    const double bearing = frame.printing ? kHalfPi - frame.rotation + bisector : bisector;
    // Moves the start of the text outwards along the bisector: a font 20 units high starts 15
    // units from its point. On the screen the text starts at the point itself.
    if (frame.printing && kind == kChainageAnnotation) {
        double dx = 0;
        double dy = 0;
        PolarOffset(bearing, kChainageLabelLead * height, dx, dy);
        x += dx;
        y += dy;
    }
    UseFont(dc, LabelFont(classDef, kind, height, Escapement(bearing, frame.printing)));
    WriteLabel(dc, x, y, AnnotationColour(frame, classDef, kind), kLeftBaseline, text, true);
}

// Whether a segment's distance label sits above it (aligned on its bottom): on the side its string's
// rotation sense gives, by the segment's device bearing.
bool DistanceLabelAbove(int sense, double bearing)
{
    // At a bearing of 90° the label is above for a sense of -1 or 0 and below for a sense of 1; at
    // 270° it is the other way round. At exactly pi it is above for every sense.
    return (sense == 1 && bearing >= kPi) || (sense != 1 && bearing <= kPi);
}

}  // namespace

CStringAnnotator::CStringAnnotator(CStringFolder& folder, const StringDrawingState& state)
    : folder_(folder), state_(state)
{
}

// --- Shared pieces ---------------------------------------------------------------------------------

const CStringClassDef* CStringAnnotator::ClassOf(int s, const std::vector<CStringClassDef>& classDefs) const
{
    // Returns null when the string is to go unlabelled: there are no classes, or its class name
    // matches none of them exactly. A string without a class name takes the first class, and of
    // two classes with one name the first wins. The pointer leads into the list, which must not
    // change while a stage holds it.
    if (classDefs.empty())
        return nullptr;
    const std::string name = folder_.GetStringClass(s);
    if (name.empty())
        return &classDefs.front();
    for (const CStringClassDef& classDef : classDefs) {
        if (classDef.className == name)
            return &classDef;
    }
    return nullptr;
}

bool CStringAnnotator::Stopped() const
{
    // Without an abort object a drawing is never stopped. Polling can let input through, which may
    // restart the shape memo, so references into the memo should not be carried across this call.
    return state_.m_abort != nullptr && state_.m_abort->Poll();
}

bool CStringAnnotator::IsExport() const
{
    return state_.m_export != nullptr;
}

int CStringAnnotator::ShortLineMode() const
{
    // Without a short-line table no segment is hidden or replaced by a tag.
    return state_.m_shortLines ? state_.m_shortLines->m_mode : CShortLineTable::kShowAll;
}

bool CStringAnnotator::IsRebuildingShortLines() const
{
    return state_.m_shortLines && state_.m_shortLines->m_recalc != 0;
}

void CStringAnnotator::ToDevice(const WorldPoint& point, double& x, double& y) const
{
    FrameToDevice(FrameOf(state_), point, x, y);
}

CStringAnnotator::DeviceSegment CStringAnnotator::ToDevice(const WorldPoint& from, const WorldPoint& to) const
{
    DeviceSegment segment;
    ToDevice(from, segment.x1, segment.y1);
    ToDevice(to, segment.x2, segment.y2);
    return segment;
}

double CStringAnnotator::DeviceBearing(const WorldPoint& from, const WorldPoint& to) const
{
    const double bearing = BearingBetween(from, to);
    if (state_.m_printing == 0)
        return bearing;
    // On paper directions turn with the sheet: a bearing of 350° and a rotation of 60° give 90 -
    // 60 + 350 = 380°, reduced to 20°. The reduction matters because the label sides are chosen by
    // comparing the result with pi.
    return ReduceToTurn(kHalfPi - state_.m_plotRotation + bearing, kTwoPi);
}

const Font& CStringAnnotator::AnnotationFont(const CStringClassDef& classDef, AnnotationKind kind,
                                             int escapement, int minimumHeight)
{
    // One font is kept per annotation kind and rebuilt only when the class or the minimum height
    // changes. Scale and device are not part of that test, so a stage that uses this cache empties
    // it at its start. The returned reference changes with the next call for the same kind.
    KindFont& cached = kindFonts_[static_cast<std::size_t>(kind)];
    if (cached.classDef != &classDef || cached.minimumHeight != minimumHeight) {
        int height = FrameFontHeight(FrameOf(state_), *state_.m_dc, classDef.annotationSize[kind]);
        if (height < minimumHeight)
            height = minimumHeight;
        // Stored with escapement 0 because the angle differs from label to label and is set below
        // on every call, whether the font was cached or new.
        cached = KindFont{&classDef, minimumHeight, LabelFont(classDef, kind, height, 0)};
    }
    cached.font.escapement = escapement;
    return cached.font;
}

const Font& CStringAnnotator::SegmentFont(const CStringClassDef& classDef, AnnotationKind kind,
                                          double deviceBearing)
{
    // The minimum height of 3 keeps segment labels from shrinking to nothing when zoomed far out;
    // the labels at a string's label point have no such floor.
    return AnnotationFont(classDef, kind, SegmentEscapement(deviceBearing, state_.m_printing != 0),
                          kSmallestSegmentFont);
}

int CStringAnnotator::TagShortSegment(const DeviceContext& dc, int s, int j, double deviceLength,
                                      const std::string& text1, int& tagCounter)
{
    // Returns the tag given to a short segment, or 0 for one that keeps its normal label; tags
    // start at 1, so 0 is free for this. A device length of 40 with a label 36 wide is short,
    // since 40 - 5 = 35 is below 36, while a length of 41 is not. The width is measured in the
    // selected font, so the label's own font must be in force before the call.
    if (!IsRebuildingShortLines() || ShortLineMode() == CShortLineTable::kShowAll ||
        !(deviceLength - kShortSegmentMargin < dc.GetTextExtent(text1).cx))
        return 0;
    CStringStore& store = folder_.GetStore();
    // The flag and number stay in the store, where later drawings read them to hide the segment or
    // write its tag without measuring again.
    store.SetShortLine(s, j, 1);
    store.SetShortLineNumber(s, j, tagCounter);
    return tagCounter++;
}

// --- String IDs and areas --------------------------------------------------------------------------

bool CStringAnnotator::DrawIdsAndAreas()
{
    const std::vector<CStringClassDef>& classDefs = ClassesOf(state_);
    if (state_.m_dc)
        state_.m_dc->SetBackgroundMode(BackgroundMode::Transparent);
    const StageFont stageFont(state_.m_dc);
    // The plot scale, screen scale or device may differ from the last stage, and the cached
    // heights depend on them.
    kindFonts_ = {};
    // The strings labelled, whose label points are worked out together first.
    CStringStore& store = folder_.GetStore();
    // These two lists run in parallel: entry k of the second is the class of string k of the
    // first. Collecting them first lets the memo work out all label points in one call.
    std::vector<int> labelled;
    std::vector<const CStringClassDef*> labelledClasses;
    for (int s = 0; s < store.GetStringCount(); ++s) {
        if (!store.IsStringVisible(s) || store.GetVertexCount(s) == 0)
            continue;
        const CStringClassDef* classDef = ClassOf(s, classDefs);
        if (classDef && (IsOn(*classDef, kStringIdAnnotation) || IsOn(*classDef, kAreaAnnotation))) {
            labelled.push_back(s);
            labelledClasses.push_back(classDef);
        }
    }
    StringShapeMemo& memo = StringShapeMemo::OfThisThread();
    const std::vector<StringShapeMemo::Shape*> shapes = memo.FindLabelPoints(folder_, labelled);
    // Read after the batch, so that a later difference shows that the shape pointers above no
    // longer hold; the loop then looks each shape up afresh.
    const std::uint64_t restarts = memo.Restarts();
    for (std::size_t k = 0; k < labelled.size(); ++k) {
        if (Stopped())
            return false;
        const int s = labelled[k];
        const CStringClassDef* classDef = labelledClasses[k];
        const bool idOn = IsOn(*classDef, kStringIdAnnotation);
        const bool areaOn = IsOn(*classDef, kAreaAnnotation);
        // Input handed over while Escape is looked for may have started the memo again.
        StringShapeMemo::Shape& shape =
            k < shapes.size() && memo.Restarts() == restarts ? *shapes[k] : memo.Find(folder_, s);
        WorldPoint labelPoint;
        // A string for which no label point is found gets neither its ID nor its area.
        if (!shape.LabelPoint(folder_, s, labelPoint))
            continue;
        // With both on, the ID stands above the label point and the area below it.
        if (idOn) {
            if (IsExport()) {
                const double height = classDef->annotationHeight[kStringIdAnnotation];
                // With an area below it, an ID of height 2.5 is raised by 3.5, its height and a
                // gap of 1. The shift uses the full height, whereas the text itself is written
                // with the truncated height of 2.
                const WorldPoint at{labelPoint.easting, labelPoint.northing + (areaOn ? height + 1 : 0.0)};
                ExportLabel(*classDef, kStringIdAnnotation, false, at, std::trunc(height), 0.0,
                            folder_.GetStringId(s), kTextCentre, kTextMiddle);
            } else {
                // The last argument counts half font heights upwards: 1 for the ID over an area, 0
                // for an ID alone.
                DrawAtLabelPoint(*classDef, kStringIdAnnotation, labelPoint, folder_.GetStringId(s),
                                 areaOn ? 1 : 0);
            }
        }
        if (areaOn) {
            double area = 0;
            shape.Area(folder_, s, area);
            const LabelTarget target = IsExport() ? LabelTarget::Export : LabelTarget::Device;
            // The same area is worded differently for an export and for a device, hence the
            // target.
            const std::string text = AreaLabelText(area, state_.m_areaStep, state_.m_distanceUnit, target);
            if (IsExport())
                ExportLabel(*classDef, kAreaAnnotation, false, labelPoint,
                            std::trunc(classDef->annotationHeight[kAreaAnnotation]), 0.0, text, kTextCentre,
                            kTextMiddle);
            else
                DrawAtLabelPoint(*classDef, kAreaAnnotation, labelPoint, text, idOn ? -1 : 0);
        }
    }
    return true;
}

void CStringAnnotator::DrawAtLabelPoint(const CStringClassDef& classDef, AnnotationKind kind,
                                        const WorldPoint& labelPoint, const std::string& text,
                                        int halfHeightsUp)
{
    if (!state_.m_dc)
        return;
    DeviceContext& dc = *state_.m_dc;
    // Level text with no minimum height, unlike the segment labels.
    const Font& font = AnnotationFont(classDef, kind, 0, 0);
    double x = 0;
    double y = 0;
    // Texts hang down from the position set here. On the screen, with a font 20 high and the label
    // point at y = 100, an ID moved up covers 90 to 110 and an area moved down covers 110 to 130,
    // so the two meet without overlapping.
    ToDevice(labelPoint, x, y);
    // Up is towards smaller y on the screen, larger y on paper.
    y += (state_.m_printing != 0 ? 1 : -1) * halfHeightsUp * (font.height / 2);
    UseFont(dc, font);
    WriteLabel(dc, x, y, AnnotationColour(FrameOf(state_), classDef, kind), kCentreTop, text, false);
}

// --- Distances and bearings ------------------------------------------------------------------------

bool CStringAnnotator::DrawDistancesAndBearings()
{
    const std::vector<CStringClassDef>& classDefs = ClassesOf(state_);
    if (state_.m_dc)
        state_.m_dc->SetBackgroundMode(BackgroundMode::Transparent);
    const StageFont stageFont(state_.m_dc);
    kindFonts_ = {};
    // The closed flags are refreshed before the first string labelled.
    bool closedFlagsFresh = false;
    // New tags continue after the lines already in the table: with 4 lines the first new tag is 5.
    // Lines and arcs tagged in this stage draw from the same counter.
    int tagCounter = (state_.m_shortLines ? state_.m_shortLines->LineCount() : 0) + 1;
    const bool printing = state_.m_printing != 0;
    const bool onScreen = !printing && !IsExport();
    CStringStore& store = folder_.GetStore();
    std::string text1;
    std::string text2;
    for (int s = 0; s < store.GetStringCount(); ++s) {
        if (Stopped())
            return false;
        // Only the screen skips strings that are out of view; a print or an export covers more
        // than the window shows.
        if (!store.IsStringVisible(s) || (onScreen && !store.IsInView(s)))
            continue;
        const int count = store.GetVertexCount(s);
        // The old flags are cleared before the class is looked at, so a string whose labels have
        // since been switched off loses them too. The segments found short are flagged again while
        // they are drawn.
        if (IsRebuildingShortLines()) {
            for (int i = 0; i < count; ++i)
                store.SetShortLine(s, i, 0);
        }
        const CStringClassDef* classDef = ClassOf(s, classDefs);
        if (!classDef || count < 2)
            continue;
        const bool distanceOn = IsOn(*classDef, kDistanceAnnotation);
        const bool bearingOn = IsOn(*classDef, kBearingAnnotation);
        if (!distanceOn && !bearingOn)
            continue;
        if (!closedFlagsFresh) {
            folder_.UpdateClosedFlags();
            closedFlagsFresh = true;
        }
        // Looked up after the abort check of this string, which is not called again while the
        // reference is in use.
        StringShapeMemo::Shape& shape = StringShapeMemo::OfThisThread().Find(folder_, s);
        const StringShapeMemo::TextSettings textSettings = TextSettingsOf(distanceOn, bearingOn);
        int sense = 0;
        bool senseKnown = false;
        // Index j names the segment by its second vertex: a line runs from j - 1 to j, while an
        // arc has its centre at j and runs from j - 1 to j + 1.
        for (int j = 1; j < count; ++j) {
            // When j - 1 is an arc centre, the pair is the centre and the end of an arc already
            // labelled, not a segment of its own.
            if (store.IsArcCentre(s, j - 1) || !store.IsSegmentLabelled(s, j) ||
                (store.IsShortLine(s, j) && ShortLineMode() == CShortLineTable::kHide))
                continue;
            const bool arc = store.IsArcCentre(s, j);
            WorldPoint start;
            WorldPoint middle;
            WorldPoint end;
            if (!shape.Position(j - 1, start) || !shape.Position(j, middle))
                continue;
            // An arc needs the vertex after its centre, so a centre at the end of the string gets
            // no label.
            if (arc && (j + 1 >= count || !shape.Position(j + 1, end)))
                continue;
            const WorldPoint& last = arc ? end : middle;
            // Skipped only when both ends lie beyond the same edge of the sheet. A segment with
            // its ends beyond different edges may still cross the sheet and is kept.
            if (printing && ((start.easting < state_.m_sheetMinE && last.easting < state_.m_sheetMinE) ||
                             (start.easting > state_.m_sheetMaxE && last.easting > state_.m_sheetMaxE) ||
                             (start.northing < state_.m_sheetMinN && last.northing < state_.m_sheetMinN) ||
                             (start.northing > state_.m_sheetMaxN && last.northing > state_.m_sheetMaxN)))
                continue;
            // Tags of short segments are numbered as they are drawn; other texts follow from the shape.
            if (store.IsShortLine(s, j) && ShortLineMode() == CShortLineTable::kTag) {
                FormatSegmentLabels(distanceOn, bearingOn, s, j, start, middle, end, text1, text2);
            } else {
                const StringShapeMemo::SegmentTexts& texts =
                    shape.Texts(j, textSettings, [&](StringShapeMemo::SegmentTexts& made) {
                        FormatSegmentLabels(distanceOn, bearingOn, s, j, start, middle, end, made.first,
                                            made.second);
                    });
                text1 = texts.first;
                text2 = texts.second;
            }
            // An arc's two texts already hold its distance and bearing values, so it is done here
            // and needs neither the rotation sense nor a separate bearing label.
            if (arc) {
                DrawArcLabel(*classDef, text1, text2, s, j, start, middle, end, tagCounter);
                continue;
            }
            // The rotation sense refreshes every closed flag of the folder: taken once a string.
            if (!senseKnown) {
                sense = shape.RotationSense(folder_, s);
                senseKnown = true;
            }
            // The distance goes first because drawing it may flag the segment as short, and
            // DrawBearingLabel reads that flag to leave the bearing out. The bearing text is
            // passed along for the short-line table.
            if (distanceOn)
                DrawLineLabel(*classDef, text1, text2, s, j, start, middle, sense, tagCounter);
            if (bearingOn)
                DrawBearingLabel(*classDef, text2, s, j, start, middle, sense);
        }
    }
    return true;
}

StringShapeMemo::TextSettings CStringAnnotator::TextSettingsOf(bool distanceOn, bool bearingOn) const
{
    // Holds every setting that FormatSegmentLabels uses for a text other than a tag. A new setting
    // used there must be added here as well, or texts made under its old value could be taken for
    // current ones. The values are matched by position.
    return {distanceOn,
            bearingOn,
            IsExport(),
            state_.m_bearingOutput != 0,
            state_.m_distanceUnit,
            state_.m_distanceStep,
            state_.m_bearingStep};
}

void CStringAnnotator::FormatSegmentLabels(bool distanceOn, bool bearingOn, int s, int j,
                                           const WorldPoint& first, const WorldPoint& second,
                                           const WorldPoint& third, std::string& text1, std::string& text2)
{
    // The caller uses the same two strings for segment after segment, so they are emptied here; a
    // tagged segment then has no second text.
    text1.clear();
    text2.clear();
    const CStringStore& store = folder_.GetStore();
    if (store.IsShortLine(s, j) && ShortLineMode() == CShortLineTable::kTag) {
        text1 = ShortLineTag(store.GetShortLineNumber(s, j));
        return;
    }
    const LabelTarget target = IsExport() ? LabelTarget::Export : LabelTarget::Device;
    const bool quadrant = state_.m_bearingOutput != 0;
    const double step = state_.m_distanceStep;
    const int unit = state_.m_distanceUnit;
    if (!store.IsArcCentre(s, j)) {
        // Both texts are made whichever labels are on. The caller decides what is drawn.
        text1 = DistanceLabelText(DistanceBetween(first, second), step, unit);
        text2 = SegmentBearingText(first, second, state_.m_bearingStep, target, quadrant);
        return;
    }
    ArcLabelValues arc;
    // For an arc the second position is the centre, so this distance is the radius and not the
    // length of a segment.
    arc.radius = DistanceLabelText(DistanceBetween(first, second), step, unit);
    // The length along the curve is the difference of the chainages at its ends: 125.5 at the end
    // and 100 at the start give 25.5. The centre at j has no part in it.
    arc.length = FlooredDistanceLabelText(
        folder_.GetVertexChainage(s, j + 1) - folder_.GetVertexChainage(s, j - 1), step, unit);
    arc.chord = FlooredDistanceLabelText(DistanceBetween(first, third), step, unit);
    arc.chordBearing = SegmentBearingText(first, third, state_.m_bearingStep, target, quadrant);
    ArcLabelTexts(arc, distanceOn, bearingOn, text1, text2);
}

void CStringAnnotator::DrawLineLabel(const CStringClassDef& classDef, const std::string& text1,
                                     const std::string& text2, int s, int j, const WorldPoint& from,
                                     const WorldPoint& to, int sense, int& tagCounter)
{
    if (IsExport()) {
        // An export is in world coordinates, so the plain bearing is used and not the one turned
        // with the sheet.
        const double bearing = BearingBetween(from, to);
        const bool bottom = sense == 1 ? bearing >= kPi : bearing <= kPi;
        // The offset side and the alignment go together. With sense 1 and a bearing of 270° the
        // label moves towards 360°, north of the segment, and stands on its bottom edge; at 90° it
        // moves south and hangs from its top edge.
        ExportLabel(classDef, kDistanceAnnotation, true,
                    BesideMiddle(from, to, sense == 1 ? bearing + kHalfPi : bearing - kHalfPi),
                    classDef.annotationHeight[kDistanceAnnotation], ExportSegmentRotation(bearing), text1,
                    kTextCentre, bottom ? 0 : kTextTop);
        return;
    }
    if (!state_.m_dc)
        return;
    DeviceContext& dc = *state_.m_dc;
    const double bearing = DeviceBearing(from, to);
    // Selected before TagShortSegment, which measures the text in the font in force.
    UseFont(dc, SegmentFont(classDef, kDistanceAnnotation, bearing));
    const DeviceSegment segment = ToDevice(from, to);
    // The rotation sense puts the label on its side of the segment.
    const bool above = DistanceLabelAbove(sense, bearing);
    const auto write = [&](const std::string& text) {
        WriteLabel(dc, segment.MiddleX(), segment.MiddleY(),
                   AnnotationColour(FrameOf(state_), classDef, kDistanceAnnotation),
                   above ? kCentreBottom : kCentreTop, text, true);
    };
    const int tag = TagShortSegment(dc, s, j, segment.Length(), text1, tagCounter);
    if (tag == 0) {
        write(text1);
        return;
    }
    // In this mode a segment just found short gets neither a label nor a table entry; its flag in
    // the store keeps it hidden in later drawings.
    if (ShortLineMode() == CShortLineTable::kHide)
        return;
    // A tag other than 0 is given only while the table is being rebuilt, so the table exists here.
    // Tags count from 1 and the table's index from 0, so tag 5 goes to index 4.
    state_.m_shortLines->AddLine(tag - 1, text1, IsOn(classDef, kBearingAnnotation) ? text2 : std::string());
    // The tag takes the place of the distance, at the same position and in the same font.
    write(ShortLineTag(tag));
}

void CStringAnnotator::DrawArcLabel(const CStringClassDef& classDef, const std::string& text1,
                                    const std::string& text2, int s, int j, const WorldPoint& start,
                                    const WorldPoint& centre, const WorldPoint& end, int& tagCounter)
{
    // The label point lies on the circle, in the direction from the centre through the middle of
    // the chord. With the centre at (0, 0) and ends at (0, 10) and (10, 0), the chord's middle is
    // (5, 5) and the label point about (7.07, 7.07).
    const WorldPoint chordMiddle{(start.easting + end.easting) / 2, (start.northing + end.northing) / 2};
    const double towardsMiddle = BearingBetween(centre, chordMiddle);
    const WorldPoint middle = PointAtBearing(centre, towardsMiddle, DistanceBetween(start, centre));
    // True when the label point lies level with or north of the centre; the first text then stands
    // outside the curve and the second inside it.
    const bool upperSide = (towardsMiddle >= 0 && towardsMiddle <= kHalfPi) ||
                           (towardsMiddle >= 3 * kHalfPi && towardsMiddle <= kTwoPi);
    if (IsExport()) {
        ExportLabel(
            classDef, kDistanceAnnotation, true, middle, classDef.annotationHeight[kDistanceAnnotation],
            ExportSegmentRotation(BearingBetween(start, end)), text1, kTextCentre, upperSide ? 0 : kTextTop);
        return;
    }
    if (!state_.m_dc)
        return;
    DeviceContext& dc = *state_.m_dc;
    // The text runs along the chord, turned so that it does not read upside down.
    UseFont(dc, SegmentFont(classDef, kDistanceAnnotation, DeviceBearing(start, end)));
    const DeviceSegment chord = ToDevice(start, end);
    double x = 0;
    double y = 0;
    ToDevice(middle, x, y);
    const Rgb colour = AnnotationColour(FrameOf(state_), classDef, kDistanceAnnotation);
    // Both texts are written at one point with opposite vertical alignment, which puts them on
    // either side of the curve. WriteLabel ignores an empty text, so a tag can be written alone.
    const auto write = [&](const std::string& first, const std::string& second) {
        WriteLabel(dc, x, y, colour, upperSide ? kCentreBottom : kCentreTop, first, true);
        WriteLabel(dc, x, y, colour, upperSide ? kCentreTop : kCentreBottom, second, true);
    };
    // The straight chord, not the length of the curve, is compared with the width of the first
    // text.
    const int tag = TagShortSegment(dc, s, j, chord.Length(), text1, tagCounter);
    if (tag == 0) {
        write(text1, text2);
        return;
    }
    if (ShortLineMode() == CShortLineTable::kHide)
        return;
    // The table entry keeps the full texts that the drawing replaces with the tag.
    state_.m_shortLines->AddArc(tag - 1, text1, text2);
    write(ShortLineTag(tag), std::string());
}

void CStringAnnotator::DrawBearingLabel(const CStringClassDef& classDef, const std::string& text2, int s,
                                        int j, const WorldPoint& from, const WorldPoint& to, int sense)
{
    // The bearing goes opposite the distance: closed strings that turn the other way swap sides.
    const bool closed = folder_.GetStore().IsClosed(s);
    // An open string is never turned. In a closed one the sense that swaps the sides depends on
    // whether a distance label is there to be avoided: 1 with distances on, -1 with bearings
    // alone.
    const bool turnedSide =
        IsOn(classDef, kDistanceAnnotation) ? closed && sense == 1 : closed && sense == -1;
    if (IsExport()) {
        const double bearing = BearingBetween(from, to);
        const bool bottom = turnedSide ? bearing < kPi : bearing >= kPi;
        // Unturned, a bearing of 270° puts the label towards 270 + 90 = 360°, north of the segment
        // and standing on its bottom edge. Turned, the same side is reached from a bearing of 90°,
        // since 90 - 90 = 0.
        ExportLabel(classDef, kBearingAnnotation, true,
                    BesideMiddle(from, to, turnedSide ? bearing - kHalfPi : bearing + kHalfPi),
                    classDef.annotationHeight[kBearingAnnotation], ExportSegmentRotation(bearing), text2,
                    kTextCentre, bottom ? 0 : kTextTop);
        return;
    }
    if (!state_.m_dc)
        return;
    const CStringStore& store = folder_.GetStore();
    // The flag may come from an earlier drawing or from the distance label written just before.
    // Where short segments are tagged or hidden, a bearing would not fit either; in the mode that
    // shows everything the flags are ignored.
    if (store.IsShortLine(s, j) && ShortLineMode() != CShortLineTable::kShowAll)
        return;
    DeviceContext& dc = *state_.m_dc;
    const double bearing = DeviceBearing(from, to);
    UseFont(dc, SegmentFont(classDef, kBearingAnnotation, bearing));
    const DeviceSegment segment = ToDevice(from, to);
    // With the distance shown, the bearing takes the other side, also on a segment running due south
    // (where both rules would put the two labels on one side).
    const bool above = IsOn(classDef, kDistanceAnnotation)
                           ? !DistanceLabelAbove(sense, bearing)
                           : (!turnedSide && bearing >= kPi) || (turnedSide && bearing < kPi);
    WriteLabel(dc, segment.MiddleX(), segment.MiddleY(),
               AnnotationColour(FrameOf(state_), classDef, kBearingAnnotation),
               above ? kCentreBottom : kCentreTop, text2, true);
}

// --- Chainages and angles --------------------------------------------------------------------------

bool CStringAnnotator::DrawChainagesAndAngles()
{
    DeviceContext* dc = state_.m_dc;
    const bool toExport = IsExport();
    // Having nowhere to write is not an abort, so the result is true. From here on the context is
    // not null whenever there is no export, which the device branches below rely on.
    if (!toExport && !dc)
        return true;
    if (dc)
        dc->SetBackgroundMode(BackgroundMode::Transparent);
    const StageFont stageFont(dc);
    // The closed flags are refreshed before the first string labelled.
    bool closedFlagsFresh = false;
    // Taken once for the whole stage, since the mapping is the same for each vertex.
    const LabelFrame frame = FrameOf(state_);
    const std::vector<CStringClassDef>& classDefs = ClassesOf(state_);
    CStringStore& store = folder_.GetStore();
    // May be null; chainages are then left out, while angles are still written.
    CPointStore* points = folder_.GetPointStore();
    for (int s = 0; s < store.GetStringCount(); ++s) {
        if (Stopped())
            return false;
        if (!store.IsStringVisible(s))
            continue;
        const CStringClassDef* classDef = ClassOf(s, classDefs);
        const int count = store.GetVertexCount(s);
        if (!classDef || count < 2)
            continue;
        const bool chainagesOn = IsOn(*classDef, kChainageAnnotation);
        const bool anglesOn = IsOn(*classDef, kAnglesAnnotation);
        if (!chainagesOn && !anglesOn)
            continue;
        if (!closedFlagsFresh) {
            folder_.UpdateClosedFlags();
            closedFlagsFresh = true;
        }
        for (int i = 0; i < count; ++i) {
            WorldPoint vertex;
            double height = 0;
            // An arc centre does not lie on the string's line, so it has no chainage or angle
            // label; nor has a vertex without a point.
            if (store.IsArcCentre(s, i) ||
                !folder_.GetVertexXYZ(s, i, vertex.easting, vertex.northing, height))
                continue;
            const double bisector = folder_.GetBisectorBearing(s, i);
            if (chainagesOn && points) {
                // This is the chainage stored with the point, not the running length along the
                // string that gives the arc lengths.
                const double chainage = points->GetChainage(folder_.GetVertexRecord(s, i));
                // The comparison is false for NaN, so such a chainage is treated as none.
                if (std::fabs(chainage) <= kLargestChainage) {
                    const std::string text =
                        ChainageLabelText(chainage, state_.m_chainageStep, state_.m_distanceUnit);
                    if (toExport)
                        ExportVertexLabel(*classDef, kChainageAnnotation, vertex, bisector, text);
                    else
                        DrawVertexLabel(*dc, frame, *classDef, kChainageAnnotation, vertex, bisector, text);
                }
            }
            if (anglesOn) {
                // The angle goes from radians to degrees and then to degrees, minutes and seconds
                // before its label text is made with the angle step.
                const double angle = DegreesToDms(folder_.GetVertexAngle(s, i) * kDegreesPerRadian);
                const std::string text = AngleLabelText(angle, state_.m_angleStep);
                if (toExport)
                    ExportVertexLabel(*classDef, kAnglesAnnotation, vertex, bisector, text);
                else
                    DrawVertexLabel(*dc, frame, *classDef, kAnglesAnnotation, vertex, bisector, text);
            }
        }
    }
    return true;
}

}  // namespace qm
