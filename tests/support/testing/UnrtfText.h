#pragma once

#include <filesystem>
#include <string>

namespace qm::test {

// The body text that unrtf reads from an RTF file (what follows its banner line of dashes), or a
// text in parentheses saying why there is none.
std::string UnrtfText(const std::filesystem::path& path);

}  // namespace qm::test
