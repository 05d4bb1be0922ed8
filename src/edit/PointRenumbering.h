#pragma once

#include <cstdint>
#include <vector>

namespace qm {

class CPointStore;
class CQm1Doc;

// The one way selected points get new numbers across the job: given old numbers and the new
// number of each (index j of one maps to index j of the other), the point store's records, the
// string folders' vertices, the surface model's triangles and the placed symbols are renumbered in
// that order, each point once (so chains such as 1..10 onto 6..15 come out right); then the store's
// four sort orders are rebuilt once and the point selection is cleared (views told with hint 1).

// The live points' numbers of the selection, ascending, each once: the old numbers a renumbering
// of the selection starts from. Numbers without a live point are left out.
std::vector<std::int32_t> LiveSelectedNumbers(CQm1Doc& document);

// Whether the old numbers (each of a live point, each once) can take the new ones: every new number
// is 1 or more and within 32 bits, no two are equal, and none belongs to a live point that is not
// itself renumbered.
bool CanRenumber(CPointStore& store, const std::vector<std::int32_t>& oldNumbers,
                 const std::vector<std::int64_t>& newNumbers);

// Renumbers as above. The store's number order must be valid (other fields may have been written
// without re-sorting: the rebuild puts them in order too). The numbers must have passed CanRenumber.
void RenumberPoints(CQm1Doc& document, const std::vector<std::int32_t>& oldNumbers,
                    const std::vector<std::int32_t>& newNumbers);

// The new numbers as 32-bit numbers, for numbers that passed CanRenumber.
std::vector<std::int32_t> NarrowNumbers(const std::vector<std::int64_t>& numbers);

}  // namespace qm
