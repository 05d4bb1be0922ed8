#pragma once

#include "platform/RecordingDeviceContext.h"

#include <vector>

namespace qm {

// Draws recorded primitives onto another device context in order, each with the state it was
// recorded with; the device's state is left as the last record's.
void ReplayRecords(const std::vector<DrawRecord>& records, DeviceContext& dc);

}  // namespace qm
