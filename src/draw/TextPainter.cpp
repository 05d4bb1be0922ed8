#include "draw/TextPainter.h"

#include "common/AngleConversions.h"
#include "common/DeviceMapping.h"
#include "common/PolarGeometry.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/JobTexts.h"
#include "draw/PlanPaintContext.h"
#include "draw/ScreenColour.h"
#include "draw/WorldDC.h"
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
        const double bearing = item.bearing > kHighestBearing ? item.bearing - kHighestBearing : item.bearing;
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
        double east = item.east;
        double north = item.north;
        if (item.point >= 1) {
            const std::uint16_t record = store_.FindByNumber(item.point);
            if (record == 0xFFFF)
                return std::nullopt;
            east = store_.GetEasting(record);
            north = store_.GetNorthing(record);
        }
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

}  // namespace

void DrawTextItems(PlanPaintContext& context)
{
    UiServices& ui = UiServices::Current();
    ui.Status(kDrawingTextsStatus);
    if (JobTexts* texts = TextsOf(context.document)) {
        if (context.dc != nullptr)
            TextItemPainter(context).Run(texts->m_textItems);
        // Without a device context the drawing-export collector adds each line of every text here, a
        // text of no layer going on layer "text".
    }
    ui.Status("");
}

}  // namespace qm
