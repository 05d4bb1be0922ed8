#include "document/Commands.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"

namespace qm {

// A plan-view command: what runs it, and the mode whose check mark it shows (none when it shows none).
struct CQm1View::ViewCommand {
    int id;
    void (*run)(CQm1View& view);
    ModeTool* (*checkedMode)(CQm1View& view);
};

namespace {

// The mode tool of the view that a command's check mark shows.
template <auto tool>
ModeTool* ModeOf(CQm1View& view)
{
    return &(view.*tool);
}

}  // namespace

std::span<const CQm1View::ViewCommand> CQm1View::ViewCommands()
{
    using View = CQm1View;
    static constexpr ViewCommand kCommands[] = {
        {command::kAddPoints, [](View& view) { view.ToggleMode(view.m_addPointsTool); },
         ModeOf<&View::m_addPointsTool>},
        {command::kSingleSelection, [](View& view) { view.ToggleMode(view.m_selectPointTool); },
         ModeOf<&View::m_selectPointTool>},
        {command::kSingleStringSelection, [](View& view) { view.ToggleMode(view.m_selectStringTool); },
         ModeOf<&View::m_selectStringTool>},
        {command::kSelectIndependentTriangles, [](View& view) { view.m_selectTriangleTool.Toggle(); },
         ModeOf<&View::m_selectTriangleTool>},
        {command::kEscapeKey, [](View& view) { view.ClearModesAndSelections(); }, nullptr},
        {command::kZoomOut,
         [](View& view) {
             view.m_transforms.ZoomOutAboutCentre();
             view.Redraw();
         },
         nullptr},
        {command::kZoomIn,
         [](View& view) {
             view.m_transforms.ZoomInAboutCentre();
             view.Redraw();
         },
         nullptr},
        {command::kZoomExtentsKey,
         [](View& view) { view.ZoomWhileArmed([](View& armed) { armed.ZoomToExtents(); }); }, nullptr},
        {command::kZoomPreviousKey,
         [](View& view) {
             if (view.m_zoomBoxTool.IsArmed())
                 view.ZoomWhileArmed([](View& armed) { armed.ZoomPrevious(); });
             else
                 view.OnPan();
         },
         nullptr},
        {command::kZoomMagnificationKey,
         [](View& view) { view.ZoomWhileArmed([](View& armed) { armed.ZoomMagnification(); }); }, nullptr},
        {command::kZoomInKey,
         [](View& view) { view.ZoomWhileArmed([](View& armed) { armed.m_transforms.ZoomInAboutCentre(); }); },
         nullptr},
        {command::kZoomOutKey,
         [](View& view) {
             view.ZoomWhileArmed([](View& armed) { armed.m_transforms.ZoomOutAboutCentre(); });
         },
         nullptr},
        {command::kRedrawKey, [](View& view) { view.Redraw(); }, nullptr},
        {command::kBearingDistance, [](View& view) { view.OpenBearingDistance(false); }, nullptr},
        {command::kRadiate, [](View& view) { view.OpenBearingDistance(true); }, nullptr},
        {command::kQuery, [](View& view) { view.OpenEditQuery(); }, nullptr},
        {command::kEditPoint, [](View& view) { view.OpenEditQuery(); }, nullptr},
        {command::kExportEmf, [](View& view) { view.OnExportEmf(); }, nullptr},
    };
    return kCommands;
}

const CQm1View::ViewCommand* CQm1View::FindViewCommand(int id)
{
    for (const ViewCommand& entry : ViewCommands())
        if (entry.id == id)
            return &entry;
    return nullptr;
}

namespace {

// The commands that open a calculation dialog only while none is open. Query and Edit are always
// there: Edit / Query opens over a calculation under way, to look at a point.
bool NeedsNoCalculationDialog(int id)
{
    return id == command::kBearingDistance || id == command::kRadiate;
}

}  // namespace

std::optional<bool> CQm1View::CommandState(int id)
{
    if (FindViewCommand(id) != nullptr)
        return !NeedsNoCalculationDialog(id) || CanOpenCalculationDialog();
    return CQmSuperView::CommandState(id);
}

bool CQm1View::CommandChecked(int id)
{
    const ViewCommand* entry = FindViewCommand(id);
    return entry != nullptr && entry->checkedMode != nullptr && entry->checkedMode(*this)->IsOn();
}

bool CQm1View::OnCommand(int id)
{
    const ViewCommand* entry = FindViewCommand(id);
    if (entry == nullptr)
        return CQmSuperView::OnCommand(id);
    entry->run(*this);
    return true;
}

void CQm1View::ZoomWhileArmed(void (*zoom)(CQm1View& view))
{
    if (!m_zoomBoxTool.IsArmed())
        return;
    m_zoomBoxTool.Disarm();
    zoom(*this);
    Redraw();
}

// Add points, point selection and string selection exclude each other: switching one on switches
// every other mode off, the triangle selection too.
void CQm1View::ToggleMode(ModeTool& mode)
{
    const bool switchingOn = !mode.IsOn();
    if (switchingOn)
        CancelModes();
    mode.SwitchOn(switchingOn);
}

// Escape also stops a drawing under way: with nothing selected it schedules no drawing, so the user
// does not wait for the whole picture again; a selection that goes is drawn away once.
void CQm1View::ClearModesAndSelections()
{
    CancelModes();
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    const bool pointsOrStrings =
        !document->GetSelectedPoints().empty() || !document->GetSelectedStrings().empty();
    const bool triangles = !document->GetSelectedTriangles().empty();
    document->ClearPointSelection();
    document->ClearStringSelection();
    if (triangles)
        document->OnClearTriangleSelection();  // clears the triangles and updates the views
    else if (pointsOrStrings)
        document->UpdateAllViews(kHintPointSelection);
}

}  // namespace qm
