/*
 * Keeps what the tested code shows or asks the user in lists a test can read, and plays the user's
 * part from a script. Ask takes the front of the answer queue when Offers finds it among the
 * question's buttons, else CautiousAnswer decides. EscapePressed runs down a counter that the test
 * set.
 */
#include "testing/ScriptedUiServices.h"

namespace qm {

namespace {

bool Offers(AskButtons buttons, Answer answer)
{
    switch (buttons) {
    case AskButtons::Ok: return answer == Answer::Ok;
    case AskButtons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
    case AskButtons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    case AskButtons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    case AskButtons::RetryCancel: return answer == Answer::Retry || answer == Answer::Cancel;
    case AskButtons::RetryCancelDiscard:
        return answer == Answer::Retry || answer == Answer::Cancel || answer == Answer::Discard;
    case AskButtons::AbortRetryIgnore:
        return answer == Answer::Abort || answer == Answer::Retry || answer == Answer::Ignore;
    }
    return false;
}

}  // namespace

// Queued answers, progress, wait cursor depth and the Escape counters survive this, so a script
// set up earlier still runs.
void ScriptedUiServices::ClearRecords()
{
    messages_.clear();
    questions_.clear();
    statusTexts_.clear();
    paneTexts_.clear();
    pointNumbers_.clear();
    unexpectedQuestions_ = 0;
}

void ScriptedUiServices::Message(const std::string& text, MessageIcon)
{
    messages_.push_back(text);
}

Answer ScriptedUiServices::Ask(const std::string& text, AskButtons buttons, MessageIcon)
{
    Answer answer = CautiousAnswer(buttons);
    // An answer the buttons do not offer stays at the front: a queued Yes outlasts an OkCancel
    // question and serves a later YesNo.
    if (!answers_.empty() && Offers(buttons, answers_.front())) {
        answer = answers_.front();
        answers_.pop_front();
    } else {
        ++unexpectedQuestions_;
    }
    questions_.push_back({text, buttons, answer});
    return answer;
}

void ScriptedUiServices::Status(const std::string& text)
{
    statusTexts_.push_back(text);
}

void ScriptedUiServices::Progress(long done, long total)
{
    progressDone_ = done;
    progressTotal_ = total;
}

bool ScriptedUiServices::EscapePressed()
{
    ++escapePolls_;
    // Set to 2, the counter goes to 1 at the first poll and to 0 at the second, which alone
    // returns true.
    if (escapeCountdown_ > 0 && --escapeCountdown_ == 0)
        return true;
    return false;
}

}  // namespace qm
