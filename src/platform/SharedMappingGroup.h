#pragma once

#include <string>

namespace qm {

// The shared-memory objects of one job: a lock object that tells live users from objects left
// behind by a process that ended without closing, and the job's named mappings (SharedMapping).
//
// Every group that has the job open holds a shared lock on the job's lock object. Open() finds out
// whether any other group holds it:
// - nobody does: every object of the job that exists was left behind and is removed; this group
//   is the job's creator (Created()): it creates its mappings, fills them from the job's files and
//   then calls FinishCreating(). Other openers of the job wait until then, so they never see
//   half-filled mappings.
// - live users exist: the group attaches; its mappings hold the live data and no file is read.
// Close() removes all of the job's objects when this group was the last user.
//
// The objects are POSIX shared memory of this user (mode 0600, owner checked when attaching),
// named "/qm-<uid>-<hash>-<tag>", where the hash is the 64-bit FNV-1a hash of the canonical job path
// in hex, and the lock "/qm-<uid>-<hash>.lock". Two group objects in one process behave as two
// processes. A group is used from one thread.
class SharedMappingGroup {
public:
    SharedMappingGroup() = default;
    // Releases the lock without removing anything; the job's next creator removes what is left.
    ~SharedMappingGroup();
    SharedMappingGroup(const SharedMappingGroup&) = delete;
    SharedMappingGroup& operator=(const SharedMappingGroup&) = delete;

    // Opens the job whose path (any spelling of it) is given. Waits, for at most 30 seconds, while
    // another group is creating the job's mappings (so a creator must finish before it opens the
    // same job again itself). False with Error() when it fails.
    bool Open(const std::string& jobPath);
    bool IsOpen() const { return lockFd_ >= 0; }

    // True when this group created the job's mappings and must fill them; false when it attached.
    bool Created() const { return created_; }

    // Lets the waiting openers attach, once the creator has filled its mappings; nothing for a
    // group that attached or has already finished.
    bool FinishCreating();

    // Leaves the job; the last user removes all of its objects. Mappings still mapped stay valid
    // until they are closed. True when nothing failed.
    bool Close();

    // The POSIX name of the job's mapping with this tag (1 to 16 letters, digits or '_'); empty
    // when the group is not open or the tag is not valid.
    std::string ObjectName(const std::string& tag) const;

    const std::string& Error() const { return error_; }

private:
    friend class SharedMapping;

    // Checks that an object opened by name is a regular object of this user with mode 0600, and
    // gives its size.
    static bool CheckOwnObject(int fd, const std::string& name, long long& size, std::string& error);

    // Keeps other groups of the job from creating or attaching mappings between these two calls,
    // so an attacher never sees a mapping that is not yet sized. The creator needs no such lock.
    bool BeginNaming();
    void EndNaming();

    std::string LockName() const;
    int OpenLockObject();
    bool LockIsStillNamed() const;
    bool RemoveObjects();
    void ReleaseLock();
    bool Fail(const std::string& text);

    int lockFd_ = -1;
    bool created_ = false;
    bool exclusive_ = false;
    std::string stem_;
    std::string error_;
};

}  // namespace qm
