#include "platform/SafeFileWriter.h"

#include "platform/FileNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace qm {

namespace {

// Attempts at finding an unused temporary name before giving up.
constexpr int kTemporaryNameAttempts = 100;
// Written bytes are handed to the disk in the background in steps of this size, so that the sync
// of a large file at the commit has little left to wait for.
constexpr std::size_t kWritebackStep = std::size_t{8} << 20;
// A temporary file's name: the target's name, the marker, and a random suffix of this many
// characters from the alphabet.
constexpr std::string_view kTemporaryMarker = ".qmsave-";
constexpr std::size_t kSuffixLength = 12;
constexpr std::string_view kSuffixAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The folder a target lies in; "./" for a bare file name.
std::string FolderOf(const std::string& target)
{
    const std::string folder = FolderOfPath(target);
    return folder.empty() ? "./" : folder;
}

// A random suffix for a temporary file name; empty when the system gives no random bytes.
std::string RandomSuffix()
{
    unsigned char random[kSuffixLength];
    std::size_t filled = 0;
    while (filled < sizeof random) {
        const ssize_t count = ::getrandom(random + filled, sizeof random - filled, 0);
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            return {};
    }
    std::string suffix;
    for (unsigned char byte : random)
        suffix += kSuffixAlphabet[byte % kSuffixAlphabet.size()];
    return suffix;
}

// Makes the folder's entry for a renamed file durable; a failure here cannot undo the rename and is
// not reported.
void SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// True when the descriptor and the name in the folder are the same file.
bool NameStillHolds(int folder, const char* name, int descriptor)
{
    struct stat named {};
    struct stat opened {};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(descriptor, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// True when an existing regular file at path may not be written: it has no write permission at all
// (which root, who may write anything, respects too), the effective user may not write it, or it
// lies on a read-only file system.
bool IsReadOnlyFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
}

}  // namespace

SafeFileWriter::~SafeFileWriter()
{
    Abandon();
}

bool SafeFileWriter::Open(const std::string& target)
{
    Abandon();
    target_ = target;
    tempPath_.clear();
    failed_ = false;
    written_ = 0;
    handedToDisk_ = 0;
    errorNumber_ = 0;
    error_.clear();
    if (target.empty() || target.back() == '/')
        return FailWith("it is not a file name", 0);

    for (int attempt = 0; attempt < kTemporaryNameAttempts && descriptor_ < 0; ++attempt) {
        const std::string suffix = RandomSuffix();
        if (suffix.empty())
            return FailWith("no temporary name", errno);
        const std::string candidate = target + std::string(kTemporaryMarker) + suffix;
        if (!CreateTemporary(candidate) && errno != EEXIST) {
            tempPath_ = candidate;
            return FailWith("cannot create a temporary file in " + FolderOf(target), errno);
        }
    }
    if (descriptor_ < 0)
        return FailWith("no unused temporary name", EEXIST);
    return KeepPermissions();
}

bool SafeFileWriter::CreateTemporary(const std::string& candidate)
{
    // Created with 0644 so that the kernel applies the umask; an existing target's bits replace it.
    // A name that exists, even as a link, is never opened.
    const int descriptor =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (descriptor < 0)
        return false;
    // The lock tells RemoveStaleTemporaries that a live writer holds the file. Should that function
    // have taken the file before the lock, the name no longer holds it: another name is tried.
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
                        NameStillHolds(AT_FDCWD, candidate.c_str(), descriptor);
    if (!locked) {
        ::close(descriptor);
        errno = EEXIST;
        return false;
    }
    descriptor_ = descriptor;
    tempPath_ = candidate;
    return true;
}

bool SafeFileWriter::KeepPermissions()
{
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(descriptor_, existing.st_mode & 07777) != 0) {
        return FailWith("cannot keep its permissions", errno);
    }
    return true;
}

