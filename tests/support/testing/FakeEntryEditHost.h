#pragma once

#include "common/ui/EntryEditHost.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A plan view as the entry edits see it: the units it is given, and a record of what the edits ask
// of it, with the status-bar prompt line as it stands.
class FakeEntryEditHost : public EntryEditHost {
public:
    std::optional<int> BearingInputUnit() const override { return bearingUnit; }
    std::optional<int> DistanceInputUnit() const override { return distanceUnit; }
    void RequestPick(int request, QObject* edit) override { pickRequests.emplace_back(request, edit); }
    void SnapPointNumber(int number) override { snappedNumbers.push_back(number); }
    void ShowPrompt(const std::string& text) override
    {
        prompts.push_back(text);
        promptLine_ = text;
    }
    void HidePrompt() override
    {
        ++promptsHidden;
        promptLine_.clear();
    }
    bool PickAtLastMousePosition() override
    {
        ++mousePicks;
        return true;
    }

    std::optional<int> bearingUnit;
    std::optional<int> distanceUnit;
    std::vector<std::pair<int, QObject*>> pickRequests;
    std::vector<int> snappedNumbers;
    std::vector<std::string> prompts;
    int promptsHidden = 0;
    int mousePicks = 0;

    // The prompt line now: the last text shown, empty when hidden since.
    const std::string& PromptLine() const { return promptLine_; }

private:
    std::string promptLine_;
};

}  // namespace qm::test
