/*
 * Carries out two plan commands on the job's surfaces: selecting the triangles a fence picks out,
 * and making a string from a surface's edge. Both end without a message when the model or the
 * surface list is not there.
 */
#include "shell/SurfacePlanCommands.h"

#include "document/CalcMsg.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"
#include "surface/JobSurfaces.h"
#include "surface/StringEdgeOfTriangles.h"
#include "surface/TriangleFenceSelection.h"
#include "surface/WorkingTriangleModel.h"
#include "surface/ui/SurfaceToStringDlg.h"

#include <QApplication>

namespace qm {

void SelectFencedTriangles(CQm1View& view, const std::vector<WorldPoint>& vertices, bool closed)
{
    CQm1Doc* document = view.GetDocument();
    CTriangleSetEx* model = document == nullptr ? nullptr : WorkingModelOf(*document);
    if (model == nullptr)
        return;
    const std::vector<int> fenced =
        closed ? TrianglesInsidePolygon(*model, vertices) : TrianglesCrossedByPolyline(*model, vertices);
    for (const int triangle : fenced)
        if (document->AddTriangleToSelection(triangle) >= 0)
            view.OnCalcMsg(calc_msg::kHighlightTriangle, triangle);
}

void RunStringEdgeOfTriangles(CQm1Doc& document)
{
    CSurfaceList* surfaces = SurfacesOf(document);
    if (surfaces == nullptr)
        return;
    CSurfaceToStringDlg dialog(QApplication::activeWindow());
    dialog.SetSurfaceList(*surfaces, document.GetActiveSurface());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The views are updated only when something was made; an empty result leaves them as they are.
    if (!MakeStringEdgeOfTriangles(document, dialog.GetSurfaceNumber(), dialog.GetSurfaceType()).empty())
        document.UpdateAllViews(kHintJobData);
}

}  // namespace qm
