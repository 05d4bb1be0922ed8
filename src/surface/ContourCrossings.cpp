/*
 * Finds where a surface's stored contours cross one straight line by testing the contours segment
 * by segment.
 */
#include "surface/ContourCrossings.h"

#include "common/Intersections.h"
#include "common/NumberText.h"
#include "platform/UiServices.h"
#include "surface/ContourSet.h"

#include <algorithm>

namespace qm {

// Appends to crossings without clearing it, so earlier entries stay; if the contours cannot be
// read, it shows a message and adds nothing.
void CContourSet::CrossingsWithLine(std::vector<ContourCrossing>& crossings, double e1, double n1, double e2,
                                    double n2) const
{
    std::vector<ContourLine> lines;
    if (!ReadContourLines(lines, false)) {
        const std::string path = ContourFilePath(m_drive, m_folder, m_jobName, m_surfaceNumber);
        UiServices::Current().Message(FormatC("Form contours first %s ", path.c_str()), MessageIcon::Warning);
        return;
    }
    for (const ContourLine& line : lines) {
        UiServices::Current().ProcessPendingEvents();
        const std::size_t count = std::min(line.eastings.size(), line.northings.size());
        for (std::size_t k = 1; k < count; ++k) {
            double e = 0.0;
            double n = 0.0;
            // Results follow the order of the contours and their segments, not the distance along
            // the given line.
            if (IntersectSegments(line.eastings[k - 1], line.northings[k - 1], line.eastings[k],
                                  line.northings[k], e1, n1, e2, n2, e, n) != 0)
                crossings.push_back({e, n, line.level});
        }
    }
}

}  // namespace qm
