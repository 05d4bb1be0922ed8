#pragma once

#include "common/ui/PickEntryEdit.h"

namespace qm {

// An edit for a bearing in the job's bearing input unit: P, D picks; L and R turn a whole-circle
// d.mmss bearing by a right angle; "bearing+angle" and "bearing-angle" are completed and the
// ranges checked when it loses the focus.
class CBearingEdit : public CPickEntryEdit {
    Q_OBJECT

public:
    explicit CBearingEdit(QWidget* parent = nullptr);

protected:
    std::string Prompt() const override;
    void CheckOnLeave() override;
    std::string ValueBetween(const PickedPosition& first, const PickedPosition& second) const override;
    bool OnCommandLetter(char letter) override;

private:
    // Whether the job types bearings in quadrants, with the quadrant as the first digit.
    bool TypedInQuadrants() const;
};

}  // namespace qm
