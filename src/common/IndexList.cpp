/*
 * Keeps index lists free of duplicates, with one linear search serving both functions.
 */
#include "common/IndexList.h"

#include <algorithm>

namespace qm {

int AddUniqueIndex(std::int32_t value, IndexList& list)
{
    return IsNewIndex(value, true, list);
}

int IsNewIndex(std::int32_t value, bool add, IndexList& list)
{
    // Refused before the cast, which would turn -1 into 4294967295.
    if (value < 0)
        return -1;
    const auto index = static_cast<std::uint32_t>(value);
    if (std::find(list.begin(), list.end(), index) != list.end())
        return -1;
    if (add)
        list.push_back(index);
    return 0;
}

}  // namespace qm
