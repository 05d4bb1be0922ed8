#include "testing/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace qm::test {

ChildProcess::ChildProcess(const std::function<int(ChildProcess& child)>& work, bool asNobody)
{
    if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0)
        return;
    if (asNobody && !MakeNobodysFolder())
        return;
    pid_ = ::fork();
    if (pid_ != 0)
        return;
    inChild_ = true;
    int result = 125;
    if (!asNobody || BecomeNobody(nobodysFolder_))
        result = work(*this);
    ::_exit(result);
}

bool ChildProcess::MakeNobodysFolder()
{
    // A home and runtime folder of nobody's own, as a user who runs the program has: what the
    // program keeps per user (the profile, the shared-memory naming key) is not written into root's.
    char folder[] = "/tmp/qm-nobody-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return false;
    nobodysFolder_ = folder;
    return ::chown(folder, kNobodyUser, kNobodyGroup) == 0 && ::chmod(folder, 0700) == 0;
}

bool ChildProcess::BecomeNobody(const std::string& folder)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGroup) != 0 || ::setuid(kNobodyUser) != 0)
        return false;
    return ::setenv("HOME", folder.c_str(), 1) == 0 && ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1) == 0 &&
           ::unsetenv("XDG_CONFIG_HOME") == 0;
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Finish();
    }
    for (int* pipe : {toChild_, toParent_})
        for (int end = 0; end < 2; ++end)
            if (pipe[end] >= 0)
                ::close(pipe[end]);
    if (!inChild_ && !nobodysFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(nobodysFolder_, ignored);
    }
}

void ChildProcess::Signal()
{
    const char token = 1;
    [[maybe_unused]] const ssize_t written = ::write(inChild_ ? toParent_[1] : toChild_[1], &token, 1);
}

bool ChildProcess::Wait()
{
    // The other side's ends of the pipe this side reads are closed here, so that its end reads as
    // the pipe's end.
    if (!inChild_ && toParent_[1] >= 0) {
        ::close(toParent_[1]);
        toParent_[1] = -1;
    }
    char token = 0;
    return ::read(inChild_ ? toChild_[0] : toParent_[0], &token, 1) == 1;
}

int ChildProcess::Finish()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qm::test
