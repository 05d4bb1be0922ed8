/*
 * Builds the menu bar from constant tables and keeps the recent-file entries current. CreateMenus
 * walks the tables recursively and turns each item into a submenu, a separator, the recent-file
 * places or a command's action. Command actions come from CommandAction, so a command that is also
 * on a toolbar has the same action and state in both places. The recent-file actions are made
 * once, found again by object name, and only retitled, shown or hidden when the application
 * reports a changed list.
 */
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

// Both markers are tested before an id is taken as a command, so a command with either value could
// not appear in a menu.
constexpr int kSeparator = 0;
// Where the recent files go in the File menu.
constexpr int kRecentFiles = -1;

// Declared ahead because the two types refer to each other: an item points to a menu, and a menu
// holds items.
struct Menu;

// One entry of a menu: a command (its action, made from its row of the command table), a separator,
// the recent files, or a submenu.
struct MenuItem {
    // Neither constructor is explicit, which lets a table mix command ids and submenus in one
    // braced list.
    constexpr MenuItem(int commandId) : id(commandId) {}
    // Keeps only the address, so the submenu must outlive the item. The tables meet this by naming
    // constants at namespace scope; a temporary would leave a dangling pointer.
    constexpr MenuItem(const Menu& menu) : submenu(&menu) {}
    // Stays at the separator value in an item that holds a submenu, so submenu has to be tested
    // first.
    int id = kSeparator;
    const Menu* submenu = nullptr;
};

// The list does not own its items. Their storage lives as long as the Menu initialized with the
// braces, and copying a Menu does not extend it.
struct Menu {
    // Read as UTF-8; an ampersand marks the next letter as the keyboard mnemonic.
    const char* title;
    std::initializer_list<MenuItem> items;
};

using namespace command;

// --- Submenus -------------------------------------------------------------------------------------

const Menu kOtherJobs{"Other &Jobs", {kBackupAJob, kRestoreAJob, kRenameJob, kDeleteJob}};
const Menu kDigitizer{"&Digitizer",
                      {kConfigureDigitizing, kUseExistingConfiguration, kChangeTolerance, kDigitizingEnd,
                       kDigitizerInformation}};
// kGpsOptions is on the GPS toolbar as well, through the same action.
const Menu kGps{"&GPS", {kGpsPickup, kGpsOptions}};
// Shares its title with kStringSelection. The two stay apart because one opens from Points and the
// other from Strings.
const Menu kPointSelection{"&Select",
                           {kSingleSelection, kSelectAllPoints, kSelectPointRange, kSelectPointsByPolygon,
                            kSelectPointsOnStrings, kClearPointSelection}};
const Menu kStringSelection{"&Select",
                            {kSingleStringSelection, kSelectAllStrings, kSelectStringRange,
                             kSelectStringsByPolygon, kClearStringSelection}};
// These three commands are also on the Extra toolbar, so enabling or disabling one shows in both
// places.
const Menu kIntersections{"&Intersections",
                          {kBearingIntersection, kDistanceIntersection, kBearingDistanceIntersection}};
const Menu kOffsets{"&Offsets", {kChainageOffset, kDistanceOffset, kParallelOffset, kRadiationFromOffset}};
const Menu kCurves{
    "C&urves",
    {kIpRadius, kThreePointArc, kArcChord, kTangent, kSimilarCurves, kReverseCurves, kSpiral, kRouteCurve}};
const Menu kLotCalculations{"&Lots",
                            {kParallelPoints, kAutoroad, kCentrelineHeights, kEqualSegments, kAutoline,
                             kCulDeSacs, kLotArray, kGrids, kTruncations, kMinimumArea}};
const Menu kReports{"R&eports", {kChainageOffsetReport, kStakeOutReport}};
const Menu kTriangles{"&Triangles",
                      {kAddTriangles, kSelectIndependentTriangles, kSelectTrianglesByPolygon,
                       kSelectTrianglesByLine, kClearTriangleSelection, kDeleteTriangles, kSwapTriangleSides,
                       kSeparator, kInstantHeightDisplay}};
// Must stand before kContours, which takes its address. The nesting goes three deep here:
// Surfaces, Contours, Labels.
const Menu kContourLabels{"&Labels", {kAutoContourLabels, kManualContourLabels}};
const Menu kContours{"&Contours", {kCalculateContours, kSaveContours, kContourLabels}};
const Menu kClipToBoundaries{"Clip to &Boundaries", {kClipContours, kClipTriangles}};
const Menu kProfiles{"&Profiles",
                     {kSimpleProfile, kMultiProfile, kStringProfile, kProfilesSections, kPointHeights}};
const Menu kSurfaceVolumes{"&Volumes",
                           {kSurfaceToSurface, kVolumeToPlane, kStorageCapacity, kSurfaceArea, kSurround}};
// The Extra toolbar carries these three commands too.
const Menu kNaturalRoad{"&Natural", {kProfileParameters, kSectionParameters, kNaturalVolumeParameters}};
const Menu kRoadDesign{"&Design", {kDesignProfileParameters, kDesignIpTable, kDesignVolumeParameters}};
const Menu kRoadPlot{"&Plot", {kPlotProfileParameters, kPlotSectionParameters}};
const Menu kRoadTemplates{
    "&Templates", {kStandardTemplates, kVariableTemplates, kTemplatePositioning, kStandardSectionTemplate}};
