/*
 * Draws the plan into an export collector instead of on the screen, using the view's own
 * transforms, display switches, plot parameters and client size.
 */
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "draw/PlanExport.h"
#include "draw/PlanPaintContext.h"
#include "shell/Qm1View.h"

namespace qm {

int CQm1View::DrawForExport(CDrawingExport* collector)
{
    CQm1Doc* document = GetDocument();
    // 0 tells ExportFpf and ExportDxf that there is nothing to write, so they leave the file
    // alone.
    if (collector == nullptr || document == nullptr || Store() == nullptr || m_plotParams == nullptr)
        return 0;
    DrawingAbortCheck abort(m_drawState.m_abort, MayLetEventsThrough());
    PlanPaintContext context{nullptr,
                             *document,
                             m_transforms,
                             m_drawState,
                             m_display,
                             *m_plotParams,
                             ApplicationOptions::Current(),
                             ViewClientSize{width(), height()},
                             abort,
                             std::nullopt,
                             collector};
    return DrawPlanForExport(context);
}

}  // namespace qm
