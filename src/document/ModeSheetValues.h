#pragma once

#include "document/ModeDisplayValues.h"
#include "document/ModeSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

class CQm1Doc;
struct ApplicationOptions;
struct ViewDisplaySettings;

// What the Modes sheet ("Layers, Modes, Surface Parameters") edits besides the layer table, which
// its Layers page changes directly: the Display page's values, the Input page's mode settings and
// the sheet's surface number, which the surface pages may change.
struct ModeSheetValues {
    ModeDisplayValues display;
    ModeSettings modes;
    std::int16_t surfaceNumber = 1;
    // The Surface Parameters page's "Interpolate" choice (1 Contours, 0 Triangles); none while the
    // sheet has no surface pages, and the view keeps its choice.
    std::optional<int> interpolateFromContours;
};

// The sheet's values from the view that opens it, its job's mode settings and the program's
// options.
ModeSheetValues ModeSheetValuesOf(const ViewDisplaySettings& view, const ModeSettings& modes,
                                  const ApplicationOptions& options);

// The sheet's OK after its pages took their values, in this order: the view takes the Display
// page's values; the program's coordinate order the Coords choice, written to the profile as
// "Coordinate Order"; the job's four units the Input page's, shown in the status bar's unit panes
// and written as "Bearing Input", "Bearing Output", "Distance Input" and "Distance Output"; the
// job's modes, constants and grade switches the page's; with the layer mode Constant the first 32
// characters of the layer constant become the point store's current layer; the Interpolate choice
// goes to the view; and the surface number becomes the view's and the job's active surface
// (CQm1Doc::ChangeActiveSurface, which reads another surface's model; when the old model cannot be
// saved, the view and the job keep their surface). A profile that cannot be
// written is reported once. Returns the current layer set, which the toolbar's layer combo shows as
// its only entry; none when the layer mode is not Constant.
std::optional<std::string> ApplyModeSheet(const ModeSheetValues& values, ViewDisplaySettings& view,
                                          CQm1Doc& document, ApplicationOptions& options);

// The sheet's Cancel: the status bar's unit panes show the job's units again, undoing what the
// Input page's unit combos showed.
void CancelModeSheet(const CQm1Doc& document);

}  // namespace qm
