#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The reading functions below open a file without waiting (a FIFO or a device in a job file's place
// would otherwise hang the open) and read only a regular file: a folder, FIFO, socket or device is
// refused. They never let a failed allocation escape; it is reported like any other failure. What
// went wrong comes back as a text naming the file, empty when the read succeeded; after a failure
// bytes holds what it held before.

// Reads the whole regular file at path, appending its bytes. A file larger than maxBytes, the
// largest its format can be, is refused unread: each caller names the limit of its own format.
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);

// Reads at most the first maxBytes of the regular file at path, appending them; fileSize receives
// the size of the whole file. For formats whose readers take a prefix and pass over the rest.
std::string ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                           std::uint64_t& fileSize);

// Reads at most the first maxBytes of the regular file at path a buffer full at a time (the last
// piece may be shorter) and gives each piece to take as it comes, until take answers false; fileSize
// receives the size of the whole file before the first piece is given. For a reader that copies a
// large file where it goes without holding it whole.
std::string ReadFilePieces(const std::string& path, std::size_t maxBytes, std::span<std::uint8_t> buffer,
                           const std::function<bool(std::span<const std::uint8_t>)>& take,
                           std::uint64_t& fileSize);

// The next piece of a text file's text from pos, as a reader with a fixed line buffer takes it: at
// most pieceLength characters of a line, its line feed counted as one (after a carriage return or
// not), with the line end removed; a longer line goes on as a piece of its own.
std::string_view NextLinePiece(std::string_view text, std::size_t& pos, std::size_t pieceLength);

}  // namespace qm
