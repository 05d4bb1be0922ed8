#pragma once

#include <string>
#include <string_view>

namespace qm {

// The tag a grid axis puts into its nodes' codes, as typed: upper case, with every character but
// 0-9 and A-Z removed.
std::string CleanGridTag(std::string_view typed);

// The tag of the next node along an axis: empty stays empty; a tag that starts with a digit counts
// on as a decimal number (9 and 09 both give 10); a tag of letters counts on as a spreadsheet column
// does (A to B, AZ to BA, Z to AA); a tag that ends in any other character (A1) stays as it is.
std::string NextGridTag(const std::string& tag);

}  // namespace qm
