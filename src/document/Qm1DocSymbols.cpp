#include "document/Qm1Doc.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace qm {

namespace {

// The symbol's name without the first ".WMF" or ".EMF" and what follows (names upper-cased).
std::string_view SymbolStem(std::string_view name)
{
    return name.substr(0, std::min(name.find(".WMF"), name.find(".EMF")));
}

// The key of a point's symbol of a name (upper-cased) among the job's symbols.
std::string SymbolKey(int pointNumber, std::string_view upperName)
{
    return std::to_string(pointNumber) + '\n' + std::string(SymbolStem(upperName));
}

}  // namespace

void CQm1Doc::AddSymbolUsed(int pointNumber, const std::string& fileName, double scale, double rotation)
{
    const std::string name = UpperAscii(fileName);
    for (SymbolUse& symbol : m_symbolsUsed) {
        if (symbol.pointNumber != pointNumber)
            continue;
        symbol.fileName = UpperAscii(symbol.fileName);
        if (SymbolStem(symbol.fileName) == SymbolStem(name)) {
            symbol.scale = scale;
            symbol.rotation = rotation;
            return;
        }
    }
    m_symbolsUsed.push_back({name, 0.0, 0.0, pointNumber, scale, rotation});
}

void CQm1Doc::AddSymbolsUsed(const std::vector<SymbolUse>& symbols)
{
    std::unordered_set<int> points;
    for (const SymbolUse& symbol : symbols)
        points.insert(symbol.pointNumber);
    // The first record of each point and symbol, which AddSymbolUsed would find.
    std::unordered_map<std::string, std::size_t> records;
    for (std::size_t at = 0; at < m_symbolsUsed.size(); ++at) {
        const SymbolUse& used = m_symbolsUsed[at];
        if (points.contains(used.pointNumber))
            records.try_emplace(SymbolKey(used.pointNumber, UpperAscii(used.fileName)), at);
    }
    for (const SymbolUse& symbol : symbols) {
        std::string name = UpperAscii(symbol.fileName);
        const auto [record, added] =
            records.try_emplace(SymbolKey(symbol.pointNumber, name), m_symbolsUsed.size());
        if (added) {
            m_symbolsUsed.push_back(
                {std::move(name), 0.0, 0.0, symbol.pointNumber, symbol.scale, symbol.rotation});
        } else {
            m_symbolsUsed[record->second].scale = symbol.scale;
            m_symbolsUsed[record->second].rotation = symbol.rotation;
        }
    }
}

}  // namespace qm
