#include "platform/ShellOpen.h"

#include "platform/UiServices.h"

namespace qm {

namespace {

// Without a desktop there is nothing to open a file with.
class NoDesktopShellOpen final : public ShellOpen {
public:
    bool Open(const std::string& path) override
    {
        UiServices::Current().Message(UnableToOpenText(path), MessageIcon::Warning);
        return false;
    }
};

ShellOpen* g_installed = nullptr;

}  // namespace

ShellOpen& ShellOpen::Current()
{
    static NoDesktopShellOpen noDesktop;
    return g_installed ? *g_installed : noDesktop;
}

void ShellOpen::Install(ShellOpen* opener)
{
    g_installed = opener;
}

std::string UnableToOpenText(const std::string& path)
{
    return "Unable to open " + path;
}

RecordingShellOpen::RecordingShellOpen()
{
    ShellOpen::Install(this);
}

RecordingShellOpen::~RecordingShellOpen()
{
    ShellOpen::Install(nullptr);
}

bool RecordingShellOpen::Open(const std::string& path)
{
    paths_.push_back(path);
    return result_;
}

}  // namespace qm
