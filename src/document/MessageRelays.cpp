/*
 * Passes messages from the sibling tools on to the open jobs. The import and road relays act on
 * documents whose pending flag is 1 and clear it, so a repeated message finds nothing left to do.
 * The field and GPS relays serve the active job and reach its plan views alone.
 */
#include "document/MessageRelays.h"

#include "document/ApplicationOptions.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"

namespace qm {

namespace {

// Calls action on every view of the document whose class is the plan view's.
template <typename Action>
void ForEachPlanView(CQm1Doc& document, Action action)
{
    // A copy: a view's reaction may add or remove views.
    const std::vector<JobView*> views = document.GetViews();
    for (JobView* view : views) {
        if (view->IsViewOfClass(kPlanViewClass))
            action(*view);
    }
}

}  // namespace

int RelayImportFinished(std::span<CQm1Doc* const> documents, int first, int second)
{
    if (first != 0)
        return 0;
    ReloadImportedJobs(documents, second);
    return 1;
}

int RelayRoadFinished(std::span<CQm1Doc* const> documents, int first, int second)
{
    if (first != 0)
        return 0;
    ReloadRoadJobs(documents, second);
    return 1;
}

int RelayFieldFinished(CQm1Doc* activeDocument, int opcode, int number)
{
    // Cleared before the check for an active job, so the flag goes down even when the relay
    // returns 0.
    ApplicationOptions::Current().stadiaRunning = 0;
    if (activeDocument == nullptr)
        return 0;
    ForEachPlanView(*activeDocument, [&](JobView& view) { view.OnCalcMsg(opcode, number); });
    return 1;
}

namespace {

std::uint64_t relayedGpsFix = 0;

}  // namespace

std::uint64_t RelayedGpsFix()
{
    return relayedGpsFix;
}

int RelayGpsInput(CQm1Doc* activeDocument, bool gpsStarted, const std::string& text)
{
    if (!gpsStarted || activeDocument == nullptr)
        return 0;
    // Counted before the views are called, so a view asking for RelayedGpsFix while it handles
    // this text gets this text's number. The first text relayed is 1; a refused text leaves the
    // count alone.
    ++relayedGpsFix;
    ForEachPlanView(*activeDocument, [&](JobView& view) { view.OnGpsInput(text); });
    return 1;
}

void ReloadImportedJobs(std::span<CQm1Doc* const> documents, int parameter)
{
    for (CQm1Doc* document : documents) {
        if (document->m_importPending != 1)
            continue;
        document->m_importPending = 0;
        // Other parameters skip the reading, but the flag is already down and the plan views are
        // still refreshed.
        if (parameter == 1)
            document->ReadStringFolderTextFiles();
        ForEachPlanView(*document, [&](JobView& view) { view.OnCalcMsg(calc_msg::kRefresh, parameter); });
    }
}

void ReloadRoadJobs(std::span<CQm1Doc* const> documents, int parameter)
{
    // The pending flags stay set in this case, so a later message with another parameter still
    // finds the waiting documents.
    if (parameter == 0)
        return;
    for (CQm1Doc* document : documents) {
        if (document->m_roadPending != 1)
            continue;
        document->m_roadPending = 0;
        if (parameter == 1)
            document->ReadStringFolders();
    }
}

}  // namespace qm
