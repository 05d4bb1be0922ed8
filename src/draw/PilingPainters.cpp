/*
 * Paints piling grids and pile deviation arrows on the plan, on screen, on paper or into a drawing
 * export. PilingGridLines and PileDiagrams do the geometry in world coordinates, so the drawing
 * and export paths share the same lines and arrows. Drawing passes them through PilingDevice,
 * which turns world positions into pixels or paper units; exporting hands them to the collector as
 * world coordinates. The registered layer painters choose between the two paths each time they
 * run.
 */
#include "draw/PilingPainters.h"

#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/PilingGrids.h"
#include "draw/PlanLayerPainters.h"
#include "draw/PlanPaintContext.h"
#include "exchange/DrawingExport.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "platform/DeviceContext.h"
#include "plot/PlotControlParams.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace qm {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kThreeQuarterTurn = 2.356194490192345;  // 3π/4 in radians
// Half the diagonal of a unit square: the distance from a square's centre to a corner for a side
// of 1.
constexpr double kHalfSquareRoot = 0.7071;
constexpr double kMetresPerSheetMm = 0.001;
// A component this little below zero still counts as positive, so rounding noise around 0 does not
// flip an arrow.
constexpr double kNonNegative = -1e-6;
// This is 1800/π: 1 radian becomes about 573 tenths of a degree.
constexpr double kTenthsOfDegreePerRadian = 572.9577951308232;
constexpr double kInchesPerMetre = 39.37007874015748;
constexpr double kLabelInches = 0.08333333333333333;
constexpr int kSmallestScreenLabel = 3;
constexpr int kLargestScreenLabel = 100;
constexpr int kScreenHead = 5;
constexpr int kPaperLabel = 21;
constexpr int kPaperHead = 15;
constexpr double kDeviceUnitsPerSheetMm = 10.0;
// A printed bearing this close to a full turn counts as 0.
constexpr double kNearlyFullTurn = 6.282185307179586;
constexpr double kExportHeadPart = 0.2;
constexpr double kExportLabelShift = 0.2;
constexpr double kExportLabelHeight = 0.3;

constexpr char kGridLayer[] = "PILINGGRID";
constexpr char kPileLayer[] = "PILING";
constexpr char kPileTextStyle[] = "standard";

const Rgb kBlack{0, 0, 0};
const Pen kGridPen{PenStyle::Dash, 1, kBlack};

WorldPoint Step(const WorldPoint& from, double bearing, double distance)
{
    return PilingStep(from, bearing, distance);
}

// The sign is dropped because the arrow's direction shows it, and the number is padded to four
// characters: -0.023 gives 23 after two blanks.
std::string MillimetreLabel(double metres)
{
    return FormatC("%4.0f", std::fabs(metres * 1000.0));
}

// A label's bearing folded to read from the left, swapping its side when it turns. On the screen a
// bearing above π turns; on paper and in exports one of π or more does, and one within a hair of a
// full turn counts as 0.
double LabelBearing(double bearing, int& side, bool onScreen)
{
    // This has to come before the fold: a paper bearing of 6.2829 would otherwise turn by π and
    // swap its side, though it is almost the same direction as 0, which does neither.
    if (!onScreen && bearing > kNearlyFullTurn)
        bearing = 0.0;
    if (onScreen ? bearing > kPi : bearing >= kPi) {
        // Turning the text by π and swapping the side cancel out, so the label stays on the same
        // side of its line. A bearing of 4.0 with side 1 becomes about 0.858 with side -1.
        bearing -= kPi;
        side = -side;
    }
    return bearing;
}

// Font escapement is counted in tenths of a degree, and the fraction is cut off, not rounded.
int Escapement(double bearing)
{
    return static_cast<int>(std::trunc(BearingToMathAngle(bearing) * kTenthsOfDegreePerRadian));
}

