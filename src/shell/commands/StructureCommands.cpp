/*
 * Carries out the structure and piling commands: storing the selected drawing as a named
 * structure, arming a stored structure for placing in the plan view, and the piling table and
 * report. The two store commands and the two insert commands each share one helper and differ by a
 * title or a flag. Inserting leaves the loaded structure and its settings with the view's
 * structure tool, which does the placing later.
 */
#include "shell/commands/StructureCommands.h"

#include "cogo/Structure.h"
#include "cogo/ui/InsertStructureDlg.h"
#include "cogo/ui/PilingSnapTableDlg.h"
#include "cogo/ui/PilingToleranceDlg.h"
#include "cogo/ui/StructureNameDlg.h"
#include "document/Qm1Doc.h"
#include "draw/PilingGrids.h"
#include "draw/PilingReport.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"
#include "shell/Qm1View.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace qm {

namespace {

constexpr char kNoInsertionPoint[] = "You need to select an insertion point inpoint selection";
constexpr char kSeveralInsertionPoints[] = "You only want one point selected for aninsertion point";
constexpr char kNoStructure[] = "structure does not yet exist";

// The title is the one thing that separates an ordinary structure from a pile structure on this
// path.
void StoreWithTitle(CQm1Doc& document, const char* title)
{
    const std::size_t selected = document.GetSelectedPoints().size();
    // Nothing is created unless exactly one point is selected. With 0 points the first message
    // appears, with 2 or more the second.
    if (selected != 1) {
        UiServices::Current().Message(selected == 0 ? kNoInsertionPoint : kSeveralInsertionPoints);
        return;
    }
    CStructure structure(&document, title);
    // The name is asked through a callback, so the structure code needs no dialog of its own; the
    // active window becomes the parent of the question.
    structure.StoreFromSelection(
        [](const std::string& name) { return AskStructureName(name, QApplication::activeWindow()); });
}

void RunInsertStructure(CQm1View& view, bool pile)
{
    CQm1Doc* document = view.GetDocument();
    if (document == nullptr)
        return;
    StructureTool& tool = view.m_structureTool;
    CInsertStructureDlg dialog(document, pile ? "Insert Pile Structure" : "Insert Structure", &view);
    dialog.m_name = tool.m_lastStructureName;
    // A pile starts from the scale and rotation held by the tool, which suits a run of similar
    // piles. An ordinary structure starts at 1.0 and 90.0 each time, whatever was entered before.
    // The name is remembered across both kinds.
    dialog.m_scale = pile ? tool.m_structureScale : 1.0;
    dialog.m_rotation = pile ? tool.m_structureRotation : 90.0;
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto structure = std::make_unique<CStructure>(document, dialog.m_name);
    // The load comes before the tool is touched, so an unknown name is neither remembered nor
    // armed.
    if (!structure->LoadByName(dialog.m_name)) {
        UiServices::Current().Message(kNoStructure);
        return;
    }
    tool.m_lastStructureName = dialog.m_name;
    // Stays empty for an ordinary structure, so no further dialog follows its placing.
    std::function<void()> placed;
    if (pile) {
        // The next pile is asked for once the press that placed this one is over.
        placed = [guarded = QPointer<CQm1View>(&view)] {
            // A zero delay runs the call from the event loop, after the current handler has
            // returned. The guarded pointer becomes null if the view is destroyed in the meantime,
            // and then no dialog is opened.
            QTimer::singleShot(0, guarded.data(), [guarded] {
                if (guarded)
                    RunInsertStructure(*guarded, true);
            });
        };
    }
    // Ownership of the structure and the callback passes to the tool here; neither local may be
    // used afterwards.
    tool.Arm(std::move(structure), dialog.m_scale, dialog.m_rotation, std::move(placed));
}

}  // namespace

void StoreStructure(CQm1Doc& document)
{
    StoreWithTitle(document, kStoreStructureTitle);
}

void DefinePileStructure(CQm1Doc& document)
{
    StoreWithTitle(document, kStorePileStructureTitle);
}

void InsertStructureAtCursor(CQm1View& view)
{
    RunInsertStructure(view, false);
}

void DefinePileLocation(CQm1View& view)
{
    RunInsertStructure(view, true);
}

void RunPilingSnapTable(CQm1View& view)
{
    CQm1Doc* document = view.GetDocument();
    CPlotControlParams* plot = view.PlotParams();
    if (document == nullptr || plot == nullptr)
        return;
    // The grids are taken from the plot parameters, which is why a missing plot ends the command
    // earlier.
    CPilingSnapTableDlg dialog(*document, PilingGridsOf(*plot), plot->m_snapPointsFrom, &view);
    if (dialog.exec() == QDialog::Accepted)
        view.Redraw();
}

void RunPilingReport(CQm1View& view)
{
    CQm1Doc* document = view.GetDocument();
    CPlotControlParams* plot = view.PlotParams();
    if (document == nullptr || plot == nullptr)
        return;
    CPilingToleranceDlg dialog(&view);
    // Set before the dialog runs, so each report starts from the default and not from the last
    // tolerance entered.
    dialog.m_tolerance = kDefaultPilingTolerance;
    if (dialog.exec() != QDialog::Accepted)
        return;
    WritePilingReport(*document, *plot, dialog.m_tolerance);
}

}  // namespace qm
