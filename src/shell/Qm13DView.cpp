// The 3D view: its canvas, commands, mouse, keys, timers and pop-up menu.

#include "shell/Qm13DView.h"

#include "document/CalcMsg.h"
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"
#include "surface/ui/EyePositionDlg.h"
#include "surface/ui/FlightPathDlg.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>

namespace qm {

namespace {

// In milliseconds, for both the rotation and the flight timer: at most about 100 ticks a second.
constexpr int kTimerInterval = 10;
constexpr double kZoomInFactor = 1.5;
// The reciprocal of the zoom-in factor, 1.5 * 2/3 = 1, so that one step out matches one step in.
constexpr double kZoomOutFactor = 0.6666666666666666;
// A flight tick shows a frame with the eye and the target raised; single stepping starts with the
// eye raised less.
constexpr double kFlightEyeRaise = 10.0;
constexpr double kFlightTargetRaise = 4.0;
constexpr double kSingleStepEyeRaise = 1.6;
// The pop-up menu opens this far right of and below the view's corner.
constexpr QPoint kPopupOffset{100, 40};
// The cross-view cursor's values that a flight tick does not give.
constexpr double kNoChainage = 1e20;
constexpr char kSingleStepMessage[] = "Left click moves to next frame";

// The canvas of the view: an OpenGL window with the fixed-function pipeline that leaves the mouse
// to the view.
class Canvas3D final : public QOpenGLWidget {
public:
    explicit Canvas3D(CQm13DView& view) : QOpenGLWidget(&view), view_(view)
    {
        setObjectName(QStringLiteral("canvas3D"));
        // The format counts only if it is set before the widget creates its context, which happens
        // when it is first shown.
        setFormat(Scene3DSurfaceFormat());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Keys have to reach the view, which takes the focus itself and handles the flight keys.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void initializeGL() override { view_.InitializeGL(); }
    void paintGL() override { view_.PaintGL(); }

private:
    CQm13DView& view_;
};

// One row of the pop-up menu: the id is stored in the action and run is the method it triggers. A
// separator has no method, so PopupMenu must skip it before connecting.
struct PopupEntry {
    int id;
    const char* text;
    void (CQm13DView::*run)();
};
// The pop-up menu in its order; id 0 is a separator.
constexpr PopupEntry kPopupEntries[] = {
    {command::kViewPosition, "View Position", &CQm13DView::OnViewPosition},
    {0, nullptr, nullptr},
    {command::kOutline, "Outline", &CQm13DView::OnOutline},
    {command::kFace, "Face", &CQm13DView::OnFace},
    {0, nullptr, nullptr},
    {command::kFlightPathTable, "Flight Path Table", &CQm13DView::OnFlightPathTable},
    {command::kSingleStepFlight, "Single Step Flight", &CQm13DView::OnSingleStepFlight},
    {command::kFlightPath, "Flight Path", &CQm13DView::OnFlightPath},
    {0, nullptr, nullptr},
    {command::kRotate, "Rotate", &CQm13DView::OnRotate},
};

// Looked up by RouteKey in keyPressEvent; a key that is not routed goes on to the base class.
constexpr KeyCommand kFlightKeys[] = {
    {Qt::Key_Plus, command::kFlightForward},
    {Qt::Key_Minus, command::kFlightBackward},
    {Qt::Key_Space, command::kFlightPause},
};

// Whether the window system gives OpenGL contexts at all: a canvas without one would take the whole
// window's painting down with it (as under the offscreen platform), so the view then stays empty.
bool OpenGLAvailable()
{
    // Probed once, at the first call, and kept for the rest of the run. That call needs an
    // existing application object, since a context cannot be created without one.
    static const bool available = [] {
        QOpenGLContext probe;
        probe.setFormat(Scene3DSurfaceFormat());
        return probe.create();
    }();
    return available;
}

}  // namespace

// Shared by the probe and the canvas, so the probe tests the very format the canvas will ask for.
// The compatibility profile keeps the fixed-function calls available.
QSurfaceFormat Scene3DSurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

CQm13DView::CQm13DView(CQm1Doc& document, QWidget* parent) : CQmSuperView(document, kThreeDViewClass, parent)
{
    setMinimumSize(200, 120);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Without OpenGL m_canvas stays null. The camera, the timers and the commands still work, so
    // code that touches the canvas has to check it first, as Repaint and HasContext do.
    if (OpenGLAvailable()) {
        m_canvas = new Canvas3D(*this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_canvas);
    }
    m_display.m_showTriangles = 1;
    m_display.m_showContours = 1;
    m_rotateTimer.setInterval(kTimerInterval);
    m_flightTimer.setInterval(kTimerInterval);
    connect(&m_rotateTimer, &QTimer::timeout, this, &CQm13DView::OnRotateTick);
    connect(&m_flightTimer, &QTimer::timeout, this, &CQm13DView::OnFlightTick);
}

CQm13DView::~CQm13DView() = default;

void CQm13DView::OnInitialUpdate()
{
    // The plot parameters are made before the base class runs its initial update, so whatever that
    // sets off finds them in place. Without a document they are not created.
    if (CQm1Doc* document = GetDocument())
        m_plotParams =
            std::make_unique<CPlotControlParams>(document->GetJobDrive(), document->GetJobFolder(),
                                                 document->GetJobName(), &document->m_pointStore, document);
    CQmSuperView::OnInitialUpdate();
}

void CQm13DView::OnDocumentUpdate(int hint)
{
    // The cached triangles, points and lines and the stored extents are all marked out of date
    // before the base class handles the update, so a repaint it sets off cannot take them for
    // current.
    m_trianglesFrom.stale = m_pointsFrom.stale = m_linesFrom.stale = true;
    m_extentsStamp.reset();
    CQmSuperView::OnDocumentUpdate(hint);
}

int CQm13DView::OnCalcMsg(int opcode, int)
{
    if (opcode == calc_msg::kRefresh)
        Repaint();
    return 1;
}

bool CQm13DView::HasContext() const
{
    // The canvas has no context until it has been initialised, so a null context is normal early
    // on and not only on a failure.
    return m_canvas != nullptr && m_canvas->context() != nullptr && m_canvas->context()->isValid();
}

void CQm13DView::Repaint()
{
    // This only queues a paint; several calls before the event loop runs again end in one frame,
    // so callers may repaint freely.
    if (m_canvas != nullptr)
        m_canvas->update();
}

void CQm13DView::OnOverlayCleared()
{
    Repaint();
}

void CQm13DView::resizeEvent(QResizeEvent* event)
{
    CQmSuperView::resizeEvent(event);
    // The camera gets the size in the view's own pixels, the same units as the mouse positions and
    // the sizes passed when zooming.
    m_camera.Resize(width(), height());
}

// --- Commands -------------------------------------------------------------------------------------

void CQm13DView::OnZoomIn()
{
    m_camera.ZoomBy(kZoomInFactor, width(), height());
    Repaint();
}

void CQm13DView::OnZoomOut()
{
    m_camera.ZoomBy(kZoomOutFactor, width(), height());
    Repaint();
}

void CQm13DView::ZoomToBox(DcPoint from, DcPoint to)
{
    m_camera.ZoomToBox(from.x, from.y, to.x, to.y, width(), height());
    Repaint();
}

void CQm13DView::PanAlong(DcPoint from, DcPoint to)
{
    m_camera.PanAlong(from.x, from.y, to.x, to.y);
    Repaint();
}

void CQm13DView::OnViewPosition()
{
    CEyePositionDlg dialog(this);
    const Position3D& eye = m_camera.Eye();
    const Position3D& target = m_camera.Target();
    dialog.m_eyeE = eye.e;
    dialog.m_eyeN = eye.n;
    dialog.m_eyeH = eye.h;
    dialog.m_targetE = target.e;
    dialog.m_targetN = target.n;
    dialog.m_targetH = target.h;
    // The dialog works on copies of the six coordinates, so cancelling leaves the camera
    // untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_camera.SetEyeAndTarget({dialog.m_eyeE, dialog.m_eyeN, dialog.m_eyeH},
                             {dialog.m_targetE, dialog.m_targetN, dialog.m_targetH});
    Repaint();
}

void CQm13DView::OnOutline()
{
    // Outline and Face each set one value of the same flag instead of toggling it, so choosing an
    // entry twice changes nothing.
    m_outline = true;
    Repaint();
}

void CQm13DView::OnFace()
{
    m_outline = false;
    Repaint();
}

void CQm13DView::OnFlightPathTable()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    // Opening the table starts a new path: the earlier frames are dropped, even if the dialog is
    // then cancelled, and the present eye and target become the first frame.
    m_keyFrames.RemoveAll();
    m_keyFrames.Add({m_camera.Eye(), m_camera.Target()});
    CFlightPathDlg dialog(m_keyFrames, *document, this);
    dialog.exec();
}

