#pragma once

#include "document/ui/CalculationDialog.h"

namespace qm {

struct PlaneMotion;

// What Rotate, Translate and the similarity transformation of the selected points share: the
// dialog opens on the job's point selection sorted by number, runs its motion once on OK and then
// closes, with the views drawn again; the selection stays as it was. A picked point goes into the
// point field that last had the focus.
class CMoveSelectionDlg : public CCalculationDialog {
    Q_OBJECT

public:
    // What Enter does in a field: move on to the next control (OK then runs only while the OK
    // button has the focus), or run OK at once.
    enum class EnterKey { WalksFields, RunsOk };

    CMoveSelectionDlg(const CalculationSetting& setting, EnterKey enter, QWidget* parent = nullptr);

protected:
    virtual void OnOK() = 0;
    // Moves the selected points by the motion (those on locked layers stay), redraws the views and
    // closes the dialog.
    void MoveSelectionAndClose(const PlaneMotion& motion);

    void keyPressEvent(QKeyEvent* event) override;

private:
    EnterKey enter_;
};

}  // namespace qm
