#include "draw/TextPainter.h"

#include "common/AngleConversions.h"
#include "common/DeviceMapping.h"
#include "common/PolarGeometry.h"
#include "document/PlanViewTransforms.h"
#include "document/PointLookup.h"
#include "document/Qm1Doc.h"
#include "draw/JobTexts.h"
#include "draw/PlanPaintContext.h"
#include "draw/ScreenColour.h"
#include "draw/WorldDC.h"
#include "exchange/DrawingExport.h"
#include "jobdb/PointStore.h"
#include "platform/DeviceContext.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace qm {

namespace {

constexpr const char* kDrawingTextsStatus = "drawing any text";

// Bearings above this are turned half a turn, so that no text reads upside down.
constexpr double kHighestBearing = 180.0;
// One typographic point in metres: a text's size on the ground at plot scale 1.
constexpr double kPointInMetres = 0.00035277777777777776;
// A text's height in a metafile's units a point of its size.
constexpr double kMetafileUnitsPerPoint = 20.0;
constexpr int kLowestFontHeight = 6;
constexpr int kHighestFontHeight = 16383;
constexpr double kTenthsOfDegreePerRadian = 572.9577951308232;
constexpr double kTenthsPerMm = 10.0;
// A line is written only where its start lies strictly inside this range on both axes.
constexpr double kLineStartLimit = 32000.0;
// The step from one line to the next, as a part of the height of the line above.
constexpr double kLineSpacing = 2.0 / 3.0;

// Into an export: a point of text size in millimetres, the step between lines a point of size
// (1.2 heights), the layer of a text without one, and the style of every text.
constexpr double kMmPerPoint = 0.35277777777777775;
constexpr double kExportLineStepPerPoint = 0.4233333333333333;
const std::string kNoLayerText = "text";
constexpr const char* kExportStyle = "standard";

// The bearing a text is drawn along: one above 180 degrees is turned half a turn, so that no text
// reads upside down.
double ShownBearing(const CTextItem& item)
{
    return item.bearing > kHighestBearing ? item.bearing - kHighestBearing : item.bearing;
}

// A text on a point (number 1 or more) takes the point's position; false when that point is gone.
bool PositionOnPoint(CPointStore& store, const CTextItem& item, WorldPoint& position)
{
    if (item.point < 1)
        return true;
    const std::optional<WorldPoint> found = FindPointPosition(store, item.point);
    if (found)
        position = *found;
    return found.has_value();
}

// A position in device units before it is truncated.
struct DcPointF {
    double x = 0.0;
    double y = 0.0;
};

// Draws the texts on the screen or on paper.
class TextItemPainter {
public:
    explicit TextItemPainter(PlanPaintContext& context)
        : context_(context), dc_(*context.dc), store_(context.document.m_pointStore),
          printing_(context.IsPrinting()), placement_(PlacementOf(context.plot))
    {
    }

    void Run(const std::vector<CTextItem>& items)
    {
        dc_.SaveState();
        for (const CTextItem& item : items) {
            if (context_.abort.Poll())
                break;
            Draw(item);
        }
        dc_.RestoreState();
    }

private:
    void Draw(const CTextItem& item)
    {
        const double bearing = ShownBearing(item);
        const std::optional<DcPointF> start = StartOf(item);
        if (!start)
            return;
        const double bearingRadians = bearing * kPi / 180.0;
        const double mathAngle = BearingToMathAngle(bearingRadians);

        dc_.SelectFont(
            StyledFont(item.font, item.style, FontHeight(item.size),
                       TruncateToDevice(mathAngle * kTenthsOfDegreePerRadian * (printing_ ? -1.0 : 1.0))));
        dc_.SetTextAlign(TextAlign{HorizontalAlign::Left, VerticalAlign::Baseline});
        dc_.SetBackgroundMode(BackgroundMode::Transparent);
        dc_.SetTextColour(ShownColour(item.colour, context_.OnBlackScreen()));
        WriteLines(item.text, *start, bearingRadians);
    }

    // The device position of the text's first line; none for a text on a point that is gone, or on
    // paper without a plot scale.
    std::optional<DcPointF> StartOf(const CTextItem& item)
    {
        WorldPoint position{item.east, item.north};
        if (!PositionOnPoint(store_, item, position))
            return std::nullopt;
        double east = position.easting;
        double north = position.northing;
        if (!printing_)
            return DcPointF{context_.transforms.WorldToScreenX(east),
                            context_.transforms.WorldToScreenY(north)};
        if (!context_.transforms.WorldToSheet(east, north, placement_))
            return std::nullopt;
        return DcPointF{east * kTenthsPerMm, north * kTenthsPerMm};
    }