void CQm13DView::ShowFrame(int i, double eyeRaise, double targetRaise)
{
    // The index is not checked here; callers make sure that the list has frames before they pass
    // one.
    m_camera.ShowFrame(m_keyFrames.At(i), eyeRaise, targetRaise);
    Repaint();
}

void CQm13DView::ShowFrameAndTrack(int i)
{
    // The frame is shown first because the cursor position sent to the other views is the target
    // the camera holds afterwards.
    ShowFrame(i, kFlightEyeRaise, kFlightTargetRaise);
    if (CQm1Doc* document = GetDocument())
        document->TrackCursorInViews(this, m_camera.Target().e, m_camera.Target().n, kNoChainage);
}

void CQm13DView::OnSingleStepFlight()
{
    // The command switches the mode on and off in turn. While it is on, a left click steps through
    // the frames instead of turning the scene.
    m_singleStep = m_singleStep != 0 ? 0 : 1;
    if (m_singleStep == 0) {
        UiServices::Current().Message(kSingleStepMessage);
        return;
    }
    // The mode stays on without frames; clicks then have no effect until the table supplies some.
    if (m_keyFrames.Count() == 0)
        return;
    m_frameIndex = 0;
    // Shown without tracking, so the cursors in other views do not follow until the next click.
    ShowFrame(0, kSingleStepEyeRaise, 0.0);
    UiServices::Current().Message(kSingleStepMessage);
}

