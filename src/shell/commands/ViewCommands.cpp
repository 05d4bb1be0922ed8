/*
 * Supplies the commands for zooming, panning, display switches, mouse modes and fences, nearly all
 * of them for the plan view. Key commands go through small adapters, several of which act through
 * ZoomWhileArmed, so the view decides whether the zoom applies. The templates take a pointer to a
 * member, so one function body serves several tools or switches. The state that changes lives in
 * the view, its tools and its display settings.
 */
#include "document/Commands.h"
#include "shell/Qm1View.h"
#include "shell/commands/ArmFence.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

namespace qm {

namespace {

using namespace command;

// The parameter is auto so that tools of different classes can be named by a member pointer. With
// &CQm1View::m_addPointsTool, the expression view.*tool is the add points tool of the view that
// received the command.
template <auto tool>
void ToggleExclusiveMode(CQm1View& view)
{
    view.ToggleMode(view.*tool);
}

void ToggleTriangleMode(CQm1View& view)
{
    // This tool is toggled directly and not through ToggleMode, so the command does not ask the
    // view to treat it as one of the exclusive modes.
    view.m_selectTriangleTool.Toggle();
}

void ZoomToExtentsKey(CQm1View& view)
{
    // The zoom is passed as a function instead of being called here, which leaves the armed check
    // to the view. The lambda captures nothing and works on the view it is handed.
    view.ZoomWhileArmed([](CQm1View& armed) { armed.ZoomToExtents(); });
}

// P: zoom previous while the zoom window is armed, else the pan.
void ZoomPreviousKey(CQm1View& view)
{
    // The armed state is tested here because this key has a second meaning; the other zoom keys
    // have no alternative action and leave the test to ZoomWhileArmed.
    if (view.m_zoomBoxTool.IsArmed())
        view.ZoomWhileArmed([](CQm1View& armed) { armed.ZoomPrevious(); });
    else
        view.OnPan();
}

void ZoomMagnificationKey(CQm1View& view)
{
    view.ZoomWhileArmed([](CQm1View& armed) { armed.ZoomMagnification(); });
}

void ZoomInKey(CQm1View& view)
{
    // Goes straight to the transforms, unlike the toolbar command kZoomIn, which calls OnZoomIn on
    // the view.
    view.ZoomWhileArmed([](CQm1View& armed) { armed.m_transforms.ZoomInAboutCentre(); });
}

void ZoomOutKey(CQm1View& view)
{
    view.ZoomWhileArmed([](CQm1View& armed) { armed.m_transforms.ZoomOutAboutCentre(); });
}

// The label switches are int members of the display settings. Passing the member pointer and not
// its value lets the view change the setting itself.
template <int ViewDisplaySettings::*label>
void ToggleLabelKey(CQm1View& view)
{
    view.ToggleLabel(label);
}

// Same pattern as the label keys, but through ToggleDisplay, so a switch must be listed with the
// template that suits its kind.
template <int ViewDisplaySettings::*displaySwitch>
void ToggleDisplayKey(CQm1View& view)
{
    view.ToggleDisplay(displaySwitch);
}

// The order is fixed for each row; the surface parameters row uses SurfacesFirst to open the same
// sheet.
template <ModeSheetOrder order>
void OpenModeSheetAt(CQm1View& view)
{
    view.OpenModeSheet(order);
}

// The first two rows are bound to the base view class and so serve every kind of view; the rest
// need a plan view. Rows without text are key commands. The four mouse modes pass nullptr as the
// availability rule in order to give the fifth column, which reports whether the mode is on.
constexpr CommandRow kRows[] = {
    // Zoom and pan, for every view
    {kZoomWindow, "Zoom - Extents or Window \nZoom", OnView<&CQmSuperView::OnZoomWindow>},
    {kPan, "Pan\nPan", OnView<&CQmSuperView::OnPan>},
    // The plan view's zoom and keys
    {kZoomOut, "See more of the display\nZoom Out", OnPlanView<&CQm1View::OnZoomOut>},
    {kZoomIn, "zoom in on the display\nZoom In", OnPlanView<&CQm1View::OnZoomIn>},
    {kZoomExtentsKey, nullptr, OnPlanView<ZoomToExtentsKey>},
    {kZoomPreviousKey, nullptr, OnPlanView<ZoomPreviousKey>},
    {kZoomMagnificationKey, nullptr, OnPlanView<ZoomMagnificationKey>},
    {kZoomInKey, nullptr, OnPlanView<ZoomInKey>},
    {kZoomOutKey, nullptr, OnPlanView<ZoomOutKey>},
    {kRedrawKey, nullptr, OnPlanView<&CQm1View::Redraw>},
    {kPointNumbersKey, nullptr, OnPlanView<ToggleLabelKey<&ViewDisplaySettings::m_showNumbers>>},
    {kHeightLabelsKey, nullptr, OnPlanView<ToggleLabelKey<&ViewDisplaySettings::m_showHeights>>},
    {kCodeLabelsKey, nullptr, OnPlanView<ToggleLabelKey<&ViewDisplaySettings::m_showCodes>>},
    {kStringDisplayKey, nullptr, OnPlanView<&CQm1View::ToggleStringDisplay>},
    {kDisplaySwitchKey, nullptr, OnPlanView<ToggleDisplayKey<&ViewDisplaySettings::m_displaySwitch>>},
    {kContourDisplayKey, nullptr, OnPlanView<ToggleDisplayKey<&ViewDisplaySettings::m_showContours>>},
    {kTriangleDisplayKey, nullptr, OnPlanView<ToggleDisplayKey<&ViewDisplaySettings::m_showTriangles>>},
    {kEscapeKey, nullptr, OnPlanView<&CQm1View::OnEscape>},
    {kEnterKey, nullptr, OnPlanView<&CQm1View::OnEnter>},
    // The mouse modes
    {kAddPoints, "&Add Points", OnPlanView<ToggleExclusiveMode<&CQm1View::m_addPointsTool>>, nullptr,
     AddPointsOn},
    {kSingleSelection, "Single Selection", OnPlanView<ToggleExclusiveMode<&CQm1View::m_selectPointTool>>,
     nullptr, SelectPointOn},
    {kSingleStringSelection, "Single String Selection",
     OnPlanView<ToggleExclusiveMode<&CQm1View::m_selectStringTool>>, nullptr, SelectStringOn},
    {kSelectIndependentTriangles, "Select Independent Triangles", OnPlanView<ToggleTriangleMode>, nullptr,
     SelectTriangleOn},
    // The polygon fence
    {kSelectPointsByPolygon, "Select by &Polygon", OnPlanView<ArmFence<FenceAction::SelectPoints>>},
    {kSelectStringsByPolygon, "Select by &Polygon", OnPlanView<ArmFence<FenceAction::SelectStrings>>},
    {kSurround, "Surround", OnPlanView<ArmFence<FenceAction::Surround>>},
    // The Modes sheet and the view base's tables
    {kLayerSheet, "Layer Sheet\nLayers", OnPlanView<OpenModeSheetAt<ModeSheetOrder::LayersFirst>>},
    {kModeSheet, "Mode Sheet\nModes", OnPlanView<OpenModeSheetAt<ModeSheetOrder::ModesFirst>>},
    {kSurfaceParameters, "Surface &Parameters...", OnPlanView<OpenModeSheetAt<ModeSheetOrder::SurfacesFirst>>,
     ModeSheetSurfacePagesAvailable},
    {kSpecifyCurves, "Specify Curves", Awaiting(Target::PlanView, "the curve table")},
};

}  // namespace

// The array is private to this source file, so this function is the way for other code to reach
// the rows.
std::span<const CommandRow> ViewCommandRows()
{
    return kRows;
}

}  // namespace qm
