#include "document/SelectionRangeRows.h"

#include "common/NumberText.h"

namespace qm {

const char* SelectionStatusWord(std::int32_t include)
{
    return include != 0 ? "include" : "exclude";
}

std::string PointRangeRow(const PointRange& range)
{
    return FormatC("%ld\t%ld\t%s", static_cast<long>(range.from), static_cast<long>(range.to),
                   SelectionStatusWord(range.include));
}

std::string CodeRangeRow(const CodeRange& range)
{
    return FormatC("%.8s\t%.8s\t%s", range.from.c_str(), range.to.c_str(),
                   SelectionStatusWord(range.include));
}

std::string LayerSelectionRow(const LayerSelection& layer)
{
    return FormatC("%.32s\t\t%s", layer.name.c_str(), SelectionStatusWord(layer.include));
}

}  // namespace qm
