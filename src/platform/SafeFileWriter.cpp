#include "platform/SafeFileWriter.h"

#include "platform/FileNames.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {

// Attempts at finding an unused temporary name before giving up.
constexpr int kTemporaryNameAttempts = 100;

// The folder a target lies in; "./" for a bare file name.
std::string FolderOf(const std::string& target)
{
    const std::string folder = FolderOfPath(target);
    return folder.empty() ? "./" : folder;
}

// A random suffix of 12 letters and digits for a temporary file name.
std::string RandomSuffix()
{
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[12];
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
        suffix += kAlphabet[byte % (sizeof kAlphabet - 1)];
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

}  // namespace

SafeFileWriter::~SafeFileWriter()
{
    Abandon();
}

bool SafeFileWriter::Open(const std::string& target)
{
    Abandon();
    target_ = target;
    failed_ = false;
    error_.clear();
    if (target.empty() || target.back() == '/')
        return FailWith("it is not a file name", 0);

    // Created with 0644 so that the kernel applies the umask; an existing target's bits replace it.
    for (int attempt = 0; attempt < kTemporaryNameAttempts && descriptor_ < 0; ++attempt) {
        const std::string suffix = RandomSuffix();
        if (suffix.empty())
            return FailWith("no temporary name", errno);
        const std::string candidate = target + ".tmp-" + suffix;
        descriptor_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor_ >= 0)
            tempPath_ = candidate;
        else if (errno != EEXIST)
            return FailWith("cannot create a temporary file in " + FolderOf(target), errno);
    }
    if (descriptor_ < 0)
        return FailWith("no unused temporary name", EEXIST);
    return KeepPermissions();
}

bool SafeFileWriter::OpenThrough(const std::string& target, const std::string& temporaryPath)
{
    Abandon();
    target_ = target;
    failed_ = false;
    error_.clear();
    if (target.empty() || target.back() == '/' || temporaryPath.empty() || temporaryPath == target)
        return FailWith("it is not a file name", 0);
    descriptor_ = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor_ < 0)
        return FailWith("cannot create the temporary file " + temporaryPath, errno);
    tempPath_ = temporaryPath;
    return KeepPermissions();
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
    }
    return true;
}

bool SafeFileWriter::Commit()
{
    if (failed_)
        return false;
    if (descriptor_ < 0)
        return FailWith("it is not open for writing", 0);
    if (::fsync(descriptor_) != 0)
        return FailWith("the data could not be flushed to the disk", errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        return FailWith("the data could not be flushed to the disk", errno);
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0)
        return FailWith("the old file could not be replaced", errno);
    tempPath_.clear();
    SyncFolder(FolderOf(target_));
    return true;
}

void SafeFileWriter::Abandon()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

bool SafeFileWriter::IsOpen() const
{
    return descriptor_ >= 0;
}

const std::string& SafeFileWriter::Error() const
{
    return error_;
}

bool SafeFileWriter::FailWith(const std::string& what, int errorNumber)
{
    if (!failed_) {
        error_ = "Cannot write the file " + target_ + ": " + what;
        if (errorNumber != 0)
            error_ += " (" + std::string(std::strerror(errorNumber)) + ")";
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

}  // namespace qm
