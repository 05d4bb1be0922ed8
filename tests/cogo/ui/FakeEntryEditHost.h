#pragma once

#include "common/ui/EntryEditHost.h"

#include <optional>
#include <string>
#include <vector>

namespace qm::test {

// The plan view as the entry edits see it: fixed units, and a status-bar prompt line that keeps
// every prompt shown (an empty text when it was hidden).
class FakeEntryEditHost final : public EntryEditHost {
public:
    std::optional<int> BearingInputUnit() const override { return bearingUnit; }
    std::optional<int> DistanceInputUnit() const override { return distanceUnit; }
    void RequestPick(int request, QObject*) override { pickRequests.push_back(request); }
    void SnapPointNumber(int number) override { snappedNumbers.push_back(number); }
    void ShowPrompt(const std::string& text) override { prompts.push_back(text); }
    void HidePrompt() override { prompts.emplace_back(); }
    bool PickAtLastMousePosition() override { return false; }

    // The prompt line now: the last text shown, empty when hidden.
    std::string PromptLine() const { return prompts.empty() ? std::string() : prompts.back(); }

    std::optional<int> bearingUnit = 0;
    std::optional<int> distanceUnit = 0;
    std::vector<int> pickRequests;
    std::vector<int> snappedNumbers;
    std::vector<std::string> prompts;
};

}  // namespace qm::test
