// The reading of the road templates <job>.rtm: the templates read (also those before a damage) are
// written, read back and written again, which must give the same bytes. The same bytes go to the
// reader of the old template.<job> too, which has no writer.

#include "support/FuzzSupport.h"

#include "document/TemplatesFile.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "fuzz.rtm";

bool ReadAndWrite()
{
    RoadTemplates old;
    ReadOldTemplatesFile(ScratchPath(kFileName), old);
    RoadTemplates templates;
    std::vector<int> skippedNumbers;
    ReadTemplatesFile(ScratchPath(kFileName), templates, skippedNumbers);
    WriteScratchFile(kFileName, TemplatesFileBytes(templates));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
