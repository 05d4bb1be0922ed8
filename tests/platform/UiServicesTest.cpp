/*
 * Checks the scripted user interface that other tests put in place of real message boxes.
 * Constructing the script makes it the current services, and its end brings the default ones back.
 * Questions take queued answers; without a usable one they get the cautious answer for their
 * buttons.
 */
#include "testing/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(UiServices, ScriptedServicesRecordTextsAndAnswerFromTheQueue)
{
    ScriptedUiServices ui;
    ASSERT_EQ(&UiServices::Current(), &ui);

    ui.QueueAnswer(Answer::Yes);
    UiServices::Current().Message("Point 12 not in database");
    EXPECT_EQ(UiServices::Current().Ask("Overwrite?", AskButtons::YesNo), Answer::Yes);
    // Nothing queued: the cautious answer, counted as unexpected.
    EXPECT_EQ(UiServices::Current().Ask("Delete?", AskButtons::YesNoCancel), Answer::Cancel);
    UiServices::Current().Status("Please Wait");

    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], "Point 12 not in database");
    ASSERT_EQ(ui.Questions().size(), 2u);
    EXPECT_EQ(ui.Questions()[1].text, "Delete?");
    EXPECT_EQ(ui.UnexpectedQuestions(), 1);
    EXPECT_EQ(ui.StatusTexts().back(), "Please Wait");
}

TEST(UiServices, AQueuedAnswerTheButtonsDoNotOfferIsNotUsed)
{
    ScriptedUiServices ui;
    UiServices& services = ui;
    ui.QueueAnswer(Answer::Retry);
    // Retry is not among the Yes and No buttons, so the cautious No comes back and the question
    // counts as unexpected. Retry stays queued and answers the next question that offers it.
    EXPECT_EQ(services.Ask("Continue?", AskButtons::YesNo), Answer::No);
    EXPECT_EQ(ui.UnexpectedQuestions(), 1);
    EXPECT_EQ(services.Ask("Save failed", AskButtons::RetryCancel), Answer::Retry);
}

TEST(UiServices, EscapeIsPressedAtTheScriptedPoll)
{
    ScriptedUiServices ui;
    // The count starts at 1 and the press is used up by the poll that sees it: false, false, true,
    // false.
    ui.PressEscapeAtPoll(3);
    EXPECT_FALSE(ui.EscapePressed());
    EXPECT_FALSE(ui.EscapePressed());
    EXPECT_TRUE(ui.EscapePressed());
    EXPECT_FALSE(ui.EscapePressed());
}

TEST(UiServices, TheDefaultServicesAnswerCautiouslyOnceTheScriptIsGone)
{
    {
        // The script lives just for this block, so the question below reaches the default
        // services.
        ScriptedUiServices ui;
    }
    EXPECT_EQ(UiServices::Current().Ask("Delete the job?", AskButtons::YesNo), Answer::No);
    EXPECT_EQ(CautiousAnswer(AskButtons::OkCancel), Answer::Cancel);
    EXPECT_EQ(CautiousAnswer(AskButtons::AbortRetryIgnore), Answer::Abort);
    EXPECT_EQ(CautiousAnswer(AskButtons::Ok), Answer::Ok);
}

}  // namespace
}  // namespace qm
