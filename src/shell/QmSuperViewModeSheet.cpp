/*
 * Runs the mode sheet as a modal dialog on values gathered from the view's display settings, the
 * document's modes and the application options. Accepting it writes the edited values back to
 * those three places, and the end of the method chooses how much has to be redrawn.
 */
#include "document/ApplicationOptions.h"
#include "document/ModeSheetValues.h"
#include "document/Qm1Doc.h"
#include "document/ui/ModePropertySheet.h"
#include "shell/LayerCombo.h"
#include "shell/MainFrame.h"
#include "shell/Qm1App.h"
#include "shell/QmSuperView.h"

namespace qm {

void CQmSuperView::OpenModeSheet(ModeSheetOrder order)
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    ApplicationOptions& options = ApplicationOptions::Current();
    CModePropertySheet sheet(*document, *this, ModeSheetValuesOf(m_display, document->m_modes, options),
                             order, this);
    const bool accepted = sheet.exec() == QDialog::Accepted;
    if (accepted) {
        const std::optional<std::string> currentLayer =
            ApplyModeSheet(sheet.Values(), m_display, *document, options);
        CQm1App* app = CQm1App::Instance();
        CLayerCombo* combo =
            app != nullptr && app->MainFrame() != nullptr ? app->MainFrame()->LayerCombo() : nullptr;
        // The layer is optional: without one, or without a main frame or combo, the selection
        // shown stays as it was.
        if (currentLayer && combo != nullptr)
            combo->ShowOnly(*currentLayer);
    }
    // Tested whether or not the sheet was accepted, so layer changes reach all views even after a
    // cancel.
    if (sheet.LayersChanged())
        document->UpdateAllViews(kHintJobData);
    else if (accepted)
        Redraw();
}

}  // namespace qm
