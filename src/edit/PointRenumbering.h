#pragma once

#include "document/PointNumberTable.h"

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

// The records of the store's live points by number, read in one pass over the records, so that a
// renumbering of many points finds each in constant time. Made before any number changes.
class LivePointNumbers {
public:
    explicit LivePointNumbers(CPointStore& store);

    // The record of the live point of that number, kNotFound when there is none.
    std::uint16_t RecordOf(std::int32_t number) const;

private:
    PointNumberTable<std::uint16_t> records_;
};

// The live points' numbers of the selection, ascending, each once: the old numbers a renumbering
// of the selection starts from. Numbers without a live point are left out.
std::vector<std::int32_t> LiveSelectedNumbers(CQm1Doc& document, const LivePointNumbers& live);

// Whether the old numbers (each of a live point) can take the new ones: no old number repeats, every
// new number
// is 1 or more and within 32 bits, no two are equal, and none belongs to a live point that is not
// itself renumbered.
bool CanRenumber(const LivePointNumbers& live, const std::vector<std::int32_t>& oldNumbers,
                 const std::vector<std::int64_t>& newNumbers);

// Renumbers as above, live holding the points as they were before. Fields other than the numbers
// may have been written without re-sorting: the rebuild puts them in order too. The numbers must
// have passed CanRenumber.
void RenumberPoints(CQm1Doc& document, const LivePointNumbers& live,
                    const std::vector<std::int32_t>& oldNumbers, const std::vector<std::int32_t>& newNumbers);

// The part of RenumberPoints after the store's records have their new numbers, for a caller that
// wrote them itself in its own pass over those records (each record that live finds for an old
// number holding the new one): the strings, the model and the symbols follow, the orders are
// rebuilt and the selection cleared.
void FollowRenumberedRecords(CQm1Doc& document, const LivePointNumbers& live,
                             const std::vector<std::int32_t>& oldNumbers,
                             const std::vector<std::int32_t>& newNumbers);

// The new numbers as 32-bit numbers, for numbers that passed CanRenumber.
std::vector<std::int32_t> NarrowNumbers(const std::vector<std::int64_t>& numbers);

}  // namespace qm