// T already belongs to Templates in the Roads menu, so this one answers to A.
const Menu kRoadTables{
    "T&ables", {kSuperelevationTables, kOffsetCorrections, kKerbLimits, kChainageFilter, kSpecifyCurves}};
const Menu kRoadSections{"&Sections",
                         {kSkewSections, kSectionsFromStrings, kStoreDesignPoints, kSectionIntersectPoints}};
const Menu kRoadVolumes{
    "&Volumes",
    {kNaturalVolumes, kDesignVolumes, kProgressVolumes, kMassDiagram, kHaulageDiagram, kBatterReport}};
const Menu kPlatforms{"&Platforms",
                      {kCreateDesignPlatforms, kDesignPlatformsWithTemplates, kDesignPlatformsMultiple,
                       kStoreProfileDesignPoints, kPlatformCombinedSurface}};
const Menu kHouseLots{"&Lots", {kHouseLotDesign, kAutoHouseLotDesign}};
const Menu kRoadGrading{"&Road Grading",
                        {kRoadJunctionDesign, kRoadGradingDesign, kSeparator, kTwoWayJunction,
                         kThreeWayJunction, kTwoCurveJunction, kFourWayJunction, kToeToToe}};
const Menu kLandGrading{"Land &Grading", {kRandomPointGrading, kGridEntryGrading}};
// Platforms has P in the same Design menu, so the mnemonic here is I.
const Menu kPiling{"P&iling",
                   {kStoreStructure, kInsertStructure, kDefinePileStructure, kDefinePileLocation,
                    kPilingSnapTable, kPilingReport, kSeparator, kGridCalculation, kDisplacementSymbol,
                    kCalculateDisplacements}};
const Menu kDataThinning{"Data &Thinning", {kSimpleThinning, kThinByCoordinates}};
const Menu kQaRoutines{"&QA Routines",
                       {kCodeSplitting, kFilterDuplicateCoordinates, kCheckStringPoints, kPointsNotInStrings,
                        kCodesNotInLibrary, kCheckForSteps, kCheckBreaklines}};

// --- The menu bar -----------------------------------------------------------------------------------

const Menu kMenus[] = {
    {"&File",
     {kFileNew,   kFileOpen,         kFileClose,        kFileSave,  kFileSaveAs, kSeparator,    kImport,
      kExport,    kImportDrawing,    kImportLandXml,    kSeparator, kBackupJob,  kRestoreJob,   kOtherJobs,
      kSeparator, kImportOldFolders, kExportOldFolders, kSeparator, kPrint,      kPrintPreview, kPrintSetup,
      kSeparator, kRecentFiles,      kSeparator,        kExit}},
    {"&Edit", {kCut, kCopy, kPaste, kSeparator, kOops}},
    {"&View",
     {kZoomWindow,
      kPan,
      kZoomIn,
      kZoomOut,
      kSeparator,
      kModeSheet,
      kLayerSheet,
      kSurfaceParameters,
      kSeparator,
      kPlotParameters,
      kStringAttributes,
      kStringsToDisplay,
      kPositionPlotWindow,
      kSeparator,
      kScreenText,
      kBackgroundColour,
      kSeparator,
      kExportEmf,
      kExportFpf,
      kExportDwg,
      kExportDxf}},
    {"F&ield Data",
     {kTraverseNetwork, kElectronicStadia, kTraditionalStadia, kFieldLevels, kReducedLevels, kSeparator,
      kImportRawData, kExportRawData, kCollectRawData, kSendRawData, kSeparator, kFeatureCodes, kSeparator,
      kDigitizer, kGps}},
    {"&Points", {kAddPoints,       kEditPoint,         kQuery,         kSeparator,     kPointSelection,
                 kSeparator,       kDeletePoints,      kAlterPoints,   kRotatePoints,  kTranslatePoints,
                 kTransformPoints, kCompressNumbering, kSeparator,     kListPoints,    kConformanceReport,
                 kSeparator,       kInsertSymbol,      kSymbolLibrary, kSymbolDisplay, kInsertText,
                 kTextDisplay}},
    {"&Strings",
     {kAddStrings,
      kChangeStrings,
      kSeparator,
      kStringSelection,
      kSeparator,
      kDeleteStrings,
      kJoinStrings,
      kSplitString,
      kAlterStrings,
      kListStrings,
      kSeparator,
      kUnravelString,
      kReString,
      kSpliceStrings,
      kDropPointsFromStrings,
      kReplacePointsWithArcs,
      kCloseString,
      kSeparator,
      kShortLineParameters,
      kRecalcShortLines}},
    {"&Calculations",
     {kJoin, kBearingDistance, kAngleDistance, kRadiate, kSeparator, kIntersections, kOffsets, kCurves,
      kLotCalculations, kSeparator, kBearingDistanceTable, kTraverseAdjustment, kReports, kSeparator,
      kChainageOffsetFromCoords, kCoordsFromChainageOffset, kSeparator, kMalaysianTransformation,
      kPointMonitoring}},
    {"S&urfaces",
     {kFormModel, kMergeWithTriangles, kMergeSurfaces, kCreateCombinedSurface, kStringEdgeOfTriangles,
      kSeparator, kTriangles, kContours, kClipToBoundaries, kSeparator, kProfiles, kSurfaceVolumes,
      kSeparator, kExportVrml, kThreeDViews}},
    {"&Roads",
     {kNaturalRoad, kRoadDesign, kRoadPlot, kSeparator, kRoadTemplates, kRoadTables, kRoadSections,
      kRoadVolumes, kSeparator, kInteractiveDesign, kDisplayProfile, kDisplaySection, kTileRoadworks}},
    {"&Design", {kPlatforms, kHouseLots, kRoadGrading, kLandGrading, kPiling}},
    {"&Options",
     {kReindexDatabase, kSeparator, kTagNaturalPoints, kResetTaggedPoints, kSwapHeights, kSeparator,
      kConvertSoundings, kConvertHeightUnits, kCopyStringIdsToCodes, kDataThinning, kSeparator, kQaRoutines}},
    {"&Window", {kWindowCascade, kWindowTile}},
    {"&Help", {kHelpIndex, kHelpTopics, kUsingHelp, kSeparator, kAbout}},
};

