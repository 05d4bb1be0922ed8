/*
 * Collects pairs of clicks as label lines and stores each pair in the job's line file. The parity
 * of m_labelClicks decides which end a click supplies, and first_ and the rubber band carry the
 * first end until the second arrives. Finish then has the contour set build its labels from the
 * lines.
 */
#include "shell/tools/ContourLabelTool.h"

#include "document/Qm1Doc.h"
#include "shell/Qm1View.h"
#include "surface/ContourLabels.h"
#include "surface/ContourSet.h"
#include "surface/ContourSetPart.h"

namespace qm {

ContourLabelTool::ContourLabelTool(CQm1View& view)
    : view_(view), band_(view, [](DcPoint anchor, DcPoint end) {
          return std::vector<DcPoint>{anchor, end};
      })
{
}

void ContourLabelTool::ContourLabelClick(const MousePosition& at)
{
    if (m_labelClicks % 2 == 1) {
        first_ = {at.easting, at.northing};
        band_.Begin({at.x, at.y});
        ++m_labelClicks;
        return;
    }
    // The line entered stays on the screen until the next repaint.
    band_.Follow({at.x, at.y});
    band_.Forget();
    // The counter is 2 only at the second click of the first line; later lines end at 4, 6 and so
    // on, and are passed with firstOfEntry false.
    const bool firstOfEntry = m_labelClicks == 2;
    ++m_labelClicks;
    if (CQm1Doc* document = view_.GetDocument())
        AddLabelLine(
            LabelLineFilePath(document->GetJobDrive(), document->GetJobFolder(), document->GetJobName()),
            {first_.easting, first_.northing, at.easting, at.northing}, firstOfEntry);
}

void ContourLabelTool::ContourLabelRubberBand(const MousePosition& at)
{
    band_.Follow({at.x, at.y});
}

bool ContourLabelTool::Finish()
{
    if (!IsArmed())
        return false;
    EndContourLabelLines();
    return true;
}

void ContourLabelTool::Cancel()
{
    band_.Erase();
    m_labelClicks = 0;
}

void ContourLabelTool::EndContourLabelLines()
{
    // The entry is ended before the contours are looked up, so it closes even when the surface has
    // none.
    band_.Erase();
    m_labelClicks = 0;
    CContourSet* contours = ContoursOfSurface(view_.GetDocument(), view_.m_display.m_surfaceNumber);
    if (contours == nullptr)
        return;
    contours->BuildLabelsFromLines();
    view_.Redraw();
}

}  // namespace qm
