/*
 * Checks where progress texts go and that the user interface gets a turn after each one.
 * ShowProgressText picks the long or the short window of the current ProgressTextWindows by the
 * length of the text, then has the installed UiServices handle pending events. The doubles here
 * record the texts and count those rounds. Windows can be nested, and the end of a scope brings
 * the outer pair back.
 */
#include "common/ProgressText.h"

#include "platform/UiServices.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

class RecordingWindow final : public ProgressTextWindow {
public:
    void SetText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Counts the rounds of pending events the code under test lets the user interface handle.
class CountingUiServices final : public UiServices {
public:
    // The object registers itself for its lifetime and clears the registration when destroyed, so
    // a test must have just one at a time. Copies are deleted because the end of a copy would also
    // clear the registration.
    CountingUiServices() { UiServices::Install(this); }
    ~CountingUiServices() override { UiServices::Install(nullptr); }
    CountingUiServices(const CountingUiServices&) = delete;
    CountingUiServices& operator=(const CountingUiServices&) = delete;

    void Message(const std::string&, MessageIcon) override {}
    Answer Ask(const std::string&, AskButtons buttons, MessageIcon) override
    {
        // No test here expects a question, so Ask just gives the cautious answer for the buttons
        // offered.
        return CautiousAnswer(buttons);
    }
    void Status(const std::string&) override {}
    void StatusPane(int, const std::string&) override {}
    void StatusPointNumber(int) override {}
    void WaitCursor(bool) override {}
    void Progress(long, long) override {}
    void ProcessPendingEvents() override { ++rounds; }
    bool EscapePressed() override { return false; }

    int rounds = 0;
};

TEST(ShowProgressText, SendsTextsOfTwoOrMoreCharactersToTheLongTextWindow)
{
    CountingUiServices ui;
    RecordingWindow longWindow;
    RecordingWindow shortWindow;
    // Declared after both windows, so it is destroyed first, while the windows it points to still
    // exist.
    ProgressTextWindows windows(&longWindow, &shortWindow);

    ShowProgressText("Merging breaklines");
    ShowProgressText("ab");
    ShowProgressText("7");
    ShowProgressText("");

    EXPECT_EQ(longWindow.texts, (std::vector<std::string>{"Merging breaklines", "ab"}));
    // The empty text is passed on like any short text, not skipped.
    EXPECT_EQ(shortWindow.texts, (std::vector<std::string>{"7", ""}));
    EXPECT_EQ(ui.rounds, 4) << "one round of pending events after every text";
}

TEST(ShowProgressText, DropsTextsForAMissingWindowButStillHandlesEvents)
{
    CountingUiServices ui;
    RecordingWindow shortWindow;
    {
        ProgressTextWindows windows(nullptr, &shortWindow);
        ShowProgressText("long text");
        ShowProgressText("x");
    }
    EXPECT_EQ(shortWindow.texts, (std::vector<std::string>{"x"}));
    EXPECT_EQ(ui.rounds, 2);
}

TEST(ShowProgressText, PutsThePreviousWindowsBackWhenAnOperationEnds)
{
    CountingUiServices ui;
    RecordingWindow outerLong;
    RecordingWindow outerShort;
    RecordingWindow innerLong;
    {
        ProgressTextWindows outer(&outerLong, &outerShort);
        {
            // A null short window hides the outer one: the text "i" is dropped and does not fall
            // through to outerShort.
            ProgressTextWindows inner(&innerLong, nullptr);
            ShowProgressText("inner");
            ShowProgressText("i");
        }
        ShowProgressText("outer");
        ShowProgressText("o");
    }
    // No windows are left at this point, so the text goes nowhere, yet it still causes the fifth
    // round of events.
    ShowProgressText("after every operation");

    EXPECT_EQ(innerLong.texts, (std::vector<std::string>{"inner"}));
    EXPECT_EQ(outerLong.texts, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(outerShort.texts, (std::vector<std::string>{"o"}));
    EXPECT_EQ(ui.rounds, 5);
}

}  // namespace
}  // namespace qm
