#pragma once

#include <string_view>

namespace qm {

// Compares two codes, IDs or names in natural order: -1, 0 or 1 as a sorts before, equal to or
// after b.
// - Blanks at both ends are ignored; two empty texts are equal and an empty text sorts first.
// - Unless caseSensitive is set, letters compare as upper case.
// - Where both texts have a digit run, the runs compare by their numeric value (of any length);
//   other characters compare by their byte values taken as signed.
// - A text that runs out while the other goes on sorts first; texts that both run out with every
//   part equal are equal when their lengths are, else the shorter sorts first ("a1" before "a01").
// This is a strict weak order, so it can serve as a sort comparison.
int CompareNatural(bool caseSensitive, std::string_view a, std::string_view b);

}  // namespace qm
