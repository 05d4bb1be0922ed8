// The reading of the Variable folder's line-type file: the text is parsed as the program parses the
// file's bytes, and every line type it defines draws a polyline of three segments, one of them
// longer than the pattern's repetitions allow. The file has no writer.

#include "support/QuietDevice.h"

#include "draw/LineTypeSet.h"

#include <memory>
#include <string_view>

using namespace qm;
using namespace qm::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CLineTypeSet set;
    set.Use(std::make_shared<const LineTypeTable>(ParseLineTypeFile(text)));
    QuietDevice dc;
    for (int lineType = 0; lineType < kLineTypeSlots; ++lineType) {
        if (!set.IsDefined(lineType))
            continue;
        set.DrawLine(dc, lineType, 0, 0, 300, 40, 1.0);
        set.DrawLine(dc, lineType, 300, 40, 310, -200, 0.5);
        set.DrawLine(dc, lineType, 310, -200, 16000, -200, 3.0);
    }
    return 0;
}
