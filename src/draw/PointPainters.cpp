/*
 * Draws the job's points on the plan view in one pass over the store, steered either by the
 * display settings or by each point's layer record. Both passes turn easting and northing into
 * screen coordinates and hand the label string to WriteLabel, which drops empty and far-off ones.
 * One PointLabelValues object is reused for a whole pass, so only the fields asked for are fresh
 * at each index. A scope object keeps the label font, text colour and background mode selected
 * meanwhile.
 */
#include "draw/PointPainters.h"

#include "common/DeviceMapping.h"
#include "document/ApplicationOptions.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "document/ViewDisplaySettings.h"
#include "draw/ColourTables.h"
#include "draw/PlanPaintContext.h"
#include "draw/PointLabels.h"
#include "draw/ScreenColour.h"
#include "draw/ScreenLabels.h"
#include "jobdb/PointStore.h"
#include "platform/DeviceContext.h"
#include "platform/UiServices.h"

#include <cmath>
#include <string>

namespace qm {

namespace {

constexpr const char* kByLayerStatus = "Drawing database by layer - escape to halt";
constexpr Rgb kPointMark = Rgb::FromColorRef(0x0000FF);
// Screen positions beyond this are not labelled (nor given a layer pixel).
constexpr double kScreenLabelLimit = 32000.0;

// The screen-text font and colour for the labels of a drawing.
class ScreenTextScope : public ScreenLabelScope {
public:
    ScreenTextScope(DeviceContext& dc, const PlanPaintContext& context)
        : ScreenLabelScope(dc, ScreenLabelFont(context), Rgb::FromColorRef(context.options.screenTextColour))
    {
    }
};

bool WithinLabelLimit(double x, double y)
{
    // The comparison is strict, so 31999.9 passes and 32000 does not; a NaN coordinate fails as
    // well.
    return std::fabs(x) < kScreenLabelLimit && std::fabs(y) < kScreenLabelLimit;
}

// A label beside the screen position (x, y), when there is one and the position is near enough.
void WriteLabel(DeviceContext& dc, double x, double y, const std::string& label)
{
    if (!label.empty() && WithinLabelLimit(x, y))
        dc.TextOut(ScreenLabelPosition(x, y), label);
}

bool ShowsPointMark(const ViewDisplaySettings& display, std::int32_t number)
{
    if (display.m_showPoints == 0)
        return false;
    // Both ends count: with the range on, 10 to 20 shows points 10 and 20 but not 21.
    return display.m_pointsInRange == 0 || (display.m_pointsFrom <= number && number <= display.m_pointsTo);
}

struct LayerMarkColours {
    Rgb pixel;
    Rgb text;
};

// A layer's colour for its pixels and labels; black layers (colour 1 and unknown numbers) keep
// their labels readable on a black screen, while their pixels stay black.
LayerMarkColours LayerMarkColoursOf(int colourNumber, bool blackScreen)
{
    const std::uint32_t colour = LayerColourTable(colourNumber);
    return {Rgb::FromColorRef(colour), ShownColour(colour, blackScreen)};
}

}  // namespace

void DrawDatabase(PlanPaintContext& context)
{
    DeviceContext& dc = *context.dc;
    const ViewDisplaySettings& display = context.display;
    const PlanViewTransforms& transforms = context.transforms;
    CPointStore& store = context.document.m_pointStore;
    const int unit = context.document.m_modes.distanceOutputUnit;
    // Worked out once for the pass. ModesLabel must get the same settings, or it would read fields
    // still holding an earlier point's values.
    const unsigned fields = ModesLabelFields(display);
    ScreenTextScope labels(dc, context);

    PointLabelValues point;
    const int count = store.GetCount();
    for (int index = 0; index < count; ++index) {
        if (context.abort.Poll())
            break;
        ReadPointLabelValues(store, index, fields, point);
        if (point.number < 0)
            continue;
        const double x = transforms.WorldToScreenX(point.easting);
        const double y = transforms.WorldToScreenY(point.northing);
        // The pixel has no position limit here, unlike in the by-layer pass. Its test is separate
        // from the label's, so a point may get a label without a pixel.
        if (ShowsPointMark(display, point.number))
            dc.SetPixel({TruncateToDevice(x), TruncateToDevice(y)}, kPointMark);
        WriteLabel(dc, x, y, ModesLabel(display, point, unit));
    }
}

void DrawDatabaseByLayer(PlanPaintContext& context)
{
    UiServices::Current().Status(kByLayerStatus);
    DeviceContext& dc = *context.dc;
    const PlanViewTransforms& transforms = context.transforms;
    CPointStore& store = context.document.m_pointStore;
    const int unit = context.document.m_modes.distanceOutputUnit;
    const auto& decimals = context.plot.m_pointTexts;
    const bool blackScreen = context.OnBlackScreen();
    {
        // The loop changes the text colour for each point; this scope's destructor puts back the
        // earlier one, also after Escape, before the status text is cleared.
        ScreenTextScope labels(dc, context);
        PointLabelValues point;
        const int count = store.GetCount();
        for (int index = 0; index < count; ++index) {
            if (context.abort.Poll())
                break;
            // Number and layer are tested before the values are read, so a skipped point leaves
            // the previous point's values in place.
            if (store.GetNumber(index) < 0)
                continue;
            const CLayerRecord layer = PointLayerRecord(store, index);
            if (layer.display == 0)
                continue;
            const int labelField = layer.labelField;
            // The field mask follows this layer's label field, so LayerLabel must be given the
            // same field; the other members may be left over from a point on another layer.
            ReadPointLabelValues(store, index, LayerLabelFields(labelField), point);
            const double x = transforms.WorldToScreenX(point.easting);
            const double y = transforms.WorldToScreenY(point.northing);
            const LayerMarkColours colours = LayerMarkColoursOf(layer.colour, blackScreen);
            dc.SetTextColour(colours.text);
            WriteLabel(dc, x, y, LayerLabel(labelField, point, decimals, unit));
            if (WithinLabelLimit(x, y))
                dc.SetPixel({TruncateToDevice(x), TruncateToDevice(y)}, colours.pixel);
        }
    }
    UiServices::Current().Status("");
}

}  // namespace qm
