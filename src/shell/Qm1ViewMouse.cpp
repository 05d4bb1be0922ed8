#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/Units.h"
#include "document/ApplicationOptions.h"
#include "document/Commands.h"
#include "document/PlanClickModes.h"
#include "document/PlanPicking.h"
#include "document/Qm1Doc.h"
#include "document/WorkingSurfaceModel.h"
#include "jobdb/StringFolder.h"
#include "shell/CoordMsgSending.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1View.h"
#include "shell/SelectPointDlg.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>
#include <cstdlib>

namespace qm {

namespace {

// The status pane that says the mouse is off any sensible position, and the limit beyond which it is.
constexpr const char* kPositionError = "error";
constexpr double kFarPosition = 1e10;

// The view's single-key commands.
struct KeyCommand {
    int key;
    int command;
};
constexpr KeyCommand kKeyCommands[] = {
    {Qt::Key_Z, command::kZoomWindow},      {Qt::Key_E, command::kZoomExtentsKey},
    {Qt::Key_P, command::kZoomPreviousKey}, {Qt::Key_M, command::kZoomMagnificationKey},
    {Qt::Key_I, command::kZoomInKey},       {Qt::Key_O, command::kZoomOutKey},
    {Qt::Key_D, command::kRedrawKey},       {Qt::Key_Escape, command::kEscapeKey},
};

// A position read-out: "E:", "N:" or "H:" and the value, left-aligned in 8 places.
QString Readout(const char* prefix, double value)
{
    return QString::fromStdString(FormatC("%s%-8.3f", prefix, value));
}

}  // namespace

void CQm1View::mousePressEvent(QMouseEvent* event)
{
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
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        for (const KeyCommand& entry : kKeyCommands) {
            if (entry.key == event->key()) {
                OnCommand(entry.command);
                return;
            }
        }
    }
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

void CQm1View::OnLButtonDown(int x, int y)
{
    const double easting = m_transforms.ScreenToWorldX(x);
    const double northing = m_transforms.ScreenToWorldY(y);
    CMainFrame* frame = Frame();
    PlanClickState state;
    if (frame != nullptr) {
        state.distanceSnap = frame->m_distanceSnap;
        state.bearingSnap = frame->m_bearingSnap;
    }
    state.zoomState = m_zoomState;
    state.panState = m_panState;
    state.calculationDialog = m_currentDialog != nullptr;
    state.stringDialog = m_stringDialog != nullptr;
    state.addPointsMode = m_addPointsMode;
    state.selectPointMode = m_selectPointMode;
    state.selectStringMode = m_selectStringMode;
    state.selectTriangleMode = m_selectTriangleMode;

    switch (ClickModeFor(state)) {
    case PlanClickMode::DistanceSnap: {
        m_snapAnchorX = m_snapEndX = x;
        m_snapAnchorY = m_snapEndY = y;
        const PickedPosition position{easting, northing, 0.0};
        SendCoordMsg(frame->PickTarget(), coord_msg::kPosition, &position);
        if (frame->m_distanceSnap == 1)
            frame->m_distanceSnap = 2;
        break;
    }
    case PlanClickMode::BearingSnap: SnapBearing(x, easting, northing); break;
    case PlanClickMode::ZoomBox: BeginZoomBox(x, y); break;
    case PlanClickMode::PanLine: BeginPanLine(x, y); break;
    case PlanClickMode::DialogPicks: SendPicksToDialog(x, easting, northing); break;
    case PlanClickMode::AddPoints: AddPointAt(easting, northing); break;
    case PlanClickMode::SelectPoint: SelectPointAt(x, y, easting, northing); break;
    case PlanClickMode::SelectString: SelectStringAt(easting, northing); break;
    case PlanClickMode::SelectTriangle: SelectTriangleAt(easting, northing); break;
    case PlanClickMode::None: break;
    }
}

void CQm1View::SnapBearing(int x, double easting, double northing)
{
    const std::optional<int> picked = PickPoint(x, easting, northing);
    CMainFrame* frame = Frame();
    if (!picked || frame == nullptr)
        return;
    CPointStore& store = *Store();
    const PickedPosition position{store.GetEasting(*picked), store.GetNorthing(*picked),
                                  store.GetHeight(*picked)};
    SendCoordMsg(frame->PickTarget(), coord_msg::kPointNumber, static_cast<int>(store.GetNumber(*picked)));
    AdvanceBearingSnap(position);
}

void CQm1View::AdvanceBearingSnap(const PickedPosition& position)
{
    CMainFrame* frame = Frame();
    if (frame == nullptr)
        return;
    QObject* requester = frame->PickTarget();
    SendCoordMsg(requester, coord_msg::kPosition, &position);
    if (frame->m_bearingSnap == 1) {
        frame->m_bearingSnap = 2;
    } else if (frame->m_bearingSnap == 2) {
        SendCoordMsg(requester, coord_msg::kSnapComplete, &position);
        FocusPickTarget(requester);
        frame->m_bearingSnap = 0;
    }
}

void CQm1View::SendPicksToDialog(int x, double easting, double northing)
{
    QWidget* target = m_currentDialog.data();
    if (QWidget* strings = m_stringDialog.data();
        strings != nullptr && strings->isEnabled() && m_stringDialogHasFocus == 1)
        target = strings;
    if (target == nullptr)
        return;
    CPointStore* store = Store();
    if (const std::optional<int> picked = PickPoint(x, easting, northing))
        SendCoordMsg(target, coord_msg::kPointNumber, static_cast<int>(store->GetNumber(*picked)));
    const PickedPosition position{easting, northing, 0.0};
    SendCoordMsg(target, coord_msg::kPosition, &position);
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    const StringPick nearest = NearestString(document->GetStringFolders(), easting, northing);
    if (IsStringPicked(nearest, m_transforms)) {
        const PickedString string{nearest.folder->GetName(), nearest.stringId, nearest.folder,
                                  nearest.stringIndex};
        SendCoordMsg(target, coord_msg::kPickedString, &string);
    }
}

void CQm1View::AddPointAt(double easting, double northing)
{
    CQm1Doc* document = GetDocument();
    CMainFrame* frame = Frame();
    if (document == nullptr || frame == nullptr || Store() == nullptr)
        return;
    CMainStatusBar* statusBar = frame->StatusBar();
    int number = statusBar->GetPointNumber();
    if (number <= 0) {
        statusBar->SetPointNumber(document->GetNextPointNumber());
        number = statusBar->GetPointNumber();
    }
    const float missing = static_cast<float>(kNullValue);
    const std::uint16_t stored = document->StorePointWithModes("", number, easting, northing, missing, "", "",
                                                               0, missing, missing, missing, 0, true);
    if (stored == 0xFFFF)
        return;
    const int marked[] = {number, kPointListEnd};
    OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(marked));
    statusBar->SetPointNumber(number + 1);
}

