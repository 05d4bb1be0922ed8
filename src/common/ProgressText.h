#pragma once

#include <string>

namespace qm {

// A window that shows the progress texts of a long operation.
class ProgressTextWindow {
public:
    virtual ~ProgressTextWindow() = default;
    virtual void SetText(const std::string& text) = 0;
};

// Sets the two windows that ShowProgressText writes to for its lifetime, and puts the previous
// ones back at its end: a long operation makes one before it starts reporting. The windows are not
// owned; either may be null, and texts meant for a null window are dropped.
class ProgressTextWindows {
public:
    ProgressTextWindows(ProgressTextWindow* longTextWindow, ProgressTextWindow* shortTextWindow);
    ~ProgressTextWindows();
    ProgressTextWindows(const ProgressTextWindows&) = delete;
    ProgressTextWindows& operator=(const ProgressTextWindows&) = delete;

private:
    ProgressTextWindow* previousLong_;
    ProgressTextWindow* previousShort_;
};

// Shows a progress text: a text of two or more characters in the long-text window, a shorter one
// in the short-text window. Then lets the user interface handle what is pending.
void ShowProgressText(const std::string& text);

}  // namespace qm
