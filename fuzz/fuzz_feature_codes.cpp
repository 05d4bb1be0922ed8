// The reading of the feature-code libraries <name>.cde: what was read is written, read back and
// written again, which must give the same bytes.

#include "support/FuzzSupport.h"

#include "document/FeatureCodeLibrary.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "library.cde";

bool ReadAndWrite()
{
    FeatureCodeLibrary library;
    if (!ReadFeatureCodeLibraryFile(ScratchPath(kFileName), library))
        return false;
    WriteScratchFile(kFileName, FeatureCodeLibraryBytes(library.header, library.records));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
