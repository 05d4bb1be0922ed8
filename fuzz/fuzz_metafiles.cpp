// The reading of picture files (enhanced, placeable and plain Windows metafiles) as symbol libraries
// and jobs name them: the bytes are read as any kind, and a picture read is played into a
// destination rectangle, upright and turned, as the plan drawing plays symbols.

#include "support/QuietDevice.h"

#include "platform/Metafile.h"
#include "platform/MetafilePlayer.h"
#include "platform/MetafileReader.h"

#include <span>

using namespace qm;
using namespace qm::fuzz;

namespace {

// A Windows metafile takes its size from the device it is read for.
const MetafileReference kReference{DcSize{800, 600}, DcSize{212, 159}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MetafileReadResult read = ReadMetafile(std::span<const std::uint8_t>(data, size), kReference);
    if (!read.picture)
        return 0;
    QuietDevice dc;
    PlayMetafile(*read.picture, dc, DcRect{10, 10, 410, 310});
    PlayMetafile(*read.picture, dc, DcRect{10, 10, 410, 310}, 33.0);
    return 0;
}
