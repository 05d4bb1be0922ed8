/*
 * Keeps the drawings shown over a view as two lists, marks that accumulate and inverting figures
 * that toggle, and replays both without changing them.
 */
#include "platform/TransientOverlay.h"

#include "platform/DrawingReplay.h"

#include <algorithm>

namespace qm {

namespace {

bool IsInverting(const DrawRecord& record)
{
    return record.state.rasterOp != RasterOp::CopyPen;
}

// Compares geometry, text and the shape of pen, brush and font; the pen's colour is left out
// because it does not count in an inversion.
bool SamePrimitive(const DrawRecord& a, const DrawRecord& b)
{
    const DrawState& sa = a.state;
    const DrawState& sb = b.state;
    return a.kind == b.kind && a.points == b.points && a.rect == b.rect && a.text == b.text &&
           sa.pen.style == sb.pen.style && sa.pen.width == sb.pen.width && sa.font == sb.font &&
           sa.textAlign == sb.textAlign && sa.mapMode == sb.mapMode &&
           sa.viewportOrigin == sb.viewportOrigin && sa.brush.style == sb.brush.style &&
           sa.rasterOp == sb.rasterOp;
}

}  // namespace

// Order counts: the same primitives in another order, or one more of them, make a different
// figure.
bool TransientOverlay::SameFigure(const Figure& a, const Figure& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SamePrimitive);
}

void TransientOverlay::Draw(const std::vector<DrawRecord>& records)
{
    Figure figure;
    for (const DrawRecord& record : records)
        (IsInverting(record) ? figure : marks_).push_back(record);
    // A drawing of marks alone must not add an empty figure, which would make IsEmpty() false
    // after the next toggle.
    if (figure.empty())
        return;
    const auto shown = std::find_if(figures_.begin(), figures_.end(),
                                    [&figure](const Figure& other) { return SameFigure(figure, other); });
    // Drawing A, B and then A again leaves only B.
    if (shown != figures_.end())
        figures_.erase(shown);
    else
        figures_.push_back(std::move(figure));
}

void TransientOverlay::Clear()
{
    figures_.clear();
    marks_.clear();
}

void TransientOverlay::Paint(DeviceContext& dc) const
{
    ReplayRecords(marks_, dc);
    for (const Figure& figure : figures_)
        ReplayRecords(figure, dc);
}

}  // namespace qm
