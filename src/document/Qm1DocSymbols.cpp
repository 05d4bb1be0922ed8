#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "platform/AsciiCase.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace qm {

namespace {

constexpr const char* kReplaceUnreadableSymbolsQuestion =
    "The symbols file %s could not be read when the job was opened.\nReplace it with the symbols placed in "
    "the job now?";

// The symbol's name without the first ".WMF" or ".EMF" and what follows (names upper-cased).
std::string_view SymbolStem(std::string_view name)
{
    return name.substr(0, std::min(name.find(".WMF"), name.find(".EMF")));
}

}  // namespace

void CQm1Doc::AddSymbolUsed(int pointNumber, const std::string& fileName, double scale, double rotation)
{
    const std::string name = UpperAscii(fileName);
    m_symbolsChanged = true;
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

bool CQm1Doc::WriteSymbols(JobWriteFailures& failures)
{
    const std::string path = JobStemFilePath("symbols");
    if (m_symbolsFileUnreadable) {
        // A file this program could not read is kept unless the user replaces it with new symbols.
        if (!m_symbolsChanged ||
            UiServices::Current().Ask(FormatC(kReplaceUnreadableSymbolsQuestion, path.c_str()),
                                      AskButtons::YesNo, MessageIcon::Warning) != Answer::Yes)
            return true;
    }
    std::string error;
    if (!WriteFileReplacing(path, SymbolsFileBytes(m_symbolsUsed), &error)) {
        failures.push_back(error);
        return false;
    }
    m_symbolsFileUnreadable = false;
    return true;
}

}  // namespace qm
