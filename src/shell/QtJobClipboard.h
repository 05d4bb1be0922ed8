#pragma once

#include "document/JobClipboard.h"

namespace qm {

// The desktop's clipboard for the job's block of points and strings, under the program's own MIME
// type (ClipboardFormat.h). The program installs it at start-up.
class QtJobClipboard final : public JobClipboard {
public:
    // The block is put on the clipboard and read back: false when the clipboard does not then offer
    // these bytes (it was refused, or another program took it over at once).
    bool Put(const std::vector<std::uint8_t>& block) override;
    std::optional<std::vector<std::uint8_t>> Take() override;
};

}  // namespace qm
