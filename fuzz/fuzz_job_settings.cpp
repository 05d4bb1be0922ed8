// The reading of the job settings file <job>.JOB, as the document uses it: the active surface is
// read and written back; the file written must give the same value and the same bytes again.

#include "support/FuzzSupport.h"

#include "jobdb/JobSettingsFile.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "fuzz.JOB";

bool ReadAndWrite()
{
    CJobSettingsFile settings("", ScratchFolder(), "fuzz");
    const int active = settings.ReadInt("Surfaces", "ActiveID", 1);
    Require(settings.WriteInt("Surfaces", "ActiveID", active), "the settings file cannot be written");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
