#pragma once

#include "common/WorldPoint.h"

#include <vector>

namespace qm {

class CQm1Doc;
class CQm1View;

// The profile along the line of a finished fence: the crossings of each of its segments with the
// stored contours (when the view interpolates from contours) or with the working model's
// triangles, each shown with a cross of 5 pixels either way and listed by its chainage along the
// whole line, then the Calculated Profile dialog on them. Nothing with fewer than two vertices.
void ProfileAlongFence(CQm1View& view, CQm1Doc& document, const std::vector<WorldPoint>& vertices);

}  // namespace qm
