/*
 * Supplies the clipboard used while none is installed: a single shared object that refuses every
 * block and never offers one.
 */
#include "document/JobClipboard.h"

namespace qm {

namespace {

class NoClipboard final : public JobClipboard {
public:
    bool Put(const std::vector<std::uint8_t>&) override { return false; }
    std::optional<std::vector<std::uint8_t>> Take() override { return std::nullopt; }
};

}  // namespace

JobClipboard& JobClipboard::Fallback()
{
    static NoClipboard none;
    return none;
}

}  // namespace qm
