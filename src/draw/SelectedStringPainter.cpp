/*
 * Redraws the selected strings over the plan view. Each string is walked vertex by vertex,
 * skipping vertices without a point. Positions are mapped from world to screen and joined by a
 * line or, where the middle vertex is an arc centre, by an arc to the vertex after it. The end of
 * each drawn piece becomes the start of the next. The folder's current string carries the choice
 * between the two entry points, so drawing the selection leaves its last string current in each
 * folder.
 */
#include "draw/SelectedStringPainter.h"

#include "common/DeviceMapping.h"
#include "common/PolarGeometry.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/PlanPaintContext.h"
#include "draw/WorldDC.h"
#include "jobdb/StringFolder.h"
#include "platform/DeviceContext.h"

#include <cmath>

namespace qm {

namespace {

constexpr int kSelectedPenWidth = 3;
// The 16-bit coordinate range of the graphics interface.
constexpr double kScreenRange = 32000.0;
// An arc whose ends lie this close in both coordinates is a full circle.
constexpr double kSamePosition = 0.001;

// A vertex whose point exists, on the screen.
struct ScreenVertex {
    int index = 0;
    WorldPoint position;
    double x = 0.0;
    double y = 0.0;

    // Both comparisons are false for NaN, so such a vertex counts as off the screen and is never
    // turned into a pixel.
    bool OnScreen() const { return std::fabs(x) <= kScreenRange && std::fabs(y) <= kScreenRange; }
    DcPoint Pixel() const { return {TruncateToDevice(x), TruncateToDevice(y)}; }
};

// The first vertex of string s from `from` on whose point exists.
bool NextVertex(CStringFolder& folder, int s, int from, const PlanViewTransforms& transforms,
                ScreenVertex& vertex)
{
    const int count = folder.GetStore().GetVertexCount(s);
    for (int i = from; i < count; ++i) {
        double height = 0.0;
        if (folder.GetVertexXYZ(s, i, vertex.position.easting, vertex.position.northing, height)) {
            vertex.index = i;
            vertex.x = transforms.WorldToScreenX(vertex.position.easting);
            vertex.y = transforms.WorldToScreenY(vertex.position.northing);
            return true;
        }
    }
    return false;
}

// The arc from start about the centre to end. Ends on one pixel draw nothing unless they are one
// position (a full circle).
void DrawArc(DeviceContext& dc, int direction, const ScreenVertex& start, const ScreenVertex& centre,
             const ScreenVertex& end)
{
    const WorldPoint apart = end.position - start.position;
    const bool samePosition =
        std::fabs(apart.easting) <= kSamePosition && std::fabs(apart.northing) <= kSamePosition;
    // At a small scale two distinct ends can both truncate to pixel (100, 200). Equal start and
    // end pixels would then stand for a whole circle, so the world positions decide which case it
    // is.
    if (end.Pixel() == start.Pixel() && !samePosition)
        return;
    const double radius = DistanceBetween(start.x, start.y, centre.x, centre.y);
    DrawDeviceArc(dc, direction == kArcClockwise, centre.x, centre.y, radius, start.Pixel(), end.Pixel());
}

}  // namespace

void DrawSelectedString(DeviceContext& dc, const PlanViewTransforms& transforms, CStringFolder& folder)
{
    const int s = folder.GetCurrentString();
    const CStringStore& strings = folder.GetStore();
    if (strings.GetVertexCount(s) == 0)
        return;
    // Every way out after this point leads to the final SelectPen, which is why the loop uses
    // break and not return.
    const Pen previousPen =
        dc.SelectPen(Pen{PenStyle::Solid, kSelectedPenWidth, Rgb::FromColorRef(strings.GetPenWord(s))});
    ScreenVertex from;
    if (NextVertex(folder, s, 0, transforms, from)) {
        ScreenVertex to;
        int next = from.index + 1;
        while (NextVertex(folder, s, next, transforms, to)) {
            // Advanced before any check, so a vertex that is skipped is not found again and the
            // loop ends.
            next = to.index + 1;
            if (!from.OnScreen() || !to.OnScreen())
                continue;
            if (!strings.IsArcCentre(s, to.index)) {
                dc.MoveTo(from.Pixel());
                dc.LineTo(to.Pixel());
                from = to;
                continue;
            }
            // An arc takes three vertices: start, centre and end. A centre with no usable vertex
            // after it ends the string.
            ScreenVertex end;
            if (!NextVertex(folder, s, next, transforms, end))
                break;
            next = end.index + 1;
            if (!end.OnScreen())
                continue;
            DrawArc(dc, strings.GetArcDirection(s, to.index), from, to, end);
            from = end;
        }
    }
    dc.SelectPen(previousPen);
}

void DrawSelectedStrings(PlanPaintContext& context)
{
    for (const SelectedString& selected : context.document.GetSelectedStrings()) {
        if (selected.folder == nullptr)
            continue;
        // DrawSelectedString has no string argument and asks the folder, so the current string
        // must be set first.
        selected.folder->SetCurrentString(selected.stringIndex);
        DrawSelectedString(*context.dc, context.transforms, *selected.folder);
    }
}

}  // namespace qm
