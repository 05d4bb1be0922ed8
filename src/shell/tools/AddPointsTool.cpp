#include "shell/tools/AddPointsTool.h"

#include "document/CalcMsg.h"
#include "document/Qm1Doc.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/Qm1View.h"

#include <span>

namespace qm {

void AddPointsTool::Press(const MousePosition& at)
{
    CQm1Doc* document = View().GetDocument();
    CMainFrame* frame = View().Frame();
    if (document == nullptr || frame == nullptr || View().Store() == nullptr)
        return;
    CMainStatusBar* statusBar = frame->StatusBar();
    int number = statusBar->GetPointNumber();
    if (number <= 0) {
        statusBar->SetPointNumber(document->GetNextPointNumber());
        number = statusBar->GetPointNumber();
    }
    // A clicked point has no height, chainage or offset of its own: they stay missing.
    PointValues values;
    values.easting = at.easting;
    values.northing = at.northing;
    const std::uint16_t stored = document->StorePointWithModes(values, number, true);
    if (stored == kNotFound)
        return;
    const int marked[] = {number, kPointListEnd};
    View().OnCalcMsg(calc_msg::kPointsStored, std::span<const int>(marked));
    statusBar->SetPointNumber(number + 1);
}

}  // namespace qm
