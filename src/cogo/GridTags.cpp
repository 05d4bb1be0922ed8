/*
 * Cleans typed grid tags and counts them on from node to node. The first character decides for
 * counting as a number, otherwise the last one decides for counting as letters.
 */
#include "cogo/GridTags.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace qm {

std::string CleanGridTag(std::string_view typed)
{
    std::string tag;
    for (const char c : typed) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if ((upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'Z'))
            tag += upper;
    }
    return tag;
}

std::string NextGridTag(const std::string& tag)
{
    if (tag.empty())
        return tag;
    if (std::isdigit(static_cast<unsigned char>(tag.front()))) {
        // A number too large to count on stays as it is rather than wrapping round.
        const long long value = std::strtoll(tag.c_str(), nullptr, 10);
        // strtoll also returns LLONG_MAX for digits beyond its range, so this one test covers both
        // cases.
        return value == LLONG_MAX ? tag : std::to_string(value + 1);
    }
    if (tag.back() < 'A' || tag.back() > 'Z')
        return tag;
    std::string next = tag;
    // Works from the right with a carry: in AZ the Z becomes A and the A becomes B. ZZ runs out of
    // letters and gets an A in front, AAA.
    for (std::size_t k = next.size(); k-- > 0;) {
        if (next[k] != 'Z') {
            ++next[k];
            return next;
        }
        next[k] = 'A';
    }
    return 'A' + next;
}

}  // namespace qm
