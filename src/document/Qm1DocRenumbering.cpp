#include "document/Qm1Doc.h"

#include <algorithm>
#include <unordered_map>

namespace qm {

void CQm1Doc::RenumberStringPoints(const std::vector<int>& newNumbers)
{
    const std::vector<int> oldNumbers(m_selectedPoints.begin(), m_selectedPoints.end());
    for (const auto& item : m_stringFolders)
        item->GetFolder()->RenumberPoints(oldNumbers, newNumbers);
}

void CQm1Doc::RenumberSymbolPoints(const std::vector<int>& newNumbers)
{
    // The new number of each old number's first place in the selection.
    std::unordered_map<int, int> newNumberOf;
    const std::size_t pairs = std::min(m_selectedPoints.size(), newNumbers.size());
    for (std::size_t k = 0; k < pairs; ++k)
        newNumberOf.try_emplace(m_selectedPoints[k], newNumbers[k]);
    for (SymbolUse& symbol : m_symbolsUsed) {
        const auto found = symbol.pointNumber > 0 ? newNumberOf.find(symbol.pointNumber) : newNumberOf.end();
        if (found != newNumberOf.end())
            symbol.pointNumber = found->second;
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
    if (number <= 0 || m_pointStore.DeleteRecord(record) != 0)
        return -1;
    ReplacePointNumberInStrings(number, keptNumber);
    return 0;
}

}  // namespace qm
