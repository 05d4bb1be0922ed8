/*
 * Builds the main window and keeps its commands, views and status bar in step. A triggered action
 * goes through RouteCommand to the active view's scope, and a deferred pass then refreshes the
 * actions' enabled and checked states. Clicks, key releases, closing windows and clipboard changes
 * ask for the same pass. Two notions of "active" live side by side: commands go to the current
 * window's view, while m_activeDocument remembers the last plan view's job and supplies the next
 * point number.
 */
#include "shell/MainFrame.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "platform/ProgramName.h"
#include "platform/ui/QtUiServices.h"
#include "shell/ChildFrame.h"
#include "shell/ClipboardFormat.h"
#include "shell/CommandActions.h"
#include "shell/GpsToolBar.h"
#include "shell/LayerCombo.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1App.h"
#include "shell/QmSuperView.h"
#include "shell/RelayServer.h"
#include "shell/SplashWindow.h"
#include "shell/commands/CommandRouting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>

namespace qm {

namespace {

// The markers share one int list with the command ids, so a command with one of these values would
// be laid out as a marker and not as a button.
constexpr int kSeparator = 0;
constexpr int kLayerComboEntry = -1;
constexpr int kNarrowSeparatorEntry = -2;
constexpr int kNarrowSeparatorWidth = 12;

constexpr int kMainToolBarEntries[] = {
    command::kFileNew,
    command::kFileOpen,
    command::kFileSave,
    kSeparator,
    command::kCut,
    command::kCopy,
    command::kPaste,
    kSeparator,
    command::kPan,
    command::kZoomOut,
    command::kZoomIn,
    command::kZoomWindow,
    kSeparator,
    command::kModeSheet,
    command::kLayerSheet,
    kLayerComboEntry,
    kNarrowSeparatorEntry,
    command::kQuery,
    kSeparator,
    command::kPrint,
    command::kContextHelp,
};

constexpr int kExtraToolBarEntries[] = {
    command::kJoin,
    kSeparator,
    command::kBearingDistance,
    command::kAngleDistance,
    command::kRadiate,
    kSeparator,
    command::kBearingIntersection,
    command::kDistanceIntersection,
    command::kBearingDistanceIntersection,
    kSeparator,
    command::kFormModel,
    command::kSelectTrianglesByLine,
    command::kCalculateContours,
    command::kProfilesSections,
    command::kSurfaceToSurface,
    kSeparator,
    command::kProfileParameters,
    command::kSectionParameters,
    kSeparator,
    command::kDisplayProfile,
    command::kDisplaySection,
    kSeparator,
    command::kPlotProfileParameters,
    command::kPlotSectionParameters,
    command::kNaturalVolumeParameters,
};

}  // namespace

CMainFrame::CMainFrame(CQm1App& app) : m_app(app)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/bearing-distance.svg")));
    resize(1024, 768);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    CreateMainToolBar();
    CreateExtraToolBar();
    CreateMenus();

    m_statusBar = new CMainStatusBar(this);
    setStatusBar(m_statusBar);
    // A number typed into the status bar is the next point number of the job it was typed for.
    connect(m_statusBar, &CMainStatusBar::pointNumberTyped, this, [this](int number) {
        if (m_activeDocument != nullptr)
            m_activeDocument->SetNextPointNumber(number);
    });

    StartRelayServer();
    WatchClipboard();
    // On the application object the filter sees events for the program's objects, not just the
    // frame's own, so clicks in dialogs count too.
    qApp->installEventFilter(this);
    // Runs last because it walks m_actions, which the toolbar and menu calls above have filled.
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
    // Removed before the members are destroyed, so that no event reaches the filter on a
    // half-destroyed frame.
    qApp->removeEventFilter(this);
}

