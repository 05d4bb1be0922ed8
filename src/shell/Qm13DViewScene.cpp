// The 3D view's picture: the arrays built from the job when it changed, the screen's rendering and
// printing.

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/UiServices.h"
#include "platform/ui/QtDeviceContext.h"
#include "plot/PlotControlParams.h"
#include "shell/Qm13DView.h"
#include "surface/ContourSet.h"
#include "surface/ContourSetPart.h"
#include "surface/TrianglePainter.h"
#include "surface/TriangleSetEx.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPrinter>

namespace qm {

namespace {

// Whether arrays built from what was are still those of what is.
bool StillHolds(const std::optional<DrawingMapping3D>& built, const DrawingMapping3D& now)
{
    // A mapping that was never recorded counts as changed, so the first call builds the arrays.
    return built.has_value() && *built == now;
}

}  // namespace

// Only what belongs to the OpenGL context is made anew here. The records of what the vertex arrays
// were built from stay untouched, so the next PrepareScene can reuse those arrays.
void CQm13DView::InitializeGL()
{
    // A new context has none of the old one's display lists and buffers.
    m_font = RasterFontLists();
    m_font.Build();
    m_buffers = SceneBuffers3D();
    scene3d::SetUpScreenContext();
}

void CQm13DView::PaintGL()
{
    const Scene3D scene = PrepareScene(false);
    if (m_outline)
        scene3d::SetOutline();
    else
        scene3d::SetFace();
    scene3d::RenderScreen(scene, m_font, m_buffers);
    if (Overlay().IsEmpty())
        return;
    // The rubber band of Pan and Zoom over the picture.
    QPainter painter(m_canvas);
    QtDeviceContext dc(painter);
    Overlay().Paint(dc);
    // The painter has to finish before plain OpenGL calls follow. It leaves its own state in the
    // context, so the screen state is set again for the next paint; InitializeGL will not do it,
    // as it runs once per context and not per picture.
    painter.end();
    scene3d::SetUpScreenContext();
}

void CQm13DView::FrameWhenNotSet()
{
    CQm1Doc* document = GetDocument();
    if (m_camera.IsSet() || document == nullptr)
        return;
    const std::uint64_t stamp = document->m_pointStore.GetPointsStamp();
    // An empty stamp is unequal to every number, so the first call reads the extents. After that
    // the point store is walked again only when its stamp moves, even if the camera is still not
    // set.
    if (m_extentsStamp != stamp) {
        m_extents = PointExtentsWithHeights(document->m_pointStore);
        m_extentsStamp = stamp;
    }
    m_camera.Frame(m_extents, width(), height());
}

// The scene returned holds pointers to this view's camera and arrays, not copies. Use it at once:
// a later call may rebuild the arrays behind it.
Scene3D CQm13DView::PrepareScene(bool forPrint)
{
    Scene3D scene;
    scene.camera = &m_camera;
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return scene;
    // The camera is framed before its mapping is read, because the mapping is both what the arrays
    // are built with and what decides whether they still hold.
    FrameWhenNotSet();
    const DrawingMapping3D mapping = m_camera.Mapping();
    CPointStore& store = document->m_pointStore;
    const int surface = m_display.m_surfaceNumber;

    // Printing takes triangles, contours and strings whatever the display switches say; the points
    // follow their switch on paper as well.
    const bool showTriangles = forPrint || m_display.m_showTriangles != 0;
    // Another surface's model is replaced through the document, which saves its edits first.
    CTriangleSetEx* model = showTriangles ? WorkingModelShowing(*document, surface) : nullptr;
    if (model != nullptr) {
        Built& from = m_trianglesFrom;
        // A moved points stamp renews all the arrays in use, while a moved change count, say from
        // 7 to 8, renews the triangles alone.
        if (from.stale || !StillHolds(from.mapping, mapping) || from.modelChanges != model->ChangeCount() ||
            from.surface != surface || from.pointsStamp != store.GetPointsStamp()) {
            m_triangles = BuildTriangleArrays(*model, mapping);
            // Recorded after the build, which also clears the stale mark. The label rules stay at
            // their defaults, since triangles do not depend on them.
            from = {mapping, model->ChangeCount(), surface, store.GetPointsStamp(), {}, false};
            ++m_builds.triangles;
        }
        scene.triangles = &m_triangles;
    }

    const PointLabelRules rules = PointLabelRules::Of(m_display);
    Built& points = m_pointsFrom;
    if (points.stale || !StillHolds(points.mapping, mapping) ||
        points.pointsStamp != store.GetPointsStamp() || !(points.rules == rules)) {
        m_points = BuildPointArrays(store, rules, mapping);
        // The zero and the surface only fill the record: the test above does not compare them for
        // points.
        points = {mapping, 0, surface, store.GetPointsStamp(), rules, false};
        ++m_builds.points;
    }
    scene.points = &m_points;
    scene.showPoints = m_display.m_showPoints != 0;

    Built& lines = m_linesFrom;
    if (lines.stale || !StillHolds(lines.mapping, mapping) || lines.surface != surface ||
        lines.pointsStamp != store.GetPointsStamp()) {
        // Contours and strings share one record and are renewed together. Both are emptied first,
        // because the folders all draw into the same strips and the old lines would otherwise
        // remain.
        m_contours.Clear();
        if (CContourSet* contours = ContoursOf(*document)) {
            contours->m_surfaceNumber = surface;
            contours->DrawGL(mapping, m_contours);
        }
        m_strings.Clear();
        for (const auto& item : document->GetStringFolders())
            if (CStringFolder* folder = item->GetFolder())
                folder->DrawGL(mapping, m_strings);
        lines = {mapping, 0, surface, store.GetPointsStamp(), {}, false};
        ++m_builds.lines;
    }
    if (forPrint || m_display.m_showContours != 0)
        scene.contours = &m_contours;
    if (forPrint || (m_plotParams != nullptr && m_plotParams->m_strings != 0))
        scene.strings = &m_strings;
    // Copied last, so that the counts include what this call has just built.
    scene.builds = m_builds;
    return scene;
}

void CQm13DView::PrintOn(QPrinter& printer)
{
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const PrintRaster raster = PrintRasterFor(page.width(), page.height());
    if (raster.factor == 0)
        return;
    // Printing makes its own surface and context, so it does not depend on the canvas having one.
    QOffscreenSurface surface;
    surface.setFormat(Scene3DSurfaceFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(Scene3DSurfaceFormat());
    if (!context.create() || !context.makeCurrent(&surface)) {
        UiServices::Current().Message("problem in create context");
        return;
    }
    QImage picture;
    {
        QOpenGLFramebufferObject bitmap(raster.width, raster.height,
                                        QOpenGLFramebufferObject::CombinedDepthStencil);
        if (!bitmap.isValid() || !bitmap.bind()) {
            context.doneCurrent();
            UiServices::Current().Message("error creating compatible bitmap");
            return;
        }
        // Lists and buffers of the print's own, since those in the members were made for the
        // canvas's context. The vertex arrays are shared: with an unchanged camera and job,
        // PrepareScene builds only what the screen had not needed.
        RasterFontLists font;
        font.Build();
        SceneBuffers3D buffers;
        scene3d::RenderPrint(PrepareScene(true), font, buffers);
        picture = bitmap.toImage();
    }
    context.doneCurrent();
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    // The raster is enlarged by its whole factor: with a factor of 4, a picture of 600 by 800
    // covers 2400 by 3200 printer pixels.
    painter.drawImage(QRect(0, 0, raster.factor * raster.width, raster.factor * raster.height), picture);
}

}  // namespace qm
