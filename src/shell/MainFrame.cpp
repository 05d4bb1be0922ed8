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

CMainFrame::CMainFrame(CQm1App& app) : app_(app)
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/bearing-distance.svg")));
    resize(1024, 768);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    CreateMainToolBar();
    CreateExtraToolBar();
    CreateMenus();

    statusBar_ = new CMainStatusBar(this);
    setStatusBar(statusBar_);
    // A number typed into the status bar is the next point number of the job it was typed for.
    connect(statusBar_, &CMainStatusBar::pointNumberTyped, this, [this](int number) {
        if (m_activeDocument != nullptr)
            m_activeDocument->SetNextPointNumber(number);
    });

    StartRelayServer();
    WatchClipboard();
    qApp->installEventFilter(this);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
}

QAction* CMainFrame::CommandAction(int id)
{
    auto found = actions_.find(id);
    if (found != actions_.end())
        return found->second;
    QAction* action = MakeCommandAction(id, this);
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    actions_.emplace(id, action);
    return action;
}

void CMainFrame::CreateMainToolBar()
{
    mainToolBar_ = new QToolBar(QStringLiteral("Main"), this);
    mainToolBar_->setObjectName(QStringLiteral("mainToolBar"));
    mainToolBar_->setMovable(false);
    for (int entry : kMainToolBarEntries) {
        if (entry == kSeparator) {
            mainToolBar_->addSeparator();
        } else if (entry == kLayerComboEntry) {
            layerCombo_ = new CLayerCombo(*this, mainToolBar_);
            mainToolBar_->addWidget(layerCombo_);
        } else if (entry == kNarrowSeparatorEntry) {
            auto* gap = new QWidget(mainToolBar_);
            gap->setFixedWidth(kNarrowSeparatorWidth);
            mainToolBar_->addWidget(gap);
        } else {
            mainToolBar_->addAction(CommandAction(entry));
        }
    }
    addToolBar(Qt::TopToolBarArea, mainToolBar_);
}

void CMainFrame::CreateExtraToolBar()
{
    extraToolBar_ = new QToolBar(QStringLiteral("Extra"), this);
    extraToolBar_->setObjectName(QStringLiteral("extraToolBar"));
    for (int entry : kExtraToolBarEntries) {
        if (entry == kSeparator)
            extraToolBar_->addSeparator();
        else
            extraToolBar_->addAction(CommandAction(entry));
    }
    extraToolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    // Both toolbars in one row would not fit a common screen.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, extraToolBar_);
}

void CMainFrame::CreateGpsToolBar()
{
    if (gpsToolBar_ != nullptr)
        return;
    gpsToolBar_ = new CGpsToolBar(CommandAction(command::kGpsStartStop), CommandAction(command::kGpsOptions),
                                  CommandAction(command::kGpsResetLocal), this);
    // A row of its own: its read-outs are wide.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, gpsToolBar_);
    gpsToolBar_->show();
}

void CMainFrame::UpdateGpsReadouts(double easting, double northing, double height, double deviation1,
                                   double deviation2, int satellites, const std::string& text1,
                                   const std::string& text2)
{
    if (gpsToolBar_ != nullptr)
        gpsToolBar_->UpdateGpsReadouts(easting, northing, height, deviation1, deviation2, satellites,
                                       QString::fromStdString(text1), QString::fromStdString(text2));
}

void CMainFrame::ConnectUiServices(QtUiServices& services)
{
    services.SetStatusSink([this](const QString& text) {
        if (text.isEmpty())
            statusBar_->HideMessage();
        else
            statusBar_->ShowMessage(text);
    });
    services.SetPaneSink([this](int pane, const QString& text) { statusBar_->SetPaneText(pane, text); });
    services.SetPointNumberSink([this](int number) { statusBar_->SetPointNumber(number); });
    services.SetProgressSink([this](long done, long total) { statusBar_->SetProgress(done, total); });
}

// --- Command routing ------------------------------------------------------------------------------

CommandScope CMainFrame::ScopeOf(CQmSuperView* view)
{
    return qm::ScopeOf(app_, *this, view);
}

bool CMainFrame::RouteCommand(int id)
{
    return RouteCommandFor(ActiveView(), id);
}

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
    for (const auto& [id, action] : actions_) {
        const CommandState state = StateOf(id, scope);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CMainFrame::ScheduleCommandStateUpdate()
{
    if (commandStateUpdateScheduled_)
        return;
    commandStateUpdateScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        commandStateUpdateScheduled_ = false;
        UpdateCommandStates();
    });
}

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
        const QMimeData* data = clipboard->mimeData();
        clipboardOffersJobBlock_ = data != nullptr && data->hasFormat(QString::fromLatin1(kJobBlockMimeType));
        ScheduleCommandStateUpdate();
    };
    connect(clipboard, &QClipboard::dataChanged, this, note);
    note();
}

// --- Views ------------------------------------------------------------------------------------------

CQmSuperView* CMainFrame::ActiveView() const
{
    auto* frame = qobject_cast<CChildFrame*>(mdiArea_->currentSubWindow());
    return frame != nullptr ? frame->View() : nullptr;
}

CQm1Doc* CMainFrame::ActiveChildDocument() const
{
    CQmSuperView* view = ActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    auto* frame = qobject_cast<CChildFrame*>(window);
    if (frame != nullptr && frame->View() != nullptr && frame->View()->GetDocument() != nullptr &&
        frame->View()->IsViewOfClass(kPlanViewClass))
        m_activeDocument = frame->View()->GetDocument();
    // The next point number shown is the active job's.
    if (m_activeDocument != nullptr)
        statusBar_->SetPointNumber(m_activeDocument->GetNextPointNumber());
    UpdateCommandStates();
}

void CMainFrame::DocumentClosing(const CQm1Doc& document)
{
    if (m_activeDocument == &document)
        m_activeDocument = nullptr;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    mdiArea_->closeAllSubWindows();
    if (!app_.Documents().empty()) {
        event->ignore();
        return;
    }
    CSplashWindow::HideSplashScreen();
    QMainWindow::closeEvent(event);
}

}  // namespace qm
