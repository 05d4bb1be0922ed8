#pragma once

#include "edit/PointRangeFilter.h"
#include "platform/ServiceSlot.h"

#include <optional>

namespace qm {

class CPointStore;
class CQm1Doc;

// The "Select a range of points" dialog: the criteria as the user left them at OK, none on Cancel.
// Its "All" buttons read the point store; lengths show in the distance unit, the coordinates in the
// coordinate order. The editing subsystem's window installs it; while none is installed the
// command is disabled (the fallback answers Cancel).
class PointRangePrompt : public ServiceSlot<PointRangePrompt> {
public:
    virtual ~PointRangePrompt() = default;
    virtual std::optional<PointRangeCriteria> Ask(CPointStore& store, int distanceUnit,
                                                  int coordinateOrder) = 0;

    static PointRangePrompt& Fallback();
};

// Select by Range: asks for the criteria, then, when points are selected already, how the new
// selection meets them (Cancel there changes nothing), and selects every live point that meets all
// applied criteria.
void SelectPointsByRange(CQm1Doc& document);

}  // namespace qm
