#include "platform/SharedMapping.h"

#include "platform/SharedMappingGroup.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <system_error>

namespace qm {
namespace {

std::string SystemText(int error)
{
    return std::system_category().message(error);
}

// The bytes the shared-memory folder still has room for, or -1 when that cannot be told.
long long SharedMemoryFree(int fd)
{
    struct statvfs room {};
    if (fstatvfs(fd, &room) != 0)
        return -1;
    return static_cast<long long>(room.f_bavail) * static_cast<long long>(room.f_frsize);
}

std::string NoRoomText(std::size_t needed, long long free)
{
    return "not enough shared memory for the job: " + std::to_string(needed) + " bytes needed, " +
           (free < 0 ? std::string("none") : std::to_string(free) + " bytes") + " free";
}

}  // namespace

bool SharedMapping::Open(SharedMappingGroup& group, const std::string& tag, std::size_t size)
{
    Close();
    error_.clear();
    if (size > static_cast<std::size_t>(std::numeric_limits<off_t>::max()))
        return Fail("a shared mapping of " + std::to_string(size) + " bytes is too large");
    const std::string name = group.ObjectName(tag);
    if (name.empty())
        return Fail(group.IsOpen() ? "'" + tag + "' is not a valid shared mapping tag"
                                   : "the job's shared memory is not open");
    if (!group.BeginNaming())
        return Fail(group.Error());
    const bool mapped = Map(name, size);
    group.EndNaming();
    return mapped;
}

void SharedMapping::Close()
{
    if (data_)
        munmap(data_, size_);
    if (fd_ >= 0)
        close(fd_);
    data_ = nullptr;
    size_ = 0;
    fd_ = -1;
    created_ = false;
}

bool SharedMapping::IsWhole() const
{
    struct stat status {};
    return fd_ >= 0 && fstat(fd_, &status) == 0 && status.st_size >= static_cast<off_t>(size_);
}

void SharedMapping::Abandon()
{
    if (data_ && mmap(data_, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
                     MAP_FAILED)
        std::abort();  // the old view is gone and nothing stands at its addresses
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

bool SharedMapping::Map(const std::string& name, std::size_t size)
{
    int fd = -1;
    bool created = false;
    if (size != kExistingSize) {
        fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            created = true;
            // The mode is set before the size: an attacher only takes a mapping of its size. The
            // memory is reserved now, since a page that finds no room when it is first touched
            // faults the process.
            int error = fchmod(fd, 0600) == 0 ? 0 : errno;
            if (error == 0)
                error = posix_fallocate(fd, 0, static_cast<off_t>(size));
            if (error != 0) {
                const std::string text =
                    error == ENOSPC ? NoRoomText(size, SharedMemoryFree(fd))
                                    : "cannot create shared memory '" + name + "': " + SystemText(error);
                close(fd);
                shm_unlink(name.c_str());
                return Fail(text);
            }
        } else if (errno != EEXIST) {
            return Fail("cannot create shared memory '" + name + "': " + SystemText(errno));
        }
    }
    if (!created) {
        fd = shm_open(name.c_str(), O_RDWR, 0);
        if (fd < 0)
            return Fail("cannot open shared memory '" + name + "': " + SystemText(errno));
        long long existing = 0;
        if (!SharedMappingGroup::CheckOwnObject(fd, name, existing, error_)) {
            close(fd);
            return false;
        }
        const bool sizeFits = size == kExistingSize ? existing > 0 : existing == static_cast<long long>(size);
        if (!sizeFits) {
            close(fd);
            return Fail("shared memory '" + name + "' holds " + std::to_string(existing) + " bytes, not " +
                        std::to_string(size));
        }
        size = static_cast<std::size_t>(existing);
    }
    // The whole mapping is used at once: its pages are faulted in together, not one by one.
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED) {
        const int error = errno;
        close(fd);
        if (created)
            shm_unlink(name.c_str());
        return Fail("cannot map shared memory '" + name + "': " + SystemText(error));
    }
    // The descriptor is kept to see whether the object is later cut short (IsWhole).
    data_ = data;
    size_ = size;
    fd_ = fd;
    created_ = created;
    return true;
}

bool SharedMapping::Fail(const std::string& text)
{
    error_ = text;
    return false;
}

}  // namespace qm
