#include "document/Qm1Doc.h"

#include "jobdb/StringFolder.h"

#include <algorithm>

namespace qm {

namespace {

// The new number of each number's first place in the selection; the records are left to be found.
CQm1Doc::PointNumberMap NewNumbersOfSelection(const std::vector<std::int32_t>& selection,
                                              const std::vector<int>& newNumbers)
{
    CQm1Doc::PointNumberMap newNumberOf;
    const std::size_t pairs = std::min(selection.size(), newNumbers.size());
    for (std::size_t k = 0; k < pairs; ++k)
        newNumberOf.try_emplace(selection[k], CQm1Doc::NewPointNumber{newNumbers[k], kNotFound});
    return newNumberOf;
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
    if (newNumberOf.empty())
        return;
    for (const auto& item : m_stringFolders) {
        CStringStore& strings = item->GetFolder()->GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s) {
            for (int i = 0; i < strings.GetVertexCount(s); ++i) {
                const auto found = newNumberOf.find(strings.GetVertexPoint(s, i));
                if (found == newNumberOf.end())
                    continue;
                const NewPointNumber& to = found->second;
                strings.SetVertexPointAndRecord(s, i, to.number, to.record == kNotFound ? -1 : to.record);
            }
        }
    }
}

void CQm1Doc::RenumberSymbolsOnPoints(const PointNumberMap& newNumberOf)
{
    for (SymbolUse& symbol : m_symbolsUsed) {
        const auto found = symbol.pointNumber > 0 ? newNumberOf.find(symbol.pointNumber) : newNumberOf.end();
        if (found != newNumberOf.end())
            symbol.pointNumber = found->second.number;
    }
}

void CQm1Doc::ReplacePointNumberInStrings(int oldNumber, int newNumber)
{
    for (const auto& item : m_stringFolders)
        item->GetFolder()->ReplacePointNumber(oldNumber, newNumber);
}

int CQm1Doc::DeletePointKeepingStrings(int record, int keptNumber)
{
    const int number = m_pointStore.GetNumber(record);
    // A store that could not take its writer lock answers 0 but keeps the point.
    if (number <= 0 || m_pointStore.DeleteRecord(record) != 0 || m_pointStore.GetNumber(record) > 0)
        return -1;
    ReplacePointNumberInStrings(number, keptNumber);
    return 0;
}

}  // namespace qm
