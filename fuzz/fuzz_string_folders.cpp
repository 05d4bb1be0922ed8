// The document's reading of <job>.str: the folders read (also those before a damage, which the
// document keeps) are written, read back and written again, which must give the same bytes.

#include "support/FuzzSupport.h"

#include "document/StringFoldersFile.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "fuzz.str";

bool ReadAndWrite()
{
    StringFolderItems folders;
    ReadStringFoldersFile(ScratchPath(kFileName), "", ScratchFolder(), "fuzz", nullptr, folders);
    WriteScratchFile(kFileName, StringFoldersFileBytes(folders));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
