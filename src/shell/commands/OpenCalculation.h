#pragma once

#include "shell/LineTypeServices.h"
#include "shell/Qm1View.h"

namespace qm {

// A command row's handler that opens the modeless dialog of that class beside the plan view, as
// the view's current calculation dialog.
template <typename Dialog>
void OpenPointCalculation(CQm1View& view)
{
    view.OpenCalculationDialog(
        [&view](const CalculationSetting& setting) { return new Dialog(setting, &view); });
}

// The same for a dialog with the colour and line buttons of the strings it makes, which use the
// program's line types.
template <typename Dialog>
void OpenStyledCalculation(CQm1View& view)
{
    view.OpenCalculationDialog([&view](const CalculationSetting& setting) {
        return new Dialog(setting, LineTypeServices::Program(), &view);
    });
}

}  // namespace qm
