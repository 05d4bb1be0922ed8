#include "testing/ChildProcess.h"

#include <csignal>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm::test {

ChildProcess::ChildProcess(const std::function<int(ChildProcess& child)>& work, bool asNobody)
{
    if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0)
        return;
    pid_ = ::fork();
    if (pid_ != 0)
        return;
    inChild_ = true;
    int result = 125;
    if (!asNobody ||
        (::setgroups(0, nullptr) == 0 && ::setgid(kNobodyGroup) == 0 && ::setuid(kNobodyUser) == 0))
        result = work(*this);
    ::_exit(result);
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
