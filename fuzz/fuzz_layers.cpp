// The point store's reading of LAYERS.<job>: the input is the layer file of a job with two points.
// The store writes the layer file at its close; opened again from that file and closed, it must
// write the same bytes.

#include "support/JobPoints.h"

#include "jobdb/PointStoreLayout.h"

#include <cstdint>
#include <initializer_list>

using namespace qm::fuzz;

namespace {

// Two points on layers 1 and 0, so that the file's layers are used (in this order, as layers 0 and 1
// would read as the running count of the old layout).
Bytes TwoPoints()
{
    Bytes bytes;
    for (const std::uint16_t layer : std::initializer_list<std::uint16_t>{1, 0}) {
        qm::CPointRecord record{};
        record.layer = layer;
        record.number = 2 - layer;
        const auto* recordBytes = reinterpret_cast<const std::uint8_t*>(&record);
        bytes.insert(bytes.end(), recordBytes, recordBytes + qm::kDiskRecordSize);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Bytes points = TwoPoints();
    WriteScratchFile(kPointFileName, points);
    CheckRoundTrip(kLayerFileName, data, size, OpenSaveAndClose);
    return 0;
}
