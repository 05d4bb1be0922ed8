#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"
#include "surface/ui/InterpHeightsDlg.h"

namespace qm {

void CQm1View::OnInterpolateHeights()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    if (InterpolateHeights(*document, m_display.m_surfaceNumber, this))
        Redraw();
}

}  // namespace qm
