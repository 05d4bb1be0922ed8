#pragma once

#include "platform/SharedMapping.h"
#include "platform/SipHash.h"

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
// Close() removes all of the job's objects when this group was the last user. Open() also removes
// the objects of this user's other jobs that no live group holds (left by a process that was
// killed), so they do not wait for their job to be opened again.
//
// The objects are POSIX shared memory of this user (mode 0600, owner checked when attaching),
// named by SharedMappingNames so that no other user can foretell them. A name whose lock object
// another user holds is passed over for the job's next name; this user's openers of one job choose
// among its names under a lock on the user's naming key, taking the name a live group holds, so
// they always meet. Two group objects in one process behave as two processes, except that one
// thread cannot hold the writer lock through two groups at once. A group is used from one thread.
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

    // The job's writer lock, which serialises the groups that change the job's mappings: waits, for
    // at most 30 seconds, while another group holds it. False with Error() when it cannot be had.
    // It lives in the group's own mapping of the tag "writer_lock".
    bool LockWriting();
    void UnlockWriting();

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

    // The job's stem: the first of its names that a live group of this user holds, else the first
    // whose lock object no other user holds; empty when other users hold them all.
    std::string ChooseStem(const SipHashKey& userKey, const std::string& canonicalPath) const;
    // Opens the job under the stem, as creator or attacher.
    bool OpenStem(const std::string& stem);
    // Creator: draws the session key and keeps it in the lock object; attacher: reads it.
    bool ShareSessionKey();
    // Maps the writer lock; the creator makes and sets it up.
    bool MapWriterLock();
    std::string LockName() const;
    int OpenLockObject();
    bool LockIsStillNamed() const;
    bool RemoveObjects();
    void RemoveAbandonedJobs();
    // Removes the objects of the stem when its lock object exists and no live group holds it;
    // false otherwise.
    bool RemoveIfAbandoned(const std::string& stem);
    void ReleaseLock();
    bool Fail(const std::string& text);

    int lockFd_ = -1;
    bool created_ = false;
    bool exclusive_ = false;
    std::string stem_;
    SipHashKey sessionKey_{};
    SharedMapping writerLock_;
    std::string error_;
};

}  // namespace qm
