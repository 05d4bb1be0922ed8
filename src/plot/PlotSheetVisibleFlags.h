#pragma once

#include "document/StringFoldersFile.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qm {

class CStringFolder;

// The visible flags of every string of every folder as they were when the plot sheet opened, so
// that Cancel can give them back after the String Selection page has written its checks.
class PlotSheetVisibleFlags {
public:
    explicit PlotSheetVisibleFlags(const StringFolderItems& folders);

    // Every string kept gets its flag back; strings added since are left as they are.
    void Restore() const;

private:
    std::vector<std::pair<CStringFolder*, std::vector<std::uint8_t>>> flags_;
};

}  // namespace qm
