#include "document/Commands.h"
#include "shell/MainFrame.h"
#include "shell/Qm1App.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>

namespace qm {

namespace {

constexpr int kSeparator = 0;
// Where the recent files go in the File menu.
constexpr int kRecentFiles = -1;

struct MenuLayout {
    const char* title;
    std::initializer_list<int> entries;
};

using namespace command;

const MenuLayout kMenus[] = {
    {"&File", {kFileNew,      kFileOpen,   kFileClose,  kFileSave,    kFileSaveAs, kSeparator, kImport,
               kSeparator,    kBackupJob,  kRestoreJob, kRenameJob,   kDeleteJob,  kSeparator, kPrint,
               kPrintPreview, kPrintSetup, kSeparator,  kRecentFiles, kSeparator,  kExit}},
    {"&Edit", {kCut, kCopy, kPaste}},
    {"&View",
     {kPan, kZoomIn, kZoomOut, kZoomWindow, kSeparator, kModeSheet, kLayerSheet, kSeparator, kScreenText,
      kTextDisplay, kBackgroundColour, kSeparator, kExportEmf}},
    {"&Field Data",
     {kTraverseNetwork, kElectronicStadia, kTraditionalStadia, kFieldLevels, kReducedLevels, kSeparator,
      kImportRawData, kExportRawData, kCollectRawData, kSendRawData}},
    {"&Points",
     {kAddPoints, kEditPoint, kSeparator, kSingleSelection, kSingleStringSelection,
      kSelectIndependentTriangles}},
    {"&Calculations",
     {kJoin, kBearingDistance, kAngleDistance, kRadiate, kSeparator, kBearingIntersection,
      kDistanceIntersection, kBearingDistanceIntersection, kSeparator, kQuery}},
    {"&Surfaces",
     {kFormModel, kSelectTrianglesByLine, kCalculateContours, kProfilesSections, kSurfaceToSurface,
      kSeparator, kThreeDViews}},
    {"&Roads",
     {kProfileParameters, kSectionParameters, kStandardSectionTemplate, kSeparator, kPlotProfileParameters,
      kPlotSectionParameters, kNaturalVolumeParameters, kSeparator, kInteractiveDesign, kDisplayProfile,
      kDisplaySection, kTileRoadworks}},
    {"&Window", {kWindowCascade, kWindowTile}},
    {"&Help", {kHelpIndex, kHelpTopics, kUsingHelp, kSeparator, kAbout}},
};

constexpr int kRecentFileCount = 4;

}  // namespace

void CMainFrame::CreateMenus()
{
    for (const MenuLayout& layout : kMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(layout.title));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        for (int entry : layout.entries) {
            if (entry == kSeparator) {
                menu->addSeparator();
            } else if (entry == kRecentFiles) {
                for (int index = 0; index < kRecentFileCount; ++index) {
                    auto* recent = menu->addAction(QString());
                    recent->setObjectName(QStringLiteral("recentFile%1").arg(index + 1));
                    connect(recent, &QAction::triggered, this,
                            [this, index] { m_app.OpenRecentFile(static_cast<std::size_t>(index)); });
                }
                m_recentFilesMenu = menu;
            } else {
                menu->addAction(CommandAction(entry));
            }
        }
    }
    connect(&m_app, &CQm1App::RecentFilesChanged, this, &CMainFrame::FillRecentFilesMenu);
    FillRecentFilesMenu();
}

// The recent files as the File menu lists them: "&1 <path>"; unused places are hidden.
void CMainFrame::FillRecentFilesMenu()
{
    const std::vector<std::string>& entries = m_app.RecentFiles().Entries();
    for (int index = 0; index < kRecentFileCount; ++index) {
        auto* recent = m_recentFilesMenu->findChild<QAction*>(QStringLiteral("recentFile%1").arg(index + 1));
        if (recent == nullptr)
            continue;
        const bool used = static_cast<std::size_t>(index) < entries.size();
        recent->setVisible(used);
        if (used) {
            QString path = QString::fromStdString(entries[static_cast<std::size_t>(index)]);
            recent->setText(
                QStringLiteral("&%1 %2").arg(index + 1).arg(path.replace('&', QStringLiteral("&&"))));
        }
    }
}

}  // namespace qm
