/*
 * Turns the values entered for a text into a text item, and lists the distinct layer names of a
 * store's points.
 */
#include "draw/InsertTextDlgValues.h"

#include "common/AngleConversions.h"
#include "common/NumberText.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace qm {

CTextItem TextItemFromInsertValues(const InsertTextDlgValues& values)
{
    CTextItem item;
    item.text = values.text;
    item.east = values.easting;
    item.north = values.northing;
    item.point = -1;
    item.bearing = DmsToDegrees(values.bearingDms);
    item.layer = values.layer;
    item.colour = values.colour;
    item.font = values.fontFace;
    item.style = values.styleText;
    // Where long has 64 bits, a size of 3000000000 is held at 2147483647 here instead of being
    // wrapped by the cast.
    item.size = static_cast<std::int32_t>(std::clamp<long>(ReadLeadingLong(values.sizeText),
                                                           std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
    item.underline = 0;
    item.strikeout = 0;
    return item;
}

std::vector<std::string> LayersOfPoints(CPointStore& store)
{
    std::vector<std::string> layers;
    std::unordered_set<std::string> seen;
    const int count = store.GetCount();
    for (int record = 0; record < count; ++record) {
        std::string layer = store.GetPointLayerName(record);
        // The set keeps its own copy, so the name can then be moved into the list, which stays in
        // order of first appearance: B, A, B gives B, A.
        if (seen.insert(layer).second)
            layers.push_back(std::move(layer));
    }
    return layers;
}

}  // namespace qm
