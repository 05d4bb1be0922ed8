#pragma once

#include "cogo/Calculated.h"
#include "document/ui/CalculationDialog.h"

class QLineEdit;
class QPushButton;

namespace qm {

class CBearingEdit;
class DataExchange;

// The frame of the offset dialogs: a new point from lines offset at right angles from known points
// and bearings. A point picked in the plan goes into the point field whose focus was the last, once
// a focus. OK or Apply (only while focused) reads the fields and calculates; the dialog stores the
// point under Next Point (which starts at the job's next point number), marks it, moves Next Point
// on and stays open for the next calculation.
class COffsetDlg : public CCalculationDialog {
    Q_OBJECT

public:
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    // The OK or Apply button's text and name.
    COffsetDlg(const CalculationSetting& setting, const char* title, const char* okText, const char* okName,
               QWidget* parent);

    // Once the controls are built: the members go into them and the first point field, whose code
    // takes the picks, gets the focus.
    void Start(QLineEdit* firstPointField, int firstCode);

    // Moves the dialog's own fields between the controls and the members.
    virtual void ExchangeFields(DataExchange& dx) = 0;
    // The new point from the fields read; none after its message was shown (a point missing, no
    // solution).
    virtual std::optional<WorldPoint> Calculate() = 0;
    // After the point was stored (or its storing cancelled by the user).
    virtual void Calculated(const WorldPoint&) {}

    QLineEdit* NextPointEdit() const { return nextPoint_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // A bearing field, attached to the view.
    CBearingEdit* MakeBearingEdit(const char* name);
    // The point of the calculation, or none after the failure's message.
    static std::optional<WorldPoint> PointOrSay(const CalculatedPoint& found);

private:
    bool ExchangeData(bool saving);
    void OnOk();

    int nextPointNumber_ = 0;
    QLineEdit* nextPoint_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
