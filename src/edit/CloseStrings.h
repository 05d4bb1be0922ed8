#pragma once

namespace qm {

class CQm1Doc;

// Close a string: after the user agrees, every selected string of at least two vertices whose
// first and last points differ gets its first point again at the end. The string selection is
// empty afterwards, whatever the answer. Without a selected string the user is told and nothing
// changes.
class CCloseStrings {
public:
    explicit CCloseStrings(CQm1Doc& document);
    virtual ~CCloseStrings() = default;
};

}  // namespace qm
