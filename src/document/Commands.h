#pragma once

#include <span>

namespace qm {

// The program's command numbers: menus, toolbars and the handlers of the application, the main
// frame, the job document and the views all name a command by its number.
namespace command {
inline constexpr int kZoomWindow = 101;
inline constexpr int kImport = 32768;
inline constexpr int kReducedLevels = 32770;
inline constexpr int kTraverseNetwork = 32772;
inline constexpr int kBearingDistance = 32781;
inline constexpr int kRadiate = 32782;
inline constexpr int kEditPoint = 32812;
inline constexpr int kFormModel = 32794;
inline constexpr int kCalculateContours = 32795;
inline constexpr int kThreeDViews = 32803;
inline constexpr int kPlotProfileParameters = 32805;
inline constexpr int kPlotSectionParameters = 32808;
inline constexpr int kBearingIntersection = 32826;
inline constexpr int kDistanceIntersection = 32827;
inline constexpr int kBearingDistanceIntersection = 32828;
inline constexpr int kProfilesSections = 32832;
inline constexpr int kSurfaceToSurface = 32837;
inline constexpr int kStandardSectionTemplate = 32847;
inline constexpr int kInteractiveDesign = 32856;
inline constexpr int kZoomExtentsKey = 32878;  // key E while the zoom window is armed
inline constexpr int kTraditionalStadia = 32882;
inline constexpr int kElectronicStadia = 32883;
inline constexpr int kFieldLevels = 32884;
inline constexpr int kLayerSheet = 32885;
inline constexpr int kModeSheet = 32886;
inline constexpr int kJoin = 32889;
inline constexpr int kQuery = 32890;
inline constexpr int kRedrawKey = 32941;  // key D
inline constexpr int kEscapeKey = 32953;  // clears the mouse modes and the selections
inline constexpr int kCollectRawData = 32967;
inline constexpr int kSendRawData = 32970;
inline constexpr int kImportRawData = 32971;
inline constexpr int kExportRawData = 32972;
inline constexpr int kAddPoints = 32983;
inline constexpr int kSingleSelection = 32984;
inline constexpr int kSingleStringSelection = 32998;
inline constexpr int kPan = 33000;
inline constexpr int kZoomOut = 33001;
inline constexpr int kZoomIn = 33002;
inline constexpr int kZoomPreviousKey = 33004;  // key P
inline constexpr int kSelectIndependentTriangles = 33031;
inline constexpr int kBackupJob = 33047;
inline constexpr int kRestoreJob = 33048;
inline constexpr int kTextDisplay = 33065;
inline constexpr int kScreenText = 33068;
inline constexpr int kExportEmf = 33081;
inline constexpr int kSectionParameters = 33098;
inline constexpr int kProfileParameters = 33099;
inline constexpr int kNaturalVolumeParameters = 33112;
inline constexpr int kDisplaySection = 33122;
inline constexpr int kTileRoadworks = 33131;
inline constexpr int kDisplayProfile = 33133;
inline constexpr int kZoomMagnificationKey = 33146;  // key M while the zoom window is armed
inline constexpr int kZoomInKey = 33155;             // key I while the zoom window is armed
inline constexpr int kZoomOutKey = 33156;            // key O while the zoom window is armed
inline constexpr int kDeleteJob = 33165;
inline constexpr int kRenameJob = 33166;
inline constexpr int kAngleDistance = 33167;
inline constexpr int kBackgroundColour = 33168;
inline constexpr int kSelectTrianglesByLine = 33169;
inline constexpr int kGpsOptions = 33172;
inline constexpr int kGpsStartStop = 33187;
inline constexpr int kGpsResetLocal = 33188;
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kRecentFile1 = 57616;  // to 57619 for the four recent files
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kHelpIndex = 57666;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kUsingHelp = 57668;
inline constexpr int kContextHelp = 57669;
}  // namespace command

// A command as menus and toolbars show it. text is the menu text: '&' marks the mnemonic, "&&" is
// a literal '&', a tab is followed by the shortcut's name, and a line break separates a status
// prompt from the short name a toolbar tip shows ("Pan\nPan"). icon names the command's picture:
// a desktop theme icon name, or a file of the program's own icons when it starts with ':'.
struct CommandInfo {
    int id;
    const char* text;
    const char* icon;
};

// Every command the menus and toolbars know, in no particular order.
std::span<const CommandInfo> Commands();
// The command of that number, or none.
const CommandInfo* FindCommand(int id);

}  // namespace qm
