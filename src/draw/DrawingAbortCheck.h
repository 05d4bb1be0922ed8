#pragma once

#include <chrono>

namespace qm {

// Lets a long drawing loop stop at Escape. The loop calls Poll() before each item: now and then it
// lets the user interface handle pending input (which sets the abort flag when Escape is released
// over the view), and it reports a set flag once, clearing it. Drawings that never run long enough
// hand nothing to the user interface.
class DrawingAbortCheck {
public:
    // letEventsThrough false: the flag alone is looked at (a drawing inside a paint event, whose
    // pending input must wait until it is done).
    DrawingAbortCheck(int& abortFlag, bool letEventsThrough);

    // True when the loop is to stop; the flag is then cleared.
    bool Poll();

private:
    int& abortFlag_;
    bool letEventsThrough_;
    unsigned calls_ = 0;
    std::chrono::steady_clock::time_point lastHandOver_;
};

}  // namespace qm
