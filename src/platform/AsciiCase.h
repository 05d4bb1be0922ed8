#pragma once

#include <string>
#include <string_view>

namespace qm {

// Letter case of the ASCII letters only, as Windows compares the names of files, sections, keys and
// IDs in the C locale; every other byte stays as it is whatever the process locale.

char LowerAsciiChar(char c);
char UpperAsciiChar(char c);
std::string LowerAscii(std::string text);
std::string UpperAscii(std::string text);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace qm