void CQm1View::SelectPointAt(int x, int y, double easting, double northing)
{
    const std::optional<int> picked = PickPoint(x, easting, northing);
    CQm1Doc* document = GetDocument();
    if (!picked || document == nullptr)
        return;
    CPointStore& store = *Store();
    const int dx = std::abs(m_transforms.WorldToPixelX(store.GetEasting(*picked)) - x);
    const int dy = std::abs(m_transforms.WorldToPixelY(store.GetNorthing(*picked)) - y);
    if (dx > kPointPickPixels || dy > kPointPickPixels)
        return;
    const int number = store.GetNumber(*picked);
    document->SelectPoint(number);
    const int marked[] = {number, kPointListEnd};
    OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(marked));
}

void CQm1View::SelectStringAt(double easting, double northing)
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    const StringPick nearest = NearestString(document->GetStringFolders(), easting, northing);
    if (!IsStringPicked(nearest, m_transforms))
        return;
    nearest.folder->SetCurrentString(nearest.stringIndex);
    OnCalcMsg(calc_msg::kHighlightString, nearest.folder);
    document->ToggleStringSelection(nearest.folder, nearest.stringIndex);
}

void CQm1View::SelectTriangleAt(double easting, double northing)
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    const int added = document->SelectTriangleAt(easting, northing);
    if (added >= 0)
        OnCalcMsg(calc_msg::kHighlightTriangle, added);
}

void CQm1View::OnLButtonUp(int x, int y)
{
    const double easting = m_transforms.ScreenToWorldX(x);
    const double northing = m_transforms.ScreenToWorldY(y);
    CMainFrame* frame = Frame();
    if (frame != nullptr && frame->m_distanceSnap == 2) {
        EraseSnapLine();
        m_snapEndX = -1;
        QObject* requester = frame->PickTarget();
        const PickedPosition position{easting, northing, 0.0};
        SendCoordMsg(requester, coord_msg::kPosition, &position);
        SendCoordMsg(requester, coord_msg::kSnapComplete, &position);
        FocusPickTarget(requester);
        frame->m_distanceSnap = 0;
        return;
    }
    if (m_zoomState == 2) {
        EndZoomBox();
        if (m_zoomWindow != 0)
            ZoomToBox(x, y);
        return;
    }
    if (m_panState == 2) {
        EndPan();
        if (x != m_anchorX || y != m_anchorY) {
            const double shiftE = m_transforms.ScreenToWorldX(m_anchorX) - easting;
            const double shiftN = m_transforms.ScreenToWorldY(m_anchorY) - northing;
            m_transforms.SetWindow({m_transforms.m_minE + shiftE, m_transforms.m_maxE + shiftE,
                                    m_transforms.m_minN + shiftN, m_transforms.m_maxN + shiftN});
        }
        Redraw();
    }
}

void CQm1View::OnMouseMove(int x, int y)
{
    const double easting = m_transforms.ScreenToWorldX(x);
    const double northing = m_transforms.ScreenToWorldY(y);
    if (!m_transforms.IsWindowUnset()) {
        ShowPositionReadouts(easting, northing);
        m_lastMouseEasting = easting;
        m_lastMouseNorthing = northing;
    }
    CMainFrame* frame = Frame();
    if (frame != nullptr && frame->m_distanceSnap == 2) {
        EraseSnapLine();
        // A line of no length draws nothing, and the erase passes it over in the same way.
        if (x != m_snapAnchorX || y != m_snapAnchorY)
            DrawInvertedPolyline({{m_snapAnchorX, m_snapAnchorY}, {x, y}});
        m_snapEndX = x;
        m_snapEndY = y;
        const PickedPosition position{easting, northing, 0.0};
        SendCoordMsg(frame->PickTarget(), coord_msg::kPosition, &position);
        return;
    }
    if (m_zoomState == 2)
        DragZoomBox(x, y);
    else if (m_panState == 2)
        DragPanLine(x, y);
}

void CQm1View::EraseSnapLine()
{
    if (m_snapEndX != -1 && (m_snapEndX != m_snapAnchorX || m_snapEndY != m_snapAnchorY))
        DrawInvertedPolyline({{m_snapAnchorX, m_snapAnchorY}, {m_snapEndX, m_snapEndY}});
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
