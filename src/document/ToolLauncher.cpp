#include "document/ToolLauncher.h"

#include <cerrno>

namespace qm {

namespace {

// Without a launcher installed there is no way to start a program.
class NoToolLauncher final : public ToolLauncher {
public:
    ToolLaunchResult Launch(const std::string&, const std::vector<std::string>&) override { return {}; }
};

}  // namespace

int ToolErrorNumber(ToolLaunchStatus status)
{
    switch (status) {
    case ToolLaunchStatus::Launched: return 0;
    case ToolLaunchStatus::NotFound: return ENOENT;
    case ToolLaunchStatus::NotExecutable: return EACCES;
    case ToolLaunchStatus::FailedToStart: break;
    }
    return ENOEXEC;
}

ToolLauncher& ToolLauncher::Fallback()
{
    static NoToolLauncher none;
    return none;
}

}  // namespace qm
