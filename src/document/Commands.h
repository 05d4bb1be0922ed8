/*
 * Fixes the integer under which each named command is known. The constants have no logic of their
 * own: code that sends a command and code that looks it up agree only because both use the same
 * name from here. Commands.cpp gives some of the numbers a text and an icon. All values are
 * distinct and must stay so, since a lookup by number cannot tell two commands with one value
 * apart. They are grouped by subject and not by value, so look through all sections before giving
 * a new command a number.
 */
#pragma once

namespace qm {

// The program's command numbers: menus, toolbars, keys and the command table of the shell
// (shell/commands/) name a command by its number. Commands without a name here have no text and no
// caller but their row.
namespace command {

// --- Views: zoom, pan, keys ---------------------------------------------------------------------
inline constexpr int kZoomWindow = 101;
// Pan, zoom out and zoom in have rows in the command table; the key commands that follow have
// none, so FindCommand gives nullptr for those.
inline constexpr int kPan = 33000;
inline constexpr int kZoomOut = 33001;
inline constexpr int kZoomIn = 33002;
inline constexpr int kZoomExtentsKey = 32878;        // key E while the zoom window is armed
inline constexpr int kZoomPreviousKey = 33004;       // key P
inline constexpr int kZoomMagnificationKey = 33146;  // key M while the zoom window is armed
// Separate from kZoomIn (33002), just as kZoomOutKey is from kZoomOut: code that handles one
// number does not catch the other by itself.
inline constexpr int kZoomInKey = 33155;             // key I while the zoom window is armed
inline constexpr int kZoomOutKey = 33156;            // key O while the zoom window is armed
inline constexpr int kRedrawKey = 32941;             // key D
inline constexpr int kPointNumbersKey = 32942;       // F2
inline constexpr int kStringDisplayKey = 32943;      // F3
inline constexpr int kDisplaySwitchKey = 32944;      // F4
inline constexpr int kHeightLabelsKey = 32945;       // F5
inline constexpr int kCodeLabelsKey = 32946;         // F6
// The numbers skip 32947 here, so they cannot be worked out from the function key: counting on
// from F2 (32942), F7 would come to 32947, but it is 32948.
inline constexpr int kContourDisplayKey = 32948;     // F7
inline constexpr int kTriangleDisplayKey = 32949;    // F8
inline constexpr int kEscapeKey = 32953;             // clears the mouse modes and the selections
// This and the other key constants are command numbers, not key codes; a key press has to be
// translated before it can be compared with them.
inline constexpr int kEnterKey = 32901;              // ends a figure of many clicks
// One number for whatever kind of thing is selected; kDeletePoints, kDeleteStrings and
// kDeleteTriangles are commands with numbers of their own.
inline constexpr int kDeleteKey = 32985;             // deletes what is selected
inline constexpr int kDigitizerKey = 33153;          // key B

// --- The job: files, clipboard, sibling tools -----------------------------------------------------
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
// Only the first of the four has a name. The position in the list is the number less this one:
// 57618 - 57616 = 2, the third file. Keep 57617 to 57619 free of other commands.
inline constexpr int kRecentFile1 = 57616;  // to 57619 for the four recent files
// By value this stands between kAbout (57664) and kHelpIndex (57666), so a range test meant for
// the help commands would take in Exit as well.
inline constexpr int kExit = 57665;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
// The lowest of the large numbers. 32768 is one more than a signed 16-bit integer can hold, so
// command numbers must be kept in an int or an unsigned type.
inline constexpr int kImport = 32768;
// Unlike kImport, this has no row in the command table; the raw data and EMF exports are commands
// of their own.
inline constexpr int kExport = 32769;
inline constexpr int kBackupJob = 33043;
inline constexpr int kRestoreJob = 33044;
inline constexpr int kImportDrawing = 33038;
inline constexpr int kImportLandXml = 33170;
inline constexpr int kImportOldFolders = 33063;
inline constexpr int kExportOldFolders = 33064;
// Easily confused with kBackupJob (33043), as kRestoreAJob is with kRestoreJob (33044). The
// numbers differ, and only the pair without the "A" has rows in the command table.
inline constexpr int kBackupAJob = 33047;
inline constexpr int kRestoreAJob = 33048;
inline constexpr int kDeleteJob = 33165;
inline constexpr int kRenameJob = 33166;
inline constexpr int kTraverseNetwork = 32772;
inline constexpr int kElectronicStadia = 32883;
inline constexpr int kFieldLevels = 32884;
inline constexpr int kReducedLevels = 32770;
inline constexpr int kTraditionalStadia = 32882;
inline constexpr int kImportRawData = 32971;
inline constexpr int kExportRawData = 32972;
inline constexpr int kCollectRawData = 32967;
inline constexpr int kSendRawData = 32970;

// --- Points ---------------------------------------------------------------------------------------
inline constexpr int kAddPoints = 32983;
// The name leaves out what is selected: the icon of its table row is select-point.svg, and strings
// have kSingleStringSelection.
inline constexpr int kSingleSelection = 32984;
inline constexpr int kSelectAllPoints = 32986;
inline constexpr int kClearPointSelection = 32987;
inline constexpr int kSelectPointRange = 32989;
inline constexpr int kSelectPointsOnStrings = 33059;
inline constexpr int kSelectPointsByPolygon = 32988;
inline constexpr int kDeletePoints = 32813;
inline constexpr int kAlterPoints = 32779;
inline constexpr int kRotatePoints = 32776;
inline constexpr int kTranslatePoints = 32775;
inline constexpr int kTransformPoints = 32774;
inline constexpr int kListPoints = 33006;
inline constexpr int kCompressNumbering = 33030;
inline constexpr int kCodeSplitting = 33125;
inline constexpr int kSwapHeights = 33134;
inline constexpr int kConformanceReport = 33147;
inline constexpr int kReindexDatabase = 33007;
inline constexpr int kTagNaturalPoints = 33010;
inline constexpr int kResetTaggedPoints = 33011;
inline constexpr int kFilterDuplicateCoordinates = 33049;
inline constexpr int kCheckStringPoints = 33050;
inline constexpr int kPointsNotInStrings = 33092;
inline constexpr int kCodesNotInLibrary = 33093;
inline constexpr int kCheckForSteps = 33094;
inline constexpr int kConvertSoundings = 33051;
inline constexpr int kConvertHeightUnits = 33150;
inline constexpr int kSimpleThinning = 33154;
inline constexpr int kThinByCoordinates = 33152;
inline constexpr int kMalaysianTransformation = 33159;
inline constexpr int kPointMonitoring = 33041;
inline constexpr int kFeatureCodes = 32771;
// Its text in the command table is just "&Edit", so wherever the text is shown alone, the number
// is what tells which edit is meant.
inline constexpr int kEditPoint = 32812;
inline constexpr int kQuery = 32890;
inline constexpr int kOops = 32954;

// --- Strings --------------------------------------------------------------------------------------
inline constexpr int kAddStrings = 32899;
inline constexpr int kChangeStrings = 32895;
inline constexpr int kSingleStringSelection = 32998;
inline constexpr int kSelectAllStrings = 32993;
inline constexpr int kSelectStringRange = 32994;
inline constexpr int kSelectStringsByPolygon = 32995;
inline constexpr int kClearStringSelection = 32996;
inline constexpr int kDeleteStrings = 32898;
// Not to be mixed up with kJoin (32889), which belongs to the calculations and has a toolbar icon.
inline constexpr int kJoinStrings = 32897;
inline constexpr int kSplitString = 32896;
inline constexpr int kAlterStrings = 33058;
inline constexpr int kCopyStringIdsToCodes = 33052;
inline constexpr int kListStrings = 32999;
inline constexpr int kUnravelString = 33087;
inline constexpr int kReString = 33088;
inline constexpr int kSpliceStrings = 33089;
inline constexpr int kDropPointsFromStrings = 33091;
inline constexpr int kReplacePointsWithArcs = 33158;
inline constexpr int kCloseString = 33163;
inline constexpr int kStringAttributes = 33056;
inline constexpr int kCheckBreaklines = 33057;
inline constexpr int kShortLineParameters = 33060;
inline constexpr int kRecalcShortLines = 33062;
inline constexpr int kStringEdgeOfTriangles = 33008;
inline constexpr int kSpecifyCurves = 33106;

// --- Calculations ---------------------------------------------------------------------------------
inline constexpr int kJoin = 32889;
inline constexpr int kBearingDistance = 32781;
inline constexpr int kRadiate = 32782;
// Lies far from its neighbours kBearingDistance (32781) and kRadiate (32782), so the calculations
// cannot be recognised by one range of numbers.
inline constexpr int kAngleDistance = 33167;
inline constexpr int kBearingIntersection = 32826;
inline constexpr int kDistanceIntersection = 32827;
// The numbers 32814 to 32828 are all calculations, but the next one, 32829, is
// kMergeWithTriangles, a surface command.
inline constexpr int kBearingDistanceIntersection = 32828;
inline constexpr int kChainageOffset = 32814;
inline constexpr int kDistanceOffset = 32815;
inline constexpr int kParallelOffset = 32816;
inline constexpr int kRadiationFromOffset = 32817;
inline constexpr int kIpRadius = 32818;
inline constexpr int kThreePointArc = 32819;
inline constexpr int kArcChord = 32821;
// Listed after kArcChord although its number is one lower; the order of the lines says nothing
// about the order of the values.
inline constexpr int kTangent = 32820;
inline constexpr int kSimilarCurves = 32822;
inline constexpr int kReverseCurves = 32823;
inline constexpr int kSpiral = 32824;
inline constexpr int kRouteCurve = 32825;
inline constexpr int kParallelPoints = 33013;
inline constexpr int kAutoroad = 33014;
inline constexpr int kCentrelineHeights = 33016;
inline constexpr int kEqualSegments = 33015;
inline constexpr int kAutoline = 33017;
inline constexpr int kCulDeSacs = 33022;
inline constexpr int kLotArray = 33095;
inline constexpr int kGrids = 33138;
inline constexpr int kTruncations = 33145;
inline constexpr int kMinimumArea = 33029;
inline constexpr int kBearingDistanceTable = 33162;
inline constexpr int kTraverseAdjustment = 33067;
inline constexpr int kChainageOffsetReport = 33027;
inline constexpr int kStakeOutReport = 33026;
// Three names start with kChainageOffset, and the next line turns this one round. Check the whole
// name when wiring a menu entry, since the compiler accepts any of them.
inline constexpr int kChainageOffsetFromCoords = 33096;
inline constexpr int kCoordsFromChainageOffset = 33097;

// --- Drawing, symbols, texts, plotting ------------------------------------------------------------
inline constexpr int kModeSheet = 32886;
inline constexpr int kLayerSheet = 32885;
inline constexpr int kPlotParameters = 32978;
inline constexpr int kStringsToDisplay = 32892;
inline constexpr int kPositionPlotWindow = 33003;
inline constexpr int kInsertSymbol = 33025;
inline constexpr int kSymbolLibrary = 33023;
inline constexpr int kSymbolDisplay = 33024;
inline constexpr int kInsertText = 33066;
inline constexpr int kTextDisplay = 33065;
// Grouped with drawing here, but its row in the command table stands among the file and job
// commands; the two groupings are independent.
inline constexpr int kExportEmf = 33081;
inline constexpr int kScreenText = 33068;
// Differs from kScreenText (33068) in a single digit. Use the names, as a mistyped number would
// still be a valid command.
inline constexpr int kBackgroundColour = 33168;

// --- Surfaces -------------------------------------------------------------------------------------
inline constexpr int kSurfaceParameters = 32792;
inline constexpr int kFormModel = 32794;
inline constexpr int kMergeWithTriangles = 32829;
inline constexpr int kMergeSurfaces = 32801;
inline constexpr int kCreateCombinedSurface = 33118;
inline constexpr int kPlatformCombinedSurface = 33012;
// The opcodes in CalcMsg.h are a separate numbering: kAddTriangle there is 18 and goes to
// OnCalcMsg, while this is a command number.
inline constexpr int kAddTriangles = 33036;
inline constexpr int kSelectIndependentTriangles = 33031;
inline constexpr int kSelectTrianglesByPolygon = 33032;
inline constexpr int kSelectTrianglesByLine = 33169;
inline constexpr int kClearTriangleSelection = 33033;
inline constexpr int kDeleteTriangles = 33034;
inline constexpr int kSwapTriangleSides = 33035;
inline constexpr int kInstantHeightDisplay = 33037;
// Follows directly on kTriangleDisplayKey (32949), so a range test for the display keys has to end
// at 32949 or it takes in clipping.
inline constexpr int kClipTriangles = 32950;
inline constexpr int kCalculateContours = 32795;
inline constexpr int kSaveContours = 32796;
inline constexpr int kClipContours = 32951;
inline constexpr int kAutoContourLabels = 32906;
inline constexpr int kManualContourLabels = 32907;
inline constexpr int kSimpleProfile = 32831;
inline constexpr int kMultiProfile = 32903;
inline constexpr int kStringProfile = 32904;
inline constexpr int kProfilesSections = 32832;
inline constexpr int kPointHeights = 32833;
inline constexpr int kSurround = 33028;
inline constexpr int kSurfaceToSurface = 32837;
inline constexpr int kVolumeToPlane = 32836;
inline constexpr int kStorageCapacity = 32838;
inline constexpr int kSurfaceArea = 32793;
inline constexpr int kExportVrml = 33042;
inline constexpr int kThreeDViews = 32803;
// The 3D view's flight steps (the plus, minus and space keys) and its pop-up menu.
inline constexpr int kFlightBackward = 33053;
inline constexpr int kFlightForward = 33054;
inline constexpr int kFlightPause = 33055;
// The menu's numbers run from 194 to 200 without a gap. Together with kZoomWindow (101) they are
// the only command numbers below 32768, and none of the seven has a row in the command table.
inline constexpr int kOutline = 194;
inline constexpr int kFace = 195;
inline constexpr int kFlightPathTable = 196;
inline constexpr int kFlightPath = 197;
inline constexpr int kRotate = 198;
inline constexpr int kSingleStepFlight = 199;
inline constexpr int kViewPosition = 200;

// --- Roads ----------------------------------------------------------------------------------------
inline constexpr int kProfileParameters = 33099;
// One below kProfileParameters (33099), so by value the section comes before the profile, the
// reverse of the lines here.
inline constexpr int kSectionParameters = 33098;
inline constexpr int kDesignProfileParameters = 33128;
inline constexpr int kDesignIpTable = 33109;
inline constexpr int kPlotProfileParameters = 32805;
inline constexpr int kPlotSectionParameters = 32808;
inline constexpr int kNaturalVolumeParameters = 33112;
// Each of the two volume calculations is numbered one above its parameters: 33112 and 33113 for
// natural, 33114 and 33115 for design. kProgressVolumes (33111) has no such partner.
inline constexpr int kDesignVolumeParameters = 33114;
inline constexpr int kStandardDesignTemplate = 33070;
inline constexpr int kStandardTemplates = 33103;
inline constexpr int kVariableTemplates = 33104;
inline constexpr int kTemplatePositioning = 33105;
inline constexpr int kChainageFilter = 33100;
inline constexpr int kSuperelevationTables = 33107;
inline constexpr int kOffsetCorrections = 33108;
inline constexpr int kKerbLimits = 32851;
inline constexpr int kSkewSections = 33101;
inline constexpr int kSectionsFromStrings = 33102;
inline constexpr int kStoreDesignPoints = 33117;
inline constexpr int kSectionIntersectPoints = 33192;
inline constexpr int kNaturalVolumes = 33113;
inline constexpr int kDesignVolumes = 33115;
inline constexpr int kProgressVolumes = 33111;
inline constexpr int kMassDiagram = 33135;
inline constexpr int kHaulageDiagram = 33137;
inline constexpr int kBatterReport = 33120;
// A different command from kStandardDesignTemplate and kStandardTemplates; of the three, only this
// one has a text in the command table.
inline constexpr int kStandardSectionTemplate = 32847;
inline constexpr int kInteractiveDesign = 32856;
inline constexpr int kDisplayProfile = 33133;
inline constexpr int kDisplaySection = 33122;
// Separate from kWindowTile (57651), whose text is plain "&Tile".
inline constexpr int kTileRoadworks = 33131;

// --- Design: platforms, lots, grading, piling -----------------------------------------------------
inline constexpr int kCreateDesignPlatforms = 32835;
inline constexpr int kDesignPlatformsWithTemplates = 33069;
// The highest number below the block that starts at 57600.
inline constexpr int kDesignPlatformsMultiple = 33194;
// Close in name to kStoreDesignPoints (33117) in the roads section, but a command of its own.
inline constexpr int kStoreProfileDesignPoints = 33132;
inline constexpr int kHouseLotDesign = 33082;
inline constexpr int kAutoHouseLotDesign = 33149;
inline constexpr int kRoadJunctionDesign = 33083;
inline constexpr int kRoadGradingDesign = 33084;
// The four junction commands run from 33018 to 33021, well away from kRoadJunctionDesign (33083).
inline constexpr int kTwoWayJunction = 33018;
inline constexpr int kThreeWayJunction = 33019;
inline constexpr int kTwoCurveJunction = 33020;
inline constexpr int kFourWayJunction = 33021;
inline constexpr int kToeToToe = 33090;
inline constexpr int kRandomPointGrading = 33157;
inline constexpr int kGridEntryGrading = 33164;
inline constexpr int kStoreStructure = 33039;
inline constexpr int kInsertStructure = 33040;
inline constexpr int kDefinePileStructure = 33085;
inline constexpr int kDefinePileLocation = 33078;
inline constexpr int kPilingSnapTable = 33129;
inline constexpr int kPilingReport = 33130;
// Not kGrids (33138), which is among the calculations, nor kGridEntryGrading (33164) above.
inline constexpr int kGridCalculation = 33080;
inline constexpr int kDisplacementSymbol = 33079;
inline constexpr int kCalculateDisplacements = 33086;

// --- Exchange -------------------------------------------------------------------------------------
inline constexpr int kExportFpf = 32980;
inline constexpr int kExportDwg = 32981;
// The next number up, 32983, is kAddPoints, so this run of exports cannot be extended by counting
// on.
inline constexpr int kExportDxf = 32982;

// --- Digitiser and GPS ----------------------------------------------------------------------------
inline constexpr int kConfigureDigitizing = 33072;
inline constexpr int kUseExistingConfiguration = 33151;
inline constexpr int kChangeTolerance = 33073;
inline constexpr int kDigitizingEnd = 33074;
inline constexpr int kDigitizerInformation = 33075;
inline constexpr int kGpsOptions = 33172;
// The one GPS command without a row in the command table; the other three have texts and icons
// there.
inline constexpr int kGpsPickup = 33171;
// Start and stop share this number, so the command alone does not say which of the two is wanted.
inline constexpr int kGpsStartStop = 33187;
inline constexpr int kGpsResetLocal = 33188;

// --- Windows and help -----------------------------------------------------------------------------
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kAbout = 57664;
inline constexpr int kHelpIndex = 57666;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kUsingHelp = 57668;
inline constexpr int kContextHelp = 57669;
// The highest command number, and the only one in this section without a row in the command table.
inline constexpr int kDefaultHelp = 57671;

}  // namespace command

}  // namespace qm
