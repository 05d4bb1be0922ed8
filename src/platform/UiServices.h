#pragma once

#include "platform/ServiceSlot.h"

#include <string>

namespace qm {

// Button sets of a question, as the Windows message box offers them, and RetryCancelDiscard: Retry,
// Cancel and "Close without saving", for a job whose files could not be written.
enum class AskButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, RetryCancelDiscard };

// The answer to a question; the values are the Windows dialog answer codes (Discard takes the code
// of Close).
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, Discard = 8 };

enum class MessageIcon { None, Information, Warning, Error, Question };

// What the core asks of the user interface: message boxes, status texts, progress and the Escape key.
// Texts are UTF-8, as file paths are. A text a job file stores in Windows-1252 (a code, description,
// folder name, string ID or layer) is converted with Cp1252ToUtf8 before it becomes part of one.
// The core reaches the installed implementation through Current(); the Qt layer installs its own at
// start-up, tests install a scripted one.
class UiServices : public ServiceSlot<UiServices> {
public:
    virtual ~UiServices() = default;

    // Shows a message and waits until the user has read it.
    virtual void Message(const std::string& text, MessageIcon icon = MessageIcon::Information) = 0;

    // Asks a question with the given buttons and returns the user's answer.
    virtual Answer Ask(const std::string& text, AskButtons buttons,
                       MessageIcon icon = MessageIcon::Question) = 0;

    // Shows a text in the status bar's message pane; an empty text clears it.
    virtual void Status(const std::string& text) = 0;

    // Shows a text in a numbered pane of the status bar (4 and 5 the distance input and output
    // units, 6 and 7 the angle input and output units).
    virtual void StatusPane(int pane, const std::string& text) = 0;

    // Shows the job's next point number in the status bar's point-number field.
    virtual void StatusPointNumber(int number) = 0;

    // Shows the wait cursor (true) until the matching call with false; calls nest.
    virtual void WaitCursor(bool on) = 0;

    // Shows the progress of a long operation: done of total; total 0 ends the progress display.
    virtual void Progress(long done, long total) = 0;

    // Lets the user interface handle what is pending (repaints, keys) during a long operation.
    virtual void ProcessPendingEvents() = 0;

    // True when the user pressed Escape since the last call; handles pending events first.
    virtual bool EscapePressed() = 0;

    // The implementation used while none is installed: one that writes messages to the standard
    // error stream and answers every question with its most cautious choice.
    static UiServices& Fallback();
};

// Shows the wait cursor for the lifetime of the object.
class WaitCursorScope {
public:
    WaitCursorScope() { UiServices::Current().WaitCursor(true); }
    ~WaitCursorScope() { UiServices::Current().WaitCursor(false); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// The most cautious answer a button set offers: Cancel, else No, else Abort, else Ok.
Answer CautiousAnswer(AskButtons buttons);

}  // namespace qm
