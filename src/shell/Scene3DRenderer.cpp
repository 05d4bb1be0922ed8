/*
 * Draws the 3D scene with fixed-function OpenGL, for the screen or for print. RenderScreen and
 * RenderPrint each clear, set viewport and projection, and hand over to DrawScene, which first
 * brings the buffers up to date and then draws triangles lit and the rest unlit. The code leans on
 * state that stays in the context, such as polygon mode, current colour and light colours, so the
 * order of calls matters. The font lists and buffers passed in must belong to the context that is
 * current.
 */
#include "shell/Scene3DRenderer.h"

#include "shell/RasterFontGlyphs.h"

// Has to come before GL/gl.h, which only then declares the buffer functions and glMultiDrawArrays.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>

namespace qm {

namespace {

// One list for each code from 0 to 127, so that a character's code is its offset from base_. Codes
// without a glyph keep the empty lists glGenLists made and draw nothing.
constexpr int kFontLists = 128;
// The screen's and the printer's perspective: 90° across, the picture's aspect 1.
constexpr double kFieldOfView = 90.0;
// Far over near is 1,000,000 on the screen and 100,000 in print; the smaller the ratio, the finer
// the depth buffer tells distances apart.
constexpr double kScreenNearPlane = 0.001;
constexpr double kPrintNearPlane = 0.01;
constexpr double kFarPlane = 1000.0;
// The printer renders into 1000 × 1000 pixels, narrowed to the zoom about their centre.
constexpr int kPrintViewport = 1000;

struct LightColours {
    GLfloat ambient[4];
    GLfloat diffuse[4];
    GLfloat specular[4];
};
constexpr LightColours kWhiteLight{
    {0.7f, 0.7f, 0.7f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr LightColours kPrintLight{
    {0.7f, 0.7f, 0.7f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {0.99f, 0.99f, 0.99f, 1.0f}};
constexpr LightColours kGreenLight{
    {0.0f, 0.7f, 0.0f, 1.0f}, {0.0f, 0.8f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
constexpr LightColours kRedLight{
    {0.7f, 0.0f, 0.0f, 1.0f}, {0.8f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
constexpr GLfloat kMaterialAmbient[4] = {0.4f, 0.4f, 0.4f, 1.0f};

// Changes colours only; the light's position stays as the context has it.
void SetLight(const LightColours& light)
{
    glLightfv(GL_LIGHT0, GL_AMBIENT, light.ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, light.diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, light.specular);
}

// Light 0 on, two-sided, with lighting.
void SetUpLighting(const LightColours& light)
{
    glEnable(GL_NORMALIZE);
    glClearDepth(1.0);
    SetLight(light);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
}

void SetPerspective(double nearPlane)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfView, 1.0, nearPlane, kFarPlane);
    // The modelview matrix is left selected, because DrawScene pushes and loads its view on
    // whichever stack is current.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The buffer's vertices as the vertex array, then its normals when it has them, bound for drawing.
void BindArrays(const SceneBuffers3D::Buffer& buffer, bool withNormals)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    if (withNormals) {
        // With a buffer bound, the pointer arguments are byte offsets into it. Upload puts the
        // normals right behind the vertices, so for 6 vertices they start at 6 * 3 * 4 = 72.
        const auto normalsAt = static_cast<std::uintptr_t>(buffer.vertexCount) * 3 * sizeof(GLfloat);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(normalsAt));
    }
}

void UnbindArrays()
{
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void DrawPass(const SceneBuffers3D::Buffer& pass)
{
    // A buffer never uploaded has name 0 and no vertices. Binding name 0 would make OpenGL read
    // the offsets as memory addresses.
    if (pass.vertexCount == 0)
        return;
    BindArrays(pass, true);
    glDrawArrays(GL_TRIANGLES, 0, pass.vertexCount);
    UnbindArrays();
}

// The fully design triangles grey, the others green, back faces culled. Only front faces are left,
// which two-sided lighting lights as one-sided lighting does: it is off for the passes, which it
// slows on Mesa's software rasteriser.
void DrawTriangles(const SceneBuffers3D& buffers)
{
    // Set again at each draw, since the green of the second pass or the red set for strings is
    // still in the light from the frame before.
    SetLight(kWhiteLight);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kMaterialAmbient);
    glEnable(GL_CULL_FACE);
    // Facing is decided after the x mirror of LoadEyeView, which reverses a triangle's winding. A
    // change to the mirror therefore changes which faces are culled.
    glCullFace(GL_BACK);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    DrawPass(buffers.Design());
    SetLight(kGreenLight);
    DrawPass(buffers.Other());
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void DrawStrips(const std::array<float, 3>& colour, const SceneBuffers3D::Buffer& strips)
{
    // The colour is set even when there are no strips, and the line at the end of DrawScene
    // inherits it.
    glColor3f(colour[0], colour[1], colour[2]);
    if (strips.counts.empty())
        return;
    // One call for every strip: a call a strip costs far more with thousands of contour lines.
    BindArrays(strips, false);
    glMultiDrawArrays(GL_LINE_STRIP, strips.firsts.data(), strips.counts.data(),
                      static_cast<GLsizei>(strips.counts.size()));
    UnbindArrays();
}

void DrawPoints(const SceneBuffers3D::Buffer& points)
{
    glColor3f(0.0f, 1.0f, 1.0f);
    if (points.vertexCount == 0)
        return;
    BindArrays(points, false);
    glDrawArrays(GL_POINTS, 0, points.vertexCount);
    UnbindArrays();
}

void DrawLabels(const PointArrays3D& points, const RasterFontLists& font)
{
    glColor3f(1.0f, 0.0f, 1.0f);
    for (const PointLabel3D& label : points.labels) {
        // The colour must be set before this call, which stores it with the raster position. A
        // position outside the view volume becomes invalid, and then the whole label is left out.
        glRasterPos3f(label.position[0], label.position[1], label.position[2]);
        font.Draw(label.text);
    }
}

void Vertex(const DrawingMapping3D& mapping, const Position3D& world)
{
    const auto p = mapping.Map(world.e, world.n, world.h);
    glVertex3d(p[0], p[1], p[2]);
}

// Everything after the projection: mirrored x, the eye looking at the target, the triangles lit,
// then points, labels, contours and strings unlit, and the line from the eye to the target.
void DrawScene(const Scene3D& scene, const RasterFontLists& font, SceneBuffers3D& buffers)
{
    // Must come before the draw calls, which take names and counts from the buffers. The scene's
    // camera must not be null.
    buffers.Update(scene);
    const Camera3D& camera = *scene.camera;
    const DrawingMapping3D mapping = camera.Mapping();
    glPushMatrix();
    scene3d::LoadEyeView(camera);
    glDepthFunc(GL_LESS);
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
    if (scene.triangles != nullptr)
        DrawTriangles(buffers);
    glDisable(GL_LIGHTING);
    // Lets points and lines at the same depth as a triangle already drawn show; GL_LESS would
    // reject them.
    glDepthFunc(GL_LEQUAL);
    glPointSize(3.0f);
    if (scene.points != nullptr) {
        if (scene.showPoints)
            DrawPoints(buffers.Points());
        DrawLabels(*scene.points, font);
    }
    glLineWidth(1.5f);
    if (scene.contours != nullptr)
        DrawStrips(scene.contours->colour, buffers.Contours());
    if (scene.strings != nullptr) {
        SetLight(kRedLight);
        DrawStrips(scene.strings->colour, buffers.Strings());
    }
    // No colour is set here: the line takes that of the strings, else of the contours, else the
    // labels' magenta.
    glBegin(GL_LINES);
    Vertex(mapping, camera.Eye());
    Vertex(mapping, camera.Target());
    glEnd();
    glPopMatrix();
}

}  // namespace

bool RasterFontLists::Build()
{
    // Glyph rows are packed by bytes; the default alignment of 4 would expect each row padded to
    // four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    base_ = glGenLists(kFontLists);
    // base_ stays 0, so IsBuilt() is false and Draw does nothing.
    if (base_ == 0)
        return false;
    for (int code = kFirstRasterGlyph; code < kFirstRasterGlyph + kRasterGlyphCount; ++code) {
        const RasterGlyph glyph = RasterGlyphOf(code);
        glNewList(base_ + static_cast<unsigned>(code), GL_COMPILE);
        // The bitmap is read while the list is compiled, so the local glyph may go afterwards. The
        // advance moves the raster position on, which places the next character.
        glBitmap(kRasterGlyphWidth, kRasterGlyphHeight, 0.0f, static_cast<GLfloat>(kRasterGlyphBaseline),
                 static_cast<GLfloat>(kRasterGlyphAdvance), 0.0f, glyph.data());
        glEndList();
    }
    return true;
}

void RasterFontLists::Draw(const std::string& text) const
{
    if (base_ == 0 || text.empty())
        return;
    // Keeps the caller's list base from being changed by the call below.
    glPushAttrib(GL_LIST_BIT);
    glListBase(base_);
    // Each byte is added to the list base: "Hi" calls lists base_ + 72 and base_ + 105.
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

namespace scene3d {

// The polygon mode lasts over later frames, since RenderScreen doesn't set it. The lighting switch
// doesn't last: DrawScene sets that itself.
void SetOutline()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_LIGHTING);
}

void SetFace()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_FLAT);
    glEnable(GL_LIGHTING);
}

void SetUpScreenContext()
{
    SetOutline();
    glShadeModel(GL_FLAT);
    glDepthFunc(GL_LEQUAL);
    // Comes after SetOutline, which turns lighting off; this turns it on again.
    SetUpLighting(kWhiteLight);
}

void LoadEyeView(const Camera3D& camera)
{
    const DrawingMapping3D mapping = camera.Mapping();
    const auto eye = mapping.Map(camera.Eye().e, camera.Eye().n, camera.Eye().h);
    const auto target = mapping.Map(camera.Target().e, camera.Target().n, camera.Target().h);
    glLoadIdentity();
    // Matrices multiply from the right, so vertices go through the look-at first and are mirrored
    // in eye space. The line of sight must not be parallel to the up vector (0, 1, 0).
    glScaled(-1.0, 1.0, 1.0);
    gluLookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2], 0.0, 1.0, 0.0);
}

void RenderScreen(const Scene3D& scene, const RasterFontLists& font, SceneBuffers3D& buffers)
{
    glClearColor(0.0f, 0.0f, 0.99f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Viewport3D& viewport = scene.camera->Viewport();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    SetPerspective(kScreenNearPlane);
    glEnable(GL_DEPTH_TEST);
    DrawScene(scene, font, buffers);
}

void RenderPrint(const Scene3D& scene, const RasterFontLists& font, SceneBuffers3D& buffers)
{
    // Front faces are enough, since DrawTriangles culls the back ones.
    glPolygonMode(GL_FRONT, GL_FILL);
    glShadeModel(GL_FLAT);
    SetUpLighting(kPrintLight);
    glClearColor(0.99f, 0.99f, 0.99f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetPerspective(kPrintNearPlane);
    glEnable(GL_DEPTH_TEST);
    // A zoom of 0.5 gives an extent of 500 starting at 500 - 250 = 250, so the picture fills
    // pixels 250 to 750 both ways.
    const int extent = static_cast<int>(scene.camera->Zoom() * kPrintViewport);
    glViewport(kPrintViewport / 2 - extent / 2, kPrintViewport / 2 - extent / 2, extent, extent);
    DrawScene(scene, font, buffers);
    glFlush();
}

}  // namespace scene3d

}  // namespace qm
