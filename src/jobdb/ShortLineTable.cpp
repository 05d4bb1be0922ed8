#include "jobdb/ShortLineTable.h"

#include <cstddef>

namespace qm {

namespace {

void StoreAt(std::vector<std::string>& first, std::vector<std::string>& second, int index,
             const std::string& firstText, const std::string& secondText)
{
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    if (first.size() <= at) {
        first.resize(at + 1);
        second.resize(at + 1);
    }
    first[at] = firstText;
    second[at] = secondText;
}

}  // namespace

void CShortLineTable::Clear()
{
    m_lineDistances.clear();
    m_lineBearings.clear();
    m_arcFirstLines.clear();
    m_arcSecondLines.clear();
}

void CShortLineTable::AddLine(int index, const std::string& distance, const std::string& bearing)
{
    StoreAt(m_lineDistances, m_lineBearings, index, distance, bearing);
}

void CShortLineTable::AddArc(int index, const std::string& firstLine, const std::string& secondLine)
{
    StoreAt(m_arcFirstLines, m_arcSecondLines, index, firstLine, secondLine);
}

}  // namespace qm
