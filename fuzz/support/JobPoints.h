#pragma once

#include "support/FuzzSupport.h"

#include <optional>

namespace qm::fuzz {

// The scratch job of the point-store harnesses, in the scratch folder.
inline constexpr const char* kJobName = "fuzz";
inline constexpr const char* kPointFileName = "db.fuzz";
inline constexpr const char* kLayerFileName = "LAYERS.fuzz";

// Opens the scratch job's point store as the document opens a job (every field), saves its points
// and closes it, which writes the layer file. False when the store did not open or did not write.
bool OpenSaveAndClose();

}  // namespace qm::fuzz
