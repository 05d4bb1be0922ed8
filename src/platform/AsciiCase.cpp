/*
 * Folds case by testing single bytes against the ASCII letter ranges, and builds the string
 * conversions and the comparison on that.
 */
#include "platform/AsciiCase.h"

#include <algorithm>

namespace qm {

char LowerAsciiChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAsciiChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), LowerAsciiChar);
    return text;
}

std::string UpperAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), UpperAsciiChar);
    return text;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The four-iterator form makes texts of different length unequal instead of reading past the
    // shorter.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAsciiChar(x) == LowerAsciiChar(y); });
}

}  // namespace qm
