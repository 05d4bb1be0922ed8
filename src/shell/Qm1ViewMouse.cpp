#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/Units.h"
#include "document/ApplicationOptions.h"
#include "document/Commands.h"
#include "document/PlanPicking.h"
#include "document/Qm1Doc.h"
#include "document/WorkingSurfaceModel.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1View.h"
#include "shell/SelectPointDlg.h"
#include "surface/ContourSetPart.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>
#include <cstdlib>

namespace qm {

namespace {

// The status pane that says the mouse is off any sensible position, and the limit beyond which it is.
constexpr const char* kPositionError = "error";
constexpr double kFarPosition = 1e10;

// The view's keys and the commands they give; a command the view does not serve goes on along its
// route (the Delete key to the document).
constexpr KeyCommand kKeyCommands[] = {
    {Qt::Key_Z, command::kZoomWindow},          {Qt::Key_E, command::kZoomExtentsKey},
    {Qt::Key_P, command::kZoomPreviousKey},     {Qt::Key_M, command::kZoomMagnificationKey},
    {Qt::Key_I, command::kZoomInKey},           {Qt::Key_O, command::kZoomOutKey},
    {Qt::Key_D, command::kRedrawKey},           {Qt::Key_B, command::kDigitizerKey},
    {Qt::Key_F2, command::kPointNumbersKey},    {Qt::Key_F3, command::kStringDisplayKey},
    {Qt::Key_F4, command::kDisplaySwitchKey},   {Qt::Key_F5, command::kHeightLabelsKey},
    {Qt::Key_F6, command::kCodeLabelsKey},      {Qt::Key_F7, command::kContourDisplayKey},
    {Qt::Key_F8, command::kTriangleDisplayKey}, {Qt::Key_Escape, command::kEscapeKey},
    {Qt::Key_Return, command::kEnterKey},       {Qt::Key_Enter, command::kEnterKey},
    {Qt::Key_Delete, command::kDeleteKey},
};

// A position read-out: "E:", "N:" or "H:" and the value, left-aligned in 8 places.
QString Readout(const char* prefix, double value)
{
    return QString::fromStdString(FormatC("%s%-8.3f", prefix, value));
}

}  // namespace

void CQm1View::mousePressEvent(QMouseEvent* event)
{
    // The right button takes up a suspended tablet again.
    if (event->button() == Qt::RightButton)
        ResumeTablet();
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        OnLButtonDown(at.x(), at.y());
    }
    CQmSuperView::mousePressEvent(event);
}

void CQm1View::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        OnLButtonUp(at.x(), at.y());
    }
    CQmSuperView::mouseReleaseEvent(event);
}

void CQm1View::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    OnMouseMove(at.x(), at.y());
    CQmSuperView::mouseMoveEvent(event);
}

void CQm1View::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) &&
        RouteKey(kKeyCommands, event->key()))
        return;
    CQmSuperView::keyPressEvent(event);
}

void CQm1View::keyReleaseEvent(QKeyEvent* event)
{
    OnKeyUp(event->key());
    CQmSuperView::keyReleaseEvent(event);
}

void CQm1View::OnKeyUp(int key)
{
    m_drawState.m_abort = key == Qt::Key_Escape ? 1 : 0;
    if (key == Qt::Key_Escape && GetDocument() != nullptr)
        if (CContourSet* contours = ContoursOf(*GetDocument()))
            contours->RequestAbort();
}

std::optional<int> CQm1View::PickPoint(int x, double easting, double northing)
{
    CPointStore* store = Store();
    if (store == nullptr)
        return std::nullopt;
    std::vector<int> candidates = PointCandidates(*store, m_transforms, x, easting, northing);
    if (candidates.empty())
        return std::nullopt;
    if (candidates.size() > 1) {
        CSelectPointDlg choice(*store, candidates, this);
        choice.exec();
    }
    return candidates.front();
}

