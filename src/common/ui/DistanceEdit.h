#pragma once

#include "common/ui/PickEntryEdit.h"

namespace qm {

// An edit for a distance in the job's distance input unit: P and D picks give the distance
// between the picked positions.
class CDistanceEdit : public CPickEntryEdit {
    Q_OBJECT

public:
    explicit CDistanceEdit(QWidget* parent = nullptr);

protected:
    std::string Prompt() const override;
    void CheckOnLeave() override;
    std::string ValueBetween(const PickedPosition& first, const PickedPosition& second) const override;
    bool PromptsSecondPoint() const override { return false; }
};

}  // namespace qm
