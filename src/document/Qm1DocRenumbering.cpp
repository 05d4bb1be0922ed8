/*
 * Carries changed point numbers into the string vertices and symbols that refer to points by
 * number. Two entry points pair the selected points with a list of new numbers, position by
 * position, and pass the resulting map to the walkers over strings and symbols. Those walkers also
 * take maps that carry record indexes. Deleting a point in favour of another uses the same idea
 * for a single number, and only once the store has deleted the record.
 */
#include "document/Qm1Doc.h"

#include "jobdb/StringFolder.h"

#include <algorithm>
#include <utility>

namespace qm {

namespace {

// The new number of each number's first place in the selection; the records are left to be found.
CQm1Doc::PointNumberMap NewNumbersOfSelection(const std::vector<std::int32_t>& selection,
                                              const std::vector<int>& newNumbers)
{
    // The shorter list sets the limit: selection 10, 11, 12 with new numbers 20, 21 maps 10 to 20
    // and 11 to 21, and 12 keeps its number.
    std::vector<CQm1Doc::PointNumberMap::Pair> pairs;
    const std::size_t count = std::min(selection.size(), newNumbers.size());
    for (std::size_t k = 0; k < count; ++k)
        pairs.emplace_back(selection[k], CQm1Doc::NewPointNumber{newNumbers[k], kNotFound});
    return CQm1Doc::PointNumberMap(std::move(pairs));
}

}  // namespace

void CQm1Doc::RenumberStringPoints(const std::vector<int>& newNumbers)
{
    RenumberStringVertices(NewNumbersOfSelection(m_selectedPoints, newNumbers));
}

void CQm1Doc::RenumberSymbolPoints(const std::vector<int>& newNumbers)
{
    RenumberSymbolsOnPoints(NewNumbersOfSelection(m_selectedPoints, newNumbers));
}

void CQm1Doc::RenumberStringVertices(const PointNumberMap& newNumberOf)
{
    if (newNumberOf.Empty())
        return;
    for (const auto& item : m_stringFolders) {
        CStringStore& strings = item->GetFolder()->GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s) {
            for (CStringVertex& vertex : strings.GetString(s)->vertices) {
                // Each vertex is looked up once, by its old number, so a map of 5 to 6 and 6 to 5
                // swaps them without chaining.
                if (const NewPointNumber* to = newNumberOf.Find(vertex.pointNumber)) {
                    vertex.pointNumber = to->number;
                    // A map without a record stores -1 here, so the vertex does not keep the index
                    // of its former point.
                    vertex.recordIndex = to->record == kNotFound ? -1 : to->record;
                }
            }
        }
    }
}

void CQm1Doc::RenumberSymbolsOnPoints(const PointNumberMap& newNumberOf)
{
    for (SymbolUse& symbol : m_symbolsUsed) {
        // Symbols with number zero or below are never looked up and stay as they are.
        const NewPointNumber* to = symbol.pointNumber > 0 ? newNumberOf.Find(symbol.pointNumber) : nullptr;
        if (to != nullptr)
            symbol.pointNumber = to->number;
    }
}

void CQm1Doc::ReplacePointNumberInStrings(int oldNumber, int newNumber)
{
    for (const auto& item : m_stringFolders)
        item->GetFolder()->ReplacePointNumber(oldNumber, newNumber);
}

// Returns 0 when the record is gone and the strings name keptNumber, or -1 with the strings
// untouched. The number is read first, since a deleted record no longer gives its old one.
int CQm1Doc::DeletePointKeepingStrings(int record, int keptNumber)
{
    const int number = m_pointStore.GetNumber(record);
    if (number <= 0 || m_pointStore.DeleteRecord(record) != 0)
        return -1;
    ReplacePointNumberInStrings(number, keptNumber);
    return 0;
}

}  // namespace qm
