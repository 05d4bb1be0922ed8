#pragma once

#include "shell/commands/CommandTable.h"

#include <span>

namespace qm {

// The rows of the command table, one list for each subsystem whose code serves them. A command's
// row is in the list of the subsystem that builds what it does; a row still awaiting that code is
// there already, with its text, target and enable rule, and becomes served by putting its handler in
// place of Awaiting(...). CommandTable.cpp joins the lists.

// Subsystem 1, the job database: re-indexing and restoring deleted points.
std::span<const CommandRow> JobDatabaseCommandRows();
// Subsystem 2, the application shell: the application and the main frame (ProgramCommands.cpp),
// the job document's files, sibling tools and selections (JobCommands.cpp), and the views' zoom,
// pan, keys and mouse modes (ViewCommands.cpp).
std::span<const CommandRow> ProgramCommandRows();
std::span<const CommandRow> JobCommandRows();
std::span<const CommandRow> ViewCommandRows();
// The 3D view's own commands: zoom, the Modes sheet and the flight steps (ThreeDViewCommands.cpp).
std::span<const CommandRow> ThreeDViewCommandRows();
// Subsystem 3, drawing and plotting: the Modes sheet, the plot sheet, symbols, texts, printing.
std::span<const CommandRow> DrawingCommandRows();
// Subsystem 4, point and string editing.
std::span<const CommandRow> EditingCommandRows();
// Subsystem 5, coordinate geometry, field data, structures, the digitiser and GPS.
std::span<const CommandRow> CogoCommandRows();
// Subsystem 6, surfaces, contours and volumes.
std::span<const CommandRow> SurfaceCommandRows();
// Subsystem 7, road design.
std::span<const CommandRow> RoadCommandRows();
// Subsystem 8, platforms, lots and grading.
std::span<const CommandRow> GradingCommandRows();
// Subsystem 9, data exchange and job backup.
std::span<const CommandRow> ExchangeCommandRows();

}  // namespace qm
