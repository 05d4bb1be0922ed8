#pragma once

#include <optional>

namespace qm {

// Something that handles menu and toolbar commands: a view, a job document, the main frame or the
// application. A command goes to the first target on its route that handles it (the active view,
// its document, the main frame, the application); a command that no target handles is disabled.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // Whether the command can run now (true or false) when this target handles it; none when not.
    virtual std::optional<bool> CommandState(int id) = 0;
    // Runs the command; false when this target does not handle it.
    virtual bool OnCommand(int id) = 0;
};

}  // namespace qm
