#pragma once

#include "shell/commands/CommandTable.h"

namespace qm {

// How a command is served: the rows of its number are tried in route order (the view, its document,
// the main frame, the application; see Target), and the first whose target is there and that is not
// awaiting its handler serves it. A command that no row serves is disabled.

struct CommandState {
    bool enabled = false;
    bool checked = false;
};

// The scope of a command given to the view (its document, and the program's frame and application).
CommandScope ScopeOf(CQm1App& app, CMainFrame& frame, CQmSuperView* view);

// The row that serves the command in the scope, or none.
const CommandRow* ServingRow(int id, const CommandScope& scope);
// Whether the command can run now and shows a check mark, as its serving row's rules say.
CommandState StateOf(int id, const CommandScope& scope);
// Runs the command when its serving row is bound and enabled; false when nothing ran.
bool RunCommand(int id, const CommandScope& scope);

}  // namespace qm
