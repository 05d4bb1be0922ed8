/*
 * Turns point, code and layer selections into rows of text. The SelectionRows overloads each hand
 * their own row function to one shared loop, so an empty list gives no rows.
 */
#include "document/SelectionRangeRows.h"

#include "common/NumberText.h"

namespace qm {

namespace {

template <typename Entry>
std::vector<std::string> RowsOf(const std::vector<Entry>& entries, std::string (*row)(const Entry&))
{
    std::vector<std::string> rows;
    for (const Entry& entry : entries)
        rows.push_back(row(entry));
    return rows;
}

}  // namespace

const char* SelectionStatusWord(std::int32_t include)
{
    // Any non-zero value counts as include, not just 1.
    return include != 0 ? "include" : "exclude";
}

std::string PointRangeRow(const PointRange& range)
{
    // The casts match %ld, since std::int32_t need not be long.
    return FormatC("%ld\t%ld\t%s", static_cast<long>(range.from), static_cast<long>(range.to),
                   SelectionStatusWord(range.include));
}

std::string CodeRangeRow(const CodeRange& range)
{
    // The precision cuts longer codes, so "ABCDEFGHIJ" shows as "ABCDEFGH".
    return FormatC("%.8s\t%.8s\t%s", range.from.c_str(), range.to.c_str(),
                   SelectionStatusWord(range.include));
}

std::string LayerSelectionRow(const LayerSelection& layer)
{
    // The empty middle field keeps the status in the third column, as in the range rows.
    return FormatC("%.32s\t\t%s", layer.name.c_str(), SelectionStatusWord(layer.include));
}

std::vector<std::string> SelectionRows(const std::vector<PointRange>& ranges)
{
    return RowsOf(ranges, PointRangeRow);
}

std::vector<std::string> SelectionRows(const std::vector<CodeRange>& ranges)
{
    return RowsOf(ranges, CodeRangeRow);
}

std::vector<std::string> SelectionRows(const std::vector<LayerSelection>& layers)
{
    return RowsOf(layers, LayerSelectionRow);
}

}  // namespace qm
