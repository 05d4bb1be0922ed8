/*
 * Keeps the drawing state and coordinate arithmetic that back ends share, leaving the drawing
 * itself to their virtual methods. Setters swap one field of state_ and hand back the old value,
 * so a caller can put it back later; SaveState and RestoreState do this for the whole record.
 * Mapping derives its scales from the device's resolution at each call, and LogicalToDevice
 * applies them, also for clip rectangles.
 */
#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {

namespace {

// Tenths of a millimetre per inch.
constexpr double kLoMetricUnitsPerInch = 254.0;

// The value is already a copy when the slot changes, so an argument that refers to the slot itself
// still arrives intact.
template <typename T>
T Replace(T& slot, T value)
{
    return std::exchange(slot, std::move(value));
}

DcRect Normalised(DcPoint a, DcPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

DeviceContext::~DeviceContext() = default;

Pen DeviceContext::SelectPen(const Pen& pen)
{
    return Replace(state_.pen, pen);
}

Brush DeviceContext::SelectBrush(const Brush& brush)
{
    return Replace(state_.brush, brush);
}

Font DeviceContext::SelectFont(const Font& font)
{
    return Replace(state_.font, font);
}

Rgb DeviceContext::SetTextColour(Rgb colour)
{
    return Replace(state_.textColour, colour);
}

Rgb DeviceContext::SetBackgroundColour(Rgb colour)
{
    return Replace(state_.backgroundColour, colour);
}

BackgroundMode DeviceContext::SetBackgroundMode(BackgroundMode mode)
{
    return Replace(state_.backgroundMode, mode);
}

TextAlign DeviceContext::SetTextAlign(TextAlign align)
{
    return Replace(state_.textAlign, align);
}

RasterOp DeviceContext::SetRasterOp(RasterOp op)
{
    return Replace(state_.rasterOp, op);
}

FillMode DeviceContext::SetFillMode(FillMode mode)
{
    return Replace(state_.fillMode, mode);
}

MapMode DeviceContext::SetMapMode(MapMode mode)
{
    return Replace(state_.mapMode, mode);
}

DcPoint DeviceContext::SetViewportOrigin(DcPoint deviceOrigin)
{
    return Replace(state_.viewportOrigin, deviceOrigin);
}

LogicalMapping DeviceContext::Mapping() const
{
    LogicalMapping mapping;
    mapping.viewportOrigin = state_.viewportOrigin;
    if (state_.mapMode == MapMode::LoMetric) {
        // At 600 units per inch a logical unit is 600 / 254, about 2.36 device units; y is negated
        // because logical y points up.
        mapping.scaleX = GetDeviceCaps(DeviceCap::LogPixelsX) / kLoMetricUnitsPerInch;
        mapping.scaleY = -GetDeviceCaps(DeviceCap::LogPixelsY) / kLoMetricUnitsPerInch;
    }
    return mapping;
}

DcPoint DeviceContext::LogicalToDevice(DcPoint point) const
{
    // One logical unit a device unit: the plan's thousands of marks are moved by the origin alone.
    if (state_.mapMode == MapMode::Text)
        return {state_.viewportOrigin.x + point.x, state_.viewportOrigin.y + point.y};
    // Only the scaled offset is rounded, then the origin is added: at 600 per inch with origin (0,
    // 7000), logical (100, 100) becomes (236, 6764).
    const LogicalMapping mapping = Mapping();
    return {mapping.viewportOrigin.x + static_cast<int>(std::lround(point.x * mapping.scaleX)),
            mapping.viewportOrigin.y + static_cast<int>(std::lround(point.y * mapping.scaleY))};
}

void DeviceContext::IntersectClipRect(const DcRect& rect)
{
    // Uses the mapping in force now, so a later change of mapping does not move the clip. LoMetric
    // turns y over, hence the normalising.
    DcRect device =
        Normalised(LogicalToDevice({rect.left, rect.top}), LogicalToDevice({rect.right, rect.bottom}));
    if (state_.clip) {
        const DcRect& old = *state_.clip;
        device = {std::max(device.left, old.left), std::max(device.top, old.top),
                  std::min(device.right, old.right), std::min(device.bottom, old.bottom)};
        // Disjoint areas leave an empty clip area, which lets nothing through.
        device.right = std::max(device.right, device.left);
        device.bottom = std::max(device.bottom, device.top);
    }
    state_.clip = device;
}

void DeviceContext::RemoveClip()
{
    state_.clip.reset();
}

void DeviceContext::SaveState()
{
    saved_.push_back(state_);
}

bool DeviceContext::RestoreState()
{
    if (saved_.empty())
        return false;
    state_ = std::move(saved_.back());
    saved_.pop_back();
    return true;
}

void DeviceContext::MoveTo(DcPoint point)
{
    state_.currentPosition = point;
}

void DeviceContext::LineTo(DcPoint point)
{
    // The position moves only after the line, so DrawLine still sees the old one in State().
    DrawLine(state_.currentPosition, point);
    state_.currentPosition = point;
}

}  // namespace qm