DcPoint Rounded(double x, double y)
{
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// Device positions of the plan's world positions: screen pixels, or paper in 0.1 mm.
class PilingDevice {
public:
    // The context must have a device, since it is dereferenced here; the painters test for null
    // before they build one. The context must also outlive this object, which keeps references to
    // it and its device. The sheet placement is worked out once, for all positions.
    explicit PilingDevice(PlanPaintContext& context)
        : context_(context), dc_(*context.dc), printing_(context.IsPrinting()),
          placement_(PlacementOf(context.plot))
    {
    }

    bool IsPrinting() const { return printing_; }
    DeviceContext& Dc() { return dc_; }

    std::optional<std::pair<double, double>> Position(const WorldPoint& at) const
    {
        if (!printing_)
            return std::pair{context_.transforms.WorldToScreenX(at.easting),
                             context_.transforms.WorldToScreenY(at.northing)};
        double e = at.easting;
        double n = at.northing;
        // WorldToSheet overwrites e and n with sheet millimetres. When it fails there is no
        // position, and callers then draw nothing for that line or arrow.
        if (!context_.transforms.WorldToSheet(e, n, placement_))
            return std::nullopt;
        // Tenths of a millimetre: 12.34 mm on the sheet gives 123.4. Rounding to whole units is
        // left to Rounded, so midpoints and arrow heads are computed from unrounded values.
        return std::pair{e * kDeviceUnitsPerSheetMm, n * kDeviceUnitsPerSheetMm};
    }

    void Line(const WorldPoint& from, const WorldPoint& to)
    {
        const auto a = Position(from);
        const auto b = Position(to);
        // A line with one end that cannot be placed is dropped whole, not clipped.
        if (!a || !b)
            return;
        dc_.MoveTo(Rounded(a->first, a->second));
        dc_.LineTo(Rounded(b->first, b->second));
    }

    // The screen label height in pixels for the plot scale and the view's pixels a metre.
    int ScreenLabelHeight() const
    {
        const double pixelsPerInch = dc_.GetDeviceCaps(DeviceCap::LogPixelsX);
        const double pixelsPerMetre = context_.transforms.m_scale;
        // Guards the divisions below against a device or view that reports no resolution.
        if (pixelsPerInch <= 0.0 || pixelsPerMetre <= 0.0)
            return kSmallestScreenLabel;
        // The label is a twelfth of an inch at plot scale, shrunk or enlarged with the view. At 96
        // pixels an inch, plot scale 500 and 10 pixels a metre, 8 * 500 / (3779.5 / 10) gives
        // 10.58, cut to 10.
        const double height = std::trunc(std::trunc(pixelsPerInch * kLabelInches) * context_.plot.m_scale /
                                         (pixelsPerInch * kInchesPerMetre / pixelsPerMetre));
        return static_cast<int>(
            std::clamp(height, double(kSmallestScreenLabel), double(kLargestScreenLabel)));
    }

private:
    PlanPaintContext& context_;
    DeviceContext& dc_;
    bool printing_;
    SheetPlacement placement_;
};

// Works wholly in device coordinates, so the label and head sizes do not depend on the arrow's
// length. The shaft and head use whatever pen the device has selected.
void DrawArrowOn(PilingDevice& device, const PileArrow& arrow)
{
    const auto from = device.Position(arrow.from);
    const auto to = device.Position(arrow.to);
    if (!from || !to)
        return;
    DeviceContext& dc = device.Dc();
    const bool printing = device.IsPrinting();
    // A negative bearing counts as 0, so the label and head still get a usable direction.
    const double headBearing =
        std::max(0.0, BearingBetween(from->first, from->second, to->first, to->second));
    if (!arrow.label.empty()) {
        int side = arrow.side;
        const double bearing = LabelBearing(headBearing, side, !printing);
        // Copying the current font keeps its other properties; only the height and the slope are
        // replaced.
        Font font = dc.State().font;
        font.height = printing ? kPaperLabel : device.ScreenLabelHeight();
        font.escapement = printing ? -Escapement(bearing) : Escapement(bearing);
        // The saved state confines the label's font, background mode and alignment to this block,
        // so they do not carry over to the next arrow or layer.
        dc.SaveState();
        dc.SelectFont(font);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        // Side 1 hangs the text from the shaft's midpoint by its top edge; the other side stands
        // it there on its bottom edge.
        dc.SetTextAlign({HorizontalAlign::Centre, side == 1 ? VerticalAlign::Top : VerticalAlign::Bottom});
        dc.TextOut(Rounded((from->first + to->first) / 2.0, (from->second + to->second) / 2.0), arrow.label);
        dc.RestoreState();
    }
    const DcPoint head = Rounded(to->first, to->second);
    dc.MoveTo(Rounded(from->first, from->second));
    dc.LineTo(head);
    const double headLength = printing ? kPaperHead : kScreenHead;
    // Three eighths of a turn either way from the direction of travel points the two strokes
    // backwards, 45 degrees off the shaft. For a screen arrow along +x with head length 5 they end
    // about 3.5 units back and 3.5 to either side.
    for (double turn : {-kThreeQuarterTurn, kThreeQuarterTurn}) {
        dc.MoveTo(head);
        dc.LineTo(Rounded(to->first + headLength * std::sin(headBearing + turn),
                          to->second + headLength * std::cos(headBearing + turn)));
    }
}

bool ShowsGrids(const CPlotControlParams& plot)
{
    return plot.m_pilingGridNumber != 0;
}

}  // namespace

