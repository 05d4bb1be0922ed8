#pragma once

#include "common/WorldPoint.h"
#include "shell/tools/MouseTool.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class CQm1View;
class CStructure;

// Insert a Structure and Define Pile Location: the pending structure's outline follows the mouse
// (drawn inverted, so each move takes it away where it was and draws it where the mouse is now),
// and the press inserts it there as new points and strings of the job: on a piling grid node within
// 20 pixels, else on a point within that reach (the user choosing among several).
// m_structureMode is 1 while it is pending; the scale and rotation stay for the next structure.
class StructureTool final : public MouseTool {
public:
    explicit StructureTool(CQm1View& view);
    ~StructureTool() override;

    // The loaded structure becomes pending; placed runs after it is inserted.
    void Arm(std::unique_ptr<CStructure> structure, double scale, double rotation,
             std::function<void()> placed);

    bool IsPending() const { return m_structureMode != 0; }
    bool TakesPress() const override { return IsPending(); }
    void Press(const MousePosition& at) override;
    bool Drags() const override { return IsPending(); }
    void Move(const MousePosition& at) override;
    void Cancel() override;
    void OverlayCleared() override { shownAt_.reset(); }

    int m_structureMode = 0;
    double m_structureScale = 1.0;
    double m_structureRotation = 90.0;
    // The name of the structure taken last, offered by the next Insert a Structure.
    std::string m_lastStructureName;

private:
    // Takes the outline off the screen.
    void Erase();

    CQm1View& view_;
    std::unique_ptr<CStructure> m_structure;
    std::function<void()> placed_;
    // Where the outline is drawn now; none while it is not on the screen.
    std::optional<WorldPoint> shownAt_;
};

}  // namespace qm
