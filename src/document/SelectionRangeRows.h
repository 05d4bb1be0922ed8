#pragma once

#include "document/SelectionRanges.h"

#include <string>
#include <vector>

namespace qm {

// The rows of the point selection lists, fields separated by tabs: "first\tlast\tstatus" for point
// and code ranges (codes at most 8 characters), "layer\t\tstatus" for layers (at most 32); the
// status is "include" or "exclude".
const char* SelectionStatusWord(std::int32_t include);
std::string PointRangeRow(const PointRange& range);
std::string CodeRangeRow(const CodeRange& range);
std::string LayerSelectionRow(const LayerSelection& layer);
// The rows of a whole list, in its order.
std::vector<std::string> SelectionRows(const std::vector<PointRange>& ranges);
std::vector<std::string> SelectionRows(const std::vector<CodeRange>& ranges);
std::vector<std::string> SelectionRows(const std::vector<LayerSelection>& layers);

}  // namespace qm
