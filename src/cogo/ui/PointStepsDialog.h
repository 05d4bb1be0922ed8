#pragma once

#include "cogo/PointSteps.h"
#include "document/ui/CalculationDialog.h"

namespace qm {

// The frame of the boundary dialogs that run at once on OK (or Enter anywhere) and carry out a
// calculation's steps: its audit-trail lines in turn with the new points, each stored under the
// next point number, marked on the plan and recorded in the trail. They take no picks by becoming
// active.
class CPointStepsDialog : public CCalculationDialog {
    Q_OBJECT

public:
    using CCalculationDialog::CCalculationDialog;

protected:
    // Carries out the steps from the next number on; false when a store was refused (the steps
    // after it are dropped). The number is the one after the last stored point afterwards.
    bool CarryOut(const PointSteps& steps, int& nextNumber);
    // Writes a line to the job's audit trail.
    void AuditLine(const std::string& line);
    // The calculation OK and Enter run.
    virtual void OnOk() = 0;

    bool TakesPicksWhenActive() const override { return false; }
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace qm
