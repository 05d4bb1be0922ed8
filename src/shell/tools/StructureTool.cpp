/*
 * Carries a loaded structure from Arm to its insertion in the job. Each move shows a preview,
 * which drawing again with the same structure, position, scale and rotation takes off. Arm, Move,
 * Press and Cancel therefore call Erase first, before any of those values change. Press and Cancel
 * end the mode through m_structureMode alone; the structure and the callback stay held until the
 * next Arm.
 */
#include "shell/tools/StructureTool.h"

#include "cogo/Structure.h"
#include "cogo/StructureInsertion.h"
#include "document/Qm1Doc.h"
#include "draw/PilingGrids.h"
#include "plot/PlotControlParams.h"
#include "shell/Qm1View.h"
#include "shell/SelectPointDlg.h"

#include <utility>

namespace qm {

namespace {

// The reach of a placement's snap, in pixels.
constexpr double kSnapPixels = 20.0;

}  // namespace

StructureTool::StructureTool(CQm1View& view) : view_(view) {}

StructureTool::~StructureTool() = default;

void StructureTool::Arm(std::unique_ptr<CStructure> structure, double scale, double rotation,
                        std::function<void()> placed)
{
    Erase();
    m_structure = std::move(structure);
    m_structureScale = scale;
    m_structureRotation = rotation;
    placed_ = std::move(placed);
    m_structureMode = 1;
}

void StructureTool::Move(const MousePosition& at)
{
    Erase();
    shownAt_ = WorldPoint{at.easting, at.northing};
    PreviewStructure(view_, *m_structure, *shownAt_, m_structureScale, m_structureRotation);
}

void StructureTool::Erase()
{
    if (shownAt_ && m_structure)
        PreviewStructure(view_, *m_structure, *shownAt_, m_structureScale, m_structureRotation);
    shownAt_.reset();
}

void StructureTool::Cancel()
{
    Erase();
    m_structureMode = 0;
}

void StructureTool::Press(const MousePosition& at)
{
    Erase();
    // Cleared ahead of the checks below, so a press without a document or plot parameters also
    // ends the mode.
    m_structureMode = 0;
    CQm1Doc* document = view_.GetDocument();
    CPlotControlParams* plot = view_.PlotParams();
    if (document == nullptr || plot == nullptr || !m_structure)
        return;
    StructurePlacement placement;
    placement.at = {at.easting, at.northing};
    // Turns the pixel reach into a plan distance: at an m_scale of 4 it is 20 / 4 = 5. A scale of
    // 0 or less gives no reach instead of a division by zero.
    placement.snapTolerance =
        view_.m_transforms.m_scale > 0.0 ? kSnapPixels / view_.m_transforms.m_scale : 0.0;
    // A grid node within reach takes the structure; else the insertion snaps to a point, whose height
    // the structure's heights build on.
    SnapToPilingNode(PilingGridsOf(*plot), placement.at, placement.snapTolerance);
    placement.scale = m_structureScale;
    placement.rotation = m_structureRotation;
    placement.choosePoint = [this, document](std::vector<int>& candidates) {
        CSelectPointDlg choice(document->m_pointStore, candidates, &view_);
        choice.exec();
    };
    InsertStructure(*document, *m_structure, placement);
    view_.Redraw();
    // Calling an empty std::function throws, and Arm accepts one.
    if (placed_)
        placed_();
}

}  // namespace qm
