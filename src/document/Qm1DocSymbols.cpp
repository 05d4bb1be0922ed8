#include "document/Qm1Doc.h"
#include "platform/AsciiCase.h"

#include <algorithm>

namespace qm {

namespace {

// The symbol's name without the first ".WMF" or ".EMF" and what follows (names upper-cased).
std::string_view SymbolStem(std::string_view name)
{
    return name.substr(0, std::min(name.find(".WMF"), name.find(".EMF")));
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

}  // namespace qm