// CreateMenus makes this many places and FillRecentFilesMenu looks for the same number, so both
// loops must use this count.
constexpr int kRecentFileCount = 4;

}  // namespace

void CMainFrame::CreateMenus()
{
    // A lambda can't call itself by name, so it receives itself as the last argument and passes
    // that on to each submenu. The return type is written out because the recursive call needs it
    // before the body could supply one.
    const auto fill = [this](QMenu& menu, const Menu& layout, const auto& fillSubmenu) -> void {
        // Updates at once, not through the deferred pass, so that the menu opens with the right
        // states. Submenus are connected too, as each goes through this same function.
        connect(&menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        for (const MenuItem& item : layout.items) {
            // Comes before the separator test: a submenu's item has id 0 and would otherwise be
            // drawn as a separator.
            if (item.submenu != nullptr) {
                fillSubmenu(*menu.addMenu(QString::fromUtf8(item.submenu->title)), *item.submenu,
                            fillSubmenu);
            } else if (item.id == kSeparator) {
                menu.addSeparator();
            } else if (item.id == kRecentFiles) {
                for (int index = 0; index < kRecentFileCount; ++index) {
                    // Made without text; FillRecentFilesMenu titles the place or hides it.
                    auto* recent = menu.addAction(QString());
                    // The names count from 1 and the captured index from 0: recentFile1 opens
                    // entry 0, and recentFile4 opens entry 3. FillRecentFilesMenu builds the same
                    // names to find the actions again.
                    recent->setObjectName(QStringLiteral("recentFile%1").arg(index + 1));
                    connect(recent, &QAction::triggered, this,
                            [this, index] { m_app.OpenRecentFile(static_cast<std::size_t>(index)); });
                }
                // Remembered for FillRecentFilesMenu, which uses the pointer without a null check.
                // The tables must therefore hold a kRecentFiles item, and the menus must be filled
                // before the first call.
                m_recentFilesMenu = &menu;
            } else {
                menu.addAction(CommandAction(item.id));
            }
        }
    };
    for (const Menu& layout : kMenus)
        fill(*menuBar()->addMenu(QString::fromUtf8(layout.title)), layout, fill);
    connect(&m_app, &CQm1App::RecentFilesChanged, this, &CMainFrame::FillRecentFilesMenu);
    // The signal covers only later changes, so the list as it stands now is filled in here.
    FillRecentFilesMenu();
}

// The recent files as the File menu lists them: "&1 <path>"; unused places are hidden.
void CMainFrame::FillRecentFilesMenu()
{
    const std::vector<std::string>& entries = m_app.RecentFiles().Entries();
    for (int index = 0; index < kRecentFileCount; ++index) {
        // The menu is the parent of the actions its addAction made from text, which is why they
        // can be found among its children.
        auto* recent = m_recentFilesMenu->findChild<QAction*>(QStringLiteral("recentFile%1").arg(index + 1));
        if (recent == nullptr)
            continue;
        const bool used = static_cast<std::size_t>(index) < entries.size();
        // With two entries, places 1 and 2 show and 3 and 4 are hidden. Entries beyond the fourth
        // are not listed.
        recent->setVisible(used);
        if (used) {
            QString path = QString::fromStdString(entries[static_cast<std::size_t>(index)]);
            // A lone ampersand in a path would be taken as a mnemonic, so each is doubled: "A&B"
            // in the first place becomes "&1 A&&B". The path is put in last, so a "%1" or "%2"
            // inside it is not replaced by a later arg call.
            recent->setText(
                QStringLiteral("&%1 %2").arg(index + 1).arg(path.replace('&', QStringLiteral("&&"))));
        }
    }
}

}  // namespace qm
