#pragma once

#include <cstddef>
#include <string>

namespace qm {

class SharedMappingGroup;

// One named shared-memory mapping of a job, mapped for reading and writing: the stand-in for a
// page-file-backed file mapping and its view. The group (SharedMappingGroup) holds the job's lock
// and removes the objects when the job's last user leaves; a mapping only maps and unmaps.
class SharedMapping {
public:
    // Size to pass to Open to attach to an existing mapping of whatever size it has.
    static constexpr std::size_t kExistingSize = 0;

    SharedMapping() = default;
    ~SharedMapping() { Close(); }
    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;

    // Maps the group's mapping with this tag, creating it (zero-filled, its memory reserved at
    // once) when it does not exist. An existing mapping is used only when it is this user's, has
    // mode 0600 and has the size asked for; with kExistingSize it must exist and its size is
    // taken. Any mapping held before is unmapped first. False with Error() when it fails, among
    // others when the shared memory has too little room left for it.
    bool Open(SharedMappingGroup& group, const std::string& tag, std::size_t size);

    // Unmaps; the object itself stays until its group removes it.
    void Close();

    // False when the object now holds fewer bytes than are mapped (someone cut it short), so that
    // touching the mapping's end would fault.
    bool IsWhole() const;
    // Lets go of the object while keeping the view's addresses readable: the view becomes private
    // zero-filled memory of the same size, so no address taken from it reaches the object again.
    void Abandon();

    bool IsOpen() const { return data_ != nullptr; }
    // True when Open created the mapping, false when it attached to an existing one.
    bool Created() const { return created_; }
    void* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    const std::string& Error() const { return error_; }

private:
    bool Map(const std::string& name, std::size_t size);
    bool Fail(const std::string& text);

    void* data_ = nullptr;
    std::size_t size_ = 0;
    int fd_ = -1;
    bool created_ = false;
    std::string error_;
};

}  // namespace qm
