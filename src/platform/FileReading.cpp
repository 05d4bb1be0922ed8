#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace qm {

std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::uint64_t fileSize = 0;
    return ReadFilePrefix(path, SIZE_MAX, bytes, fileSize);
}

std::string ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                           std::uint64_t& fileSize)
{
    fileSize = 0;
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
        fileSize = static_cast<std::uint64_t>(status.st_size);
        bytes.reserve(bytes.size() + static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, maxBytes)));
        std::uint8_t chunk[65536];
        for (std::size_t remaining = maxBytes; remaining > 0;) {
            const ssize_t count = ::read(descriptor, chunk, std::min(sizeof chunk, remaining));
            if (count == 0)
                break;
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                result = problem(std::strerror(errno));
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + count);
            remaining -= static_cast<std::size_t>(count);
        }
    }
    ::close(descriptor);
    return result;
}

std::string_view NextLinePiece(std::string_view text, std::size_t& pos, std::size_t pieceLength)
{
    const std::size_t lineFeed = text.find('\n', pos);
    const std::size_t lineEnd = lineFeed == std::string_view::npos ? text.size() : lineFeed;
    std::size_t contentEnd = lineEnd;
    if (lineFeed != std::string_view::npos && contentEnd > pos && text[contentEnd - 1] == '\r')
        --contentEnd;
    const std::size_t withLineEnd = contentEnd - pos + (lineFeed == std::string_view::npos ? 0 : 1);
    if (withLineEnd <= pieceLength) {
        const std::string_view piece = text.substr(pos, contentEnd - pos);
        pos = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
        return piece;
    }
    const std::string_view piece = text.substr(pos, pieceLength);
    pos += pieceLength;
    return piece;
}

}  // namespace qm
