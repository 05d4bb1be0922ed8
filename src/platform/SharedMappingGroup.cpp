#include "platform/SharedMappingGroup.h"

#include "platform/SharedMappingNames.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <time.h>

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

// How long an opener waits for a creator that is filling the job's mappings, or for another
// group that is opening or leaving the job, before it gives up.
constexpr auto kLockWait = std::chrono::seconds(30);

// The lock object carries two one-byte locks. The gate is held exclusively, briefly, by a group
// that decides whether it is the job's first or last user, or that creates or attaches a mapping.
// Every group holds the live byte shared while it has the job open; a creator holds it
// exclusively until it has filled its mappings. The job's session key is the lock object's content.
constexpr off_t kGateByte = 0;
constexpr off_t kLiveByte = 1;

// The writer lock is a robust process-shared mutex in a mapping of the group's own, made and set
// up by the job's creator: it waits without polling, and a holder that dies frees it.
constexpr char kWriterTag[] = "writer_lock";

// How many names a job has, for when other users hold some of them.
constexpr int kNameAttempts = 8;

// Where glibc keeps POSIX shared-memory objects; listed to find every object of a job.
constexpr const char* kShmFolder = "/dev/shm";

constexpr std::size_t kMaxTagLength = 16;

std::string SystemText(int error)
{
    return std::system_category().message(error);
}

std::string LockFailureText(const std::string& name, int error)
{
    if (error == ETIMEDOUT)
        return "gave up waiting for another user of shared memory '" + name + "'";
    return "cannot lock shared memory '" + name + "': " + SystemText(error);
}

// Sets, changes or releases one byte's lock of this open file description without waiting; 0 or
// the errno.
int SetLock(int fd, short type, off_t byte)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

// Takes one byte's lock, polling while another holds a conflicting one, until the deadline.
int WaitForLock(int fd, short type, off_t byte, Clock::time_point deadline)
{
    auto pause = std::chrono::microseconds(50);
    for (;;) {
        const int error = SetLock(fd, type, byte);
        if (error != EAGAIN && error != EACCES && error != EINTR)
            return error;
        if (Clock::now() >= deadline)
            return ETIMEDOUT;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

// Whether some open file description other than this one holds a lock of the byte.
bool ByteIsLocked(int fd, off_t byte)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Who holds a stem's lock object.
enum class StemState { Free, Idle, Live, OtherUsers };

StemState StateOfStem(const std::string& stem)
{
    const std::string name = SharedMappingNames::LockName(stem);
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    if (fd < 0)
        return errno == ENOENT ? StemState::Free : StemState::OtherUsers;
    struct stat status {};
    StemState state = StemState::OtherUsers;
    if (fstat(fd, &status) == 0 && status.st_uid == geteuid())
        state = ByteIsLocked(fd, kLiveByte) ? StemState::Live : StemState::Idle;
    close(fd);
    return state;
}

// The byte of the naming key file that this user's openers of one job lock while they choose its
// stem and open it; beyond the key, so that locking it changes nothing in the file.
off_t ChoosingByte(const SipHashKey& userKey, const std::string& canonicalPath)
{
    return static_cast<off_t>(sizeof(SipHashKey) + (SipHash24(userKey, canonicalPath) & 0x3FFFFFFF));
}

// Whether the object of that name in the shared-memory folder belongs to this user.
bool IsOwnObject(const std::string& fileName)
{
    struct stat status {};
    return lstat((std::string(kShmFolder) + "/" + fileName).c_str(), &status) == 0 &&
           status.st_uid == geteuid();
}

// The path with "." and ".." resolved and symbolic links of its existing part followed, so that
// every spelling of one job gives one text.
std::string CanonicalPath(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error)
        absolute = path;
    fs::path canonical = fs::weakly_canonical(absolute, error);
    if (error)
        canonical = absolute.lexically_normal();
    if (!canonical.has_filename() && canonical.has_relative_path())
        canonical = canonical.parent_path();
    return canonical.string();
}

bool IsValidTag(const std::string& tag)
{
    if (tag.empty() || tag.size() > kMaxTagLength)
        return false;
    for (const char c : tag) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_')
            return false;
    }
    return true;
}

}  // namespace

