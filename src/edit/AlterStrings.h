#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

class CQm1Doc;

// What Alter Selected Strings changes: only the attributes the user changed in the dialog are set;
// the others stay as each string has them (the class drives fills, hatches and labels).
struct StringAttributeChanges {
    std::optional<std::uint32_t> penWord;
    std::optional<int> lineType;
    std::optional<int> lineGroup;
    std::optional<std::string> stringClass;  // Windows-1252

    bool Any() const { return penWord || lineType || lineGroup || stringClass; }
};

// Sets the changed attributes of every selected string; the views are told when one changed.
void AlterSelectedStrings(CQm1Doc& document, const StringAttributeChanges& changes);

}  // namespace qm