// Spacings are one fewer than lines, hence the inclusive loops: 3 column spacings and 2 row
// spacings give 3 lines along the first bearing and 4 along the second. Each set starts from its
// own axis origin and runs the full length of the other axis's spacings. A grid without nodes
// gives no lines.
std::vector<PilingGridLine> PilingGridLines(const PilingGridNodes& grid)
{
    std::vector<PilingGridLine> lines;
    if (!grid.HasNodes())
        return lines;
    const int m = grid.ColumnSpacings();
    const int k = grid.RowSpacings();
    for (int j = 0; j <= k; ++j) {
        const WorldPoint start = Step(grid.FirstOrigin(), grid.SecondBearing(), grid.SecondSum(j));
        lines.push_back({start, Step(start, grid.FirstBearing(), grid.FirstSum(m))});
    }
    for (int i = 0; i <= m; ++i) {
        const WorldPoint start = Step(grid.SecondOrigin(), grid.FirstBearing(), grid.FirstSum(i));
        lines.push_back({start, Step(start, grid.SecondBearing(), grid.SecondSum(k))});
    }
    return lines;
}

// The direction styles give one arrow of fixed length from the reference point, with the true
// distance only in its label. The axis styles give two arrows along the sides of a square centred
// on the reference point, one for each component of the deviation.
std::vector<PileArrow> PileDiagramArrows(const WorldPoint& reference, double size, double rotation, double dx,
                                         double dy, int style)
{
    const double length = std::hypot(dx, dy);
    const double direction = BearingBetween(0.0, 0.0, dx, dy);
    if (style == kPileDirectionLabelled || style == kPileDirectionPlain) {
        const std::string label = style == kPileDirectionLabelled ? MillimetreLabel(length) : std::string();
        return {{reference, Step(reference, direction, size), label, 1}};
    }
    const double rho = rotation * kPilingRadiansPerDegree;
    // The corners for size 2 and the default rotation of 90, relative to the reference point as
    // east and north: a is (-1, -1), b is (-1, 1), c is (1, -1) and d is (1, 1). So a to c is the
    // u direction and a to b the v direction.
    const WorldPoint a = Step(reference, rho + kThreeQuarterTurn, size * kHalfSquareRoot);
    const WorldPoint b = Step(a, rho - kPi / 2.0, size);
    const WorldPoint c = Step(a, rho, size);
    const WorldPoint d = Step(c, rho - kPi / 2.0, size);
    double u = dx;
    double v = dy;
    std::string uLabel;
    std::string vLabel;
    if (style == kPileAxesLabelled) {
        // Resolves the deviation along the pile's own axes. At a rotation of 90 the added quarter
        // turn and rho cancel, so u is dx and v is dy.
        const double turned = direction + kPi / 2.0 - rho;
        u = length * std::sin(turned);
        v = length * std::cos(turned);
        uLabel = MillimetreLabel(u);
        vLabel = MillimetreLabel(v);
    }
    const bool uUp = u >= kNonNegative;
    const bool vUp = v >= kNonNegative;
    // Both arrows leave the corner opposite to the movement. With rotation 90, dx 0.03 and dy
    // -0.02 they start at b, one east to d labelled 30 and one south to a labelled 20. The sides
    // are paired with the directions so that exported labels fall outside the square; changing a
    // corner means changing its side too.
    if (uUp && vUp)
        return {{a, c, uLabel, 1}, {a, b, vLabel, -1}};
    if (uUp)
        return {{b, d, uLabel, -1}, {b, a, vLabel, 1}};
    if (!vUp)
        return {{d, b, uLabel, 1}, {d, c, vLabel, -1}};
    return {{c, a, uLabel, -1}, {c, d, vLabel, 1}};
}

