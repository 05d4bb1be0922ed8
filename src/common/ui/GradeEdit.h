#pragma once

#include "common/ui/PickEntryEdit.h"

namespace qm {

// An edit for a grade in percent: P picks give the grade between two points; "ha" and an angle
// give the grade of that slope angle.
class CGradeEdit : public CPickEntryEdit {
    Q_OBJECT

public:
    explicit CGradeEdit(QWidget* parent = nullptr);

protected:
    std::string Prompt() const override;
    void CheckOnLeave() override;
    std::string ValueBetween(const PickedPosition& first, const PickedPosition& second) const override;
    // Only P: the grade edit offers no press-and-drag pick.
    bool OnCommandLetter(char letter) override;
};

}  // namespace qm
