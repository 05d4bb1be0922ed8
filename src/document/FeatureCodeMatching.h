#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Whether a code fits a pattern, case counting: "*" matches whatever follows in either text, "?" any
// one character, every other character must equal the code's at the same place; the code must not
// end before the pattern, nor go on after a pattern without "*".
bool MatchCodePattern(std::string_view pattern, std::string_view code);

// Matches a library code with a point's text (its code, or its description), both split into parts
// at the Tag Character (an empty one splits nothing), without regard to case. Each library part is
// compared with the point's parts in turn; the point's text is used up as it is compared, so after
// the first library part only the point's last part is left to compare with the later ones. In a
// library part "*" matches the rest of a point part (nothing included) and "?" one character;
// every other character must be equal, and without "*" the lengths too. Every point part that
// matches is appended to parts in upper case (a part may come more than once). True when at least
// one part was appended; false when either text is empty.
bool MatchFeatureCode(std::string_view libraryCode, std::string_view pointText, std::string_view tagCharacter,
                      std::vector<std::string>& parts);

// The same for texts already in upper case: the form a caller that matches many texts uses.
bool MatchUpperFeatureCode(std::string_view libraryCode, std::string_view pointText,
                           std::string_view tagCharacter, std::vector<std::string>& parts);

}  // namespace qm
