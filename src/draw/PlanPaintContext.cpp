#include "draw/PlanPaintContext.h"

#include "document/ApplicationOptions.h"
#include "draw/PlanDrawState.h"
#include "platform/DeviceContext.h"

namespace qm {

bool PlanPaintContext::IsPrinting() const
{
    return dc != nullptr && dc->IsPrinting();
}

bool PlanPaintContext::OnBlackScreen() const
{
    return dc != nullptr && !dc->IsPrinting() && !state.IsExporting() && options.backgroundColour == 0;
}

}  // namespace qm
