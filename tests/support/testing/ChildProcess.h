#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

namespace qm::test {

// Work run in a child process of its own (forked from the test), for what one process cannot show:
// a second process of the program on the same job, or files the user may not write (root ignores
// permissions, so the child can give up root and run as the user nobody). The child and the test
// can wait for each other's signals. The child's exit code is work's result.
class ChildProcess {
public:
    ChildProcess(const std::function<int(ChildProcess& child)>& work, bool asNobody = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Tells the other side to go on.
    void Signal();
    // Waits until the other side signals; false when it ended without.
    bool Wait();
    // Waits for the child to end: its exit code, or -1 when it died or could not be started.
    int Finish();

private:
    // Before the fork: a folder of nobody's own, which the child takes as its home and runtime
    // folder. In the child: gives up root for the user nobody with that folder.
    bool MakeNobodysFolder();
    static bool BecomeNobody(const std::string& folder);

    pid_t pid_ = -1;
    bool inChild_ = false;
    int toChild_[2] = {-1, -1};
    int toParent_[2] = {-1, -1};
    std::string nobodysFolder_;
};

// The user id and group id of the user nobody.
inline constexpr uid_t kNobodyUser = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

}  // namespace qm::test
