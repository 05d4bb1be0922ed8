#pragma once

#include "shell/commands/CommandTable.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <string>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace qm {

class CGpsToolBar;
class CLayerCombo;
class CMainStatusBar;
class CQm1App;
class CQm1Doc;
class CQmSuperView;
class CRelayServer;
class QtUiServices;
struct RelayMessage;

// The program's main window: the job views in an MDI area, the main toolbar with the layer combo,
// the "Extra" toolbar, the GPS toolbar once it is asked for, the menus and the status bar. It routes
// every command through the command table (shell/commands/) to the active view, its document,
// itself and the application, relays the messages of the sibling tools and the GPS program to the
// right documents and views, and answers the "BearMsg" requests of entry edits and long operations.
class CMainFrame final : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(CQm1App& app);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return m_mdiArea; }
    CMainStatusBar* StatusBar() const { return m_statusBar; }
    QToolBar* MainToolBar() const { return m_mainToolBar; }
    QToolBar* ExtraToolBar() const { return m_extraToolBar; }
    CGpsToolBar* GpsToolBar() const { return m_gpsToolBar; }
    CLayerCombo* LayerCombo() const { return m_layerCombo; }
    // --- Commands -------------------------------------------------------------------------------

    // The action of a command (made on first use from its row); menus and toolbars share it.
    QAction* CommandAction(int id);
    // Enables and checks each command's action as its rules say.
    void UpdateCommandStates();
    // UpdateCommandStates once the program is idle. Asked for after every command, every click and
    // key, every change of the clipboard, of the job and of the view's dialogs, so that toolbar
    // buttons follow the selections and dialogs.
    void ScheduleCommandStateUpdate();
    // Runs a command along its route from the active view, or from the given view (its keys): the
    // view, its document, the frame, the application. False when nothing ran.
    bool RouteCommand(int id);
    bool RouteCommandFor(CQmSuperView* view, int id);
    // What a command given to the view reaches.
    CommandScope ScopeOf(CQmSuperView* view);
    // Whether the clipboard offers the program's block of points and strings; kept up to date as the
    // clipboard changes.
    bool ClipboardOffersJobBlock() const { return m_clipboardOffersJobBlock; }

    // Sends the status, pane, point-number and progress texts of the user interface to the status
    // bar.
    void ConnectUiServices(QtUiServices& services);

    // --- Views and documents --------------------------------------------------------------------

    // The view of the active window, and its document; none without a view.
    CQmSuperView* ActiveView() const;
    CQm1Doc* ActiveChildDocument() const;
    // The document of the plan view that last took the focus; none once that document closed.
    CQm1Doc* ActiveDocument() const { return m_activeDocument; }
    void SetActiveDocument(CQm1Doc* document) { m_activeDocument = document; }
    // The document is closing: the frame forgets it.
    void DocumentClosing(const CQm1Doc& document);
    // Arranges the views of the active job: plan above, profile and section below.
    void TileRoadworks();
    // 3D Views, Interactive Design, Display Profile and Display Section: another view of the active
    // job.
    void OpenViewOfActiveJob(int id);
    // A new view's window, once shown: three quarters of the area's size, and wholly inside the area
    // (a window the cascade of new windows would push past the area's edge moves back in).
    void PlaceNewViewWindow(QMdiSubWindow& window);

    // --- "BearMsg" ------------------------------------------------------------------------------

    // Requests 1 (snap a bearing from two picks), 2 (pick a point and drag to a second) and 3 (the
    // names of the active job's string folders, one "CoordMsg" 11 each) for a window that takes
    // picks (a CoordMsgReceiver). 1 when done.
    int BearMsg(int request, QObject* window);
    // Request 4: the status bar's message window (0) or its progress bar (1); none for other values.
    QWidget* BearMsgStatusWindow(int which) const;
    // Request 20: shows the text in the status bar's message window, or hides it when empty.
    int BearMsgStatusText(const std::string& text);
    // The window that asked for picks, or none (also once it is gone).
    QObject* PickTarget() const { return m_pickTarget.data(); }

    // --- Layers ---------------------------------------------------------------------------------

    // The names of the active document's layers, for the layer combo: the first resets the walk.
    // An empty text ends the walk; without an active document both say so and give an empty text.
    std::string GetFirstLayerName();
    std::string GetNextLayerName();

    // --- GPS ------------------------------------------------------------------------------------

    // Creates the GPS toolbar once.
    void CreateGpsToolBar();
    void UpdateGpsReadouts(double easting, double northing, double height, double deviation1,
                           double deviation2, int satellites, const std::string& text1,
                           const std::string& text2);

    // --- Messages of other processes ------------------------------------------------------------

    // Where other processes reach the frame; empty when the socket could not be made.
    QString RelaySocketPath() const;
    // One message of another process; its result as the relays give it.
    int OnRelayMessage(const RelayMessage& message);

    int m_gpsStarted = 1;
    int m_bearingSnap = 0;
    int m_distanceSnap = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The program's clicks, keys and closing windows ask for a command state update.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMainToolBar();
    void CreateExtraToolBar();
    void CreateMenus();
    void FillRecentFilesMenu();
    void StartRelayServer();
    void WatchClipboard();
    void OnSubWindowActivated(QMdiSubWindow* window);

    CQm1App& m_app;
    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_extraToolBar = nullptr;
    CGpsToolBar* m_gpsToolBar = nullptr;
    CLayerCombo* m_layerCombo = nullptr;
    CMainStatusBar* m_statusBar = nullptr;
    QMenu* m_recentFilesMenu = nullptr;
    std::map<int, QAction*> m_actions;
    bool m_commandStateUpdateScheduled = false;
    bool m_clipboardOffersJobBlock = false;
    std::unique_ptr<CRelayServer> m_relayServer;
    CQm1Doc* m_activeDocument = nullptr;
    QPointer<QObject> m_pickTarget;
    int m_layerEnumPosition = 0;
};

}  // namespace qm
