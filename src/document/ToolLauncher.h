#pragma once

#include "platform/ServiceSlot.h"

#include <string>
#include <vector>

namespace qm {

// How a start of a sibling tool went.
enum class ToolLaunchStatus {
    Launched,
    // No tool of that name was found; the result names the places looked in.
    NotFound,
    // The tool was found but its file may not be executed.
    NotExecutable,
    // The tool was found but could not be started; the result gives the reason.
    FailedToStart,
};

// Where a tool that was not found was looked for after the profile's key, in that order.
struct ToolSearch {
    // The file the profile's key names, which is not there; empty when the key names none.
    std::string namedByProfile;
    // The program's folder, ending with '/'; empty when it is unknown.
    std::string programFolder;
    // Whether the folders of PATH were looked in (PATH names at least one).
    bool path = false;
};

struct ToolLaunchResult {
    ToolLaunchStatus status = ToolLaunchStatus::NotFound;
    // The tool's file, when it was found.
    std::string path;
    // Why a found tool could not be started.
    std::string reason;
    // Where a tool that was not found was looked for.
    ToolSearch searched;
};

// The profile section whose keys, the tool names, give a tool's full path.
inline constexpr const char* kToolsSection = "Tools";

// The errno-style number of a failed start: 2 (no such file) when the tool was not found, 13
// (permission denied) when it may not be executed, 8 (exec format error) otherwise; 0 when launched.
int ToolErrorNumber(ToolLaunchStatus status);

// Starts the separate programs that work on a job (import, data entry, raw data, communication).
// A tool is a program name without a path; its arguments reach it one by one, exactly as given,
// never through a shell or a command line. The program does not wait for the tool. The core
// reaches the installed implementation through Current(); the Qt layer installs its own at
// start-up, tests install a recording one.
class ToolLauncher : public ServiceSlot<ToolLauncher> {
public:
    virtual ~ToolLauncher() = default;

    virtual ToolLaunchResult Launch(const std::string& tool, const std::vector<std::string>& arguments) = 0;

    // The implementation used while none is installed: one that starts nothing and reports every tool as not
    // found.
    static ToolLauncher& Fallback();
};

}  // namespace qm
