// The reading of the symbol library library.sym: the entries read (also those before a damage) are
// written, read back and written again, which must give the same bytes.

#include "support/FuzzSupport.h"

#include "draw/SymbolLibrary.h"
#include "platform/FileReading.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "library.sym";

bool ReadAndWrite()
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(ScratchPath(kFileName), kMaxSymbolLibraryFileBytes, bytes).empty())
        return false;
    WriteScratchFile(kFileName, SymbolLibraryBytes(ParseSymbolLibrary(std::move(bytes)).symbols));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
