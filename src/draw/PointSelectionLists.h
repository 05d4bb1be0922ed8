#pragma once

#include "plot/PlotControlParams.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qm {

// Whether a point is plotted by the plot parameters' selection lists. Each list is passed when it
// has no include entry or an include entry holds the point, and no other entry holds it. Number
// ranges hold numbers from..to; code ranges hold codes from..to in natural order without regard to
// case, all three cut to 8 characters; a layer entry holds the layer of exactly its name.
bool PassesSelectionLists(const std::vector<PointRange>& pointRanges,
                          const std::vector<CodeRange>& codeRanges, const std::vector<LayerSelection>& layers,
                          std::int32_t number, std::string_view code, std::string_view layerName);

}  // namespace qm
