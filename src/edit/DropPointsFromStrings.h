#pragma once

namespace qm {

class CQm1Doc;

// Drop points from strings: every vertex on a selected point is taken out of the visible strings of
// every folder; a string left without vertices is removed through the document, which keeps the
// string selection on the same strings. More than ten selected points are dropped only after the
// user agrees; without a selected point the user is told. The point selection stays. One pass over
// the vertices, each looked up in a bitmap of the selected numbers (a hash set for numbers beyond
// 16 million).
class CDropPointsFromStrings {
public:
    explicit CDropPointsFromStrings(CQm1Doc& document);
    virtual ~CDropPointsFromStrings() = default;
};

// The opening checks Drop points and Replace Points with Arcs share: a point must be selected, and
// more than ten only when the user agrees. False when the command stops.
bool ConfirmPointSelectionForStrings(CQm1Doc& document);

}  // namespace qm
