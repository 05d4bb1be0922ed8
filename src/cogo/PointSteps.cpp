/*
 * Formats the audit-trail line for a stored point, with easting and northing to three decimals.
 */
#include "cogo/PointSteps.h"

#include "common/NumberText.h"

namespace qm {

std::string NewPointAuditLine(int number, const WorldPoint& point)
{
    return FormatC("New point   %4ld  East   %9.3f  North %9.3f", static_cast<long>(number), point.easting,
                   point.northing);
}

}  // namespace qm
