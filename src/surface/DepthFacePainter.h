#pragma once

#include "platform/DrawingTypes.h"
#include "surface/DepthBands.h"

#include <functional>
#include <optional>
#include <vector>

namespace qm {

class CDrawingExport;
class CSurface;
class CTriangleSet;
class DeviceContext;
class PlanViewTransforms;
struct SheetPlacement;

// Where the coloured faces of a surface go: a device context (the screen or a metafile through the
// view's transforms in pixels; paper through the sheet placement, in tenths of a millimetre), or,
// with no device context, a drawing-export collector in world metres.
struct DepthFaceTarget {
    DeviceContext* dc = nullptr;
    CDrawingExport* collector = nullptr;
    const PlanViewTransforms& transforms;
    // Paper when given.
    const SheetPlacement* sheet = nullptr;
    std::function<bool()> stop;
};

// Fills the pieces of the bands on the target: a filled polygon in the band's colour (pen of width
// 0 and a solid brush) on a device, a 3D face on the layer "face" in a collector. The device's pen
// and brush are selected once for each colour in turn and restored by Finish (or the destructor).
class DepthFacePainter {
public:
    explicit DepthFacePainter(const DepthFaceTarget& target) : target_(target) {}
    DepthFacePainter(const DepthFacePainter&) = delete;
    DepthFacePainter& operator=(const DepthFacePainter&) = delete;
    ~DepthFacePainter() { Finish(); }

    void FillTriangleFace(Rgb colour, const DepthCorner& a, const DepthCorner& b, const DepthCorner& c);
    void FillQuadFace(Rgb colour, const DepthCorner& a, const DepthCorner& b, const DepthCorner& c,
                      const DepthCorner& d);
    void FillPiece(Rgb colour, const DepthPiece& piece);
    // A device position of a world position: pixels on the screen, tenths of a millimetre on paper.
    DcPoint DevicePoint(double easting, double northing) const;
    // Gives the device its pen and brush back.
    void Finish();

private:
    void SelectColour(Rgb colour);
    void FillPolygon(Rgb colour, std::initializer_list<const DepthCorner*> corners);

    const DepthFaceTarget& target_;
    std::optional<Rgb> selected_;
    Pen previousPen_{};
    Brush previousBrush_{};
    std::vector<DcPoint> polygon_;
};

// The surface's triangles filled band by band in the bands' colours, then its legend (DepthLegend.h),
// when its colour switch is on, it has bands and the model (which must hold the surface's triangles)
// has triangles. Triangles that are deleted or have a point missing are left out, and so are heights
// above the last band. The legend's limits are in the distance unit.
void DrawDepthFaces(CTriangleSet& model, const CSurface& surface, const DepthFaceTarget& target,
                    int distanceUnit);

}  // namespace qm
