#pragma once

#include "shell/CommandTarget.h"

#include <span>

namespace qm {

class CQm1App;
class CQm1Doc;

// The commands a job document handles for its views: its own File New and File Open (starting in
// the job's folder), Save, Close and the sibling tools. Made for each routing; it keeps no state.
class CDocumentCommands final : public CommandTarget {
public:
    CDocumentCommands(CQm1App& app, CQm1Doc& document) : app_(app), document_(document) {}

    std::optional<bool> CommandState(int id) override;
    bool OnCommand(int id) override;

private:
    static std::span<const AlwaysEnabledCommand<CDocumentCommands>> Commands();

    CQm1App& app_;
    CQm1Doc& document_;
};

}  // namespace qm
