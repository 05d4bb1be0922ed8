/*
 * Carries values between the Modes sheet and the three places that own them: the view, the job's
 * document and the program's options. ModeSheetValuesOf takes a copy for the pages to edit, so
 * nothing but the unit panes has to be undone on Cancel. ApplyModeSheet spreads the edited copy
 * back, with the surface change last because it can be refused.
 */
#include "document/ModeSheetValues.h"

#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/UnitPanes.h"
#include "document/ViewDisplaySettings.h"
#include "jobdb/CurrentLayer.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

namespace qm {

ModeSheetValues ModeSheetValuesOf(const ViewDisplaySettings& view, const ModeSettings& modes,
                                  const ApplicationOptions& options)
{
    ModeSheetValues values;
    values.display = DisplayValuesOf(view, options.coordinateOrder);
    values.modes = modes;
    values.surfaceNumber = view.m_surfaceNumber;
    return values;
}

std::optional<std::string> ApplyModeSheet(const ModeSheetValues& values, ViewDisplaySettings& view,
                                          CQm1Doc& document, ApplicationOptions& options)
{
    ApplyDisplayValues(values.display, view);

    options.coordinateOrder = values.display.coordinateOrder;
    bool profileWritten = options.WriteCoordinateOrderToProfile();

    // A reference to the job's own settings: the assignments below change the document at once,
    // and the panes and the profile are then given the new units.
    ModeSettings& modes = document.m_modes;
    modes.bearingInputUnit = values.modes.bearingInputUnit;
    modes.bearingOutputUnit = values.modes.bearingOutputUnit;
    modes.distanceInputUnit = values.modes.distanceInputUnit;
    modes.distanceOutputUnit = values.modes.distanceOutputUnit;
    ShowUnitPanes(modes, UnitPaneFill::All);
    // The write stands on the left of && so that the units are still written when the coordinate
    // order failed; one message then covers both.
    profileWritten = modes.WriteUnitsToProfile() && profileWritten;
    if (!profileWritten)
        UiServices::Current().Message(Profile::Instance().LastError(), MessageIcon::Warning);

    modes = values.modes;

    std::optional<std::string> currentLayer;
    // Tests the mode just taken from the sheet, since the job's settings were replaced above.
    if (modes.layerMode == kInputModeConstant) {
        document.m_pointStore.SetCurrentLayerByName(modes.layerConstant);
        currentLayer = CurrentLayerForNewPoints(document.m_pointStore);
    }

    // Stores 1 for any nonzero choice.
    if (values.interpolateFromContours)
        view.m_interpolateFromContours = *values.interpolateFromContours != 0 ? 1 : 0;

    if (document.ChangeActiveSurface(values.surfaceNumber))
        view.m_surfaceNumber = values.surfaceNumber;
    return currentLayer;
}

void CancelModeSheet(const CQm1Doc& document)
{
    ShowUnitPanes(document.m_modes, UnitPaneFill::All);
}

}  // namespace qm