    // On paper the size in 0.1 mm; in a metafile the size times 20 of its units; on the screen the
    // size on the ground at the plot scale, in pixels.
    int FontHeight(std::int32_t size) const
    {
        const double height = printing_ ? size * kTenthsMmPerPoint
                              : context_.IsRecordingMetafile()
                                  ? size * kMetafileUnitsPerPoint
                                  : context_.plot.m_scale * static_cast<double>(size) *
                                        context_.transforms.m_scale * kPointInMetres;
        return std::clamp(TruncateToDevice(height), kLowestFontHeight, kHighestFontHeight);
    }

    // Each line up to a carriage return (the line feed after it passed over), every next line one
    // step down in the text's own frame.
    void WriteLines(std::string_view text, DcPointF position, double bearingRadians)
    {
        while (!text.empty()) {
            const std::size_t lineEnd = text.find('\r');
            const std::string line(text.substr(0, lineEnd));
            if (!line.empty() && InsideLineLimit(position))
                dc_.TextOut({TruncateToDevice(position.x), TruncateToDevice(position.y)}, line);
            if (lineEnd == std::string_view::npos)
                return;
            double dE = 0.0;
            double dN = 0.0;
            PolarOffset(bearingRadians + kHalfPi, kLineSpacing * dc_.GetTextExtent(line).cy, dE, dN);
            position.x += dE;
            position.y += printing_ ? dN : -dN;
            text.remove_prefix(std::min(lineEnd + 2, text.size()));
        }
    }

    static bool InsideLineLimit(DcPointF position)
    {
        return position.x > -kLineStartLimit && position.x < kLineStartLimit &&
               position.y > -kLineStartLimit && position.y < kLineStartLimit;
    }

    PlanPaintContext& context_;
    DeviceContext& dc_;
    CPointStore& store_;
    const bool printing_;
    const SheetPlacement placement_;
};

// Adds the texts to a drawing-export collector in world coordinates, each line a text of the item's
// size in points as millimetres, the next line 1.2 heights below it in the text's own frame; a text
// of no layer goes on "text".
class TextItemExporter {
public:
    explicit TextItemExporter(PlanPaintContext& context)
        : context_(context), collector_(*context.collector), store_(context.document.m_pointStore)
    {
    }

    void Run(const std::vector<CTextItem>& items)
    {
        for (const CTextItem& item : items) {
            if (context_.abort.Poll())
                break;
            Export(item);
        }
    }

private:
    void Export(const CTextItem& item)
    {
        WorldPoint position{item.east, item.north};
        if (!PositionOnPoint(store_, item, position))
            return;
        const double bearingRadians = ShownBearing(item) * kPi / 180.0;
        const double rotation = BearingToMathAngle(bearingRadians) * -kTenthsOfDegreePerRadian;
        const double height = item.size * kMmPerPoint;
        const std::string& layer = item.layer.empty() ? kNoLayerText : item.layer;
        double lineE = 0.0;
        double lineN = 0.0;
        PolarOffset(bearingRadians + kHalfPi, item.size * kExportLineStepPerPoint, lineE, lineN);
        std::string_view text = item.text;
        while (!text.empty()) {
            const std::size_t lineEnd = text.find('\r');
            collector_.AddText(Rgb::FromColorRef(item.colour), position.easting, position.northing, 0.0,
                               height, rotation, text.substr(0, lineEnd), layer, kExportStyle, 0, 0);
            if (lineEnd == std::string_view::npos)
                return;
            position.easting += lineE;
            position.northing += lineN;
            text.remove_prefix(std::min(lineEnd + 2, text.size()));
        }
    }

    PlanPaintContext& context_;
    CDrawingExport& collector_;
    CPointStore& store_;
};

}  // namespace

void DrawTextItems(PlanPaintContext& context)
{
    UiServices& ui = UiServices::Current();
    ui.Status(kDrawingTextsStatus);
    if (JobTexts* texts = TextsOf(context.document)) {
        if (context.IsExporting())
            TextItemExporter(context).Run(texts->m_textItems);
        else if (context.dc != nullptr)
            TextItemPainter(context).Run(texts->m_textItems);
    }
    ui.Status("");
}

}  // namespace qm
