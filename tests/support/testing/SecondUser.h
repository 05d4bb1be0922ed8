#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace qm::test {

// A second local account, for tests of what another user can do to files in a folder both may
// write to. Only root can make the account (with useradd, once) and act as it: elsewhere Get()
// gives nothing and the tests skip.
class SecondUser {
public:
    // The account, made when missing; nothing when this process is not root or it cannot be made.
    static std::optional<SecondUser> Get();

    uid_t Uid() const { return uid_; }
    gid_t Gid() const { return gid_; }

    // Runs a program (found on PATH, given as an argument list, no shell) as this user with no
    // supplementary groups; true when it ran and exited with status 0.
    bool Run(const std::vector<std::string>& arguments) const;

private:
    SecondUser(uid_t uid, gid_t gid) : uid_(uid), gid_(gid) {}

    uid_t uid_;
    gid_t gid_;
};

// The message of a test that skips because it has no second user.
inline constexpr char kNoSecondUser[] = "needs root, to make a second user and act as it";

}  // namespace qm::test
