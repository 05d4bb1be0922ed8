#pragma once

#include "shell/commands/CommandTable.h"

namespace qm {

// The enable rules and check marks of the command table's rows, over the job document and the
// view. Each is O(1): selection counts, flags, the point store's header, the main frame's cached
// note of the clipboard's formats.

// --- Selections ---------------------------------------------------------------------------------

// At least one point selected ("points").
bool PointsSelected(const CommandScope& scope);
// At least one point or one string selected (Cut and Copy).
bool PointsOrStringsSelected(const CommandScope& scope);
// At least one string ("strings"), at least two ("two strings"), exactly one ("one string").
bool StringsSelected(const CommandScope& scope);
bool TwoStringsSelected(const CommandScope& scope);
bool OneStringSelected(const CommandScope& scope);
// At least one triangle ("triangles"), exactly two ("two triangles").
bool TrianglesSelected(const CommandScope& scope);
bool TwoTrianglesSelected(const CommandScope& scope);

// --- The job, the clipboard, the subsystems -------------------------------------------------------

// The clipboard offers the program's block of points and strings ("QM_FORMAT").
bool ClipboardOffersJobBlock(const CommandScope& scope);
// The point store holds a record and its smallest or largest height is not null ("heights").
bool JobHasHeights(const CommandScope& scope);
// The exchange subsystem's Backup dialog is there.
bool BackupDialogAvailable(const CommandScope& scope);
// Export: on a job without points it says so; on one with points it needs the export dispatcher.
bool ExportPossible(const CommandScope& scope);
// The editing subsystem's dialogs of the document's utilities are there: "Enter string file" (Tag
// Natural Points), the duplicate filter's, the string points check's, and Join Strings' with at
// least two strings selected.
bool StringFileDialogAvailable(const CommandScope& scope);
bool DuplicateFilterDialogAvailable(const CommandScope& scope);
bool StringPointsCheckDialogAvailable(const CommandScope& scope);
bool StepCheckDialogAvailable(const CommandScope& scope);
bool CodeLibraryCheckDialogAvailable(const CommandScope& scope);
bool JoinStringsPossible(const CommandScope& scope);
// The editing subsystem's "Select a range of points" dialog is there.
bool PointRangeDialogAvailable(const CommandScope& scope);
// The listing dialogs are there: the point listing's with points selected, the string listing's
// with strings selected, and the short-line parameters'.
bool PointListingAvailable(const CommandScope& scope);
bool StringListingAvailable(const CommandScope& scope);
bool ShortLineParamsDialogAvailable(const CommandScope& scope);
// The job has the road subsystem's road objects (design lines, cross sections).
bool JobHasRoadObjects(const CommandScope& scope);
// The surface subsystem gives the Modes sheet its surface pages.
bool ModeSheetSurfacePagesAvailable(const CommandScope& scope);

// --- The plan view's dialogs ----------------------------------------------------------------------

// No calculation dialog is open in the view ("free").
bool NoCalculationDialog(const CommandScope& scope);
// Neither a calculation dialog nor a string dialog is open ("free, no strings"; also Add and Change
// Strings).
bool NoCalculationOrStringDialog(const CommandScope& scope);

// --- Check marks ----------------------------------------------------------------------------------

// The plan view's four mode toggles.
bool AddPointsOn(const CommandScope& scope);
bool SelectPointOn(const CommandScope& scope);
bool SelectStringOn(const CommandScope& scope);
bool SelectTriangleOn(const CommandScope& scope);
// The working surface model shows heights under the mouse at once.
bool InstantHeightOn(const CommandScope& scope);

}  // namespace qm
