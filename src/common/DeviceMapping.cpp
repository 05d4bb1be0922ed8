/*
 * Maps world positions to device positions by offset, scale and rotation, and cuts line segments
 * to the device's extent. The mappings work in doubles and share no state. TruncateToDevice brings
 * such a value into the range of an int, the type of the end points that ClipLineToDevice changes
 * in place.
 */
#include "common/DeviceMapping.h"

#include "common/PolarGeometry.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

double ScaledOffset(double value, double origin, double scale)
{
    return (value - origin) * scale;
}

// Where the segment crosses one edge of the device rectangle: its parameter along the segment,
// the axis (0 across, 1 down; -1 for no crossing) and the edge's value on that axis.
struct EdgeCut {
    double t;
    int axis;
    double edge;
};

}  // namespace

void RotateScale(double e, double n, double originE, double originN, double scale, double rotation, double& x,
                 double& y)
{
    // A rotation of π/2 leaves the bearing as it is; a rotation of 0 adds a quarter turn.
    const double bearing = BearingBetween(originE, originN, e, n) + (std::numbers::pi / 2 - rotation);
    PolarOffset(bearing, DistanceBetween(originE, originN, e, n) * scale, x, y);
}

int TruncateToDevice(double value)
{
    // Clamping would let a NaN through, and converting a NaN to int is undefined, so it is caught
    // first.
    if (std::isnan(value))
        return static_cast<int>(kDeviceLimit);
    return static_cast<int>(std::trunc(std::clamp(value, -kDeviceLimit, kDeviceLimit)));
}

double MapToDeviceX(double value, double origin, double scale)
{
    return ScaledOffset(value, origin, scale);
}

double MapToDeviceY(double value, double origin, double scale)
{
    return ScaledOffset(value, origin, scale);
}

double RotateScaleX(double e, double n, double originE, double originN, double scale, double rotation)
{
    double dE = 0;
    double dN = 0;
    RotateScale(e, n, originE, originN, scale, rotation, dE, dN);
    return dE;
}

double RotateScaleY(double e, double n, double originE, double originN, double scale, double rotation)
{
    double dE = 0;
    double dN = 0;
    RotateScale(e, n, originE, originN, scale, rotation, dE, dN);
    return dN;
}

bool ClipLineToDevice(const DeviceContext& dc, int& x1, int& y1, int& x2, int& y2)
{
    const int width = dc.GetDeviceCaps(DeviceCap::HorzRes);
    const int height = dc.GetDeviceCaps(DeviceCap::VertRes);
    if (width <= 0 && height <= 0)
        return false;
    // Parametric clipping in doubles: no integer product can overflow, and a segment that passes
    // outside a corner is refused rather than pulled onto the edges' extensions.
    const double start[2] = {static_cast<double>(x1), static_cast<double>(y1)};
    const double delta[2] = {static_cast<double>(x2) - x1, static_cast<double>(y2) - y1};
    const double limit[2] = {static_cast<double>(width), static_cast<double>(height)};
    // The cuts start at the segment's own ends, 0 and 1, with no axis, so an end that needs no
    // clipping is left untouched.
    EdgeCut enter{0, -1, 0};
    EdgeCut leave{1, -1, 0};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this axis's edges never crosses them, and dividing by its zero
        // delta must be avoided; it only has to lie between them.
        if (delta[axis] == 0) {
            if (start[axis] < 0 || start[axis] > limit[axis])
                return false;
            continue;
        }
        for (const bool lowerEdge : {true, false}) {
            const double edge = lowerEdge ? 0.0 : limit[axis];
            const double t = (edge - start[axis]) / delta[axis];
            // A segment running towards larger values enters at the lower edge and leaves at the
            // upper one; the other direction swaps them.
            const bool entering = lowerEdge == (delta[axis] > 0);
            if (entering && t > enter.t)
                enter = {t, axis, edge};
            else if (!entering && t < leave.t)
                leave = {t, axis, edge};
        }
    }
    // Entering one axis's range after leaving the other's means the segment misses the rectangle;
    // equal values touch a corner and count as a hit.
    if (enter.t > leave.t)
        return false;
    const auto moveOnto = [&](const EdgeCut& cut, int& x, int& y) {
        if (cut.axis < 0)
            return;
        const int other = 1 - cut.axis;
        const int along = static_cast<int>(std::trunc(start[other] + cut.t * delta[other]));
        const int onEdge = static_cast<int>(cut.edge);
        x = cut.axis == 0 ? onEdge : along;
        y = cut.axis == 0 ? along : onEdge;
    };
    // For a 100 by 50 device, (-50, 0)-(150, 100) enters at t = 0.25 and leaves at t = 0.5, giving
    // (0, 25)-(50, 50). Both moves read the copied start and delta, so the first cannot disturb
    // the second.
    moveOnto(enter, x1, y1);
    moveOnto(leave, x2, y2);
    return true;
}

}  // namespace qm