SharedMappingGroup::~SharedMappingGroup()
{
    ReleaseLock();
}

bool SharedMappingGroup::Open(const std::string& jobPath)
{
    if (IsOpen())
        return Fail("the job's shared memory is already open");
    if (jobPath.empty())
        return Fail("no job path for the shared memory");
    error_.clear();
    SipHashKey userKey{};
    const int keyFd = SharedMappingNames::OpenUserKey(userKey, error_);
    if (keyFd < 0)
        return false;
    const std::string canonicalPath = CanonicalPath(jobPath);
    const off_t choosing = ChoosingByte(userKey, canonicalPath);
    const int error = WaitForLock(keyFd, F_WRLCK, choosing, Clock::now() + kLockWait);
    bool opened = false;
    if (error != 0) {
        Fail(LockFailureText(SharedMappingNames::UserKeyPath(), error));
    } else {
        const std::string stem = ChooseStem(userKey, canonicalPath);
        opened =
            stem.empty() ? Fail("other users hold every name of the job's shared memory") : OpenStem(stem);
    }
    close(keyFd);  // releases the choosing lock
    if (opened && !MapWriterLock()) {
        ReleaseLock();
        opened = false;
    }
    if (opened)
        RemoveAbandonedJobs();
    return opened;
}

bool SharedMappingGroup::MapWriterLock()
{
    const std::size_t size = created_ ? sizeof(pthread_mutex_t) : SharedMapping::kExistingSize;
    if (!writerLock_.Open(*this, kWriterTag, size))
        return Fail(writerLock_.Error());
    if (writerLock_.Size() != sizeof(pthread_mutex_t))
        return Fail("shared memory '" + ObjectName(kWriterTag) + "' holds no writer lock");
    if (!created_)
        return true;
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    // A group that asks again for the lock its thread holds through another group is refused
    // rather than left waiting for itself.
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
    const int error = pthread_mutex_init(static_cast<pthread_mutex_t*>(writerLock_.Data()), &attributes);
    pthread_mutexattr_destroy(&attributes);
    return error == 0 ||
           Fail("cannot set up the writer lock of the job's shared memory: " + SystemText(error));
}

std::string SharedMappingGroup::ChooseStem(const SipHashKey& userKey, const std::string& canonicalPath) const
{
    std::string usable;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string stem = SharedMappingNames::JobStem(userKey, canonicalPath, attempt);
        const StemState state = StateOfStem(stem);
        if (state == StemState::Live)
            return stem;
        if (state != StemState::OtherUsers && usable.empty())
            usable = stem;
    }
    return usable;
}

bool SharedMappingGroup::OpenStem(const std::string& stem)
{
    stem_ = stem;
    const Clock::time_point deadline = Clock::now() + kLockWait;
    for (;;) {
        lockFd_ = OpenLockObject();
        if (lockFd_ < 0)
            return false;
        // Under the gate, no other group decides at the same time; the shared live lock waits for a
        // creator that is still filling.
        int error = WaitForLock(lockFd_, F_WRLCK, kGateByte, deadline);
        if (error == 0)
            error = WaitForLock(lockFd_, F_RDLCK, kLiveByte, deadline);
        if (error != 0) {
            ReleaseLock();
            return Fail(LockFailureText(LockName(), error));
        }
        if (LockIsStillNamed())
            break;
        // The last user removed the job while we waited: start again with a new lock object.
        ReleaseLock();
        if (Clock::now() >= deadline)
            return Fail(LockFailureText(LockName(), ETIMEDOUT));
    }
    // Nobody else holding the live lock means every object of the job is left over from a process
    // that ended without closing it.
    const int upgrade = SetLock(lockFd_, F_WRLCK, kLiveByte);
    if (upgrade != 0 && upgrade != EAGAIN && upgrade != EACCES) {
        ReleaseLock();
        return Fail(LockFailureText(LockName(), upgrade));
    }
    created_ = exclusive_ = upgrade == 0;
    if ((created_ && !RemoveObjects()) || !ShareSessionKey()) {
        ReleaseLock();
        return false;
    }
    SetLock(lockFd_, F_UNLCK, kGateByte);
    return true;
}

