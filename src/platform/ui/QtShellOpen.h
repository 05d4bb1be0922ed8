#pragma once

#include "platform/ShellOpen.h"

#include <QUrl>

#include <string>

namespace qm {

// The desktop's "open" through QDesktopServices: the file's URL goes to the desktop, which starts
// the application associated with the file's kind. No command line is ever formed. It installs
// itself for its lifetime.
class QtShellOpen final : public ShellOpen {
public:
    QtShellOpen() = default;
    QtShellOpen(const QtShellOpen&) = delete;
    QtShellOpen& operator=(const QtShellOpen&) = delete;

    // A path that does not exist, or that the desktop refuses, gives false and "Unable to open
    // <path>" through UiServices.
    bool Open(const std::string& path) override;

private:
    ScopedInstall<ShellOpen> install_{*this};
};

// The absolute file URL of path (a relative path is taken from the current folder); the path's
// bytes are read in the file system's encoding.
QUrl FileUrlOf(const std::string& path);

}  // namespace qm
