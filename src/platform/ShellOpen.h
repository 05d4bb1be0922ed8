#pragma once

#include <string>
#include <vector>

namespace qm {

// The desktop's "open" of a file (reports, the help file): the file is shown by the application the
// user's desktop associates with its kind. The core reaches the installed implementation through
// Current(); the Qt layer installs its own at start-up, tests install a recording one.
class ShellOpen {
public:
    virtual ~ShellOpen() = default;

    // Opens the file at path; false, with a message through UiServices naming the file, when it
    // cannot be opened.
    virtual bool Open(const std::string& path) = 0;

    // The implementation in use: the one installed last, else one that opens nothing and says so.
    static ShellOpen& Current();
    // Installs an implementation (not owned); nullptr goes back to the default one.
    static void Install(ShellOpen* opener);
};

// The message shown when a file cannot be opened.
std::string UnableToOpenText(const std::string& path);

// A ShellOpen for tests: keeps the path of every Open and answers with a set result (true unless
// told otherwise) without showing anything. It installs itself for its lifetime.
class RecordingShellOpen final : public ShellOpen {
public:
    RecordingShellOpen();
    ~RecordingShellOpen() override;
    RecordingShellOpen(const RecordingShellOpen&) = delete;
    RecordingShellOpen& operator=(const RecordingShellOpen&) = delete;

    bool Open(const std::string& path) override;

    // The answer of every later Open.
    void SetResult(bool result) { result_ = result; }
    const std::vector<std::string>& OpenedPaths() const { return paths_; }

private:
    std::vector<std::string> paths_;
    bool result_ = true;
};

}  // namespace qm
