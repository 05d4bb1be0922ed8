#include "shell/Scene3DRenderer.h"

#include "shell/RasterFontGlyphs.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glu.h>

namespace qm {

namespace {

constexpr int kFontLists = 128;
// The screen's and the printer's perspective: 90° across, the picture's aspect 1.
constexpr double kFieldOfView = 90.0;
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
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void DrawPass(const TrianglePass3D& pass)
{
    if (pass.VertexCount() == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, pass.vertices.data());
    glNormalPointer(GL_FLOAT, 0, pass.normals.data());
    glDrawArrays(GL_TRIANGLES, 0, pass.VertexCount());
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The fully design triangles grey, the others green, back faces culled.
void DrawTriangles(const TriangleArrays3D& triangles)
{
    SetLight(kWhiteLight);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kMaterialAmbient);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawPass(triangles.design);
    SetLight(kGreenLight);
    DrawPass(triangles.other);
    glDisable(GL_CULL_FACE);
}

void DrawStrips(const LineStrips3D& strips)
{
    glColor3f(strips.colour[0], strips.colour[1], strips.colour[2]);
    if (strips.StripCount() == 0)
        return;
    // One call for every segment: a call a strip costs far more with thousands of contour lines.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, strips.vertices.data());
    glDrawElements(GL_LINES, static_cast<GLsizei>(strips.segments.size()), GL_UNSIGNED_INT,
                   strips.segments.data());
    glDisableClientState(GL_VERTEX_ARRAY);
}

void DrawPoints(const PointArrays3D& points)
{
    glColor3f(0.0f, 1.0f, 1.0f);
    if (points.VertexCount() == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, points.vertices.data());
    glDrawArrays(GL_POINTS, 0, points.VertexCount());
    glDisableClientState(GL_VERTEX_ARRAY);
}

void DrawLabels(const PointArrays3D& points, const RasterFontLists& font)
{
    glColor3f(1.0f, 0.0f, 1.0f);
    for (const PointLabel3D& label : points.labels) {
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
void DrawScene(const Scene3D& scene, const RasterFontLists& font)
{
    const Camera3D& camera = *scene.camera;
    const DrawingMapping3D mapping = camera.Mapping();
    const auto eye = mapping.Map(camera.Eye().e, camera.Eye().n, camera.Eye().h);
    const auto target = mapping.Map(camera.Target().e, camera.Target().n, camera.Target().h);
    glPushMatrix();
    glScaled(-1.0, 1.0, 1.0);
    gluLookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2], 0.0, 1.0, 0.0);
    glDepthFunc(GL_LESS);
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
    if (scene.triangles != nullptr)
        DrawTriangles(*scene.triangles);
    glDisable(GL_LIGHTING);
    glDepthFunc(GL_LEQUAL);
    glPointSize(3.0f);
    if (scene.points != nullptr) {
        if (scene.showPoints)
            DrawPoints(*scene.points);
        DrawLabels(*scene.points, font);
    }
    glLineWidth(1.5f);
    if (scene.contours != nullptr)
        DrawStrips(*scene.contours);
    if (scene.strings != nullptr) {
        SetLight(kRedLight);
        DrawStrips(*scene.strings);
    }
    glBegin(GL_LINES);
    Vertex(mapping, camera.Eye());
    Vertex(mapping, camera.Target());
    glEnd();
    glPopMatrix();
}

}  // namespace

bool RasterFontLists::Build()
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    base_ = glGenLists(kFontLists);
    if (base_ == 0)
        return false;
    for (int code = kFirstRasterGlyph; code < kFirstRasterGlyph + kRasterGlyphCount; ++code) {
        const RasterGlyph glyph = RasterGlyphOf(code);
        glNewList(base_ + static_cast<unsigned>(code), GL_COMPILE);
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
    glPushAttrib(GL_LIST_BIT);
    glListBase(base_);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

namespace scene3d {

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
    SetUpLighting(kWhiteLight);
}

void RenderScreen(const Scene3D& scene, const RasterFontLists& font)
{
    glClearColor(0.0f, 0.0f, 0.99f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Viewport3D& viewport = scene.camera->Viewport();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    SetPerspective(kScreenNearPlane);
    glEnable(GL_DEPTH_TEST);
    DrawScene(scene, font);
}

void RenderPrint(const Scene3D& scene, const RasterFontLists& font)
{
    glPolygonMode(GL_FRONT, GL_FILL);
    glShadeModel(GL_FLAT);
    SetUpLighting(kPrintLight);
    glClearColor(0.99f, 0.99f, 0.99f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetPerspective(kPrintNearPlane);
    glEnable(GL_DEPTH_TEST);
    const int extent = static_cast<int>(scene.camera->Zoom() * kPrintViewport);
    glViewport(kPrintViewport / 2 - extent / 2, kPrintViewport / 2 - extent / 2, extent, extent);
    DrawScene(scene, font);
    glFlush();
}

}  // namespace scene3d

}  // namespace qm
