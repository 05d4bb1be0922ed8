#include "platform/SharedMappingNames.h"

#include "platform/Profile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qm::SharedMappingNames {

namespace {

constexpr char kKeyFileName[] = "quillmark-shared-memory.key";
constexpr std::size_t kHashDigits = 16;

std::string SystemText(int error)
{
    return std::system_category().message(error);
}

std::string Hex(std::uint64_t value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(kHashDigits, '0');
    for (std::size_t i = kHashDigits; i-- > 0; value >>= 4)
        hex[i] = kDigits[value & 0xF];
    return hex;
}

std::string UserPrefix()
{
    return "qm-" + std::to_string(geteuid()) + "-";
}

// A folder of this user that no other user can write to, so that no other can put a key there.
bool IsPrivateFolder(const std::string& folder)
{
    struct stat status {};
    return !folder.empty() && folder.front() == '/' && lstat(folder.c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 022) == 0;
}

// Opens the key file for reading and writing (for its locks) and reads the key. The open file, or
// -1 with the errno in error (ENOENT when there is none, EPERM for a file that is not the user's
// private key).
int OpenKeyFile(const std::string& path, SipHashKey& key, int& error)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat status {};
    error = fstat(fd, &status) == 0 ? 0 : errno;
    if (error == 0 && (!S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
                       (status.st_mode & 077) != 0 || status.st_size != static_cast<off_t>(key.size())))
        error = EPERM;
    if (error == 0 && pread(fd, key.data(), key.size(), 0) != static_cast<ssize_t>(key.size()))
        error = errno != 0 ? errno : EIO;
    if (error == 0)
        return fd;
    close(fd);
    return -1;
}

// Writes a new key under a name of its own and links it into place, so that a reader never sees a
// key half written and two processes making one at once both end up with the one that was linked.
int MakeKeyFile(const std::string& path)
{
    SipHashKey key{};
    if (!RandomKey(key))
        return EAGAIN;
    const std::string temporary = path + "." + std::to_string(getpid()) + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) ? 0 : EIO;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST)
        error = errno;
    unlink(temporary.c_str());
    return error;
}

}  // namespace

std::string UserKeyPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && IsPrivateFolder(runtime))
        return std::string(runtime) + "/" + kKeyFileName;
    // The usual runtime folder, for a process started without the variable (over ssh, say), so
    // that it meets this user's processes of the desktop.
    const std::string usual = "/run/user/" + std::to_string(geteuid());
    if (IsPrivateFolder(usual))
        return usual + "/" + kKeyFileName;
    return (std::filesystem::path(Profile::StandardPath()).parent_path() / kKeyFileName).string();
}

int OpenUserKey(SipHashKey& key, std::string& error)
{
    const std::string path = UserKeyPath();
    int result = 0;
    int fd = OpenKeyFile(path, key, result);
    if (fd < 0 && result == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        result = MakeKeyFile(path);
        if (result == 0)
            fd = OpenKeyFile(path, key, result);
    }
    if (fd >= 0)
        return fd;
    error = result == EPERM
                ? "the shared-memory naming key '" + path +
                      "' is not this user's own file of 16 bytes that only this user may read"
                : "cannot read the shared-memory naming key '" + path + "': " + SystemText(result);
    return -1;
}

bool RandomKey(SipHashKey& key)
{
    std::size_t filled = 0;
    while (filled < key.size()) {
        const ssize_t count = getrandom(key.data() + filled, key.size() - filled, 0);
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            return false;
    }
    return true;
}

std::string JobStem(const SipHashKey& userKey, const std::string& canonicalPath, int attempt)
{
    const std::string text = canonicalPath + '\0' + std::to_string(attempt);
    return UserPrefix() + Hex(SipHash24(userKey, text));
}

std::string MappingName(const std::string& stem, const SipHashKey& sessionKey, const std::string& tag)
{
    return "/" + stem + "-" + Hex(SipHash24(sessionKey, tag));
}

std::string LockName(const std::string& stem)
{
    return "/" + stem + ".lock";
}

std::string StemOfObject(const std::string& fileName)
{
    const std::string prefix = UserPrefix();
    const std::size_t stemLength = prefix.size() + kHashDigits;
    if (fileName.size() <= stemLength || fileName.compare(0, prefix.size(), prefix) != 0)
        return {};
    for (std::size_t i = prefix.size(); i < stemLength; ++i) {
        const char c = fileName[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return {};
    }
    const std::string rest = fileName.substr(stemLength);
    if (rest != ".lock" && rest.front() != '-')
        return {};
    return fileName.substr(0, stemLength);
}

}  // namespace qm::SharedMappingNames
