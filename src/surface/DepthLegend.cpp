/*
 * Draws the colour key of a surface's bands in one of three layouts: screen, paper sheet or
 * drawing export. DrawDepthLegend returns early when the legend is off or there are no bands, then
 * picks the device or the collector, and DrawOnDevice tells paper from screen by target.sheet. The
 * layouts share DepthLegendText for the row texts and place rows by the band index k, so row k
 * shows bands[k].
 */
#include "surface/DepthLegend.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "exchange/DrawingExport.h"
#include "platform/DeviceContext.h"
#include "surface/DepthFacePainter.h"
#include "surface/Surface.h"

namespace qm {

namespace {

constexpr const char* kDeviceTitle = "Legend";
constexpr const char* kExportTitle = "Depth values";
constexpr const char* kLegendLayer = "legend";
constexpr const char* kLegendStyle = "standard";
constexpr double kExportTextHeight = 2.5;

// A square of the legend on a device, from one corner to the opposite one.
void FillSquare(DeviceContext& dc, Rgb colour, DcPoint from, DcPoint to)
{
    // Selecting returns the tool that was selected before, and both are put back at the end so
    // that the next text or square starts from the caller's pen and brush.
    const Pen pen = dc.SelectPen(Pen{PenStyle::Solid, 0, colour});
    const Brush brush = dc.SelectBrush(Brush{BrushStyle::Solid, colour});
    dc.Polygon({from, {to.x, from.y}, to, {from.x, to.y}});
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

void DrawOnDevice(const CSurface& surface, const DepthFaceTarget& target, int distanceUnit)
{
    DeviceContext& dc = *target.dc;
    const std::vector<ColourBand>& bands = surface.ColourBands();
    if (target.sheet != nullptr) {
        // The temporary painter serves just to convert the position; it selects no colour, so its
        // destructor has no pen or brush to give back.
        const DcPoint start =
            DepthFacePainter(target).DevicePoint(surface.GetLegendEasting(), surface.GetLegendNorthing());
        dc.TextOut(start, kDeviceTitle);
        const int x = start.x;
        const int y = start.y - 50;
        for (std::size_t k = 0; k < bands.size(); ++k) {
            // Rows go towards smaller y on paper, 5 mm apart with squares 4 mm high: for start.y =
            // 1000, band 0 spans 950 to 910 and band 1 spans 900 to 860.
            const int top = y - 50 * static_cast<int>(k);
            FillSquare(dc, Rgb::FromColorRef(bands[k].colour), {x, top}, {x + 50, top - 40});
            dc.TextOut({x + 60, top}, DepthLegendText(bands, k, distanceUnit));
        }
        return;
    }
    dc.TextOut({30, 15}, kDeviceTitle);
    for (std::size_t k = 0; k < bands.size(); ++k) {
        // Screen rows go towards larger y: band 0 spans 35 to 50, band 1 spans 55 to 70.
        const int top = 35 + 20 * static_cast<int>(k);
        FillSquare(dc, Rgb::FromColorRef(bands[k].colour), {20, top}, {35, top + 15});
        dc.TextOut({50, top}, DepthLegendText(bands, k, distanceUnit));
    }
}

void AddToCollector(const CSurface& surface, const DepthFaceTarget& target, int distanceUnit)
{
    CDrawingExport& collector = *target.collector;
    const std::vector<ColourBand>& bands = surface.ColourBands();
    const double e0 = surface.GetLegendEasting();
    const double n0 = surface.GetLegendNorthing();
    const Rgb black{0, 0, 0};
    collector.AddText(black, e0, n0, 0.0, kExportTextHeight, 0.0, kExportTitle, kLegendLayer, kLegendStyle, 0,
                      0);
    DepthFacePainter faces(target);
    for (std::size_t k = 0; k < bands.size(); ++k) {
        // k + 1 leaves the first 5 m to the title: with n0 = 100, band 0 has its square from 95 to
        // 91.5 and its text at 91.5, the square's lower edge.
        const double n = n0 - 5.0 * static_cast<double>(k + 1);
        faces.FillQuadFace(Rgb::FromColorRef(bands[k].colour), {e0, n, 0.0}, {e0 + 3.5, n, 0.0},
                           {e0 + 3.5, n - 3.5, 0.0}, {e0, n - 3.5, 0.0});
        collector.AddText(black, e0 + 5.0, n - 3.5, 0.0, kExportTextHeight, 0.0,
                          DepthLegendText(bands, k, distanceUnit), kLegendLayer, kLegendStyle, 0, 0);
    }
}

}  // namespace

std::string DepthLegendText(std::span<const ColourBand> bands, std::size_t k, int distanceUnit)
{
    const double upper = MetresToDisplayValue(distanceUnit, bands[k].upperHeight);
    // The first band has no band below it, and k - 1 would wrap round. Upper limits of 2 and 5 in
    // the display unit give "     to  2.00" and then "  2.0 to   5.0".
    if (k == 0)
        return FormatC("     to %5.2f", upper);
    return FormatC("%5.1f to %5.1f", MetresToDisplayValue(distanceUnit, bands[k - 1].upperHeight), upper);
}

void DrawDepthLegend(const CSurface& surface, const DepthFaceTarget& target, int distanceUnit)
{
    if (!surface.GetShowLegend() || surface.ColourBands().empty())
        return;
    // A device context wins when the target has a collector as well.
    if (target.dc != nullptr)
        DrawOnDevice(surface, target, distanceUnit);
    else if (target.collector != nullptr)
        AddToCollector(surface, target, distanceUnit);
}

}  // namespace qm
