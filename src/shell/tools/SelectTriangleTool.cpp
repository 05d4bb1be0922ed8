/*
 * Passes the press to the document as a plan position and highlights the triangle it returns; a
 * negative result means there is nothing to highlight.
 */
#include "shell/tools/SelectTriangleTool.h"

#include "document/CalcMsg.h"
#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"

namespace qm {

void SelectTriangleTool::Press(const MousePosition& at)
{
    CQm1Doc* document = View().GetDocument();
    if (document == nullptr)
        return;
    const int added = document->SelectTriangleAt(at.easting, at.northing);
    if (added >= 0)
        View().OnCalcMsg(calc_msg::kHighlightTriangle, added);
}

}  // namespace qm
