#pragma once

#include "common/LineStrips3D.h"
#include "surface/Camera3D.h"
#include "surface/Scene3DVertices.h"

#include <string>
#include <vector>

namespace qm {

// The label font as display lists of the current OpenGL context: one list a character code, built
// once for the context.
class RasterFontLists {
public:
    // Builds the lists in the current context; false when it has none to give.
    bool Build();
    // Draws the text at the current raster position.
    void Draw(const std::string& text) const;
    bool IsBuilt() const { return base_ != 0; }

private:
    unsigned base_ = 0;
};

// What a picture of the 3D view shows: the camera, the arrays built from the job and which of them
// are drawn.
struct Scene3D {
    const Camera3D* camera = nullptr;
    const TriangleArrays3D* triangles = nullptr;  // none: no triangles
    const PointArrays3D* points = nullptr;
    bool showPoints = true;
    const LineStrips3D* contours = nullptr;  // none: no contours
    const LineStrips3D* strings = nullptr;   // none: no strings
};

// The fixed-function OpenGL drawing of the 3D view in the current context.
namespace scene3d {

// The state a new screen context starts with: polygons as lines, flat shading, normalised normals,
// depth test less-or-equal, light 0 white and two-sided, lighting on.
void SetUpScreenContext();
// The screen's picture into the current framebuffer: cleared dark blue, the viewport and the
// perspective, then the scene.
void RenderScreen(const Scene3D& scene, const RasterFontLists& font);
// The printer's picture: filled front faces on white, a 1000 × 1000 viewport narrowed by the zoom.
void RenderPrint(const Scene3D& scene, const RasterFontLists& font);
// Outline: both faces as lines, lighting off. Face: both filled, flat shading, lighting on.
void SetOutline();
void SetFace();

}  // namespace scene3d

}  // namespace qm
