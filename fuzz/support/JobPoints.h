#pragma once

#include "support/FuzzSupport.h"

namespace qm::fuzz {

// The scratch job of the point-store harnesses, in the scratch folder: its point file, its
// collector file (in decimal feet) and its layer file.
inline constexpr const char* kJobName = "fuzz";
inline constexpr const char* kPointFileName = "db.fuzz";
inline constexpr const char* kCollectorFileName = "fuzz.tnw";
inline constexpr const char* kLayerFileName = "LAYERS.fuzz";

// Opens the scratch job's point store from its point file as the document opens a job (every
// field), saves its points and closes it, which writes the layer file. False when the store did not
// open or did not write.
bool OpenSaveAndClose();
// The same from the collector file, which is read and written in decimal feet.
bool OpenCollectorSaveAndClose();

}  // namespace qm::fuzz
