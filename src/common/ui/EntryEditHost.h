#pragma once

#include <optional>
#include <string>

class QObject;

namespace qm {

// What the entry edits of a dialog need of the plan view that owns the dialog: the job's input
// units, the main frame's pick modes, the status-bar prompt and the view's point snap. The plan
// view implements it; an edit without a host works in degrees and metres and offers no picks.
class EntryEditHost {
public:
    virtual ~EntryEditHost() = default;

    // The job's bearing input unit (angle unit code) and distance input unit (distance unit
    // code); none when the view has no job.
    virtual std::optional<int> BearingInputUnit() const = 0;
    virtual std::optional<int> DistanceInputUnit() const = 0;

    // Asks the main frame for a pick mode on behalf of the edit ("BearMsg"): 1 the next two picked
    // points ("Snap first point"), 2 a press, drag and release ("Select a point and move mouse to
    // second point"). The picks then reach the edit as "CoordMsg".
    virtual void RequestPick(int request, QObject* edit) = 0;

    // The view's snap of a typed point pair ("CalcMsg" 15): the point of that number takes part in
    // the pick mode under way.
    virtual void SnapPointNumber(int number) = 0;

    // The status-bar prompt line.
    virtual void ShowPrompt(const std::string& text) = 0;
    virtual void HidePrompt() = 0;

    // The point-list edit's B key: when the view has a last mouse position and its current
    // calculation dialog takes picks, the point nearest to that position (within reach) and the
    // position are sent to that dialog as picks. False when nothing was sent.
    virtual bool PickAtLastMousePosition() = 0;
};

}  // namespace qm
