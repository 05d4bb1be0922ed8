/*
 * Routes progress texts to one of two windows held in file-wide pointers. Each ProgressTextWindows
 * object saves the pointers it finds and restores them when destroyed, so nested objects must end
 * in reverse order and their windows must outlive them.
 */
#include "common/ProgressText.h"

#include "platform/UiServices.h"

namespace qm {

namespace {

ProgressTextWindow* currentLongTextWindow = nullptr;
ProgressTextWindow* currentShortTextWindow = nullptr;

}  // namespace

ProgressTextWindows::ProgressTextWindows(ProgressTextWindow* longTextWindow,
                                         ProgressTextWindow* shortTextWindow)
    : previousLong_(currentLongTextWindow), previousShort_(currentShortTextWindow)
{
    currentLongTextWindow = longTextWindow;
    currentShortTextWindow = shortTextWindow;
}

ProgressTextWindows::~ProgressTextWindows()
{
    currentLongTextWindow = previousLong_;
    currentShortTextWindow = previousShort_;
}

void ShowProgressText(const std::string& text)
{
    // Length is counted in bytes, and an empty text goes to the short-text window.
    ProgressTextWindow* window = text.size() >= 2 ? currentLongTextWindow : currentShortTextWindow;
    if (window != nullptr)
        window->SetText(text);
    UiServices::Current().ProcessPendingEvents();
}

}  // namespace qm
