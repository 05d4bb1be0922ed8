/*
 * Picks the layer name for new points; a stored name that is not blank is returned as it stands,
 * untrimmed.
 */
#include "jobdb/CurrentLayer.h"

#include "common/TextBlanks.h"
#include "jobdb/PointStore.h"

namespace qm {

namespace {

constexpr char kDefaultLayer[] = "0";

}  // namespace

std::string CurrentLayerForNewPoints(const CPointStore& store)
{
    const std::string name = store.GetCurrentLayerName();
    if (name == kNoCurrentLayer || TrimBlanks(name).empty())
        return kDefaultLayer;
    return name;
}

}  // namespace qm
