#include "draw/PlanPaintContext.h"

#include "platform/DeviceContext.h"

namespace qm {

bool PlanPaintContext::IsPrinting() const
{
    return dc != nullptr && dc->IsPrinting();
}

}  // namespace qm
