#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qm {

std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    const auto problem = [&path](const std::string& what) {
        return "Cannot read the file " + path + ": " + what;
    };
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return problem(std::strerror(errno));
    std::string result;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        result = problem(std::strerror(errno));
    } else if (!S_ISREG(status.st_mode)) {
        result = problem("it is not a regular file");
    } else {
        std::uint8_t chunk[65536];
        for (;;) {
            const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
            if (count == 0)
                break;
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                result = problem(std::strerror(errno));
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + count);
        }
    }
    ::close(descriptor);
    return result;
}

}  // namespace qm
