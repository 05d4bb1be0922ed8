#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Reads the whole regular file at path, appending its bytes; returns an empty text, or what went
// wrong, naming the file. A folder or device in the file's place is refused.
std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// As ReadWholeFile, reading at most maxBytes; fileSize receives the size of the whole file.
std::string ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                           std::uint64_t& fileSize);

// The next piece of a text file's text from pos, as a reader with a fixed line buffer takes it: at
// most pieceLength characters of a line, its line feed counted as one (after a carriage return or
// not), with the line end removed; a longer line goes on as a piece of its own.
std::string_view NextLinePiece(std::string_view text, std::size_t& pos, std::size_t pieceLength);

}  // namespace qm
