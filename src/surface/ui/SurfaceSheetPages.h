#pragma once

#include "document/ui/ModeSheetSurfacePages.h"

namespace qm {

// The surface pages of the Modes sheet: Surface Parameters, Surface Point Selection and Surface
// Colors over the job's surface list. The shell installs one for the program's life.
class SurfaceSheetPages final : public ModeSheetSurfacePages {
public:
    std::unique_ptr<ModeSheetSurfacePageSet> MakePages(CQm1Doc& document, JobView& view,
                                                       std::int16_t& surfaceNumber) override;
};

}  // namespace qm
