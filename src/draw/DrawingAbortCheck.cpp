#include "draw/DrawingAbortCheck.h"

#include "platform/UiServices.h"

namespace qm {

namespace {

// Items between looks at the clock, and the time a drawing runs before pending input is handled.
constexpr unsigned kItemsBetweenLooks = 256;
constexpr std::chrono::milliseconds kHandOverInterval{150};

}  // namespace

DrawingAbortCheck::DrawingAbortCheck(int& abortFlag, bool letEventsThrough)
    : abortFlag_(abortFlag), letEventsThrough_(letEventsThrough),
      lastHandOver_(std::chrono::steady_clock::now())
{
}

bool DrawingAbortCheck::Poll()
{
    if (letEventsThrough_ && ++calls_ % kItemsBetweenLooks == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastHandOver_ >= kHandOverInterval) {
            UiServices::Current().ProcessPendingEvents();
            lastHandOver_ = std::chrono::steady_clock::now();
        }
    }
    if (abortFlag_ == 0)
        return false;
    abortFlag_ = 0;
    return true;
}

}  // namespace qm
