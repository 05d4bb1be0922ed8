/*
 * Records the plan by lending the context a metafile device for the length of one DrawPlan call.
 * The bytes are gathered first and reach the file after drawing, followed by a commit. The
 * transforms' m_emfExport must be 1 on entry, as it gives the painters paper colours and leaves
 * out the screen marks.
 */
#include "draw/PlanMetafileRecording.h"

#include "document/PlanViewTransforms.h"
#include "draw/PlanDrawState.h"
#include "draw/PlanDrawing.h"
#include "draw/PlanPaintContext.h"
#include "platform/DeviceContext.h"
#include "platform/EmfWriter.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qm {

namespace {

void ShowNotCreated(int errorNumber)
{
    char text[96];
    std::snprintf(text, sizeof text, kMetafileNotCreated, errorNumber);
    UiServices::Current().Message(text);
}

}  // namespace

void RecordPlanMetafile(PlanPaintContext& context, const DcRect& frame, const std::string& fileName)
{
    DeviceContext& reference = *context.dc;
    PlanDrawState& state = context.state;
    state.m_emfRefHorzSize = reference.GetDeviceCaps(DeviceCap::HorzSize);
    state.m_emfRefVertSize = reference.GetDeviceCaps(DeviceCap::VertSize);
    state.m_emfRefHorzRes = reference.GetDeviceCaps(DeviceCap::HorzRes);
    state.m_emfRefVertRes = reference.GetDeviceCaps(DeviceCap::VertRes);

    SafeFileWriter file;
    if (file.Open(fileName)) {
        EmfWriter metafile(reference, frame, kMetafileDescription, EmfPageUnits::HundredthsOfMillimetre);
        context.dc = &metafile;
        DrawPlan(context);
        // The metafile device is local to this block, so the context must stop pointing at it
        // before the block ends.
        context.dc = &reference;
        const std::vector<std::uint8_t> bytes = metafile.Finish();
        if (!file.Write(bytes.data(), bytes.size()) || !file.Commit())
            ShowNotCreated(file.ErrorNumber());
    } else {
        ShowNotCreated(file.ErrorNumber());
    }
    // Cleared last, since IsRecordingMetafile reads it during DrawPlan.
    context.transforms.m_emfExport = 0;
}

}  // namespace qm
