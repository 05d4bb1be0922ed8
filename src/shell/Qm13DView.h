#pragma once

#include "common/LineStrips3D.h"
#include "shell/QmSuperView.h"
#include "shell/Scene3DRenderer.h"
#include "surface/Camera3D.h"
#include "surface/Camera3DFlightPath.h"
#include "surface/Scene3DVertices.h"

#include <QSurfaceFormat>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QOpenGLWidget;

namespace qm {

class CMainFrame;
class CPlotControlParams;

// The OpenGL surface of the 3D view's pictures: the compatibility profile (fixed-function pipeline),
// double buffered, with depth and stencil.
QSurfaceFormat Scene3DSurfaceFormat();

// The job's perspective view: the active surface's triangles lit and shaded (fully design triangles
// grey, the others green), the points and their labels, the contours and the strings, seen from an
// eye towards a target. The mouse turns the eye about the target; Pan and Zoom move and scale the
// picture; Rotate circles the eye on a timer; the flight path plays key frames; View Position sets
// eye and target by coordinates. The picture is drawn with OpenGL in a canvas that fills the view,
// from vertex arrays built once per change of the model, the points, the contours or the strings;
// a view that gets no OpenGL context stays empty.
class CQm13DView final : public CQmSuperView {
    Q_OBJECT

public:
    explicit CQm13DView(CQm1Doc& document, QWidget* parent = nullptr);
    ~CQm13DView() override;

    void OnInitialUpdate() override;
    void OnDocumentUpdate(int hint) override;
    int OnCalcMsg(int opcode, int number) override;

    // --- Commands -------------------------------------------------------------------------------
    void OnZoomIn();
    void OnZoomOut();
    void ZoomToBox(DcPoint from, DcPoint to) override;
    void PanAlong(DcPoint from, DcPoint to) override;
    void OnViewPosition();
    void OnOutline();
    void OnFace();
    void OnFlightPathTable();
    void OnSingleStepFlight();
    void OnFlightPath();
    void OnRotate();
    void SetFlightDirection(int direction) { m_flightDirection = direction; }
    // One tick of timer 1 (Rotate) and of timer 2 (the flight path).
    void OnRotateTick();
    void OnFlightTick();
    // Renders the picture at a reduced size and draws it scaled onto the page.
    void PrintOn(QPrinter& printer) override;

    // --- What the view holds --------------------------------------------------------------------
    const Camera3D& Camera() const { return m_camera; }
    FlightPathLists& KeyFrames() { return m_keyFrames; }
    int FrameIndex() const { return m_frameIndex; }
    bool IsRotating() const { return m_rotateTimer.isActive(); }
    bool IsFlying() const { return m_flightTimer.isActive(); }
    bool IsSingleStepping() const { return m_singleStep != 0; }
    int FlightDirection() const { return m_flightDirection; }
    bool IsOutline() const { return m_outline; }
    // The pop-up menu, built at its first use.
    QMenu* PopupMenu();
    // The OpenGL canvas; none when the window system gives no OpenGL.
    QOpenGLWidget* Canvas() const { return m_canvas; }
    // Whether the canvas has an OpenGL context to draw with.
    bool HasContext() const;
    // How many times the arrays of each kind were built, for the tests of their reuse.
    using BuildCounts = Scene3DBuilds;
    const BuildCounts& Builds() const { return m_builds; }

    // The canvas's OpenGL calls.
    void InitializeGL();
    void PaintGL();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnOverlayCleared() override;

private:
    // The arrays of the picture as they are now (rebuilt where the job changed), and the scene that
    // draws them; the camera framed first while it is not set.
    Scene3D PrepareScene(bool forPrint);
    void FrameWhenNotSet();
    void Repaint();
    // Shows key frame i: the eye raised by eyeRaise and the target by targetRaise.
    void ShowFrame(int i, double eyeRaise, double targetRaise);
    void ShowFrameAndTrack(int i);

    Camera3D m_camera;
    FlightPathLists m_keyFrames;
    int m_frameIndex = 0;
    int m_singleStep = 0;
    int m_flightDirection = 0;
    int m_mouseTurning = 0;
    QPoint m_lastMouse;
    bool m_outline = true;
    QTimer m_rotateTimer;
    QTimer m_flightTimer;
    QMenu* m_popup = nullptr;
    QOpenGLWidget* m_canvas = nullptr;
    RasterFontLists m_font;
    SceneBuffers3D m_buffers;
    std::unique_ptr<CPlotControlParams> m_plotParams;

    // The arrays and what they were built from.
    struct Built {
        std::optional<DrawingMapping3D> mapping;
        std::uint64_t modelChanges = 0;
        int surface = -1;
        std::uint64_t pointsStamp = 0;
        PointLabelRules rules;
        bool stale = true;
    };
    Built m_trianglesFrom;
    Built m_pointsFrom;
    Built m_linesFrom;
    std::optional<std::uint64_t> m_extentsStamp;
    Extents3D m_extents;
    TriangleArrays3D m_triangles;
    PointArrays3D m_points;
    LineStrips3D m_contours;
    LineStrips3D m_strings;
    BuildCounts m_builds;
};

}  // namespace qm