bool SharedMappingGroup::ShareSessionKey()
{
    if (created_) {
        if (!SharedMappingNames::RandomKey(sessionKey_))
            return Fail("no random bytes for the names of the job's shared memory");
        if (pwrite(lockFd_, sessionKey_.data(), sessionKey_.size(), 0) ==
            static_cast<ssize_t>(sessionKey_.size()))
            return true;
        return Fail("cannot write to shared memory '" + LockName() + "': " + SystemText(errno));
    }
    if (pread(lockFd_, sessionKey_.data(), sessionKey_.size(), 0) == static_cast<ssize_t>(sessionKey_.size()))
        return true;
    return Fail("shared memory '" + LockName() + "' does not name the job's mappings");
}

bool SharedMappingGroup::FinishCreating()
{
    if (!IsOpen())
        return Fail("the job's shared memory is not open");
    if (!exclusive_)
        return true;
    const int error = SetLock(lockFd_, F_RDLCK, kLiveByte);
    if (error != 0)
        return Fail("cannot share the lock of '" + LockName() + "': " + SystemText(error));
    exclusive_ = false;
    return true;
}

bool SharedMappingGroup::Close()
{
    if (!IsOpen())
        return true;
    bool ok = true;
    if (!exclusive_) {
        // Decided under the gate, so that two users leaving together cannot both see the other
        // and leave the objects behind.
        const int error = WaitForLock(lockFd_, F_WRLCK, kGateByte, Clock::now() + kLockWait);
        if (error != 0)
            ok = Fail(LockFailureText(LockName(), error));
        exclusive_ = error == 0 && SetLock(lockFd_, F_WRLCK, kLiveByte) == 0;
    }
    if (exclusive_) {
        ok = RemoveObjects() && ok;
        // Unlinked while the live lock is still held, so an opener that waited on this lock
        // object sees that it is gone and makes a new one.
        if (shm_unlink(LockName().c_str()) != 0 && errno != ENOENT)
            ok = Fail("cannot remove shared memory '" + LockName() + "': " + SystemText(errno));
    }
    ReleaseLock();
    return ok;
}

bool SharedMappingGroup::LockWriting()
{
    if (!writerLock_.IsOpen())
        return Fail("the job's shared memory is not open");
    auto* mutex = static_cast<pthread_mutex_t*>(writerLock_.Data());
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += std::chrono::duration_cast<std::chrono::seconds>(kLockWait).count();
    int error = pthread_mutex_timedlock(mutex, &deadline);
    if (error == EOWNERDEAD) {
        // Its holder ended while changing the job; the change it left is the job's now.
        error = pthread_mutex_consistent(mutex);
    }
    if (error == 0)
        return true;
    if (error == EDEADLK)
        return Fail("another store of this process is changing the job");
    return Fail(LockFailureText(ObjectName(kWriterTag), error));
}

void SharedMappingGroup::UnlockWriting()
{
    if (writerLock_.IsOpen())
        pthread_mutex_unlock(static_cast<pthread_mutex_t*>(writerLock_.Data()));
}

std::string SharedMappingGroup::ObjectName(const std::string& tag) const
{
    if (!IsOpen() || !IsValidTag(tag))
        return {};
    return SharedMappingNames::MappingName(stem_, sessionKey_, tag);
}

bool SharedMappingGroup::CheckOwnObject(int fd, const std::string& name, long long& size, std::string& error)
{
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        error = "cannot examine shared memory '" + name + "': " + SystemText(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & 07777) != 0600) {
        error = "shared memory '" + name + "' is not this user's own (owner and mode 0600)";
        return false;
    }
    size = status.st_size;
    return true;
}

bool SharedMappingGroup::BeginNaming()
{
    if (!IsOpen())
        return Fail("the job's shared memory is not open");
    if (exclusive_)
        return true;
    const int error = WaitForLock(lockFd_, F_WRLCK, kGateByte, Clock::now() + kLockWait);
    if (error != 0)
        return Fail(LockFailureText(LockName(), error));
    return true;
}

