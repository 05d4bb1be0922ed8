#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Replaces a file only after its new contents are completely and verifiably on disk: the bytes go to
// a temporary file with a unique name in the target's folder, which is flushed, synced and renamed
// over the target by Commit(). Until then, and whenever a step fails, the old file stays untouched
// and the temporary file is removed. The target keeps its permission bits; a new file gets 0644
// less the umask. The destructor only abandons an uncommitted temporary file; it never writes the
// target.
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Starts replacing target: creates the temporary file. False (with Error() set) when it cannot.
    // A writer already open abandons its temporary file first.
    bool Open(const std::string& target);
    // The same through a temporary file of a given name in the target's folder (a file formats'
    // own intermediate, such as <job>.TMP); an old file of that name is replaced.
    bool OpenThrough(const std::string& target, const std::string& temporaryPath);
    // Appends bytes to the temporary file. After a failure every later Write and Commit is false.
    bool Write(const void* data, std::size_t size);
    // Flushes and syncs the temporary file and renames it over the target. False (with Error() set)
    // when any step fails; the old target then stays as it was and the temporary file is gone.
    bool Commit();
    // Removes the temporary file of an uncommitted write; the target stays as it was.
    void Abandon();

    bool IsOpen() const;
    // The text of the first failure, naming the file; empty while nothing failed.
    const std::string& Error() const;

private:
    bool FailWith(const std::string& what, int errorNumber);
    // Gives the temporary file the permission bits of an existing target.
    bool KeepPermissions();

    std::string target_;
    std::string tempPath_;
    int descriptor_ = -1;
    bool failed_ = false;
    std::string error_;
};

// Writes bytes to path through a SafeFileWriter. False with *error (when given) set on failure.
bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);

}  // namespace qm
