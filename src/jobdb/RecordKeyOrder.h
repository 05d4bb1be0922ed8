#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// Ordering a point store's records by one key of each, for the rebuild of a sort order. The keys
// are unsigned integers whose order is that of the values they stand for.

// The key of a coordinate, chainage or offset: ordered as the doubles are, -0 and 0 being one key.
// There is no key for NaN, which the store never sorts by.
std::uint64_t OrderedKey(double value);
// The key of a point number's magnitude (or any signed integer).
std::uint64_t OrderedKey(std::int64_t value);

// The record indexes 0 to keys.size() - 1 ordered by their keys, equal keys in record order: the
// order that sorting (key, record) pairs gives, found by a radix sort on the leading bits in which
// the keys differ. At most 65,536 records.
std::vector<std::uint16_t> RecordsInKeyOrder(std::vector<std::uint64_t> keys);

}  // namespace qm
