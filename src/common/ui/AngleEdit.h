#pragma once

#include "common/ui/EntryEdit.h"

namespace qm {

// An edit for an angle in d.mmss form: prompts "Enter the angle" and, in degrees, checks the
// degrees, minutes and seconds when it loses the focus.
class CAngleEdit : public CEntryEdit {
    Q_OBJECT

public:
    explicit CAngleEdit(QWidget* parent = nullptr);

protected:
    std::string Prompt() const override;
    void CheckOnLeave() override;
};

}  // namespace qm
