#include "shell/tools/AddPointsTool.h"

#include "jobdb/PointStore.h"
#include "shell/ViewPointStoring.h"

namespace qm {

void AddPointsTool::Press(const MousePosition& at)
{
    // A clicked point has no height, chainage or offset of its own: they stay missing.
    PointValues values;
    values.easting = at.easting;
    values.northing = at.northing;
    StorePointAtStatusNumber(View(), values, true);
}

}  // namespace qm
