/*
 * Fills a block with symbol geometry, either converted from a metafile picture or drawn as a fixed
 * star. A picture is walked twice through the same record handlers: the measuring pass collects
 * the extents, Run derives a centre and a scale from them, and the drawing pass adds the fitted
 * entities. Lines and circles take the layer's colour, texts one of the basic colours.
 */
#include "exchange/CadDrawingSymbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

// The two passes over a picture's records: the first takes in the extents, the second draws into
// the block through the fit they give.
class SymbolConversion {
public:
    // Holds references only, so all three must outlive the conversion.
    SymbolConversion(CCadDrawing& drawing, CadBlock& block, const Metafile& picture)
        : drawing_(drawing), block_(block), picture_(picture)
    {
    }

    void Run()
    {
        Pass(true);
        const double width = maxX_ - minX_;
        const double height = maxY_ - minY_;
        centreX_ = (minX_ + maxX_) / 2.0;
        centreY_ = (minY_ + maxY_) / 2.0;
        // Extents flatter than 0.001 either way leave the block as it was. A picture that gave no
        // point ends here too, its width still being -2e15.
        if (width < 0.001 || height < 0.001)
            return;
        // The longer side becomes 1: extents of 200 by 100 run from -0.5 to 0.5 in x and from
        // -0.25 to 0.25 in y.
        scale_ = 1.0 / std::max(width, height);
        Pass(false);
    }

private:
    void Pass(bool measuring)
    {
        measuring_ = measuring;
        // Both passes must start from the same position and text colour, or the second would begin
        // where the first ended.
        current_ = {};
        textColour_ = {};
        for (const metafile::Record& record : picture_.Records()) {
            // Records without a handler of their own fall to the generic lambda and are skipped.
            std::visit(Overloaded{
                           [this](const metafile::SetColour& colour) {
                               if (colour.setting == metafile::ColourSetting::Text)
                                   textColour_ = colour.colour;
                           },
                           [this](const metafile::MoveTo& move) {
                               current_ = move.point;
                               TakeIn(current_);
                           },
                           [this](const metafile::LineTo& line) { LineTo(line.point); },
                           [this](const metafile::Shape& shape) {
                               if (shape.kind == metafile::ShapeKind::Ellipse)
                                   Ellipse(shape.bounds);
                           },
                           [this](const metafile::Poly& poly) {
                               if (poly.kind == metafile::PolyKind::Polyline)
                                   Polyline(poly.points);
                           },
                           [this](const metafile::Text& text) { Text(text); },
                           [](const auto&) {},
                       },
                       record);
        }
    }

    void TakeIn(double x, double y)
    {
        // The extents stay as measured while drawing, so handlers can call this in either pass.
        if (!measuring_)
            return;
        minX_ = std::min(minX_, x);
        maxX_ = std::max(maxX_, x);
        minY_ = std::min(minY_, y);
        maxY_ = std::max(maxY_, y);
    }
    void TakeIn(DcPoint point) { TakeIn(point.x, point.y); }

    CadVec Fitted(double x, double y) const
    {
        // y is subtracted from the centre, which flips the picture: with a centre of 50 and a
        // scale of 0.01, y 20 becomes 0.3.
        return {(x - centreX_) * scale_, (centreY_ - y) * scale_, 0.0};
    }
    CadVec Fitted(DcPoint point) const { return Fitted(point.x, point.y); }

    void Add(CadEntityData data, int colour = kCadColourByLayer)
    {
        // The empty braces leave the common part at its defaults, layer "0" and line type BYLAYER;
        // AddEntity supplies the handle.
        CadEntity entity{{}, std::move(data)};
        entity.common.colour = colour;
        drawing_.AddEntity(block_, std::move(entity));
    }

    void Line(DcPoint from, DcPoint to) { Add(CadLine{Fitted(from), Fitted(to)}); }

