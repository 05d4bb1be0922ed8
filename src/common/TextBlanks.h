#pragma once

#include <string_view>

namespace qm {

// The text without the blanks (space, tab, line and page breaks) at its ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace qm
