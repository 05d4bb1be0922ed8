/*
 * Supplies the commands of the 3D view: zooming, the mode sheet and the flight keys. Two templates
 * turn a fixed argument into a handler that takes only the view.
 */
#include "document/Commands.h"
#include "shell/Qm13DView.h"
#include "shell/commands/CommandRows.h"

namespace qm {

using namespace command;

namespace {

template <ModeSheetOrder order>
void OpenModeSheetAt(CQm13DView& view)
{
    view.OpenModeSheet(order);
}

// The values used are 1 for forward, -1 for backward and 0 for pause.
template <int direction>
void SetFlightDirection(CQm13DView& view)
{
    view.SetFlightDirection(direction);
}

// Some ids, such as kZoomOut, also appear in the plan view's table; the view type in the handler
// keeps the two apart.
constexpr CommandRow kRows[] = {
    {kZoomOut, "See more of the display\nZoom Out", OnThreeDView<&CQm13DView::OnZoomOut>},
    {kZoomIn, "zoom in on the display\nZoom In", OnThreeDView<&CQm13DView::OnZoomIn>},
    {kLayerSheet, "Layer Sheet\nLayers", OnThreeDView<OpenModeSheetAt<ModeSheetOrder::LayersFirst>>},
    {kModeSheet, "Mode Sheet\nModes", OnThreeDView<OpenModeSheetAt<ModeSheetOrder::ModesFirst>>},
    // The plus, minus and space keys.
    {kFlightForward, nullptr, OnThreeDView<SetFlightDirection<1>>},
    {kFlightBackward, nullptr, OnThreeDView<SetFlightDirection<-1>>},
    {kFlightPause, nullptr, OnThreeDView<SetFlightDirection<0>>},
};

}  // namespace

std::span<const CommandRow> ThreeDViewCommandRows()
{
    return kRows;
}

}  // namespace qm
