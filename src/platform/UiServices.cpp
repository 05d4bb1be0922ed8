/*
 * Serves the program when no user interface is installed: texts go to standard error, questions
 * are answered at once without reading input, and the display calls do nothing.
 */
#include "platform/UiServices.h"

#include <cstdio>

namespace qm {

namespace {

class StandardErrorUiServices final : public UiServices {
public:
    void Message(const std::string& text, MessageIcon) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    Answer Ask(const std::string& text, AskButtons buttons, MessageIcon) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        return CautiousAnswer(buttons);
    }
    void Status(const std::string&) override {}
    void StatusPane(int, const std::string&) override {}
    void StatusPointNumber(int) override {}
    void WaitCursor(bool) override {}
    void Progress(long, long) override {}
    void ProcessPendingEvents() override {}
    // A long operation that polls this is never interrupted under this implementation.
    bool EscapePressed() override { return false; }
};

}  // namespace

UiServices& UiServices::Fallback()
{
    static StandardErrorUiServices services;
    return services;
}

// Retry, Yes, Ignore and Discard are never returned, so an unattended caller that repeats on Retry
// does not loop.
Answer CautiousAnswer(AskButtons buttons)
{
    switch (buttons) {
    case AskButtons::OkCancel:
    case AskButtons::YesNoCancel:
    case AskButtons::RetryCancel:
    case AskButtons::RetryCancelDiscard: return Answer::Cancel;
    case AskButtons::YesNo: return Answer::No;
    case AskButtons::AbortRetryIgnore: return Answer::Abort;
    // Leaves the switch for the final return, which also covers a value outside the enumeration.
    case AskButtons::Ok: break;
    }
    return Answer::Ok;
}

}  // namespace qm
