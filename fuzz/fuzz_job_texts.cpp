// The reading of the job's free texts <job>.txt: the texts read (also those before a damage) are
// written, read back and written again, which must give the same bytes.

#include "support/FuzzSupport.h"

#include "draw/TextItem.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kJobName = "fuzz";
constexpr const char* kFileName = "fuzz.txt";

bool ReadAndWrite()
{
    std::vector<CTextItem> items;
    ReadTextItems(items, "", ScratchFolder(), kJobName);
    Require(WriteTextItems(items, "", ScratchFolder(), kJobName, nullptr),
            "the texts that were read cannot be written");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRoundTrip(kFileName, data, size, ReadAndWrite);
    return 0;
}
