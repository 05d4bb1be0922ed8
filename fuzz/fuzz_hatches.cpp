// The reading of the Variable folder's hatch pattern file: the file is loaded as the program loads
// it, and every pattern read fills a square that reaches beyond a small device. The file has no
// writer.

#include "support/FuzzSupport.h"
#include "support/QuietDevice.h"

#include "draw/HatchLibrary.h"

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr const char* kFileName = "hatch";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratchFile(kFileName, data, size);
    CHatchLibrary library;
    library.Load(ScratchPath(kFileName));
    const std::vector<DcPoint> square{{-50, -50}, {250, -50}, {250, 250}, {-50, 250}, {-50, -50}};
    for (const HatchPattern& pattern : library.Patterns()) {
        QuietDevice dc(RecordingDeviceSetup{
            .horzRes = 200, .vertRes = 200, .physicalWidth = 200, .physicalHeight = 200});
        library.FillPolygon(dc, 10, 20, pattern.name, square);
    }
    return 0;
}