void CQm13DView::OnFlightPath()
{
    // The command stops a running flight. Starting again keeps m_frameIndex, so the flight goes on
    // from the frame it had reached, but forward.
    if (m_flightTimer.isActive()) {
        m_flightTimer.stop();
        return;
    }
    m_flightTimer.start();
    // The first tick comes only when control is back in the event loop, so the direction is set in
    // time.
    m_flightDirection = 1;
}

void CQm13DView::OnRotate()
{
    // Independent of the flight timer, so rotation and flight can run together.
    if (m_rotateTimer.isActive())
        m_rotateTimer.stop();
    else
        m_rotateTimer.start();
}

void CQm13DView::OnRotateTick()
{
    m_camera.RotateTick();
    Repaint();
}

void CQm13DView::OnFlightTick()
{
    // The timer keeps running over an empty list, and the flight begins as soon as there are
    // frames.
    if (m_keyFrames.Count() == 0)
        return;
    m_frameIndex = StepFrameIndex(m_frameIndex, m_keyFrames.Count(), m_flightDirection);
    ShowFrameAndTrack(m_frameIndex);
}

QMenu* CQm13DView::PopupMenu()
{
    // Built at the first request and then reused; the view is its parent and deletes it, so
    // callers must not.
    if (m_popup != nullptr)
        return m_popup;
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popup3D"));
    for (const PopupEntry& entry : kPopupEntries) {
        if (entry.id == 0) {
            m_popup->addSeparator();
            continue;
        }
        QAction* action = m_popup->addAction(QString::fromUtf8(entry.text));
        action->setData(entry.id);
        // The method pointer is copied into the lambda, which runs long after the loop has ended.
        connect(action, &QAction::triggered, this, [this, run = entry.run] { (this->*run)(); });
    }
    return m_popup;
}

// --- Mouse and keys -------------------------------------------------------------------------------

void CQm13DView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Other buttons are left to the base class; the right button opens the menu on release.
    if (event->button() != Qt::LeftButton) {
        CQmSuperView::mousePressEvent(event);
        return;
    }
    const MousePosition position{at.x(), at.y(), 0.0, 0.0};
    // The order sets the priority: a waiting zoom box or pan line takes the click even in
    // single-step mode, and turning starts only when nothing else wants it.
    if (m_zoomBoxTool.TakesPress()) {
        m_zoomBoxTool.Press(position);
    } else if (m_panLineTool.TakesPress()) {
        m_panLineTool.Press(position);
    } else if (m_singleStep != 0) {
        if (m_keyFrames.Count() > 0) {
            // A click steps by +1 whatever direction the flight has.
            m_frameIndex = StepFrameIndex(m_frameIndex, m_keyFrames.Count(), 1);
            ShowFrameAndTrack(m_frameIndex);
        }
    } else {
        m_mouseTurning = 1;
        m_lastMouse = at;
    }
    Repaint();
}

void CQm13DView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const MousePosition position{at.x(), at.y(), 0.0, 0.0};
    if (m_zoomBoxTool.Drags()) {
        m_zoomBoxTool.Move(position);
    } else if (m_panLineTool.Drags()) {
        m_panLineTool.Move(position);
    } else if (m_mouseTurning != 0) {
        // Turning goes by the distance since the last event, not since the press: from x 100 to
        // 104 and then 110 it turns by 4 and by 6. Without storing the new position the second
        // turn would be 10.
        m_camera.TurnByMouse(at.x() - m_lastMouse.x(), at.y() - m_lastMouse.y());
        m_lastMouse = at;
    } else {
        // Mouse tracking delivers moves with no button down as well; leaving here spares a repaint
        // for each of them.
        return;
    }
    Repaint();
}

void CQm13DView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // popup returns at once, so the menu has to outlive this call, which m_popup ensures.
        PopupMenu()->popup(mapToGlobal(kPopupOffset));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const MousePosition position{at.x(), at.y(), 0.0, 0.0};
    if (m_zoomBoxTool.Drags())
        m_zoomBoxTool.Release(position);
    else if (m_panLineTool.Drags())
        m_panLineTool.Release(position);
    // Cleared on every left release, including one that ended a tool's drag, so no turning carries
    // on with the button up.
    m_mouseTurning = 0;
    Repaint();
}

void CQm13DView::keyPressEvent(QKeyEvent* event)
{
    if (!RouteKey(kFlightKeys, event->key()))
        CQmSuperView::keyPressEvent(event);
}

}  // namespace qm
