#include "testing/SecondUser.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm::test {

namespace {

constexpr char kAccountName[] = "qm-test-other";

// Runs a program with an argument list and waits for it; true when it exited with status 0.
bool RunAndWait(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<SecondUser> SecondUser::Get()
{
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd* entry = ::getpwnam(kAccountName);
    if (entry == nullptr) {
        // A test running beside this one may make the account at the same time: either succeeds.
        RunAndWait({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", kAccountName});
        entry = ::getpwnam(kAccountName);
    }
    if (entry == nullptr)
        return std::nullopt;
    return SecondUser(entry->pw_uid, entry->pw_gid);
}

bool SecondUser::Run(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command = {"setpriv", "--reuid=" + std::to_string(uid_),
                                        "--regid=" + std::to_string(gid_), "--clear-groups", "--"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunAndWait(command);
}

}  // namespace qm::test