// A new mode is a tool of its own, its member in Qm1View.h and its line here, at its place in the order.
std::vector<MouseTool*> CQm1View::ToolOrder()
{
    return {
        &m_distanceSnapTool,    // an entry edit measures a distance: the press starts the rubber line
        &m_bearingSnapTool,     // an entry edit measures a bearing: the press picks a point
        &m_fenceTool,           // a fence is drawn: the press places a vertex
        &m_contourLabelTool,    // contour label lines are entered: the press places an end
        &m_zoomBoxTool,         // the Zoom command: the press starts the box
        &m_panLineTool,         // the Pan command: the press starts the line
        &m_plotWindowTool,      // Position Plot Window: the press places the plot window
        &m_symbolTool,          // Insert a Symbol: the press places the symbol
        &m_structureTool,       // Insert a Structure, Define Pile Location: the press inserts it
        &m_joinPicksTool,       // the Join dialog is open: the press is its pick
        &m_dialogPicksTool,     // a calculation or string dialog waits for picks
        &m_addPointsTool,       // the press stores a point
        &m_selectPointTool,     // the press selects a point
        &m_selectStringTool,    // the press selects a string
        &m_selectTriangleTool,  // the press selects a triangle of the working model
    };
}

MouseTool* CQm1View::ToolForPress() const
{
    for (MouseTool* tool : m_tools)
        if (tool->TakesPress())
            return tool;
    return nullptr;
}

MouseTool* CQm1View::DraggingTool() const
{
    for (MouseTool* tool : m_tools)
        if (tool->Drags())
            return tool;
    return nullptr;
}

MousePosition CQm1View::PositionAt(int x, int y) const
{
    return {x, y, m_transforms.ScreenToWorldX(x), m_transforms.ScreenToWorldY(y)};
}

void CQm1View::CancelModes()
{
    for (MouseTool* tool : m_tools)
        tool->Cancel();
}

void CQm1View::OnLButtonDown(int x, int y)
{
    const MousePosition at = PositionAt(x, y);
    if (MouseTool* tool = ToolForPress())
        tool->Press(at);
    else if (CQm1Doc* document = GetDocument(); document != nullptr && !m_transforms.IsWindowUnset())
        document->SyncViewsToPick(this, at.easting, at.northing, kNullValue);
}

void CQm1View::OnLButtonUp(int x, int y)
{
    if (MouseTool* tool = DraggingTool())
        tool->Release(PositionAt(x, y));
}

void CQm1View::OnMouseMove(int x, int y)
{
    const MousePosition at = PositionAt(x, y);
    if (!m_transforms.IsWindowUnset()) {
        ShowPositionReadouts(at.easting, at.northing);
        m_lastMouseEasting = at.easting;
        m_lastMouseNorthing = at.northing;
    }
    if (MouseTool* tool = DraggingTool())
        tool->Move(at);
    else if (CQm1Doc* document = GetDocument(); document != nullptr && !m_transforms.IsWindowUnset())
        document->TrackCursorInViews(this, at.easting, at.northing, kNullValue);
}

void CQm1View::ShowPositionReadouts(double easting, double northing)
{
    CMainFrame* frame = Frame();
    CQm1Doc* document = GetDocument();
    if (frame == nullptr || document == nullptr)
        return;
    CMainStatusBar* statusBar = frame->StatusBar();
    if (std::abs(easting) >= kFarPosition) {
        statusBar->SetPaneText(1, QString::fromUtf8(kPositionError));
        return;
    }
    const int unit = document->m_modes.distanceOutputUnit;
    const QString eastingText = Readout("E:", MetresToDisplayValue(unit, easting));
    const QString northingText = Readout("N:", MetresToDisplayValue(unit, northing));
    const bool northingFirst = ApplicationOptions::Current().coordinateOrder == 1;
    statusBar->SetPaneText(1, northingFirst ? northingText : eastingText);
    statusBar->SetPaneText(2, northingFirst ? eastingText : northingText);
    QString heightText;
    if (const WorkingSurfaceModel* model = document->GetSurfaceModel()) {
        const double height = model->HeightAt(easting, northing);
        if (std::abs(height) <= kFarPosition)
            heightText = Readout("H:", MetresToDisplayValue(unit, height));
    }
    statusBar->SetPaneText(3, heightText);
    if (statusBar->GetPointNumber() <= 0)
        statusBar->SetPointNumber(document->GetNextPointNumber());
}

}  // namespace qm
