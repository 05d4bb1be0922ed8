#pragma once

#include "document/ToolLauncher.h"

#include <string>
#include <utility>
#include <vector>

namespace qm {

// Starts the sibling tools as separate processes through QProcess with an argument list: no shell
// and no command line, so a job path holding blanks, quotes or commas stays one argument. The tool
// is looked for, in this order, at the full path that the profile's section "Tools" gives under
// the tool's name, in the program's folder, and in the folders of PATH (empty entries, which would
// mean the current folder, are skipped). In the folders a file that may not be executed is passed
// over, and reported only when no executable one is found. The tool runs in the program's folder
// (the current folder when that is unknown) and is not waited for. It installs itself for its
// lifetime.
class QtToolLauncher final : public ToolLauncher {
public:
    QtToolLauncher() = default;
    QtToolLauncher(const QtToolLauncher&) = delete;
    QtToolLauncher& operator=(const QtToolLauncher&) = delete;

    ToolLaunchResult Launch(const std::string& tool, const std::vector<std::string>& arguments) override;

    // Adds an entry to the environment of every tool started later (replacing an entry of that
    // name); the tools inherit the rest of this program's environment.
    void SetEnvironmentEntry(const std::string& name, const std::string& value);

private:
    std::vector<std::pair<std::string, std::string>> environment_;
    ScopedInstall<ToolLauncher> install_{*this};
};

}  // namespace qm
