/*
 * Stands in for a real view in tests: it stores the hints, calculation messages and GPS texts it
 * is sent, in the order of arrival, and counts the folder releases, for a test to read from the
 * public members.
 */
#pragma once

#include "document/JobView.h"
#include "document/ViewDisplaySettings.h"

#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A view of a job document that records what the document tells it.
class RecordingJobView final : public JobView {
public:
    explicit RecordingJobView(const char* className = "CQm1View", bool visible = true)
        : className_(className), visible_(visible)
    {
    }

    void OnDocumentUpdate(int hint) override { hints.push_back(hint); }
    void OnStringFoldersReleasing() override { ++foldersReleased; }
    // Hands out the public member itself, so a test can preset the settings or see what the
    // document changed in them.
    ViewDisplaySettings& DisplaySettings() override { return settings; }
    bool IsViewVisible() const override { return visible_; }
    const char* ViewClassName() const override { return className_; }
    int OnCalcMsg(int opcode, int number) override
    {
        calcMessages.push_back({opcode, number});
        // The answer is a constant 1, whatever the message.
        return 1;
    }
    int OnGpsInput(const std::string& text) override
    {
        gpsTexts.push_back(text);
        return 1;
    }

    std::vector<int> hints;
    int foldersReleased = 0;
    std::vector<std::pair<int, int>> calcMessages;
    std::vector<std::string> gpsTexts;
    ViewDisplaySettings settings;

private:
    // Not owned: the text must outlive the view, as a string literal does.
    const char* className_;
    bool visible_;
};

}  // namespace qm::test
