#pragma once

#include "platform/ServiceSlot.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qm {

// The system clipboard as Copy, Cut and Paste of the job's points and strings use it: one block of
// the program's own format (JobBlock.h). The shell installs the clipboard of the desktop; tests
// install one of their own.
class JobClipboard : public ServiceSlot<JobClipboard> {
public:
    virtual ~JobClipboard() = default;

    // Makes the block the clipboard's content; false when the clipboard did not take it.
    virtual bool Put(const std::vector<std::uint8_t>& block) = 0;
    // The block the clipboard offers; none when it offers none of the program's format.
    virtual std::optional<std::vector<std::uint8_t>> Take() = 0;

    // The implementation used while none is installed: one that takes nothing and offers nothing.
    static JobClipboard& Fallback();
};

}  // namespace qm
