#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"
#include "shell/Qm1View.h"
#include "shell/RememberedPrinter.h"

namespace qm {

namespace {

constexpr const char* kNoPlotScaleMessage = "fix up scale in plot parameters dialog";
// The paper of Position Plot Window when there is no printer, in millimetres.
constexpr double kNoPrinterPaperMm = 1000.0;

}  // namespace

void CQm1View::ToggleMode(ModeTool& mode)
{
    const bool switchingOn = !mode.IsOn();
    if (switchingOn)
        CancelModes();
    mode.SwitchOn(switchingOn);
}

// Escape also stops a drawing under way: with nothing selected it schedules no drawing, so the user
// does not wait for the whole picture again; a selection that goes is drawn away once.
void CQm1View::OnEscape()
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

void CQm1View::OnEnter()
{
    for (MouseTool* tool : m_tools)
        if (tool->Finish())
            return;
}

void CQm1View::OnZoomIn()
{
    m_transforms.ZoomInAboutCentre();
    Redraw();
}

void CQm1View::OnZoomOut()
{
    m_transforms.ZoomOutAboutCentre();
    Redraw();
}

void CQm1View::ZoomWhileArmed(void (*zoom)(CQm1View& view))
{
    if (!m_zoomBoxTool.IsArmed())
        return;
    m_zoomBoxTool.Disarm();
    zoom(*this);
    Redraw();
}

void CQm1View::ToggleLabel(int ViewDisplaySettings::*label)
{
    m_display.ToggleLabel(label);
    Redraw();
}

void CQm1View::ToggleDisplay(int ViewDisplaySettings::*displaySwitch)
{
    int& value = m_display.*displaySwitch;
    value = value != 0 ? 0 : 1;
    Redraw();
}

void CQm1View::ToggleStringDisplay()
{
    if (m_plotParams == nullptr)
        return;
    m_plotParams->m_strings = m_plotParams->m_strings != 0 ? 0 : 1;
    Redraw();
}

void CQm1View::OnPositionPlotWindow()
{
    if (m_plotParams == nullptr)
        return;
    const std::optional<PaperSizeMm> paper = CurrentPrinterPaper();
    const std::optional<DcSize> size =
        PlotWindowPixels(m_plotParams->m_scale, paper ? paper->width : kNoPrinterPaperMm,
                         paper ? paper->height : kNoPrinterPaperMm, m_transforms.m_scale);
    if (!size) {
        UiServices::Current().Message(kNoPlotScaleMessage, MessageIcon::Warning);
        return;
    }
    m_transforms.m_plotRotation = m_plotParams->m_plotBearing;
    m_plotWindowTool.Arm(*size);
}

}  // namespace qm
