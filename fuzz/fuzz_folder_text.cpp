// The reading of a string folder's text file <folder>.<job>: a file that reads is written, read
// back and written again, which must give the same bytes.

#include "support/FuzzSupport.h"

#include "jobdb/StringFolder.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "lots.fuzz";

bool ReadAndWrite()
{
    CStringFolder folder(ScratchPath(kFileName));
    if (folder.ReadTextFile() != 0)
        return false;
    Require(folder.WriteTextFile(), "a folder that was read cannot be written");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
