#pragma once

#include "platform/UiServices.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace qm {

// A UiServices for tests: records every text it is given and answers questions from a queue.
// It installs itself for its lifetime, so a test only has to create one.
class ScriptedUiServices : public UiServices {
public:
    struct Question {
        std::string text;
        AskButtons buttons;
        Answer answer;
    };

    ScriptedUiServices() = default;
    ScriptedUiServices(const ScriptedUiServices&) = delete;
    ScriptedUiServices& operator=(const ScriptedUiServices&) = delete;

    // Queues the answer to the next question. A question with no queued answer (or whose queued
    // answer its buttons do not offer) gets the cautious answer and is counted as unexpected.
    void QueueAnswer(Answer answer) { answers_.push_back(answer); }

    // Escape reads as pressed at the n-th call of EscapePressed from now (1 = the next call).
    void PressEscapeAtPoll(int n) { escapeCountdown_ = n; }

    const std::vector<std::string>& Messages() const { return messages_; }
    const std::vector<Question>& Questions() const { return questions_; }
    const std::vector<std::string>& StatusTexts() const { return statusTexts_; }
    // The last text shown in each status pane, by pane number.
    const std::map<int, std::string>& PaneTexts() const { return paneTexts_; }
    const std::vector<int>& PointNumbersShown() const { return pointNumbers_; }
    // How many wait cursors are shown now.
    int WaitCursorDepth() const { return waitCursorDepth_; }
    int UnexpectedQuestions() const { return unexpectedQuestions_; }
    long LastProgressDone() const { return progressDone_; }
    long LastProgressTotal() const { return progressTotal_; }
    int EscapePolls() const { return escapePolls_; }
    void ClearRecords();

    void Message(const std::string& text, MessageIcon icon) override;
    Answer Ask(const std::string& text, AskButtons buttons, MessageIcon icon) override;
    void Status(const std::string& text) override;
    void StatusPane(int pane, const std::string& text) override { paneTexts_[pane] = text; }
    void StatusPointNumber(int number) override { pointNumbers_.push_back(number); }
    void WaitCursor(bool on) override { waitCursorDepth_ += on ? 1 : -1; }
    void Progress(long done, long total) override;
    void ProcessPendingEvents() override {}
    bool EscapePressed() override;

private:
    std::deque<Answer> answers_;
    std::vector<std::string> messages_;
    std::vector<Question> questions_;
    std::vector<std::string> statusTexts_;
    std::map<int, std::string> paneTexts_;
    std::vector<int> pointNumbers_;
    int waitCursorDepth_ = 0;
    int unexpectedQuestions_ = 0;
    long progressDone_ = 0;
    long progressTotal_ = 0;
    int escapeCountdown_ = 0;
    int escapePolls_ = 0;
    ScopedInstall<UiServices> install_{*this};
};

}  // namespace qm