void SharedMappingGroup::EndNaming()
{
    if (IsOpen() && !exclusive_)
        SetLock(lockFd_, F_UNLCK, kGateByte);
}

std::string SharedMappingGroup::LockName() const
{
    return SharedMappingNames::LockName(stem_);
}

int SharedMappingGroup::OpenLockObject()
{
    const std::string name = LockName();
    for (;;) {
        int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            // The mode asked for is narrowed by the umask; the lock must have exactly 0600.
            if (fchmod(fd, 0600) == 0)
                return fd;
            Fail("cannot set the mode of shared memory '" + name + "': " + SystemText(errno));
            close(fd);
            shm_unlink(name.c_str());
            return -1;
        }
        if (errno != EEXIST) {
            Fail("cannot create shared memory '" + name + "': " + SystemText(errno));
            return -1;
        }
        fd = shm_open(name.c_str(), O_RDWR, 0);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;  // removed by its last user just now
            Fail("cannot open shared memory '" + name + "': " + SystemText(errno));
            return -1;
        }
        long long size = 0;
        if (CheckOwnObject(fd, name, size, error_))
            return fd;
        close(fd);
        return -1;
    }
}

bool SharedMappingGroup::LockIsStillNamed() const
{
    const int named = shm_open(LockName().c_str(), O_RDONLY, 0);
    if (named < 0)
        return false;
    struct stat ours {};
    struct stat theirs {};
    const bool same = fstat(lockFd_, &ours) == 0 && fstat(named, &theirs) == 0 &&
                      ours.st_dev == theirs.st_dev && ours.st_ino == theirs.st_ino;
    close(named);
    return same;
}

// Objects of other users that happen to share the stem are not the job's and are left alone.
bool SharedMappingGroup::RemoveObjects()
{
    const std::string prefix = stem_ + "-";
    bool ok = true;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(kShmFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || !IsOwnObject(name))
            continue;
        if (shm_unlink(("/" + name).c_str()) != 0 && errno != ENOENT)
            ok = Fail("cannot remove shared memory '/" + name + "': " + SystemText(errno));
    }
    if (error)
        return Fail(std::string("cannot list ") + kShmFolder + ": " + error.message());
    return ok;
}

void SharedMappingGroup::RemoveAbandonedJobs()
{
    std::set<std::string> stems;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(kShmFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::string stem = SharedMappingNames::StemOfObject(name);
        if (!stem.empty() && stem != stem_ && IsOwnObject(name))
            stems.insert(stem);
    }
    for (const std::string& stem : stems)
        SharedMappingGroup().RemoveIfAbandoned(stem);
}

// Decided as the last user leaving a job decides, without waiting: a group that holds the gate or
// the live byte is opening, filling or using the job. Mappings whose lock object is gone are left
// to their job's next creator: making a lock object here would get in the way of that job's own
// openers and closers.
bool SharedMappingGroup::RemoveIfAbandoned(const std::string& stem)
{
    stem_ = stem;
    lockFd_ = shm_open(LockName().c_str(), O_RDWR, 0);
    long long size = 0;
    if (lockFd_ >= 0 && !CheckOwnObject(lockFd_, LockName(), size, error_))
        ReleaseLock();
    if (lockFd_ < 0)
        return false;
    exclusive_ = SetLock(lockFd_, F_WRLCK, kGateByte) == 0 && SetLock(lockFd_, F_WRLCK, kLiveByte) == 0 &&
                 LockIsStillNamed();
    if (!exclusive_) {
        ReleaseLock();
        return false;
    }
    return Close();
}

void SharedMappingGroup::ReleaseLock()
{
    writerLock_.Close();
    if (lockFd_ >= 0)
        close(lockFd_);  // releases both locks of this open file description
    lockFd_ = -1;
    created_ = exclusive_ = false;
}

bool SharedMappingGroup::Fail(const std::string& text)
{
    error_ = text;
    return false;
}

}  // namespace qm
