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
// less the umask. A target that is read-only on disk is not replaced. The destructor only abandons
// an uncommitted temporary file; it never writes the target.
//
// The temporary file is always a new file (created exclusively, never through a link that someone
// else put in the folder), named <target's name>.qmsave-<12 random letters and digits>, and holds
// an advisory lock while it is written, so that RemoveStaleTemporaries tells one of a live write
// from one that a killed program left.
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Starts replacing target: creates the temporary file. False (with Error() set) when it cannot.
    // A writer already open abandons its temporary file first.
    bool Open(const std::string& target);
    // Appends bytes to the temporary file. After a failure every later Write and Commit is false.
    bool Write(const void* data, std::size_t size);
    // Flushes and syncs the temporary file and renames it over the target. False (with Error() set)
    // when any step fails or the target is read-only on disk (no write permission for anyone, or
    // none for this user); the old target then stays as it was and the temporary file is gone.
    bool Commit();
    // Removes the temporary file of an uncommitted write; the target stays as it was.
    void Abandon();

    bool IsOpen() const;
    // The text of the first failure, naming the file; empty while nothing failed.
    const std::string& Error() const;
    // The system's error number of the first failure; 0 while nothing failed, or when the failure
    // had none (a read-only target, a name that is no file name).
    int ErrorNumber() const;
    // The temporary file being written; after a failure, the one that failed (empty when Open
    // failed before it had one).
    const std::string& TemporaryPath() const;

private:
    bool FailWith(const std::string& what, int errorNumber);
    // Creates, locks and checks a temporary file of the next random name; false with errno set
    // when the name cannot be used.
    bool CreateTemporary(const std::string& candidate);
    // Gives the temporary file the permission bits of an existing target.
    bool KeepPermissions();

    std::string target_;
    std::string tempPath_;
    int descriptor_ = -1;
    // Bytes written to the temporary file, and how many of them the disk was asked to take.
    std::uint64_t written_ = 0;
    std::uint64_t handedToDisk_ = 0;
    bool failed_ = false;
    std::string error_;
    int errorNumber_ = 0;
};

// Writes bytes to path through a SafeFileWriter. False with *error (when given) set on failure.
bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);

// True when a file name is that of a temporary file of a SafeFileWriter; *targetName (when given)
// receives the name of the file it was to replace.
bool IsSafeWriterTemporary(const std::string& name, std::string* targetName);

// Removes the temporary files that writes of this program left in folder for the files of one job
// (IsJobFileName) when the program was killed before the commit: those of the effective user that
// no live writer holds. Returns how many were removed. Called when a job is opened.
int RemoveStaleTemporaries(const std::string& folder, const std::string& job);

// Makes a write beyond the process's file size limit fail (EFBIG), to be reported as a failed write
// is, instead of ending the program with SIGXFSZ. Called once at start-up.
void IgnoreFileSizeSignal();

}  // namespace qm