std::vector<std::vector<PileArrow>> PileDiagrams(CQm1Doc& document, const CPlotControlParams& plot)
{
    std::vector<std::vector<PileArrow>> diagrams;
    const int style = plot.m_pileStyle;
    if (plot.m_pileSymbols == 0 || style < kPileAxesLabelled || style > kPileDirectionPlain)
        return diagrams;
    CPointStore& store = document.m_pointStore;
    // Pile sizes are given in sheet millimetres and become metres on the ground here: at scale 500
    // one millimetre is 0.5 m, so a m_pileDistX of 10 gives a square with 5 m sides.
    const double metresPerMm = plot.m_scale * kMetresPerSheetMm;
    const double size = plot.m_pileDistX * metresPerMm;
    const double reach = (plot.m_pileOffset + plot.m_pileDistX) * metresPerMm * kHalfSquareRoot;
    ForEachDesignPile(document, plot.m_designPilesFrom, plot.m_designPilesTo, [&](const DesignPile& pile) {
        const std::optional<SurveyedPile> surveyed =
            FindSurveyedPile(store, pile, plot.m_surveyedPilesFrom, plot.m_surveyedPilesTo);
        // Covers both a pile whose point is not in the easting order and one with no surveyed
        // point in reach. Returning true passes over this pile only; false would end the walk.
        if (!surveyed || surveyed->record == kNotFound)
            return true;
        double direction = pile.folder->GetBisectorBearing(pile.string, pile.vertex);
        if (pile.folder->GetStore().GetVertexCount(pile.string) > 2)
            direction += kPi;
        const WorldPoint reference = Step(pile.at, direction, reach);
        // Surveyed minus designed, so the arrows point from where the pile was planned towards
        // where it was found.
        const double dx = store.GetEasting(surveyed->record) - pile.at.easting;
        const double dy = store.GetNorthing(surveyed->record) - pile.at.northing;
        diagrams.push_back(PileDiagramArrows(
            reference, size, PileRotationOf(store.GetDescription(pile.record)), dx, dy, style));
        return true;
    });
    return diagrams;
}

void DrawPilingGrid(PlanPaintContext& context)
{
    if (context.dc == nullptr || !ShowsGrids(context.plot))
        return;
    PilingDevice device(context);
    DeviceContext& dc = device.Dc();
    // Paired with the restore below so that the dashed grid pen does not stay selected for later
    // drawing.
    dc.SaveState();
    dc.SelectPen(kGridPen);
    for (const PilingGridNodes& grid : PilingGridsOf(context.plot))
        for (const PilingGridLine& line : PilingGridLines(grid))
            device.Line(line.from, line.to);
    dc.RestoreState();
}

void DrawPileArrow(PlanPaintContext& context, const PileArrow& arrow)
{
    if (context.dc == nullptr)
        return;
    PilingDevice device(context);
    DrawArrowOn(device, arrow);
}

