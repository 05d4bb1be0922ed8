/*
 * Serves entry fields and dialogs that work with the plan view: it supplies the job's input units,
 * passes pick requests and prompts to the main frame, and sends the last mouse position to the
 * current dialog. Without a document the units are empty, and without a frame the requests and
 * prompts are silently dropped.
 */
#include "common/NullValue.h"
#include "document/CalcMsg.h"
#include "document/Qm1Doc.h"
#include "shell/CoordMsgSending.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1View.h"

#include <QString>

#include <vector>

namespace qm {

namespace {

// How far from the mouse the point-list edit's B key looks for a point, in metres.
constexpr double kPickReach = 100.0;

}  // namespace

std::optional<int> CQm1View::BearingInputUnit() const
{
    const CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return std::nullopt;
    return document->m_modes.bearingInputUnit;
}

std::optional<int> CQm1View::DistanceInputUnit() const
{
    const CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return std::nullopt;
    return document->m_modes.distanceInputUnit;
}

void CQm1View::RequestPick(int request, QObject* edit)
{
    if (CMainFrame* frame = Frame())
        frame->BearMsg(request, edit);
}

// Goes through the same OnCalcMsg route as other calculation messages, with the number as payload.
void CQm1View::SnapPointNumber(int number)
{
    OnCalcMsg(calc_msg::kSnapPointNumber, CalcMsgPayload{number});
}

void CQm1View::ShowPrompt(const std::string& text)
{
    if (CMainFrame* frame = Frame())
        frame->StatusBar()->ShowMessage(QString::fromStdString(text));
}

void CQm1View::HidePrompt()
{
    if (CMainFrame* frame = Frame())
        frame->StatusBar()->HideMessage();
}

bool CQm1View::PickAtLastMousePosition()
{
    QWidget* dialog = m_currentDialog.data();
    CPointStore* store = Store();
    const bool positionKnown = !IsNullValue(m_lastMouseEasting) && !IsNullValue(m_lastMouseNorthing);
    // While the string dialog has the focus, the current dialog gets nothing.
    if (dialog == nullptr || store == nullptr || !positionKnown || !dialog->isEnabled() ||
        m_stringDialogHasFocus != 0)
        return false;
    std::vector<int> nearby;
    store->FindWithinRadius(m_lastMouseEasting, m_lastMouseNorthing, kPickReach, nearby);
    // The search yields store entries, which GetNumber turns into point numbers; the first one
    // found is sent.
    if (!nearby.empty())
        SendCoordMsg(dialog, coord_msg::kPointNumber, static_cast<int>(store->GetNumber(nearby.front())));
    const PickedPosition position{m_lastMouseEasting, m_lastMouseNorthing, 0.0};
    SendCoordMsg(dialog, coord_msg::kPosition, &position);
    // True means the position was sent, even if no point lay within reach.
    return true;
}

}  // namespace qm
