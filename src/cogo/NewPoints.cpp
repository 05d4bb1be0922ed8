/*
 * Stores new points one after another under consecutive numbers, keeping the running number here
 * and the document's next number in step.
 */
#include "cogo/NewPoints.h"

#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"

#include <utility>

namespace qm {

NewPointNumbers::NewPointNumbers(CQm1Doc& document, int nextPoint, std::function<void(int number)> stored)
    : document_(document), nextPoint_(nextPoint), stored_(std::move(stored))
{
}

int NewPointNumbers::Store(PointValues values)
{
    if (nextPoint_ <= 0)
        nextPoint_ = document_.GetNextPointNumber();
    int number = nextPoint_;
    if (document_.StorePointWithModes(std::move(values), number, false) == kNotFound)
        return 0;
    // Reached only after a successful store, so a refused or cancelled point leaves its number to
    // be offered to the next one.
    nextPoint_ = number + 1;
    document_.SetNextPointNumber(nextPoint_);
    if (stored_)
        stored_(number);
    return number;
}

int NewPointNumbers::Store(const WorldPoint& position)
{
    PointValues values;
    values.easting = position.easting;
    values.northing = position.northing;
    return Store(std::move(values));
}

}  // namespace qm