QAction* CMainFrame::CommandAction(int id)
{
    auto found = m_actions.find(id);
    if (found != m_actions.end())
        return found->second;
    QAction* action = MakeCommandAction(id, this);
    // Connected only when the action is made. Connecting on each lookup would run a command
    // several times per click when it sits in both a menu and a toolbar.
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

void CMainFrame::CreateMainToolBar()
{
    m_mainToolBar = new QToolBar(QStringLiteral("Main"), this);
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_mainToolBar->setMovable(false);
    for (int entry : kMainToolBarEntries) {
        if (entry == kSeparator) {
            m_mainToolBar->addSeparator();
        } else if (entry == kLayerComboEntry) {
            m_layerCombo = new CLayerCombo(*this, m_mainToolBar);
            m_mainToolBar->addWidget(m_layerCombo);
        } else if (entry == kNarrowSeparatorEntry) {
            // A plain widget of fixed width leaves a gap without the line a style may draw for
            // addSeparator.
            auto* gap = new QWidget(m_mainToolBar);
            gap->setFixedWidth(kNarrowSeparatorWidth);
            m_mainToolBar->addWidget(gap);
        } else {
            m_mainToolBar->addAction(CommandAction(entry));
        }
    }
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
}

void CMainFrame::CreateExtraToolBar()
{
    m_extraToolBar = new QToolBar(QStringLiteral("Extra"), this);
    m_extraToolBar->setObjectName(QStringLiteral("extraToolBar"));
    for (int entry : kExtraToolBarEntries) {
        if (entry == kSeparator)
            m_extraToolBar->addSeparator();
        else
            m_extraToolBar->addAction(CommandAction(entry));
    }
    m_extraToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    // Both toolbars in one row would not fit a common screen.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_extraToolBar);
}

void CMainFrame::CreateGpsToolBar()
{
    // A second call must not build another toolbar, as the pointer can follow only one.
    if (m_gpsToolBar != nullptr)
        return;
    m_gpsToolBar = new CGpsToolBar(CommandAction(command::kGpsStartStop), CommandAction(command::kGpsOptions),
                                   CommandAction(command::kGpsResetLocal), this);
    // A row of its own: its read-outs are wide.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_gpsToolBar);
    m_gpsToolBar->show();
}

void CMainFrame::UpdateGpsReadouts(double easting, double northing, double height, double deviation1,
                                   double deviation2, int satellites, const std::string& text1,
                                   const std::string& text2)
{
    // Read-outs that arrive before the toolbar has been created are dropped.
    if (m_gpsToolBar != nullptr)
        m_gpsToolBar->UpdateGpsReadouts(easting, northing, height, deviation1, deviation2, satellites,
                                        QString::fromStdString(text1), QString::fromStdString(text2));
}

void CMainFrame::ConnectUiServices(QtUiServices& services)
{
    // The sinks capture this frame, so the services must not call them once the frame is gone.
    services.SetStatusSink([this](const QString& text) {
        if (text.isEmpty())
            m_statusBar->HideMessage();
        else
            m_statusBar->ShowMessage(text);
    });
    services.SetPaneSink([this](int pane, const QString& text) { m_statusBar->SetPaneText(pane, text); });
    services.SetPointNumberSink([this](int number) { m_statusBar->SetPointNumber(number); });
    services.SetProgressSink([this](long done, long total) { m_statusBar->SetProgress(done, total); });
}

// --- Command routing ------------------------------------------------------------------------------

CommandScope CMainFrame::ScopeOf(CQmSuperView* view)
{
    // The qualification is needed: inside the class the plain name finds this member and hides the
    // namespace's function.
    return qm::ScopeOf(m_app, *this, view);
}

bool CMainFrame::RouteCommand(int id)
{
    return RouteCommandFor(ActiveView(), id);
}

// The update is asked for whether or not a command ran, and the result tells the caller which it
// was.
bool CMainFrame::RouteCommandFor(CQmSuperView* view, int id)
{
    const bool ran = RunCommand(id, ScopeOf(view));
    // The command may have changed what the rules look at, or closed the frame's windows.
    ScheduleCommandStateUpdate();
    return ran;
}

void CMainFrame::UpdateCommandStates()
{
    const CommandScope scope = ScopeOf(ActiveView());
    for (const auto& [id, action] : m_actions) {
        const CommandState state = StateOf(id, scope);
        action->setEnabled(state.enabled);
        // setChecked emits toggled but not triggered, so bringing the check mark up to date does
        // not run the command.
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

// Gathers any number of requests into one update. A toolbar click, for example, asks once through
// the event filter and again through RouteCommandFor; if both come before the timer fires, the
// second finds the flag set and returns.
void CMainFrame::ScheduleCommandStateUpdate()
{
    if (m_commandStateUpdateScheduled)
        return;
    m_commandStateUpdateScheduled = true;
    // With the frame as context object, Qt drops the pending call if the frame is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so a request made while it runs schedules a new pass and is
        // not lost.
        m_commandStateUpdateScheduled = false;
        UpdateCommandStates();
    });
}

// Runs before the watched object gets the event, so the states can't be read yet; the update is
// put off until the event has had its effect. The base class's result is returned so that the
// event still goes on to its target.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Close: ScheduleCommandStateUpdate(); break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::WatchClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto note = [this, clipboard] {
        const QMimeData* offered = clipboard->mimeData();
        m_clipboardOffersJobBlock =
            offered != nullptr && offered->hasFormat(QString::fromLatin1(kJobBlockMimeType));
        ScheduleCommandStateUpdate();
    };
    connect(clipboard, &QClipboard::dataChanged, this, note);
    // dataChanged reports only later changes, so what the clipboard holds at start-up is noted
    // here.
    note();
}

// --- Views ------------------------------------------------------------------------------------------

CQmSuperView* CMainFrame::ActiveView() const
{
    // The cast gives null both when there is no current window and when the window is not a
    // CChildFrame.
    auto* frame = qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
    return frame != nullptr ? frame->View() : nullptr;
}

CQm1Doc* CMainFrame::ActiveChildDocument() const
{
    CQmSuperView* view = ActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

// Only a plan view's window changes the active job. Moving from job A's plan to another kind of
// view, or to no window at all, leaves A active, and its next point number is shown again.
void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    auto* frame = qobject_cast<CChildFrame*>(window);
    if (frame != nullptr && frame->View() != nullptr && frame->View()->GetDocument() != nullptr &&
        frame->View()->IsViewOfClass(kPlanViewClass))
        m_activeDocument = frame->View()->GetDocument();
    // The next point number shown is the active job's.
    if (m_activeDocument != nullptr)
        m_statusBar->SetPointNumber(m_activeDocument->GetNextPointNumber());
    UpdateCommandStates();
}

void CMainFrame::DocumentClosing(const CQm1Doc& document)
{
    // Compared by address. A pointer left behind would be used by the layer combo, the status
    // bar's number handler and the next window activation.
    if (m_activeDocument == &document)
        m_activeDocument = nullptr;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    m_mdiArea->closeAllSubWindows();
    // Documents still open after the windows were asked to close mean that not all of them went,
    // so the frame stays up and the program keeps running.
    if (!m_app.Documents().empty()) {
        event->ignore();
        return;
    }
    CSplashWindow::HideSplashScreen();
    QMainWindow::closeEvent(event);
}

}  // namespace qm
