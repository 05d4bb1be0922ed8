#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace qm {

namespace {

std::string ProblemText(const std::string& path, const std::string& what)
{
    return "Cannot read the file " + path + ": " + what;
}

// A regular file opened for reading, closed with the object.
class RegularFile {
public:
    // Opens path without waiting and keeps it only when it is a regular file; else Problem() says why.
    explicit RegularFile(const std::string& path) : path_(path)
    {
        descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (descriptor_ < 0) {
            problem_ = ProblemText(path, std::strerror(errno));
            return;
        }
        struct stat status {};
        if (::fstat(descriptor_, &status) != 0)
            problem_ = ProblemText(path, std::strerror(errno));
        else if (!S_ISREG(status.st_mode))
            problem_ = ProblemText(path, "it is not a regular file");
        else
            size_ = static_cast<std::uint64_t>(status.st_size);
        // A regular file is read as blocking reads read it, whatever the flag said.
        if (problem_.empty() && ::fcntl(descriptor_, F_SETFL, 0) != 0)
            problem_ = ProblemText(path, std::strerror(errno));
    }
    ~RegularFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    const std::string& Problem() const { return problem_; }
    std::uint64_t Size() const { return size_; }

    // Appends at most maxBytes of the file (fewer at its end); false with Problem() set on failure,
    // bytes then cut back to what they were.
    bool Append(std::size_t maxBytes, std::vector<std::uint8_t>& bytes)
    {
        const std::size_t before = bytes.size();
        try {
            bytes.reserve(before + static_cast<std::size_t>(std::min<std::uint64_t>(size_, maxBytes)));
            std::uint8_t chunk[65536];
            std::size_t filled = 0;
            for (std::size_t remaining = maxBytes;
                 remaining > 0 && Fill(chunk, std::min(sizeof chunk, remaining), filled) && filled > 0;
                 remaining -= filled)
                bytes.insert(bytes.end(), chunk, chunk + filled);
        } catch (const std::bad_alloc&) {
            problem_ = ProblemText(path_, "there is not enough memory to read it");
        }
        if (problem_.empty())
            return true;
        bytes.resize(before);
        return false;
    }

    // Reads the next bytes of the file into the buffer until it is full or the file ends; filled
    // receives how many. False with Problem() set on failure.
    bool Fill(std::uint8_t* buffer, std::size_t size, std::size_t& filled)
    {
        for (filled = 0; filled < size;) {
            const ssize_t count = ::read(descriptor_, buffer + filled, size - filled);
            if (count == 0)
                return true;
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                problem_ = ProblemText(path_, std::strerror(errno));
                return false;
            }
            filled += static_cast<std::size_t>(count);
        }
        return true;
    }

private:
    std::string path_;
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
    std::string problem_;
};

std::string TooLarge(const std::string& path, std::size_t maxBytes)
{
    return ProblemText(path, "it is larger than " + std::to_string(maxBytes) +
                                 " bytes, the most a file of its kind can hold");
}

// Opens the regular file at path, gives its size to fileSize and lets work read it; what went
// wrong, or empty.
template <typename Work>
std::string ReadOpened(const std::string& path, std::uint64_t& fileSize, Work work)
{
    fileSize = 0;
    RegularFile file(path);
    if (!file.Problem().empty())
        return file.Problem();
    fileSize = file.Size();
    work(file);
    return file.Problem();
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes)
{
    RegularFile file(path);
    if (!file.Problem().empty())
        return file.Problem();
    if (file.Size() > maxBytes)
        return TooLarge(path, maxBytes);
    // One byte beyond the limit tells a file that grew since, or one whose size the system does not
    // report (such as those under /proc).
    const std::size_t before = bytes.size();
    if (!file.Append(maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1, bytes))
        return file.Problem();
    if (bytes.size() - before > maxBytes) {
        bytes.resize(before);
        return TooLarge(path, maxBytes);
    }
    return {};
}

std::string ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                           std::uint64_t& fileSize)
{
    return ReadOpened(path, fileSize, [&](RegularFile& file) { file.Append(maxBytes, bytes); });
}

std::string ReadFilePieces(const std::string& path, std::size_t maxBytes, std::span<std::uint8_t> buffer,
                           const std::function<bool(std::span<const std::uint8_t>)>& take,
                           std::uint64_t& fileSize)
{
    return ReadOpened(path, fileSize, [&](RegularFile& file) {
        std::size_t filled = 0;
        for (std::size_t remaining = maxBytes;
             remaining > 0 && file.Fill(buffer.data(), std::min(buffer.size(), remaining), filled) &&
             filled > 0;
             remaining -= filled) {
            if (!take(buffer.first(filled)))
                break;
        }
    });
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
