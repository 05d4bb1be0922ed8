/*
 * Stores a point under the status bar's number and moves that number on only after the store has
 * succeeded, so a failed one can be tried again with the same number.
 */
#include "shell/ViewPointStoring.h"

#include "document/CalcMsg.h"
#include "document/Qm1Doc.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1View.h"

#include <span>

namespace qm {

bool StorePointAtStatusNumber(CQm1View& view, const PointValues& values, bool forcePrompt)
{
    CQm1Doc* document = view.GetDocument();
    CMainFrame* frame = view.Frame();
    if (document == nullptr || frame == nullptr || view.Store() == nullptr)
        return false;
    CMainStatusBar* statusBar = frame->StatusBar();
    int number = statusBar->GetPointNumber();
    if (number <= 0) {
        statusBar->SetPointNumber(document->GetNextPointNumber());
        number = statusBar->GetPointNumber();
    }
    const std::uint16_t stored = document->StorePointWithModes(values, number, forcePrompt);
    if (stored == kNotFound)
        return false;
    // The list needs its end mark: for point 12 the view is sent 12 and kPointListEnd, and the
    // field then goes on to 13.
    const int marked[] = {number, kPointListEnd};
    view.OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(marked));
    statusBar->SetPointNumber(number + 1);
    return true;
}

}  // namespace qm
