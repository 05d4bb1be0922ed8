/*
 * Holds the eye, target, scale and viewport of a 3D view and changes them for mouse drags, ticks,
 * zooms and key frames. Frame derives them from the extents; turning moves the eye through
 * OrbitInPlan, while panning and zooming change only the viewport. Zoom changes pass through
 * ResizeAboutCentre, which works from the viewport as it stands, so a viewport must have been
 * framed first. Mouse positions count y downwards and the viewport counts it upwards, so vertical
 * moves change sign.
 */
#include "surface/Camera3D.h"

#include "common/PolarGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {

namespace {

// The framing's eye looks down at 15° over one northing range.
constexpr double kFramingElevation = 15.0 * std::numbers::pi / 180.0;
// The elevation only changes while the eye's northing is this far from the target's.
constexpr double kElevationNorthingSpan = 1.0;
// The printed picture is rendered at about 800 × 600 pixels.
constexpr int kPrintRasterWidth = 800;
constexpr int kPrintRasterHeight = 600;

int Scaled(int size, double zoom)
{
    // The cast drops the fraction: 801 at zoom 1.5 gives 1201.
    return static_cast<int>(size * zoom);
}

}  // namespace

void Extents3D::Add(double e, double n, double h)
{
    minE = std::min(minE, e);
    maxE = std::max(maxE, e);
    minN = std::min(minN, n);
    maxN = std::max(maxN, n);
    minH = std::min(minH, h);
    maxH = std::max(maxH, h);
}

// The extents must hold a position, as empty ones would give ranges of -2e15. zoom_ is used and
// not reset, so a zoom made earlier outlasts a new framing.
void Camera3D::Frame(const Extents3D& extents, int clientWidth, int clientHeight)
{
    const double rangeE = extents.maxE - extents.minE;
    const double rangeN = extents.maxN - extents.minN;
    const double rangeH = extents.maxH - extents.minH;
    target_ = {(extents.minE + extents.maxE) / 2.0, (extents.minN + extents.maxN) / 2.0,
               (extents.minH + extents.maxH) / 2.0};
    origin_ = target_;
    // A northing range of 100 puts the eye 100 south of the target and about 26.8 above the lowest
    // height.
    eye_ = {target_.e, target_.n - rangeN, extents.minH + std::tan(kFramingElevation) * rangeN};
    scale_ = std::max({rangeE, rangeN, rangeH});
    const int width = Scaled(clientWidth, zoom_);
    const int height = Scaled(clientHeight, zoom_);
    // At zoom 2 a client 800 wide gets a viewport 1600 wide that starts at -400.
    viewport_ = {(clientWidth - width) / 2, (clientHeight - height) / 2, width, height};
}

void Camera3D::Resize(int clientWidth, int clientHeight)
{
    ResizeAboutCentre(clientWidth, clientHeight);
}

void Camera3D::ResizeAboutCentre(int clientWidth, int clientHeight)
{
    const int width = Scaled(clientWidth, zoom_);
    const int height = Scaled(clientHeight, zoom_);
    // Uses the old size, so the position must be moved before the new size is stored. Going from
    // 800 to 1600 wide moves x by 400 - 800 = -400.
    viewport_.x += viewport_.width / 2 - width / 2;
    viewport_.y += viewport_.height / 2 - height / 2;
    viewport_.width = width;
    viewport_.height = height;
}

Position3D OrbitInPlan(const Position3D& eye, const Position3D& target, double turn)
{
    const double bearing = BearingBetween(target.e, target.n, eye.e, eye.n);
    const double distance = DistanceBetween(target.e, target.n, eye.e, eye.n);
    double offsetE = 0.0;
    double offsetN = 0.0;
    PolarOffset(bearing + turn, distance, offsetE, offsetN);
    return {target.e + offsetE, target.n + offsetN, eye.h};
}

void Camera3D::TurnByMouse(int dx, int dy)
{
    eye_ = OrbitInPlan(eye_, target_, dx * kBearingPerPixel);
    // Measured after the turn, because the new elevation belongs to the eye's new place.
    const double span = std::fabs(target_.n - eye_.n);
    if (span > kElevationNorthingSpan) {
        // The elevation keeps its sign, so an eye under its target stays under it, and stops short
        // of the vertical, where its height would run to infinity.
        const double elevation = std::atan2(eye_.h - target_.h, span) - dy * kElevationPerPixel;
        eye_.h = target_.h + std::tan(std::clamp(elevation, -kMaxElevation, kMaxElevation)) * span;
    }
    set_ = true;
}

void Camera3D::RotateTick()
{
    eye_ = OrbitInPlan(eye_, target_, kRotateStep);
    set_ = true;
}

void Camera3D::ZoomBy(double factor, int clientWidth, int clientHeight)
{
    zoom_ *= factor;
    ResizeAboutCentre(clientWidth, clientHeight);
}

void Camera3D::PanAlong(int startX, int startY, int endX, int endY)
{
    viewport_.x += endX - startX;
    viewport_.y += startY - endY;
    set_ = true;
}

void Camera3D::ZoomToBox(int x1, int y1, int x2, int y2, int clientWidth, int clientHeight)
{
    const int boxWidth = std::abs(x2 - x1);
    const int boxHeight = std::abs(y2 - y1);
    // A box without width or height would divide by zero below.
    if (boxWidth == 0 || boxHeight == 0)
        return;
    // A box from x 100 to 300 in a client 800 wide moves the viewport by 400 - 200 = 200.
    viewport_.x += clientWidth / 2 - (x1 + x2) / 2;
    viewport_.y += (y1 + y2) / 2 - clientHeight / 2;
    // A box of 200 by 300 in a client of 800 by 600 gives the ratios 4 and 2; the zoom is 2, as 4
    // would make the box taller than the client.
    const double factor = std::min(std::fabs(static_cast<double>(clientWidth) / boxWidth),
                                   std::fabs(static_cast<double>(clientHeight) / boxHeight));
    ZoomBy(factor, clientWidth, clientHeight);
    set_ = true;
}

void Camera3D::ShowFrame(const KeyFrame& frame, double eyeRaise, double targetRaise)
{
    eye_ = {frame.eye.e, frame.eye.n, frame.eye.h + eyeRaise};
    target_ = {frame.target.e, frame.target.n, frame.target.h + targetRaise};
    set_ = true;
}

void Camera3D::SetEyeAndTarget(const Position3D& eye, const Position3D& target)
{
    eye_ = eye;
    target_ = target;
    set_ = true;
}

int StepFrameIndex(int index, int count, int direction)
{
    // Without frames there is nothing to wrap to, and count - 1 would give -1.
    if (count <= 0 || direction == 0)
        return index;
    if (direction > 0)
        return index + 1 >= count ? 0 : index + 1;
    return index - 1 < 0 ? count - 1 : index - 1;
}

PrintRaster PrintRasterFor(int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return {};
    // A page of 4960 by 7016 gives min(6, 11) = 6 and a picture of 826 by 1169. A page smaller
    // than 800 by 600 gets factor 1 and is rendered at its own size.
    const int factor = std::max(1, std::min(pageWidth / kPrintRasterWidth, pageHeight / kPrintRasterHeight));
    return {factor, pageWidth / factor, pageHeight / factor};
}

}  // namespace qm
