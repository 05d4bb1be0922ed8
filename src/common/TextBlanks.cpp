/*
 * Narrows a view to the span from its first to its last non-blank character, copying nothing; a
 * text of blanks alone gives an empty view.
 */
#include "common/TextBlanks.h"

namespace qm {

std::string_view TrimBlanks(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace qm
