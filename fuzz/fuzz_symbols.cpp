// The reading of the placed symbols symbols.<job>: the records read (also those before a damage)
// are written, read back and written again, which must give the same bytes.

#include "support/FuzzSupport.h"

#include "document/SymbolsFile.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "symbols.fuzz";

bool ReadAndWrite()
{
    std::vector<SymbolUse> symbols;
    ReadSymbolsFile(ScratchPath(kFileName), symbols);
    WriteScratchFile(kFileName, SymbolsFileBytes(symbols));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
