#pragma once

#include "document/QaPrompts.h"
#include "edit/ui/QaDialog.h"

class QLineEdit;

namespace qm {

class DataExchange;

// "QA Check for Steps": the radius (0 to 1e9) and the height difference (0 to 1e8), as the profile
// section "QA Routines" kept them ("Step Radius", "Step Height Difference"); OK stores them there.
class CQaStepsDlg : public CQaDialog {
    Q_OBJECT

public:
    explicit CQaStepsDlg(QWidget* parent = nullptr);

    const StepCheckSettings& Settings() const { return settings_; }
    QLineEdit* RadiusEdit() const { return radius_; }
    QLineEdit* HeightDifferenceEdit() const { return heightDifference_; }

protected:
    bool Save() override;

private:
    void Exchange(DataExchange& dx);

    StepCheckSettings settings_;
    QLineEdit* radius_ = nullptr;
    QLineEdit* heightDifference_ = nullptr;
};

}  // namespace qm
