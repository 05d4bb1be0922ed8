#pragma once

#include <functional>
#include <string>

namespace qm {

class CSurfaceList;

// Shows the stage Save Contours has reached.
using ContourStageText = std::function<void(const std::string& stage)>;

// Save Contours: reads the cuts of surfaceNumber from <job>.Unn, drops those of zero length, sorts
// them by level (equal levels keep their file order) and joins the cuts of each level into lines,
// major levels first, each kind in ascending order of level; reorder 1 (the plan view) orders each
// level's cuts by easting first, 0 (the drawing-exchange import) keeps them in file order. The
// lines go to <job>.Cnn and the joined cuts to the copy CNEWN/D/C/I.<job> by the surface's type
// (none for a Difference surface); each replaces its file only after a complete write, and
// <job>.Unn is deleted once the contour file holds lines. A line of more than 65,535 vertices is
// written as open pieces sharing their end vertices. Progress goes to UiServices::Progress and the
// stages to stage (when given). 0 when the contour file was written; -1 after a message (no
// surface, no cuts, a contour file that could not be written), with every file as it was.
int SaveContours(const ContourStageText& stage, const std::string& drive, const std::string& folder,
                 const std::string& jobName, CSurfaceList& surfaceList, int surfaceNumber, int reorder);

}  // namespace qm
