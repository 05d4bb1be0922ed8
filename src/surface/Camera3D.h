#pragma once

#include "common/LineStrips3D.h"

namespace qm {

// A world position of the 3D view: easting, northing and height.
struct Position3D {
    double e = 0.0;
    double n = 0.0;
    double h = 0.0;
    friend bool operator==(const Position3D&, const Position3D&) = default;
};

// The eastings, northings and heights covered by a set of positions (±1e15 while none).
struct Extents3D {
    double minE = 1e15;
    double maxE = -1e15;
    double minN = 1e15;
    double maxN = -1e15;
    double minH = 1e15;
    double maxH = -1e15;

    bool IsEmpty() const { return minE > maxE; }
    void Add(double e, double n, double h);
};

// The part of the client area the picture is drawn into, in OpenGL's window coordinates (x from the
// left, y from the bottom).
struct Viewport3D {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Viewport3D&, const Viewport3D&) = default;
};

// The eye turned about the target in plan by turn radians of bearing (clockwise), its plan distance
// from the target and its height kept.
Position3D OrbitInPlan(const Position3D& eye, const Position3D& target, double turn);

// The eye and target of one key frame of a flight path.
struct KeyFrame {
    Position3D eye;
    Position3D target;
};

// The camera of the 3D view: where the eye stands, what it looks at, which world point is drawn at
// the drawing origin, the world length of one drawing unit and the viewport. Until an action sets it
// (IsSet), the view frames the job afresh from its points at every paint.
//
// Drawing space: x = (E - origin E) / scale, y = (H - origin H) / scale, z = (N - origin N) / scale;
// the view mirrors x so that east is to the right looking north with height up (+y).
class Camera3D {
public:
    // The eye turns a third of a degree of bearing per pixel of a drag to the right, and a twentieth
    // of a degree of elevation per pixel up.
    static constexpr double kBearingPerPixel = 0.005817764173314432;
    static constexpr double kElevationPerPixel = 0.0008726646259971648;
    // The elevation of the eye over (or under) the target never passes 89°.
    static constexpr double kMaxElevation = 1.5533430342749532;
    // A rotation tick turns the eye by 5° about the target.
    static constexpr double kRotateStep = 0.0872664625997164739;

    // Frames the extents: target and origin at their centre, the eye one northing range south of it
    // at the lowest height plus tan 15° times that range, the scale the largest range, the viewport
    // the client size times the zoom, centred. Leaves the camera not set.
    void Frame(const Extents3D& extents, int clientWidth, int clientHeight);
    // A new client size: the viewport becomes the client size times the zoom about its own centre.
    void Resize(int clientWidth, int clientHeight);
    // A drag of the left button by (dx, dy) pixels (y down): the bearing from the target to the eye
    // turns, the plan distance stays; the elevation changes when the eye's northing differs from the
    // target's by more than 1, kept within ±89° on the eye's own side. Sets the camera.
    void TurnByMouse(int dx, int dy);
    // A rotation tick: the eye moves 5° clockwise about the target in plan, its height kept.
    void RotateTick();
    // Zoom by a factor: the viewport grows by it about its centre.
    void ZoomBy(double factor, int clientWidth, int clientHeight);
    // A pan line from start to end in client pixels (y down) moves the viewport along it.
    void PanAlong(int startX, int startY, int endX, int endY);
    // A zoom box in client pixels (y down): its centre comes to the client's centre, then the
    // viewport zooms by the smaller of the client's and the box's ratios. Nothing for a box without
    // width or height.
    void ZoomToBox(int x1, int y1, int x2, int y2, int clientWidth, int clientHeight);
    // Shows a key frame: the eye raised by eyeRaise and the target by targetRaise. Sets the camera.
    void ShowFrame(const KeyFrame& frame, double eyeRaise, double targetRaise);
    // Eye and target as given (the View Position dialog). Sets the camera.
    void SetEyeAndTarget(const Position3D& eye, const Position3D& target);
    void MarkSet() { set_ = true; }

    bool IsSet() const { return set_; }
    const Position3D& Eye() const { return eye_; }
    const Position3D& Target() const { return target_; }
    const Position3D& Origin() const { return origin_; }
    double Scale() const { return scale_; }
    double Zoom() const { return zoom_; }
    const Viewport3D& Viewport() const { return viewport_; }

    // How the world maps into drawing space (before the mirroring of x).
    DrawingMapping3D Mapping() const { return {origin_.e, origin_.h, origin_.n, scale_}; }

private:
    // The viewport of the client size times the zoom, keeping the old viewport's centre.
    void ResizeAboutCentre(int clientWidth, int clientHeight);

    bool set_ = false;
    double zoom_ = 1.0;
    double scale_ = 1.0;
    Position3D target_;
    Position3D eye_;
    Position3D origin_;
    Viewport3D viewport_;
};

// The key frame index after a flight tick: direction 1 steps forward and wraps to 0 after the last
// frame, -1 steps back and wraps to the last before 0, 0 stays.
int StepFrameIndex(int index, int count, int direction);

// How a picture is printed: rendered at (page width div factor) × (page height div factor) pixels,
// then drawn factor times larger on the page. The factor is the smaller of width div 800 and height
// div 600, at least 1; factor 0 for a page without width or height.
struct PrintRaster {
    int factor = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PrintRaster&, const PrintRaster&) = default;
};
PrintRaster PrintRasterFor(int pageWidth, int pageHeight);

}  // namespace qm
