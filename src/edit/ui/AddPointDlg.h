#pragma once

#include "document/AddPointPrompt.h"
#include "edit/ui/FieldWalkingDialog.h"
#include "edit/ui/PointDialogFields.h"

class QLabel;
class QLineEdit;

namespace qm {

// "Add": every value of a point about to be stored, for the user to check and edit. The two
// coordinates are shown in the request's coordinate order. The request's focus field takes the
// focus (its text selected, the layer's not); without one the point number has it. Enter moves
// to the next field, except on the OK button or when a single attribute is prompted, where it
// accepts. OK needs both coordinates and whole numbers for the point and road numbers.
class CAddPointDlg : public CFieldWalkingDialog {
    Q_OBJECT

public:
    // distanceUnit: the job's distance input unit.
    CAddPointDlg(const AddPointRequest& request, int distanceUnit, QWidget* parent = nullptr);

    // After OK: the request with the user's values.
    const AddPointRequest& Request() const { return request_; }

protected:
    // Reads the fields back into the request and closes with OK; stays open when a field fails.
    void OnOK() override;
    // A single prompted attribute is accepted by the first Enter.
    bool EnterAccepts() const override { return request_.singlePrompt; }
    // The focus field is placed once the dialog is shown (and has given its first field the focus).
    void setVisible(bool visible) override;

private:
    void Exchange(DataExchange& dx);
    QLineEdit* FocusFieldEdit() const;

    AddPointRequest request_;
    int distanceUnit_;
    double firstCoordinate_ = 0.0;
    double secondCoordinate_ = 0.0;
    bool focusPlaced_ = false;

    PointFieldSet edits_;
};

}  // namespace qm