void DrawPiles(PlanPaintContext& context)
{
    if (context.dc == nullptr)
        return;
    PilingDevice device(context);
    for (const std::vector<PileArrow>& diagram : PileDiagrams(context.document, context.plot)) {
        // Polled between diagrams, so an abort does not leave one pile with only some of its
        // arrows. The diagrams have all been computed by then.
        if (context.abort.Poll())
            break;
        for (const PileArrow& arrow : diagram)
            DrawArrowOn(device, arrow);
    }
}

void ExportPilingGrid(CDrawingExport& collector, const CPlotControlParams& plot)
{
    if (!ShowsGrids(plot))
        return;
    collector.FindOrAddLayer(kGridLayer, kBlack, 1);
    for (const PilingGridNodes& grid : PilingGridsOf(plot))
        for (const PilingGridLine& line : PilingGridLines(grid))
            collector.AddLine(kGridLayer, line.from.easting, line.from.northing, 0.0, line.to.easting,
                              line.to.northing, 0.0, kBlack, 1, true);
}

void ExportPileArrow(CDrawingExport& collector, const PileArrow& arrow)
{
    const WorldPoint& from = arrow.from;
    const WorldPoint& to = arrow.to;
    collector.AddLine(kPileLayer, from.easting, from.northing, 0.0, to.easting, to.northing, 0.0, kBlack, 1,
                      true);
    const double length = DistanceBetween(from, to);
    const double back = BearingBetween(to, from);
    // Measured from the backward bearing, so an eighth of a turn either way gives the head. Its
    // size follows the arrow: a 5 m shaft gets strokes of 1 m.
    for (double turn : {kPi / 4.0, -kPi / 4.0}) {
        const WorldPoint head = Step(to, back + turn, kExportHeadPart * length);
        collector.AddLine(kPileLayer, to.easting, to.northing, 0.0, head.easting, head.northing, 0.0, kBlack,
                          1, true);
    }
    if (arrow.label.empty())
        return;
    int side = arrow.side;
    const double bearing = LabelBearing(std::max(0.0, BearingBetween(from, to)), side, false);
    const WorldPoint middle{(from.easting + to.easting) / 2.0, (from.northing + to.northing) / 2.0};
    // Moves the label off the shaft at a right angle, to the right of the folded bearing for side
    // 1 and to the left otherwise. For a 5 m arrow the shift is 1 m and the text height 1.5 m.
    // Side 1 is also anchored at its top, so the text grows away from the line.
    const WorldPoint at =
        Step(middle, bearing + (side == 1 ? kPi / 2.0 : -kPi / 2.0), kExportLabelShift * length);
    collector.AddText(kBlack, at.easting, at.northing, 0.0, kExportLabelHeight * length,
                      -BearingToMathAngle(bearing) * kTenthsOfDegreePerRadian, arrow.label, kPileLayer,
                      kPileTextStyle, kTextCentre, side == 1 ? kTextTop : std::uint8_t{0});
}

void ExportPiles(CDrawingExport& collector, CQm1Doc& document, const CPlotControlParams& plot)
{
    for (const std::vector<PileArrow>& diagram : PileDiagrams(document, plot)) {
        // One block for each pile keeps its arrows and labels together in the export; every begin
        // needs its matching end before the next pile.
        collector.BeginBlock();
        for (const PileArrow& arrow : diagram)
            ExportPileArrow(collector, arrow);
        collector.EndBlock();
    }
}

// The export branches dereference the collector without a test, so IsExporting must be true only
// when the context has one.
void RegisterPilingPainters()
{
    PlanLayerPainters::Register(PlanLayer::PilingGrid, [](PlanPaintContext& context) {
        if (context.IsExporting())
            ExportPilingGrid(*context.collector, context.plot);
        else
            DrawPilingGrid(context);
    });
    PlanLayerPainters::Register(PlanLayer::Piles, [](PlanPaintContext& context) {
        if (context.IsExporting())
            ExportPiles(*context.collector, context.document, context.plot);
        else
            DrawPiles(context);
    });
}

}  // namespace qm
