// The reading of the mode settings <job>.mde: what a file that reads holds is written, read back
// and written again, which must give the same bytes.

#include "support/FuzzSupport.h"

#include "document/ModeSettingsFile.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "fuzz.mde";

bool ReadAndWrite()
{
    ModeSettingsFileContents contents;
    if (ReadModeSettingsFile(ScratchPath(kFileName), contents) != ModeSettingsFileRead::Read)
        return false;
    WriteScratchFile(kFileName, ModeSettingsFileBytes(contents));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
