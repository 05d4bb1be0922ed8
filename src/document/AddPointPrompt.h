#pragma once

#include "platform/ServiceSlot.h"

#include "jobdb/PointStore.h"

namespace qm {

// The field of the Add dialog that takes the focus when exactly one attribute is prompted.
enum class AddPointFocusField : int {
    Default = 0,
    Layer = 1,
    Height = 4,
    Code = 5,
    Description = 6,
    RoadNumber = 7,
    Chainage = 8,
    Offset = 9,
    DesignHeight = 10,
};

// What the Add dialog shows and gives back: the point's number and values, in the application's
// coordinate order (0 easting first, 1 northing first) and the job's distance input unit.
struct AddPointRequest {
    int coordinateOrder = 0;
    // The job's distance input unit, in which the dialog shows and reads lengths.
    int distanceUnit = 0;
    int number = 0;
    PointValues values;
    AddPointFocusField focusField = AddPointFocusField::Default;
    // Enter in any field accepts the dialog (exactly one attribute is prompted).
    bool singlePrompt = false;
};

// How the job asks the user to confirm or edit a point before it is stored. The user interface
// installs its Add dialog; tests install a scripted prompt.
class AddPointPrompt : public ServiceSlot<AddPointPrompt> {
public:
    virtual ~AddPointPrompt() = default;

    // True on OK with the request holding the user's values; false on Cancel.
    virtual bool Ask(AddPointRequest& request) = 0;

    // The implementation used while none is installed: one that answers Cancel (nothing is stored).
    static AddPointPrompt& Fallback();
};

}  // namespace qm
