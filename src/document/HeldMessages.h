#pragma once

#include "platform/UiServices.h"

#include <string>
#include <vector>

namespace qm {

struct HeldMessage {
    std::string text;
    MessageIcon icon;
};

// The messages that the lower layers show while a job's save or close writes (the point store says
// why its files failed): held, so that one question or message after the writes says all that
// failed, and shown as they came when nothing did. Everything else goes on to the user interface.
class HeldMessages final : public UiServices {
public:
    HeldMessages() : shown_(UiServices::Current()) {}

    const std::vector<HeldMessage>& Held() const { return held_; }

    void Message(const std::string& text, MessageIcon icon) override { held_.push_back({text, icon}); }
    Answer Ask(const std::string& text, AskButtons buttons, MessageIcon icon) override
    {
        return shown_.Ask(text, buttons, icon);
    }
    void Status(const std::string& text) override { shown_.Status(text); }
    void StatusPane(int pane, const std::string& text) override { shown_.StatusPane(pane, text); }
    void StatusPointNumber(int number) override { shown_.StatusPointNumber(number); }
    void WaitCursor(bool on) override { shown_.WaitCursor(on); }
    void Progress(long done, long total) override { shown_.Progress(done, total); }
    void ProcessPendingEvents() override { shown_.ProcessPendingEvents(); }
    bool EscapePressed() override { return shown_.EscapePressed(); }

private:
    UiServices& shown_;
    std::vector<HeldMessage> held_;
    ScopedInstall<UiServices> install_{*this};
};

}  // namespace qm
