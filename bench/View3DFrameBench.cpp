// One frame of the 3D view on the DEM job (bench/make_dem_job.py, jittered): its model's triangles in
// their two lit passes, its 65,001 points and its 1 m contours, labels off, drawn from the buffers
// the view keeps, against drawing the same triangles from one vertex buffer in a single call from
// the same eye (the floor). The frame's parts are timed alone, the contours also without rasterising
// (their vertices' share), and the contours' segments once more from one buffer of their own in one
// call, at the view's width and at width 1: what drawing that many lines costs at all, whatever the
// view does. OpenGL needs a
// window system: run under xvfb-run with QT_QPA_PLATFORM=xcb (scripts/bench does); without OpenGL
// the benchmark says so and is skipped.

#include "BenchJob.h"
#include "DemJob.h"
#include "FloorRatio.h"
#include "PlanViewJob.h"
#include "shell/Scene3DRenderer.h"
#include "surface/ContourSet.h"
#include "surface/SaveContours.h"
#include "surface/SurfaceList.h"
#include "surface/TriangleSetEx.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace qm;
using namespace qm::bench;

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

template <typename Work>
double Timed(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The DEM job with its model as surface 1 and that surface's 1 m contours, as the view's arrays.
class DemScene {
public:
    DemScene() : job_(DemPointFile(true))
    {
        if (!job_.IsReady())
            return;
        CPointStore& store = job_.Store();
        const std::string folder = job_.Folder().Folder();
        TriangulateAsSurfaceOne(store, folder, model_);
        CSurfaceList surfaces("", folder, kJob, "bench", store, 0);
        CSurface* surface = surfaces.FindByNumber(1);
        if (surface == nullptr)
            return;
        surface->RemoveAllContourIntervals();
        surface->AddContourInterval(1.0, "minor", store.GetMinHeight(0), store.GetMaxHeight(0), false);
        surface->AddContourInterval(5.0, "major", store.GetMinHeight(0), store.GetMaxHeight(0), false);
        CContourSet contours;
        contours.m_surfaceNumber = 1;
        contours.SetTriangleSet(&model_);
        contours.SetDocument(nullptr, &store);
        contours.SetJobPath("", folder, kJob, &surfaces);
        if (contours.Calculate(nullptr) == 0)
            return;
        SaveContours({}, "", folder, kJob, surfaces, 1, 1);

        camera_.Frame(PointExtentsWithHeights(store), kFrameWidth, kFrameHeight);
        const DrawingMapping3D mapping = camera_.Mapping();
        triangles_ = BuildTriangleArrays(model_, mapping);
        points_ = BuildPointArrays(store, PointLabelRules{}, mapping);
        contours.DrawGL(mapping, contours_);
        ready_ = contours_.StripCount() > 0 && triangles_.design.VertexCount() > 0;
    }
    bool IsReady() const { return ready_; }
    Scene3D Scene() const { return {&camera_, &triangles_, &points_, true, &contours_, nullptr, {}}; }
    const TriangleArrays3D& Triangles() const { return triangles_; }
    const LineStrips3D& Contours() const { return contours_; }
    const Camera3D& Camera() const { return camera_; }

private:
    OpenJob job_;
    CTriangleSetEx model_;
    Camera3D camera_;
    TriangleArrays3D triangles_;
    PointArrays3D points_;
    LineStrips3D contours_;
    bool ready_ = false;
};

// An OpenGL context of the view's kind, current on a framebuffer of the frame's size.
class FrameContext {
public:
    FrameContext()
    {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        surface_.setFormat(format);
        surface_.create();
        context_.setFormat(format);
        if (!context_.create() || !context_.makeCurrent(&surface_))
            return;
        framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(
            kFrameWidth, kFrameHeight, QOpenGLFramebufferObject::CombinedDepthStencil);
        ready_ = framebuffer_->isValid() && framebuffer_->bind();
    }
    ~FrameContext()
    {
        framebuffer_.reset();
        context_.doneCurrent();
    }
    bool IsReady() const { return ready_; }

private:
    // The application comes first: a surface takes its screen when it is made.
    const bool application_ = (EnsureApplication(), true);
    QOffscreenSurface surface_;
    QOpenGLContext context_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    bool ready_ = false;
};

// Vertices in one buffer object, drawn unlit in one call from the frame's eye after the frame's
// clearing, viewport and projection.
class OneCallBuffer {
public:
    OneCallBuffer(GLenum mode, const std::vector<float>& vertices)
        : mode_(mode), count_(static_cast<GLsizei>(vertices.size() / 3))
    {
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ~OneCallBuffer() { glDeleteBuffers(1, &buffer_); }
    OneCallBuffer(const OneCallBuffer&) = delete;
    OneCallBuffer& operator=(const OneCallBuffer&) = delete;
    GLsizei Count() const { return count_; }
    void Draw(const Camera3D& camera, float lineWidth = 1.0f)
    {
        scene3d::RenderScreen({&camera, nullptr, nullptr, false, nullptr, nullptr, {}}, font_, none_);
        glLineWidth(lineWidth);
        glPushMatrix();
        scene3d::LoadEyeView(camera);
        glDisable(GL_LIGHTING);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glDrawArrays(mode_, 0, count_);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glPopMatrix();
    }

private:
    GLenum mode_;
    GLsizei count_;
    GLuint buffer_ = 0;
    RasterFontLists font_;
    SceneBuffers3D none_;
};

// Both passes' triangles, the floor.
std::vector<float> AllTriangles(const TriangleArrays3D& triangles)
{
    std::vector<float> vertices = triangles.design.vertices;
    vertices.insert(vertices.end(), triangles.other.vertices.begin(), triangles.other.vertices.end());
    return vertices;
}

// Every segment of the strips by its two vertices.
std::vector<float> AllSegments(const LineStrips3D& strips)
{
    std::vector<float> vertices;
    for (std::size_t s = 0; s < strips.StripCount(); ++s) {
        const auto first = static_cast<std::size_t>(strips.firsts[s]);
        const auto last = first + static_cast<std::size_t>(strips.counts[s]) - 1;
        for (std::size_t v = first; v < last; ++v)
            vertices.insert(vertices.end(), strips.vertices.begin() + static_cast<std::ptrdiff_t>(3 * v),
                            strips.vertices.begin() + static_cast<std::ptrdiff_t>(3 * v + 6));
    }
    return vertices;
}

void SetMilliseconds(benchmark::State& state, const char* name, double seconds)
{
    state.counters[name] = benchmark::Counter(1000.0 * seconds / static_cast<double>(state.iterations()));
}

void BM_View3DFrameOfTheDemJob(benchmark::State& state)
{
    QuietUi();
    FrameContext context;
    if (!context.IsReady()) {
        state.SkipWithError("no OpenGL context: run under xvfb-run with QT_QPA_PLATFORM=xcb");
        return;
    }
    const DemScene dem;
    if (!dem.IsReady()) {
        state.SkipWithError("cannot make the DEM job with its model and contours (bench/make_dem_job.py)");
        return;
    }
    RasterFontLists font;
    font.Build();
    scene3d::SetUpScreenContext();
    scene3d::SetFace();
    OneCallBuffer floor(GL_TRIANGLES, AllTriangles(dem.Triangles()));
    OneCallBuffer segments(GL_LINES, AllSegments(dem.Contours()));
    const Scene3D scene = dem.Scene();
    SceneBuffers3D buffers;
    // The view uploads its arrays when they change, not at a frame.
    buffers.Update(scene);
    // The frame's parts alone, for where its time goes.
    const Scene3D trianglesOnly{scene.camera, scene.triangles, nullptr, false, nullptr, nullptr, {}};
    const Scene3D pointsOnly{scene.camera, nullptr, scene.points, true, nullptr, nullptr, {}};
    const Scene3D contoursOnly{scene.camera, nullptr, nullptr, false, scene.contours, nullptr, {}};
    double parts[3] = {};
    double lines[3] = {};
    double floors = 0.0;
    FloorRatio ratio;
    for (auto _ : state) {
        const double frame = Timed([&] { scene3d::RenderScreen(scene, font, buffers); });
        const double floorFrame = Timed([&] { floor.Draw(dem.Camera()); });
        ratio.Add(state, frame, floorFrame);
        floors += floorFrame;
        parts[0] += Timed([&] { scene3d::RenderScreen(trianglesOnly, font, buffers); });
        parts[1] += Timed([&] { scene3d::RenderScreen(pointsOnly, font, buffers); });
        parts[2] += Timed([&] { scene3d::RenderScreen(contoursOnly, font, buffers); });
        lines[0] += Timed([&] { segments.Draw(dem.Camera(), 1.5f); });
        lines[1] += Timed([&] { segments.Draw(dem.Camera(), 1.0f); });
        glEnable(GL_RASTERIZER_DISCARD);
        lines[2] += Timed([&] { scene3d::RenderScreen(contoursOnly, font, buffers); });
        glDisable(GL_RASTERIZER_DISCARD);
    }
    ratio.Report(state);
    SetMilliseconds(state, "triangles_ms", parts[0]);
    SetMilliseconds(state, "points_ms", parts[1]);
    SetMilliseconds(state, "contours_ms", parts[2]);
    // The contours' segments alone in one buffer and one call, at width 1.5 and at width 1; the
    // view's contours without rasterising.
    SetMilliseconds(state, "segments_one_call_ms", lines[0]);
    SetMilliseconds(state, "segments_width1_ms", lines[1]);
    SetMilliseconds(state, "contours_unrasterised_ms", lines[2]);
    state.counters["segments_floor_ratio"] = benchmark::Counter(floors > 0.0 ? lines[0] / floors : 0.0);
    state.counters["contour_segments"] = benchmark::Counter(segments.Count() / 2);
    state.counters["triangles"] = benchmark::Counter(floor.Count() / 3);
}
BENCHMARK(BM_View3DFrameOfTheDemJob)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
