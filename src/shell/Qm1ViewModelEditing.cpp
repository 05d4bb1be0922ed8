/*
 * Changes the triangle model by the job's strings: breaklines are merged into it, or triangles are
 * removed by the boundary strings. Both commands go on only when CheckModel gives 0. The merge
 * also needs a bound run, which OnMergeWithTriangles supplies if there is none, and it shares
 * MergeBreaklinesIntoModel with Form Model.
 */
#include "common/ui/PleaseWaitDlg.h"
#include "document/Qm1Doc.h"
#include "document/StringFoldersFile.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"
#include "shell/BoundaryQuestionDialogs.h"
#include "shell/Qm1View.h"
#include "surface/JobSurfaces.h"
#include "surface/SurfaceList.h"
#include "surface/Triangulator.h"

#include <vector>

namespace qm {

void CQm1View::MergeBreaklinesIntoModel(CQm1Doc& document, CTriangulator& model)
{
    UiServices& ui = UiServices::Current();
    // The folders are written out before the merge starts. A folder that fails gives its message
    // and the loop goes on, so one bad file stops neither the other folders nor the merge.
    for (const auto& item : document.GetStringFolders()) {
        std::string error;
        if (CStringFolder* folder = item->GetFolder(); folder != nullptr && !folder->WriteTextFile(&error))
            ui.Message(error, MessageIcon::Error);
    }
    {
        // The block ends the wait dialog's life before the redraw and the report, so it does not
        // stand over either.
        CPleaseWaitDlg wait(this);
        wait.Create();
        model.MergeBreaklines(&wait, &wait);
    }
    Redraw();
    if (model.GetReportFlag() != 0)
        model.ShowReport();
}

void CQm1View::OnMergeWithTriangles()
{
    CQm1Doc* document = GetDocument();
    CTriangulator* model = document == nullptr ? nullptr : TriangulatorOf(*document);
    if (model == nullptr || model->CheckModel(nullptr) != 0)
        return;
    // Without a Form Model in this document the points are selected as the view's surface selects them.
    if (!model->HasBoundRun()) {
        CSurfaceList* surfaces = SurfacesOf(*document);
        CSurface* surface = surfaces == nullptr ? nullptr : surfaces->FindByNumber(m_display.m_surfaceNumber);
        if (surface == nullptr)
            return;
        model->BindRun(*document, *surface);
    }
    // The report is emptied here because MergeBreaklinesIntoModel does not do it: it shows
    // whatever the report flag stands for at its end, and Form Model's own entries have to survive
    // into it.
    model->ClearReport();
    MergeBreaklinesIntoModel(*document, *model);
}

void CQm1View::RemoveTrianglesByBoundaries()
{
    CQm1Doc* document = GetDocument();
    CTriangulator* model = document == nullptr ? nullptr : TriangulatorOf(*document);
    if (model == nullptr || model->CheckModel(nullptr) != 0)
        return;
    UiServices& ui = UiServices::Current();
    CStringFolder* boundaries = document->FindStringFolder("bound");
    if (boundaries == nullptr || boundaries->GetStore().GetStringCount() == 0) {
        ui.Message("There are no boundaries to work with - ie bound folder is empty", MessageIcon::Warning);
        return;
    }
    // Filled by DecideBoundarySides from the answers and passed on to the clipping. When it
    // returns false, the model has not been touched.
    std::vector<int> sides;
    BoundaryQuestionDialogs questions(this);
    if (!DecideBoundarySides(*boundaries, questions, sides))
        return;

    ui.WaitCursor(true);
    // A split the job's points could not take has changed nothing (the store has said why).
    if (model->ClipToBoundaries(*boundaries, sides) == 0) {
        // A result of 0 means the model in memory was clipped, so it is saved, loaded again and
        // drawn; any other result skips all three and only restores the cursor.
        std::string error;
        if (model->Save(&error) != 0)
            ui.Message(error, MessageIcon::Error);
        model->Load(true);
        Redraw();
    }
    ui.WaitCursor(false);
}

}  // namespace qm