    void LineTo(DcPoint point)
    {
        TakeIn(point);
        if (!measuring_)
            Line(current_, point);
        // Moves in both passes, so that each line starts where the last one ended.
        current_ = point;
    }

    void Ellipse(const DcRect& box)
    {
        if (measuring_) {
            TakeIn(box.left, box.top);
            TakeIn(box.right, box.bottom);
            return;
        }
        // The width alone counts, so an ellipse becomes a circle: a box 40 wide at scale 0.01
        // gives radius 0.2.
        const double radius = (box.right - box.left) * scale_ / 2.0;
        Add(CadCircle{Fitted((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0), radius});
    }

    void Polyline(const std::vector<DcPoint>& points)
    {
        // A single point widens the extents but draws nothing, and current_ is left alone. Testing
        // i + 1 avoids size() - 1, which would wrap on an empty list.
        for (std::size_t i = 0; i < points.size(); ++i) {
            TakeIn(points[i]);
            if (!measuring_ && i + 1 < points.size())
                Line(points[i], points[i + 1]);
        }
    }

    // The height is the text's share of the picture's height, times 10, over its vertical scale.
    void Text(const metafile::Text& text)
    {
        // Only the reference point counts in the extents, not the box of the text.
        TakeIn(text.reference);
        if (measuring_)
            return;
        const DcRect& picture = picture_.Header().bounds;
        const double pictureHeight = static_cast<double>(picture.top) - picture.bottom;
        const double textHeight = static_cast<double>(text.bounds.top) - text.bounds.bottom;
        CadText entity;
        entity.insertion = Fitted(text.reference);
        entity.alignment = entity.insertion;
        // A zero divisor leaves the height at 0. A text 5 high in a picture 100 high with yScale 2
        // gets 0.05 * 10 / 2 = 0.25.
        if (pictureHeight != 0.0 && text.yScale != 0.0)
            entity.height = std::fabs(textHeight / pictureHeight) * 10.0 / text.yScale;
        entity.text = text.text;
        Add(std::move(entity), NearestBasicColour(textColour_));
    }

    CCadDrawing& drawing_;
    CadBlock& block_;
    const Metafile& picture_;
    bool measuring_ = true;
    // Starts inside out, so the first point taken in sets both ends of each range.
    double minX_ = 1e15, maxX_ = -1e15, minY_ = 1e15, maxY_ = -1e15;
    double centreX_ = 0.0, centreY_ = 0.0, scale_ = 1.0;
    DcPoint current_;
    Rgb textColour_;
};

}  // namespace

void DrawMetafileIntoBlock(CCadDrawing& drawing, CadBlock& block, const Metafile& picture)
{
    SymbolConversion(drawing, block, picture).Run();
}

void DrawStarIntoBlock(CCadDrawing& drawing, CadBlock& block)
{
    constexpr double kDegree = std::numbers::pi / 180.0;
    for (int n = 0; n < 12; ++n) {
        // Each line is a chord of the unit circle from 30n degrees to 120 degrees further on. n =
        // 0, 4 and 8 close one triangle, so the twelve lines make four.
        const double a = 30.0 * n * kDegree;
        const double b = a + 120.0 * kDegree;
        drawing.AddEntity(block,
                          {{}, CadLine{{std::cos(a), std::sin(a), 0.0}, {std::cos(b), std::sin(b), 0.0}}});
    }
}

int NearestBasicColour(Rgb colour)
{
    // Each channel counts as on from 128 up, which leaves eight cases: (200, 150, 30) has red and
    // green on and gives 2. All on and all off both give 7.
    const bool red = colour.red >= 128;
    const bool green = colour.green >= 128;
    const bool blue = colour.blue >= 128;
    if (red && green && blue)
        return 7;
    if (red)
        return green ? 2 : (blue ? 6 : 1);
    if (green)
        return blue ? 4 : 3;
    return blue ? 5 : 7;
}

}  // namespace qm
