#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Reads the whole regular file at path, appending its bytes; returns an empty text, or what went
// wrong, naming the file. A folder or device in the file's place is refused.
std::string ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace qm
