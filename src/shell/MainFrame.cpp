#include "shell/MainFrame.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "platform/ProgramName.h"
#include "platform/ui/QtUiServices.h"
#include "shell/ChildFrame.h"
#include "shell/CommandActions.h"
#include "shell/DocumentCommands.h"
#include "shell/GpsToolBar.h"
#include "shell/LayerCombo.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1App.h"
#include "shell/QmSuperView.h"
#include "shell/RelayServer.h"
#include "shell/SplashWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

namespace qm {

namespace {

constexpr int kSeparator = 0;
constexpr int kLayerComboEntry = -1;
constexpr int kNarrowSeparatorEntry = -2;
constexpr int kNarrowSeparatorWidth = 12;
constexpr int kCommandStateInterval = 300;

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

    auto* stateTimer = new QTimer(this);
    connect(stateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    stateTimer->start(kCommandStateInterval);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() = default;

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

bool CMainFrame::VisitRoute(const std::function<bool(CommandTarget& target)>& visit)
{
    if (CQmSuperView* view = ActiveView(); view != nullptr && visit(*view))
        return true;
    if (CQm1Doc* document = ActiveChildDocument()) {
        CDocumentCommands documentCommands(app_, *document);
        if (visit(documentCommands))
            return true;
    }
    return visit(*this) || visit(app_);
}

bool CMainFrame::RouteCommand(int id)
{
    const bool handled = VisitRoute([id](CommandTarget& target) { return target.OnCommand(id); });
    // The command may have closed the frame's windows or the program.
    QTimer::singleShot(0, this, &CMainFrame::UpdateCommandStates);
    return handled;
}

void CMainFrame::UpdateCommandStates()
{
    for (const auto& [id, action] : actions_) {
        std::optional<bool> state;
        bool checked = false;
        VisitRoute([&state, &checked, id = id](CommandTarget& target) {
            state = target.CommandState(id);
            if (state.has_value())
                checked = target.CommandChecked(id);
            return state.has_value();
        });
        action->setEnabled(state.value_or(false));
        if (checked)
            action->setCheckable(true);
        action->setChecked(checked);
    }
}

std::span<const AlwaysEnabledCommand<CMainFrame>> CMainFrame::Commands()
{
    using Frame = CMainFrame;
    static constexpr AlwaysEnabledCommand<Frame> kCommands[] = {
        {command::kThreeDViews, [](Frame& frame) { frame.OpenViewOfActiveJob(command::kThreeDViews); }},
        {command::kInteractiveDesign,
         [](Frame& frame) { frame.OpenViewOfActiveJob(command::kInteractiveDesign); }},
        {command::kDisplaySection, [](Frame& frame) { frame.OpenViewOfActiveJob(command::kDisplaySection); }},
        {command::kDisplayProfile, [](Frame& frame) { frame.OpenViewOfActiveJob(command::kDisplayProfile); }},
        {command::kTileRoadworks, [](Frame& frame) { frame.TileRoadworks(); }},
        {command::kStandardSectionTemplate, [](Frame&) {}},
        {command::kGpsStartStop, [](Frame& frame) { frame.m_gpsStarted = frame.m_gpsStarted != 0 ? 0 : 1; }},
        {command::kWindowCascade, [](Frame& frame) { frame.mdiArea_->cascadeSubWindows(); }},
        {command::kWindowTile, [](Frame& frame) { frame.mdiArea_->tileSubWindows(); }},
    };
    return kCommands;
}

std::optional<bool> CMainFrame::CommandState(int id)
{
    return TableCommandState(Commands(), id);
}

bool CMainFrame::OnCommand(int id)
{
    return RunTableCommand(Commands(), *this, id);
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
