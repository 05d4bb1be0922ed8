#pragma once

#include "platform/ServiceSlot.h"

#include <string>
#include <vector>

namespace qm {

// The desktop's "open" of a file (reports, the help file): the file is shown by the application the
// user's desktop associates with its kind. The core reaches the installed implementation through
// Current(); the Qt layer installs its own at start-up, tests install a recording one.
class ShellOpen : public ServiceSlot<ShellOpen> {
public:
    virtual ~ShellOpen() = default;

    // Opens the file at path; false, with a message through UiServices naming the file, when it
    // cannot be opened.
    virtual bool Open(const std::string& path) = 0;

    // The implementation used while none is installed: one that opens nothing and says so.
    static ShellOpen& Fallback();
};

// The message shown when a file cannot be opened.
std::string UnableToOpenText(const std::string& path);

}  // namespace qm