bool SafeFileWriter::Write(const void* data, std::size_t size)
{
    if (failed_)
        return false;
    if (descriptor_ < 0)
        return FailWith("it is not open for writing", 0);
    const auto* next = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, next, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FailWith("the write failed", errno);
        }
        next += written;
        size -= static_cast<std::size_t>(written);
        written_ += static_cast<std::uint64_t>(written);
    }
    if (written_ - handedToDisk_ >= kWritebackStep) {
        // Only a hint to start the writeback: failures show at the commit's sync.
        ::sync_file_range(descriptor_, static_cast<off_t>(handedToDisk_),
                          static_cast<off_t>(written_ - handedToDisk_), SYNC_FILE_RANGE_WRITE);
        handedToDisk_ = written_;
    }
    return true;
}

bool SafeFileWriter::Commit()
{
    if (failed_)
        return false;
    if (descriptor_ < 0)
        return FailWith("it is not open for writing", 0);
    // Checked at the last moment: the file the user made read-only stays as it is.
    if (IsReadOnlyFile(target_))
        return FailWith("it is read-only", 0);
    if (::fsync(descriptor_) != 0)
        return FailWith("the data could not be flushed to the disk", errno);
    // A second descriptor keeps the lock until the rename, so that the temporary file is never
    // taken for a stale one while its name still matters.
    const int lockHolder = ::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
    if (lockHolder < 0)
        return FailWith("the temporary file could not be kept locked", errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    const bool closed = ::close(descriptor) == 0;
    const int closeError = errno;
    const bool renamed = closed && ::rename(tempPath_.c_str(), target_.c_str()) == 0;
    const int renameError = errno;
    if (renamed)
        tempPath_.clear();
    else
        ::unlink(tempPath_.c_str());
    ::close(lockHolder);
    if (!closed)
        return FailWith("the data could not be flushed to the disk", closeError);
    if (!renamed)
        return FailWith("the old file could not be replaced", renameError);
    SyncFolder(FolderOf(target_));
    return true;
}

void SafeFileWriter::Abandon()
{
    // The name goes before the descriptor, whose lock guards it.
    if (!tempPath_.empty() && descriptor_ >= 0)
        ::unlink(tempPath_.c_str());
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

bool SafeFileWriter::IsOpen() const
{
    return descriptor_ >= 0;
}

const std::string& SafeFileWriter::Error() const
{
    return error_;
}

int SafeFileWriter::ErrorNumber() const
{
    return errorNumber_;
}

const std::string& SafeFileWriter::TemporaryPath() const
{
    return tempPath_;
}

bool SafeFileWriter::FailWith(const std::string& what, int errorNumber)
{
    if (!failed_) {
        error_ = "Cannot write the file " + target_ + ": " + what;
        if (errorNumber != 0)
            error_ += " (" + std::string(std::strerror(errorNumber)) + ")";
        errorNumber_ = errorNumber;
    }
    failed_ = true;
    Abandon();
    return false;
}

bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error)
{
    SafeFileWriter writer;
    const bool written = writer.Open(path) && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
    if (!written && error)
        *error = writer.Error();
    return written;
}

bool IsSafeWriterTemporary(const std::string& name, std::string* targetName)
{
    const std::size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string::npos || marker == 0)
        return false;
    const std::string_view suffix = std::string_view(name).substr(marker + kTemporaryMarker.size());
    if (suffix.size() != kSuffixLength || suffix.find_first_not_of(kSuffixAlphabet) != std::string_view::npos)
        return false;
    if (targetName)
        *targetName = name.substr(0, marker);
    return true;
}

int RemoveStaleTemporaries(const std::string& folder, const std::string& job)
{
    DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
    if (entries == nullptr)
        return 0;
    const int folderDescriptor = ::dirfd(entries);
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        std::string targetName;
        if (!IsSafeWriterTemporary(entry->d_name, &targetName) || !IsJobFileName(targetName, job))
            continue;
        const int descriptor = ::openat(folderDescriptor, entry->d_name,
                                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0)
            continue;
        struct stat status {};
        // A live writer holds its lock until its rename; a killed one held it until it died.
        const bool stale = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                           status.st_uid == ::geteuid() && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
                           NameStillHolds(folderDescriptor, entry->d_name, descriptor);
        if (stale && ::unlinkat(folderDescriptor, entry->d_name, 0) == 0)
            ++removed;
        ::close(descriptor);
    }
    ::closedir(entries);
    return removed;
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace qm
