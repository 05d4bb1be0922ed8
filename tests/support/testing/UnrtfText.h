#pragma once

#include <filesystem>
#include <string>

namespace qm::test {

// The body text that unrtf reads from an RTF file (what follows its banner line of dashes), or a
// text in parentheses saying why there is none.
std::string UnrtfText(const std::filesystem::path& path);
// The text as unrtf writes it: each run of blanks as one blank.
std::string AsUnrtfWrites(const std::string& text);

}  // namespace qm::test
