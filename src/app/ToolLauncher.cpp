/*
 * Gives callers the installed tool launcher and turns a launch status into an errno value. With
 * none installed, a fallback returns a default result. The recording launcher installs itself for
 * its lifetime, notes each launch and starts nothing.
 */
#include "app/ToolLauncher.h"

#include <cerrno>

namespace qm {

namespace {

// Without a launcher installed there is no way to start a program.
class NoToolLauncher final : public ToolLauncher {
public:
    ToolLaunchResult Launch(const std::string&, const std::vector<std::string>&) override { return {}; }
};

ToolLauncher* g_installed = nullptr;

}  // namespace

int ToolErrorNumber(ToolLaunchStatus status)
{
    switch (status) {
    case ToolLaunchStatus::Launched: return 0;
    case ToolLaunchStatus::NotFound: return ENOENT;
    case ToolLaunchStatus::NotExecutable: return EACCES;
    // Leaves the switch for ENOEXEC, which a value outside the enumeration gets too.
    case ToolLaunchStatus::FailedToStart: break;
    }
    return ENOEXEC;
}

ToolLauncher& ToolLauncher::Current()
{
    static NoToolLauncher none;
    return g_installed ? *g_installed : none;
}

void ToolLauncher::Install(ToolLauncher* launcher)
{
    g_installed = launcher;
}

RecordingToolLauncher::RecordingToolLauncher()
{
    ToolLauncher::Install(this);
}

RecordingToolLauncher::~RecordingToolLauncher()
{
    // A launcher installed earlier is not put back; Current gives the fallback from here on.
    ToolLauncher::Install(nullptr);
}

ToolLaunchResult RecordingToolLauncher::Launch(const std::string& tool,
                                               const std::vector<std::string>& arguments)
{
    launches_.push_back({tool, arguments});
    return result_;
}

}  // namespace qm
