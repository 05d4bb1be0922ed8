#pragma once

#include <algorithm>
#include <optional>
#include <span>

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
    // Whether a command this target handles shows a check mark now.
    virtual bool CommandChecked(int /*id*/) { return false; }
};

// A command a target always lets run, with what runs it: one table per target serves both its
// CommandState and its OnCommand, so the two cannot disagree.
template <typename Target>
struct AlwaysEnabledCommand {
    int id;
    void (*run)(Target& target);
};

template <typename Target>
const AlwaysEnabledCommand<Target>* FindTableCommand(std::span<const AlwaysEnabledCommand<Target>> table,
                                                     int id)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [id](const auto& entry) { return entry.id == id; });
    return found == table.end() ? nullptr : &*found;
}

// True when the table holds the command, none when it does not.
template <typename Target>
std::optional<bool> TableCommandState(std::span<const AlwaysEnabledCommand<Target>> table, int id)
{
    return FindTableCommand(table, id) != nullptr ? std::optional(true) : std::nullopt;
}

// Runs the table's command on the target; false when the table does not hold it.
template <typename Target>
bool RunTableCommand(std::span<const AlwaysEnabledCommand<Target>> table, Target& target, int id)
{
    const AlwaysEnabledCommand<Target>* entry = FindTableCommand(table, id);
    if (entry == nullptr)
        return false;
    entry->run(target);
    return true;
}

}  // namespace qm
