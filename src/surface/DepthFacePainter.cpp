/*
 * Paints a triangle model in the colours of its height bands, as filled polygons on a device
 * context or as 3D faces added to a collector. DrawDepthFaces slices each triangle into band
 * pieces and hands them to a DepthFacePainter, which picks the output and remembers the selected
 * colour between pieces. Finish ends the painting by putting back the pen and brush, and the
 * legend follows.
 */
#include "surface/DepthFacePainter.h"

#include "common/SheetPlacement.h"
#include "document/PlanViewTransforms.h"
#include "exchange/DrawingExport.h"
#include "platform/DeviceContext.h"
#include "surface/DepthLegend.h"
#include "surface/Surface.h"
#include "surface/TriangleSet.h"

namespace qm {

namespace {

constexpr const char* kFaceLayer = "face";
constexpr std::int16_t kFaceLineType = 1;

}  // namespace

DcPoint DepthFacePainter::DevicePoint(double easting, double northing) const
{
    // Sheet coordinates are scaled to tenths and cut toward zero, so 12.37 becomes 123.
    if (target_.sheet != nullptr) {
        target_.transforms.WorldToSheet(easting, northing, *target_.sheet);
        return {static_cast<int>(easting * 10.0), static_cast<int>(northing * 10.0)};
    }
    return {target_.transforms.WorldToPixelX(easting), target_.transforms.WorldToPixelY(northing)};
}

void DepthFacePainter::SelectColour(Rgb colour)
{
    DeviceContext& dc = *target_.dc;
    const Pen pen = dc.SelectPen(Pen{PenStyle::Solid, 0, colour});
    const Brush brush = dc.SelectBrush(Brush{BrushStyle::Solid, colour});
    // Only the first selection hands back the pen and brush that were there before painting; later
    // ones return the painter's own, which must not overwrite them.
    if (!selected_) {
        previousPen_ = pen;
        previousBrush_ = brush;
    }
    selected_ = colour;
}

void DepthFacePainter::FillPolygon(Rgb colour, std::initializer_list<const DepthCorner*> corners)
{
    // Successive pieces often share a band, so the pen and brush change only with the colour.
    if (selected_ != colour)
        SelectColour(colour);
    polygon_.clear();
    for (const DepthCorner* corner : corners)
        polygon_.push_back(DevicePoint(corner->easting, corner->northing));
    target_.dc->Polygon(polygon_);
}

void DepthFacePainter::FillTriangleFace(Rgb colour, const DepthCorner& a, const DepthCorner& b,
                                        const DepthCorner& c)
{
    // The device context takes precedence when both outputs are set. Only the collector receives
    // the heights; the polygon is flat.
    if (target_.dc != nullptr)
        FillPolygon(colour, {&a, &b, &c});
    else if (target_.collector != nullptr)
        target_.collector->Add3DFaceTriangle(kFaceLayer, a.easting, a.northing, a.height, b.easting,
                                             b.northing, b.height, c.easting, c.northing, c.height, colour,
                                             kFaceLineType);
}

void DepthFacePainter::FillQuadFace(Rgb colour, const DepthCorner& a, const DepthCorner& b,
                                    const DepthCorner& c, const DepthCorner& d)
{
    if (target_.dc != nullptr)
        FillPolygon(colour, {&a, &b, &c, &d});
    else if (target_.collector != nullptr)
        target_.collector->Add3DFaceQuad(kFaceLayer, a.easting, a.northing, a.height, b.easting, b.northing,
                                         b.height, c.easting, c.northing, c.height, d.easting, d.northing,
                                         d.height, colour, kFaceLineType);
}

void DepthFacePainter::FillPiece(Rgb colour, const DepthPiece& piece)
{
    const auto& c = piece.corners;
    // Slicing gives pieces of three or four corners, so anything but three is read as four.
    if (piece.cornerCount == 3)
        FillTriangleFace(colour, c[0], c[1], c[2]);
    else
        FillQuadFace(colour, c[0], c[1], c[2], c[3]);
}

void DepthFacePainter::Finish()
{
    // A colour is selected only on the way to a device context, so after export to a collector
    // this returns before dc is used. The reset makes a second call do nothing.
    if (!selected_)
        return;
    target_.dc->SelectPen(previousPen_);
    target_.dc->SelectBrush(previousBrush_);
    selected_.reset();
}

void DrawDepthFaces(CTriangleSet& model, const CSurface& surface, const DepthFaceTarget& target,
                    int distanceUnit)
{
    const std::vector<ColourBand>& bands = surface.ColourBands();
    if (!surface.GetUseColors() || bands.empty() || model.GetCount() == 0 ||
        (target.dc == nullptr && target.collector == nullptr))
        return;
    // One colour for each band in the same order, so that a piece's band number indexes it
    // directly.
    std::vector<Rgb> colours;
    for (const ColourBand& band : bands)
        colours.push_back(Rgb::FromColorRef(band.colour));
    std::vector<DepthPiece> pieces;
    std::array<DepthCorner, 3> corners;
    DepthFacePainter painter(target);
    for (const CTriangleSet::CornerValues& valid : model.ReadAllCorners()) {
        if (target.stop && target.stop())
            return;
        for (std::size_t k = 0; k < 3; ++k)
            corners[k] = {valid.eastings[k], valid.northings[k], valid.heights[k]};
        // Slicing appends, so the last triangle's pieces must go first. With band limits 1 and 2,
        // heights 0.5, 0.5 and 1.5 give a quadrilateral in band 0 and a triangle in band 1.
        pieces.clear();
        SliceTriangleIntoBands(corners, bands, pieces);
        for (const DepthPiece& piece : pieces)
            painter.FillPiece(colours[piece.band], piece);
    }
    painter.Finish();
    DrawDepthLegend(surface, target, distanceUnit);
}

}  // namespace qm
