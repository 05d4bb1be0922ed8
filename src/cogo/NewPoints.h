#pragma once

#include "common/WorldPoint.h"
#include "jobdb/PointBatch.h"

#include <functional>

namespace qm {

class CPointStore;
class CQm1Doc;
struct PointValues;

// Stores the new points of a run through the job's mode settings, numbered on from the next
// number; stored is told each number used.
class NewPointNumbers {
public:
    NewPointNumbers(CQm1Doc& document, int nextPoint, std::function<void(int number)> stored);

    // The number the point was stored under, or 0 when the store refused it or the user cancelled.
    int Store(PointValues values);
    // A point at the position with nothing else known.
    int Store(const WorldPoint& position);
    int NextPoint() const { return nextPoint_; }

private:
    CQm1Doc& document_;
    int nextPoint_;
    std::function<void(int number)> stored_;
};

}  // namespace qm
