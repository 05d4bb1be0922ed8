#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// A list of record indexes, as 32-bit unsigned values: the element type of the lists the job
// database keeps (an index is never negative, and the lists are held and passed in that form).
using IndexList = std::vector<std::uint32_t>;

// Appends value to the list unless it is negative or already there.
// Returns 0 when appended, -1 when refused (the list is unchanged).
int AddUniqueIndex(std::int32_t value, IndexList& list);

// -1 when value is negative or already in the list; otherwise 0, and the value is appended when
// add is set.
int IsNewIndex(std::int32_t value, bool add, IndexList& list);

}  // namespace qm
