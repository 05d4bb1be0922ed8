// The point store's reading of its point files: the input is the point file db.<job> of a job
// without a layer file, as a job of the old layout comes, and then the collector file <job>.tnw (in
// decimal feet) of such a job. The store is saved and closed (which writes the layer file), opened
// again from what it wrote and saved once more: the file must keep its bytes.

#include "support/JobPoints.h"

using namespace qm::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RemoveScratchFile(kCollectorFileName);
    RemoveScratchFile(kLayerFileName);
    CheckRoundTrip(kPointFileName, data, size, OpenSaveAndClose);
    RemoveScratchFile(kPointFileName);
    RemoveScratchFile(kLayerFileName);
    CheckRoundTrip(kCollectorFileName, data, size, OpenCollectorSaveAndClose);
    return 0;
}
