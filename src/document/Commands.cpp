/*
 * Holds the wording and icon names of many of the program's commands in one constant table and
 * gives it out in two ways: whole, in table order, or one row by command number. Each row ties a
 * number from the command namespace to a text and an icon; nothing here runs a command. The table
 * is a compile-time constant without mutable state, so both functions may be called in any order,
 * and what they return stays valid until the program ends.
 */
#include "document/Commands.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

using namespace command;

// The array's length is deduced from its rows, so a new row needs no count changed; the deduction
// also needs CommandInfo written out in each row. In the texts, & marks the letter to press and &&
// shows a plain ampersand, as in Qt menus. A \t comes before the key, which is text only and binds
// nothing by itself, and a \n parts a description from a short name, as in "See more of the
// display\nZoom Out". Icons beginning with :/ are Qt resource paths, the others are icon theme
// names, and nullptr means no icon.
constexpr std::array kCommands{
    // File and job
    CommandInfo{kFileNew, "&New\tCtrl+N", "document-new"},
    CommandInfo{kFileOpen, "&Open...\tCtrl+O", "document-open"},
    CommandInfo{kFileClose, "&Close", "document-close"},
    CommandInfo{kFileSave, "&Save\tCtrl+S", "document-save"},
    CommandInfo{kFileSaveAs, "Save &As...", "document-save-as"},
    CommandInfo{kPrint, "&Print...\tCtrl+P", "document-print"},
    CommandInfo{kPrintPreview, "Print Pre&view", "document-print-preview"},
    CommandInfo{kPrintSetup, "P&rint Setup...", nullptr},
    CommandInfo{kBackupJob, "&Backup job", nullptr},
    CommandInfo{kRestoreJob, "&Restore a job", nullptr},
    CommandInfo{kDeleteJob, "Delete a job", nullptr},
    CommandInfo{kRenameJob, "Rename a job", nullptr},
    CommandInfo{kExportEmf, "Export EMF (Symbol)", nullptr},
    CommandInfo{kExit, "E&xit", "application-exit"},
    // Clipboard
    CommandInfo{kCut, "Cu&t", "edit-cut"},
    CommandInfo{kCopy, "&Copy", "edit-copy"},
    CommandInfo{kPaste, "&Paste", "edit-paste"},
    // Sibling tools
    CommandInfo{kImport, "&Import...", nullptr},
    CommandInfo{kTraverseNetwork, "T&raverse Network", nullptr},
    CommandInfo{kElectronicStadia, "&Electronic Stadia...", nullptr},
    CommandInfo{kFieldLevels, "&Field Levels...", nullptr},
    CommandInfo{kReducedLevels, "&Reduced Levels...", nullptr},
    CommandInfo{kTraditionalStadia, "&Traditional Stadia...", nullptr},
    CommandInfo{kImportRawData, "&Import Raw Data", nullptr},
    CommandInfo{kExportRawData, "&Export Raw Data", nullptr},
    CommandInfo{kCollectRawData, "&Collect Raw Data from Data Collector", nullptr},
    CommandInfo{kSendRawData, "&Send Raw Data File to Data Recorder", nullptr},
    // Views, zoom and display
    CommandInfo{kPan, "Pan\nPan", "transform-browse"},
    CommandInfo{kZoomOut, "See more of the display\nZoom Out", "zoom-out"},
    CommandInfo{kZoomIn, "zoom in on the display\nZoom In", "zoom-in"},
    CommandInfo{kZoomWindow, "Zoom\nZoom", "zoom-select"},
    CommandInfo{kModeSheet, "Mode Sheet\nModes", ":/icons/mode-sheet.svg"},
    CommandInfo{kLayerSheet, "Layer Sheet\nLayers", ":/icons/layer-sheet.svg"},
    CommandInfo{kAddPoints, "&Add Points", ":/icons/add-points.svg"},
    CommandInfo{kSingleSelection, "Single Selection", ":/icons/select-point.svg"},
    CommandInfo{kSingleStringSelection, "Single String Selection", ":/icons/select-string.svg"},
    CommandInfo{kSelectIndependentTriangles, "Select Independent Triangles", nullptr},
    CommandInfo{kEditPoint, "&Edit", nullptr},
    CommandInfo{kQuery, "Query details about a point\nQuery", ":/icons/query.svg"},
    CommandInfo{kScreenText, "&Screen Text", nullptr},
    CommandInfo{kTextDisplay, "Table showing text used\nText &Display", nullptr},
    CommandInfo{kBackgroundColour, "Background Color", nullptr},
    CommandInfo{kThreeDViews, "&3D Views", nullptr},
    CommandInfo{kInteractiveDesign, "&Interactive Design", nullptr},
    CommandInfo{kDisplayProfile, "Display Profile", ":/icons/display-profile.svg"},
    CommandInfo{kDisplaySection, "Display Section", ":/icons/display-section.svg"},
    CommandInfo{kTileRoadworks, "Tile &Roadworks", nullptr},
    CommandInfo{kStandardSectionTemplate, "Enter a standard Cross Section Template", nullptr},
    CommandInfo{kWindowCascade, "&Cascade", nullptr},
    CommandInfo{kWindowTile, "&Tile", nullptr},
    // Calculations, surfaces and roads of the "Extra" toolbar
    CommandInfo{kJoin, "Join\nJoin", ":/icons/join.svg"},
    CommandInfo{kBearingDistance, "&Bearing && Distance", ":/icons/bearing-distance.svg"},
    CommandInfo{kAngleDistance, "&Angle && Distance", ":/icons/angle-distance.svg"},
    CommandInfo{kRadiate, "&Radiate", ":/icons/radiate.svg"},
    CommandInfo{kBearingIntersection, "2 &Bearing Intersection", ":/icons/bearing-intersection.svg"},
    CommandInfo{kDistanceIntersection, "2 &Distance Intersection", ":/icons/distance-intersection.svg"},
    CommandInfo{kBearingDistanceIntersection, "&Bearing && Distance Int",
                ":/icons/bearing-distance-intersection.svg"},
    CommandInfo{kFormModel, "&Form Model", ":/icons/form-model.svg"},
    CommandInfo{kSelectTrianglesByLine, "Select Tris by Intersecting Line",
                ":/icons/select-triangles-by-line.svg"},
    CommandInfo{kCalculateContours, "&Calculate Contours", ":/icons/contours.svg"},
    CommandInfo{kProfilesSections, "&Profiles && Sections", ":/icons/profiles-sections.svg"},
    CommandInfo{kSurfaceToSurface, "&Surface to Surface", ":/icons/surface-to-surface.svg"},
    CommandInfo{kProfileParameters, "Profile Parameters", ":/icons/profile-parameters.svg"},
    CommandInfo{kSectionParameters, "Section Parameters", ":/icons/section-parameters.svg"},
    CommandInfo{kPlotProfileParameters, "Plot Profile Parameters", ":/icons/plot-profile-parameters.svg"},
    CommandInfo{kPlotSectionParameters, "Plot Cross Section Parameters",
                ":/icons/plot-section-parameters.svg"},
    CommandInfo{kNaturalVolumeParameters, "Natural Volume Parameters",
                ":/icons/natural-volume-parameters.svg"},
    // GPS toolbar
    CommandInfo{kGpsStartStop, "StartStop", ":/icons/gps-start-stop.svg"},
    CommandInfo{kGpsOptions, "&Options", ":/icons/gps-options.svg"},
    CommandInfo{kGpsResetLocal, "Reset Local", ":/icons/gps-reset-local.svg"},
    // Help
    CommandInfo{kHelpIndex, "&Index", "help-contents"},
    CommandInfo{kUsingHelp, "&Using Help", nullptr},
    CommandInfo{kHelpTopics, "Help Topics", nullptr},
    CommandInfo{kContextHelp, "Help\nHelp", "help-contextual"},
    CommandInfo{kAbout, "&About...", "help-about"},
};

}  // namespace

// The span views the static table without copying it. Rows are grouped by subject, not sorted by
// number: kZoomWindow (101) comes after kZoomIn (33002), so a binary search by number over the
// span would go wrong.
std::span<const CommandInfo> Commands()
{
    return kCommands;
}

// Scans the table from the top. Many command numbers have no row, so a caller must test for null
// before reading the text: kFileNew gives the first row, while kExport gives nullptr.
const CommandInfo* FindCommand(int id)
{
    // No two rows share a number. If a second row were added for the same one, this search would
    // stop at the first, and the second could be reached through Commands() only.
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandInfo& c) { return c.id == id; });
    // Gives the address of the table's own row, not of a copy, so repeated lookups of one number
    // return the same pointer.
    return found == kCommands.end() ? nullptr : &*found;
}

}  // namespace qm
