/*
 * Gives the Modes sheet a provider that returns no page set, so the sheet opens without its
 * surface tabs.
 */
#include "document/ui/ModeSheetSurfacePages.h"

namespace qm {

namespace {

class NoSurfacePages final : public ModeSheetSurfacePages {
public:
    std::unique_ptr<ModeSheetSurfacePageSet> MakePages(CQm1Doc&, JobView&, std::int16_t&) override
    {
        return nullptr;
    }
};

}  // namespace

ModeSheetSurfacePages& ModeSheetSurfacePages::Fallback()
{
    static NoSurfacePages none;
    return none;
}

}  // namespace qm
