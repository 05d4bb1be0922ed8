// The point store's reading of db.<job>: the input is the point file of a job without a layer file,
// as a job of the old layout comes. The store is saved and closed (which writes the layer file),
// opened again from what it wrote and saved once more: the point file must keep its bytes.

#include "support/JobPoints.h"

using namespace qm::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RemoveScratchFile(kLayerFileName);
    CheckRoundTrip(kPointFileName, data, size, OpenSaveAndClose);
    return 0;
}
