#pragma once

#include "platform/ServiceSlot.h"

namespace qm {

// The choices of the first-run dialog: the coordinate order (0 "E,N", 1 "N,E") and the four units
// (distance codes 0 to 5, angle codes 0 to 3).
struct FirstRunChoice {
    int coordinateOrder = 0;
    int distanceInputUnit = 0;
    int distanceOutputUnit = 0;
    int bearingInputUnit = 0;
    int bearingOutputUnit = 0;
};

// How a job document asks for the units on the program's first run (while the profile holds no
// coordinate order). The user interface installs its dialog; tests install a scripted prompt.
class FirstRunPrompt : public ServiceSlot<FirstRunPrompt> {
public:
    virtual ~FirstRunPrompt() = default;

    // True on OK with the user's choice; false on Cancel.
    virtual bool Ask(FirstRunChoice& choice) = 0;

    // The implementation used while none is installed: one that answers Cancel.
    static FirstRunPrompt& Fallback();
};

}  // namespace qm
