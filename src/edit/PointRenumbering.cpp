/*
 * Checks a proposed renumbering of points and carries it through the document. The table of live
 * records is built first and keeps the numbers as they were, so CanRenumber can look for clashes
 * in it and RenumberPoints can find each record in it while the store is already changing.
 * FollowRenumberedRecords then passes the same pairs of numbers to the strings, the surface model
 * and the symbols, and ends by rebuilding the store's orders and clearing the selection.
 */
#include "edit/PointRenumbering.h"

#include "document/Qm1Doc.h"
#include "document/WorkingSurfaceModel.h"
#include "jobdb/PointStoreRecordWriting.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

namespace qm {

namespace {

constexpr const char* kPointNumbersStatus = "altering PointNumbers";
constexpr const char* kStringsStatus = "altering Strings";
constexpr const char* kTrianglesStatus = "altering Triangles";
constexpr const char* kSymbolsStatus = "altering Symbols";
// The records this far ahead are fetched while the numbers are read.
constexpr int kRecordsAhead = 16;

}  // namespace

namespace {

PointNumberTable<std::uint16_t> LiveRecordsByNumber(CPointStore& store)
{
    std::vector<PointNumberTable<std::uint16_t>::Pair> pairs;
    const int count = store.GetCount();
    pairs.reserve(static_cast<std::size_t>(count));
    const CPointStore::RecordWriting records(store);
    for (int record = 0; record < count; ++record) {
        records.Prefetch(record + kRecordsAhead);
        // Only numbers above zero enter the table, so RecordOf answers kNotFound for zero and for
        // negative numbers.
        if (const std::int32_t number = records.GetNumber(record); number > 0)
            pairs.emplace_back(number, static_cast<std::uint16_t>(record));
    }
    return PointNumberTable<std::uint16_t>(std::move(pairs));
}

// Returns a sorted copy and leaves the argument alone, because old and new numbers are paired by
// index and sorting them in place would break the pairs.
template <typename Number>
std::vector<Number> Sorted(const std::vector<Number>& numbers)
{
    std::vector<Number> sorted = numbers;
    // Selections and the numbers made from them mostly come in order already.
    if (!std::is_sorted(sorted.begin(), sorted.end()))
        std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

LivePointNumbers::LivePointNumbers(CPointStore& store) : records_(LiveRecordsByNumber(store)) {}

std::uint16_t LivePointNumbers::RecordOf(std::int32_t number) const
{
    const std::uint16_t* record = records_.Find(number);
    return record == nullptr ? kNotFound : *record;
}

std::vector<std::int32_t> LiveSelectedNumbers(CQm1Doc& document, const LivePointNumbers& live)
{
    std::vector<std::int32_t> numbers;
    numbers.reserve(document.GetSelectedPoints().size());
    for (const std::int32_t number : document.GetSelectedPoints())
        if (live.RecordOf(number) != kNotFound)
            numbers.push_back(number);
    numbers = Sorted(numbers);
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

bool CanRenumber(const LivePointNumbers& live, const std::vector<std::int32_t>& oldNumbers,
                 const std::vector<std::int64_t>& newNumbers)
{
    if (oldNumbers.size() != newNumbers.size())
        return false;
    // Sorted copies serve all the tests below: repeats become neighbours, the ends give the
    // smallest and largest number, and the old numbers can be searched by halves.
    const std::vector<std::int32_t> renumbered = Sorted(oldNumbers);
    const std::vector<std::int64_t> given = Sorted(newNumbers);
    if (std::adjacent_find(renumbered.begin(), renumbered.end()) != renumbered.end() ||
        std::adjacent_find(given.begin(), given.end()) != given.end())
        return false;
    // This must precede the narrowing below: 4294967297 would narrow to 1 and be looked up as
    // another point.
    if (!given.empty() && (given.front() < 1 || given.back() > std::numeric_limits<std::int32_t>::max()))
        return false;
    // A number in use is acceptable only when its holder gives it up. With 1 and 2 going to 2 and
    // 3, the new number 2 passes because the point that has it is itself renumbered.
    return std::none_of(given.begin(), given.end(), [&](std::int64_t number) {
        const auto narrow = static_cast<std::int32_t>(number);
        return live.RecordOf(narrow) != kNotFound &&
               !std::binary_search(renumbered.begin(), renumbered.end(), narrow);
    });
}

std::vector<std::int32_t> NarrowNumbers(const std::vector<std::int64_t>& numbers)
{
    std::vector<std::int32_t> narrow;
    narrow.reserve(numbers.size());
    for (const std::int64_t number : numbers)
        narrow.push_back(static_cast<std::int32_t>(number));
    return narrow;
}

void RenumberPoints(CQm1Doc& document, const LivePointNumbers& live,
                    const std::vector<std::int32_t>& oldNumbers, const std::vector<std::int32_t>& newNumbers)
{
    UiServices::Current().Status(kPointNumbersStatus);
    {
        // The inner scope ends this writer before the orders are rebuilt in
        // FollowRenumberedRecords.
        CPointStore::RecordWriting records(document.m_pointStore);
        // Records are looked up in live and not in the store, which matters for chains: with 5 to
        // 6 and 6 to 7, the record just given 6 is not found again when 6 comes up. Old numbers
        // without a live point are passed over.
        for (std::size_t j = 0; j < oldNumbers.size() && j < newNumbers.size(); ++j)
            if (const std::uint16_t record = live.RecordOf(oldNumbers[j]); record != kNotFound)
                records.SetNumber(record, newNumbers[j]);
    }
    FollowRenumberedRecords(document, live, oldNumbers, newNumbers);
}

void FollowRenumberedRecords(CQm1Doc& document, const LivePointNumbers& live,
                             const std::vector<std::int32_t>& oldNumbers,
                             const std::vector<std::int32_t>& newNumbers)
{
    UiServices& ui = UiServices::Current();
    // Every record was found by its number before any number changed, so each is renumbered once.
    std::vector<CQm1Doc::PointNumberMap::Pair> pairs;
    pairs.reserve(oldNumbers.size());
    for (std::size_t j = 0; j < oldNumbers.size() && j < newNumbers.size(); ++j)
        pairs.emplace_back(oldNumbers[j],
                           CQm1Doc::NewPointNumber{newNumbers[j], live.RecordOf(oldNumbers[j])});
    // Shared by the strings thread and the symbol step at the same time, so it is const, and it is
    // declared outside the block so that it outlives the thread.
    const CQm1Doc::PointNumberMap newNumberOf(std::move(pairs));
    ui.Status(kStringsStatus);
    {
        // The string vertices hold only numbers and record indexes: they are renumbered on a thread
        // of their own while the model, the symbols and the store's orders follow here.
        std::jthread strings([&] { document.RenumberStringVertices(newNumberOf); });
        ui.Status(kTrianglesStatus);
        // The document may have no surface model, in which case there are no triangles to
        // renumber.
        if (WorkingSurfaceModel* model = document.GetSurfaceModel())
            model->RenumberPoints(oldNumbers, newNumbers);
        ui.Status(kSymbolsStatus);
        document.RenumberSymbolsOnPoints(newNumberOf);
        document.m_pointStore.ReindexPointStore();
    }
    // The jthread's destructor has joined at the end of the block, so the strings are finished
    // before the status is emptied and the selection is cleared.
    ui.Status("");
    document.OnClearPointSelection();
}

}  // namespace qm
