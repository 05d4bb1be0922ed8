/*
 * Answers, from the context's device, transforms and state, which kind of target the painters are
 * drawing on.
 */
#include "draw/PlanPaintContext.h"

#include "document/ApplicationOptions.h"
#include "document/PlanViewTransforms.h"
#include "draw/PlanDrawState.h"
#include "platform/DeviceContext.h"

namespace qm {

bool PlanPaintContext::IsPrinting() const
{
    return dc != nullptr && dc->IsPrinting();
}

bool PlanPaintContext::IsRecordingMetafile() const
{
    return transforms.m_emfExport == 1;
}

bool PlanPaintContext::OnBlackScreen() const
{
    // The null test comes first because an export has no device to ask.
    return dc != nullptr && !dc->IsPrinting() && !state.IsExporting() && !IsRecordingMetafile() &&
           options.backgroundColour == 0;
}

}  // namespace qm
