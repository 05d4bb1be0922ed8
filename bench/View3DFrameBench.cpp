// One frame of the 3D view on the DEM job (bench/make_dem_job.py, jittered): its model's triangles in
// their two lit passes, its 65,001 points and its 1 m contours, labels off, drawn from the arrays
// the view keeps, against drawing the same triangles from one vertex buffer in a single call (the
// floor). OpenGL needs a window system: run under xvfb-run with QT_QPA_PLATFORM=xcb (scripts/bench
// does); without OpenGL the benchmark says so and is skipped.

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
    Scene3D Scene() const { return {&camera_, &triangles_, &points_, true, &contours_, nullptr}; }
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

// Both passes' triangles in one buffer object, drawn unlit in one call.
class FloorBuffer {
public:
    explicit FloorBuffer(const TriangleArrays3D& triangles)
    {
        std::vector<float> vertices = triangles.design.vertices;
        vertices.insert(vertices.end(), triangles.other.vertices.begin(), triangles.other.vertices.end());
        count_ = static_cast<GLsizei>(vertices.size() / 3);
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ~FloorBuffer() { glDeleteBuffers(1, &buffer_); }
    void Draw(const Camera3D& camera) const
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Scene3D view{&camera, nullptr, nullptr, false, nullptr, nullptr};
        // The same viewport, projection and eye as the frame, with nothing drawn.
        scene3d::RenderScreen(view, font_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glDrawArrays(GL_TRIANGLES, 0, count_);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

private:
    GLuint buffer_ = 0;
    GLsizei count_ = 0;
    RasterFontLists font_;
};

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
    const FloorBuffer floor(dem.Triangles());
    const Scene3D scene = dem.Scene();
    // The frame's parts alone, for where its time goes.
    Scene3D trianglesOnly{scene.camera, scene.triangles, nullptr, false, nullptr, nullptr};
    Scene3D pointsOnly{scene.camera, nullptr, scene.points, true, nullptr, nullptr};
    Scene3D contoursOnly{scene.camera, nullptr, nullptr, false, scene.contours, nullptr};
    double parts[3] = {};
    FloorRatio ratio;
    for (auto _ : state) {
        const double frame = Timed([&] { scene3d::RenderScreen(scene, font); });
        const double floorFrame = Timed([&] { floor.Draw(dem.Camera()); });
        ratio.Add(state, frame, floorFrame);
        parts[0] += Timed([&] { scene3d::RenderScreen(trianglesOnly, font); });
        parts[1] += Timed([&] { scene3d::RenderScreen(pointsOnly, font); });
        parts[2] += Timed([&] { scene3d::RenderScreen(contoursOnly, font); });
    }
    ratio.Report(state);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["triangles_ms"] = benchmark::Counter(1000.0 * parts[0] / iterations);
    state.counters["points_ms"] = benchmark::Counter(1000.0 * parts[1] / iterations);
    state.counters["contour_segments"] =
        benchmark::Counter(static_cast<double>(dem.Contours().segments.size() / 2));
    state.counters["contours_ms"] = benchmark::Counter(1000.0 * parts[2] / iterations);
    state.counters["triangles"] = benchmark::Counter(dem.Triangles().design.VertexCount() / 3 +
                                                     dem.Triangles().other.VertexCount() / 3);
}
BENCHMARK(BM_View3DFrameOfTheDemJob)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
