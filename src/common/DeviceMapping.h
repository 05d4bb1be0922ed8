#pragma once

namespace qm {

class DeviceContext;

// World-to-device mapping for drawing: scaled offsets from an origin, rotated placements and
// clipping of lines to the device.

// The largest device coordinate a world position maps to: positions beyond it (a null value, a far
// point at a close zoom) stop there instead of overflowing the conversion to an integer.
inline constexpr double kDeviceLimit = 1 << 30;
// A device value as a whole unit, truncated toward zero and held within ±kDeviceLimit; not a number
// goes to the far edge.
int TruncateToDevice(double value);

// (value - origin) · scale: the across form of the world-to-device mapping.
double MapToDeviceX(double value, double origin, double scale);
// The same mapping for the down axis.
double MapToDeviceY(double value, double origin, double scale);

// The point's offset from the origin, scaled, and turned so that a bearing b comes out along
// b + π/2 - rotation: the X form gives its easting part, the Y form its northing part.
double RotateScaleX(double e, double n, double originE, double originN, double scale, double rotation);
double RotateScaleY(double e, double n, double originE, double originN, double scale, double rotation);
// Both at once.
void RotateScale(double e, double n, double originE, double originN, double scale, double rotation, double& x,
                 double& y);

// Clips the segment (x1, y1)-(x2, y2) in device units to the device's rectangle 0..HorzRes by
// 0..VertRes in place, moving a clipped end along the segment onto the edge it crosses (the other
// coordinate truncated to an integer). False when the device reports no extent or the segment
// misses the rectangle; true otherwise.
bool ClipLineToDevice(const DeviceContext& dc, int& x1, int& y1, int& x2, int& y2);

}  // namespace qm
