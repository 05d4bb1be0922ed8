/*
 * Builds one JoinClick from a press and hands it to the Join dialog. The clicked position is
 * filled in every time; a picked point adds its number, and only without one are the string
 * folders searched for a segment.
 */
#include "shell/tools/JoinPicksTool.h"

#include "cogo/ui/JoinDlg.h"
#include "document/PlanPicking.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "shell/Qm1View.h"

#include <cmath>

namespace qm {

namespace {

// The segment of a visible string nearest the position, when it lies within the pick distance on
// the screen.
std::optional<JoinClick::Segment> SegmentNear(const CQm1Doc& document, const PlanViewTransforms& transforms,
                                              const MousePosition& at)
{
    double best = kNullValue;
    NearestSegment nearest;
    for (const auto& item : document.GetStringFolders()) {
        CStringFolder* folder = const_cast<CStringFolderItem&>(*item).GetFolder();
        if (folder == nullptr)
            continue;
        NearestSegment found;
        bool enclosing = false;
        const double distance = folder->FindNearestSegment(at.easting, at.northing, found, enclosing, true);
        // A folder that finds nothing leaves stringIndex negative and is passed over. The strict
        // comparison keeps the earlier folder when two distances are equal.
        if (found.stringIndex >= 0 && distance < best) {
            best = distance;
            nearest = found;
        }
    }
    // The world distance is turned into pixels by laying it off from m_minE and taking the pixel x
    // there. A result equal to kStringPickPixels is already too far. The index is tested first
    // because best still holds its starting value when nothing was found.
    if (nearest.stringIndex < 0 ||
        !(std::abs(transforms.WorldToPixelX(best + transforms.m_minE)) < kStringPickPixels))
        return std::nullopt;
    return JoinClick::Segment{nearest.startPoint, nearest.endPoint, nearest.arcCentrePoint,
                              nearest.arcDirection};
}

}  // namespace

bool JoinPicksTool::TakesPress() const
{
    return view_.m_joinDialog != nullptr;
}

void JoinPicksTool::Press(const MousePosition& at)
{
    // The cast gives null when the dialog is gone or of another type, and the press then does
    // nothing.
    auto* join = qobject_cast<CJoinDlg*>(view_.m_joinDialog.data());
    CQm1Doc* document = view_.GetDocument();
    CPointStore* store = view_.Store();
    if (join == nullptr || document == nullptr || store == nullptr)
        return;
    JoinClick click;
    click.position = {at.easting, at.northing};
    if (const std::optional<int> picked = view_.PickPoint(at.x, at.easting, at.northing))
        click.pointNumber = store->GetNumber(*picked);
    else
        click.segment = SegmentNear(*document, view_.m_transforms, at);
    join->TakeClick(click);
}

}  // namespace qm
