#pragma once

#include <string>

namespace qm {

class CPointStore;

// What the point store's header holds as the current layer name until a layer is made current (a
// new header); it marks "no current layer" and never names a layer.
inline constexpr char kNoCurrentLayer[] = "$$$$$$$$$$$$$$$$$$$$";

// The layer a new point that is given none goes on, and the layer the toolbar shows as current:
// the store's current layer, or layer "0" while none is set (the marker above, or an emptied name).
std::string CurrentLayerForNewPoints(const CPointStore& store);

}  // namespace qm
