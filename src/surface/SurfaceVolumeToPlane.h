#pragma once

#include "surface/CutFill.h"

#include <string>
#include <vector>

namespace qm {

class CQm1Doc;
class CTriangleSet;

// The surface against a horizontal plane at the level: below it is cut, above it fill, within
// 0.001 of it matching. Only triangles neither deleted nor invalid are summed, and none with a
// corner of null height.
CutFillSums VolumeToPlaneSums(const CTriangleSet& set, double level);

// The report's lines in the distance unit: the totals, then the area, surface area and volume
// above and below the level, a blank line after each group.
std::vector<std::string> VolumeToPlaneReportLines(const CutFillSums& sums, double level, int distanceUnit);

// Sums the surface against the plane and writes the report as a new RTF report named name in the
// job folder (see VolumeReportPath), opened when written; false when not written.
bool ReportVolumeToPlane(const CQm1Doc& document, const CTriangleSet& set, double level,
                         const std::string& name);

}  // namespace qm
