#pragma once

#include "document/ModeSettings.h"
#include "document/ViewDisplaySettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The displayed flag of one string folder as <job>.mde keeps it.
struct FolderDisplayRecord {
    std::string name;
    int displayed = 0;
};

// What <job>.mde holds: the mode settings, the folders' displayed flags, the views' display
// records (each followed by the current layer name) in the document's view order.
struct ModeSettingsFileContents {
    ModeSettings modes;
    std::vector<FolderDisplayRecord> folders;
    std::vector<ViewDisplaySettings> views;
    std::string currentLayer;
};

// The file's bytes in the framework's archive form: "VERSION", 3, the mode settings in their
// order, the folder records, the view count and per view "Plan", its display record and the
// current layer name.
std::vector<std::uint8_t> ModeSettingsFileBytes(const ModeSettingsFileContents& contents);

// How reading <job>.mde went.
enum class ModeSettingsFileRead {
    Missing,      // the file cannot be opened: nothing changes
    Unversioned,  // the first string is not "VERSION": nothing changes
    Bad,          // another version than 3, or the file ends early: the modes are reset
    Read,         // contents holds the file
};

// Reads the file. With Read, contents.modes holds the file's settings, contents.folders every
// folder record and contents.views the first view record only (further records are not read;
// none when the file holds no view, and then currentLayer is empty). With the other results
// contents is left as it was. A count read from the file is never trusted beyond the bytes left.
ModeSettingsFileRead ReadModeSettingsFile(const std::string& path, ModeSettingsFileContents& contents);

}  // namespace qm
