#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// What Codes not in Code Library takes from a feature-code library: its Tag Character and the
// CODE of each record that has one, in file order.
struct CodeLibraryCodes {
    std::string tagCharacter;
    std::vector<std::string> codes;
};

// The library of that name in the Variable folder (ending with '/'). Only a name the folder lists
// (ListFeatureCodeLibraries) is read, so a typed path or separator never reaches the file system;
// another name, or a file that cannot be read, gives no codes.
CodeLibraryCodes LoadCodeLibraryCodes(const std::string& variableFolder, const std::string& name);

// The library codes as alternatives to match point codes with: each code split at every Tag
// Character (not split when the tag is empty), in upper case.
class CodeLibraryPatterns {
public:
    explicit CodeLibraryPatterns(const CodeLibraryCodes& library);

    // Whether the code, in upper case, fits one of the alternatives (MatchCodePattern).
    bool Matches(std::string_view code) const;

private:
    std::vector<std::string> alternatives_;
};

}  // namespace qm
