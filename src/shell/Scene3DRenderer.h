#pragma once

#include "common/LineStrips3D.h"
#include "surface/Camera3D.h"
#include "surface/Scene3DVertices.h"

#include <optional>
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

// How many times the view built each kind of its arrays: a new count is a new array.
struct Scene3DBuilds {
    int triangles = 0;
    int points = 0;
    int lines = 0;  // the contours and the strings
};

// What a picture of the 3D view shows: the camera, the arrays built from the job, which of them are
// drawn, and which builds they are.
struct Scene3D {
    const Camera3D* camera = nullptr;
    const TriangleArrays3D* triangles = nullptr;  // none: no triangles
    const PointArrays3D* points = nullptr;
    bool showPoints = true;
    const LineStrips3D* contours = nullptr;  // none: no contours
    const LineStrips3D* strings = nullptr;   // none: no strings
    Scene3DBuilds builds;
};

// The scene's vertex arrays as buffer objects of the current OpenGL context, so that a frame only
// draws: each kind is uploaded when the scene holds a build of it other than the one uploaded. The
// buffers go with their context (a new context takes a new SceneBuffers3D).
class SceneBuffers3D {
public:
    // Uploads the arrays of the scene that are drawn and not uploaded in their build.
    void Update(const Scene3D& scene);

    // One buffer's vertices (then normals, for triangles), for line strips each strip's first
    // vertex and vertex count, and the build uploaded.
    struct Buffer {
        unsigned name = 0;
        int vertexCount = 0;
        std::vector<int> firsts;
        std::vector<int> counts;
        std::optional<int> build;
    };
    const Buffer& Design() const { return design_; }
    const Buffer& Other() const { return other_; }
    const Buffer& Points() const { return points_; }
    const Buffer& Contours() const { return contours_; }
    const Buffer& Strings() const { return strings_; }

private:
    Buffer design_;
    Buffer other_;
    Buffer points_;
    Buffer contours_;
    Buffer strings_;
};

// The fixed-function OpenGL drawing of the 3D view in the current context.
namespace scene3d {

// The state a new screen context starts with: polygons as lines, flat shading, normalised normals,
// depth test less-or-equal, light 0 white and two-sided, lighting on.
void SetUpScreenContext();
// The screen's picture into the current framebuffer: cleared dark blue, the viewport and the
// perspective, then the scene, drawn from the buffers (brought up to the scene's builds first).
void RenderScreen(const Scene3D& scene, const RasterFontLists& font, SceneBuffers3D& buffers);
// The printer's picture: filled front faces on white, a 1000 × 1000 viewport narrowed by the zoom.
void RenderPrint(const Scene3D& scene, const RasterFontLists& font, SceneBuffers3D& buffers);
// The camera's modelview: x mirrored, the eye looking at the target with height up.
void LoadEyeView(const Camera3D& camera);
// Outline: both faces as lines, lighting off. Face: both filled, flat shading, lighting on.
void SetOutline();
void SetFace();

}  // namespace scene3d

}  // namespace qm
