// The reading of the string class definitions <job>.cls: the classes read (also those before a
// damage) are written, read back and written again, which must give the same bytes.

#include "support/FuzzSupport.h"

#include "document/StringClassDefs.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "fuzz.cls";

bool ReadAndWrite()
{
    StringClassDefs classes;
    classes.Load(ScratchPath(kFileName));
    Require(classes.Write(ScratchPath(kFileName), nullptr), "the classes that were read cannot be written");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
