/*
 * Finds the records of points by number, from a range or from a typed list. Both routes end in
 * AddRange, which finds its starting place in the store's number order by binary search and walks
 * on from there. This depends on that order being sorted by the size of the number, ignoring its
 * sign.
 */
#include "cogo/PointListText.h"

#include "common/NumberText.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

// The first position of the number order whose point's number is at least low in size.
int FirstPositionFrom(CPointStore& store, long low)
{
    // Halves the span between first and last until they meet; when no number is large enough, the
    // result is the point count and the caller's loop does not run.
    int first = 0;
    int last = store.GetCount();
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (std::labs(store.GetNumber(store.GetNumberOrder(middle))) < low)
            first = middle + 1;
        else
            last = middle;
    }
    return first;
}

void AddRange(CPointStore& store, long from, long to, std::vector<std::uint16_t>& records)
{
    const int count = store.GetCount();
    for (int position = FirstPositionFrom(store, from); position < count; ++position) {
        const std::uint16_t record = store.GetNumberOrder(position);
        const std::int32_t number = store.GetNumber(record);
        if (std::labs(number) > to)
            break;
        // Numbers of zero or below keep their place in the order but are not live points, so they
        // are stepped over without ending the walk.
        if (number > 0)
            records.push_back(record);
    }
}

}  // namespace

std::vector<std::uint16_t> RecordsInNumberRange(CPointStore& store, long from, long to)
{
    std::vector<std::uint16_t> records;
    // A lower bound below 1 is raised to 1, so -5 to 3 is read as 1 to 3.
    if (to >= 1 && from <= to)
        AddRange(store, std::max(from, 1L), to, records);
    return records;
}

std::vector<std::uint16_t> RecordsOfPointList(CPointStore& store, std::string_view text)
{
    return ReadPointList(store, text).records;
}

PointListReading ReadPointList(CPointStore& store, std::string_view text)
{
    PointListReading reading;
    std::size_t start = 0;
    // The test includes the end of the text, so an empty text or the part after a closing comma is
    // still read as an item; it reads as 0 and adds nothing.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        const std::size_t tilde = item.find('~');
        const long first = ReadLeadingLong(item.substr(0, tilde));
        const long second = tilde == std::string_view::npos ? first : ReadLeadingLong(item.substr(tilde + 1));
        const std::size_t before = reading.records.size();
        // "9~7" is read as 7 to 9 and "0~3" as 1 to 3. A number listed twice adds its record
        // twice.
        if (std::max(first, second) > 0)
            AddRange(store, std::max(std::min(first, second), 1L), std::max(first, second), reading.records);
        // An unchanged record count shows that the number found no live point; ranges are left out
        // because gaps in them are not reported.
        if (tilde == std::string_view::npos && first > 0 && reading.records.size() == before)
            reading.missingNumbers.push_back(first);
        start = comma + 1;
    }
    return reading;
}

}  // namespace qm
