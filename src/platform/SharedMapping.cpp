#include "platform/SharedMapping.h"

#include "platform/SharedMappingGroup.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <system_error>

namespace qm {
namespace {

std::string SystemText(int error)
{
    return std::system_category().message(error);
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
    data_ = nullptr;
    size_ = 0;
    created_ = false;
}

bool SharedMapping::Map(const std::string& name, std::size_t size)
{
    int fd = -1;
    bool created = false;
    if (size != kExistingSize) {
        fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            created = true;
            // The mode is set before the size: an attacher only takes a mapping of its size.
            if (fchmod(fd, 0600) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
                const int error = errno;
                close(fd);
                shm_unlink(name.c_str());
                return Fail("cannot create shared memory '" + name + "': " + SystemText(error));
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
    const int error = errno;
    close(fd);  // the mapping keeps the object open
    if (data == MAP_FAILED) {
        if (created)
            shm_unlink(name.c_str());
        return Fail("cannot map shared memory '" + name + "': " + SystemText(error));
    }
    data_ = data;
    size_ = size;
    created_ = created;
    return true;
}

bool SharedMapping::Fail(const std::string& text)
{
    error_ = text;
    return false;
}

}  // namespace qm
