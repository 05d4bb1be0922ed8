#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Reads the whole regular file at path, appending its bytes; returns an empty text, or what went
// wrong, naming the file. A folder or device in the file's place is refused.
std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// As ReadWholeFile, reading at most maxBytes; fileSize receives the size of the whole file.
std::string ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                           std::uint64_t& fileSize);

}  // namespace qm
