#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct SelectedString;

// What the Join Strings dialog lists: one entry a selected string, "<folder>\t\t<ID, 15 wide>\t<Yes
// or No>" (Yes when it is walked backwards), names as the job holds them (Windows-1252).
std::vector<std::string> JoinListEntries(const std::vector<SelectedString>& selection,
                                         const std::vector<std::uint8_t>& reverse);

// The joined definition: each string's vertices ("+n" and "-n" for arc centres), backwards when
// reversed with each arc centre turning the other way, as the join takes them; the strings
// separated by "+++".
std::string JoinedDefinition(const std::vector<SelectedString>& selection,
                             const std::vector<std::uint8_t>& reverse);

}  // namespace qm
