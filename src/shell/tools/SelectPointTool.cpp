/*
 * Turns a press into a selected point: the view picks a candidate, its distance is checked on the
 * screen, and the job and the view are then told.
 */
#include "shell/tools/SelectPointTool.h"

#include "document/CalcMsg.h"
#include "document/PlanPicking.h"
#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"

#include <cstdlib>
#include <span>

namespace qm {

void SelectPointTool::Press(const MousePosition& at)
{
    const std::optional<int> picked = View().PickPoint(at.x, at.easting, at.northing);
    CQm1Doc* document = View().GetDocument();
    if (!picked || document == nullptr)
        return;
    CPointStore& store = *View().Store();
    // The reach is tested on each axis by itself, so it is a square about the press, and a point
    // exactly kPointPickPixels away still counts.
    const int dx = std::abs(View().m_transforms.WorldToPixelX(store.GetEasting(*picked)) - at.x);
    const int dy = std::abs(View().m_transforms.WorldToPixelY(store.GetNorthing(*picked)) - at.y);
    if (dx > kPointPickPixels || dy > kPointPickPixels)
        return;
    const int number = store.GetNumber(*picked);
    document->SelectPoint(number);
    // The message carries the point's number, not its index in the store, and kPointListEnd closes
    // the list.
    const int marked[] = {number, kPointListEnd};
    View().OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(marked));
}

}  // namespace qm
