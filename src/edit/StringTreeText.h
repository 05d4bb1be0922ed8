#pragma once

#include <string>
#include <vector>

namespace qm {

class CStringFolder;

// The text of a string in the string tree: its ID in lower case, " {", its class, " }", three blanks
// and its vertices joined by ",", each marked "*" when its point is missing from the job, "-" or "+"
// for an arc centre's direction, then the point number. "Warning " goes before it when the string
// has at most one vertex or a missing point.
std::string StringTreeText(const CStringFolder& folder, int stringIndex);

// The Selection entry of Select String ID's: IDs and ranges "from ~ to" separated by ",", both ends
// trimmed; a single ID stands for the range from it to itself.
struct StringIdRange {
    std::string from;
    std::string to;
};
std::vector<StringIdRange> ParseStringIdRanges(const std::string& text);
// Whether the ID lies in a range, in natural order without case (digit runs compare as numbers).
bool StringIdInRanges(const std::string& id, const std::vector<StringIdRange>& ranges);

}  // namespace qm
