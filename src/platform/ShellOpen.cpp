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

}  // namespace

ShellOpen& ShellOpen::Fallback()
{
    static NoDesktopShellOpen noDesktop;
    return noDesktop;
}

std::string UnableToOpenText(const std::string& path)
{
    return "Unable to open " + path;
}

}  // namespace qm
