#pragma once

#include "document/ui/CalculationDialog.h"
#include "edit/PointEditing.h"
#include "edit/ui/PointDialogFields.h"

class QCheckBox;
class QLabel;

namespace qm {

class DataExchange;

// "Edit / Query": one point of the job with all its fields, beside the plan. The user steps through
// the points in number order (deleted points passed over), types a number or picks a point in the
// plan, and edits the fields. Before another point is shown, and on OK or Cancel, changed fields are
// offered for saving ("Save Changes to Point Number ..."): Yes writes them, No drops them, Cancel
// keeps them on screen and the point shown. The plan view draws a leader line to the point shown
// ("CalcMsg" 21, sent again to remove it).
class CEditQueryDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    // Opens on the lowest live point of the job; coordinateOrder 0 shows the easting first.
    CEditQueryDlg(const CalculationSetting& setting, int coordinateOrder, QWidget* parent = nullptr);

    // A point picked in the plan ("CoordMsg" 0) is shown, once the point number has had the focus.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;
    // Cancel, Escape or closing the window: as OK.
    void OnCancel() override;

protected:
    void RemoveFigures() override;
    void closeEvent(QCloseEvent* event) override;
    // Enter on a focused button presses it; elsewhere it moves on to the next control.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the caller goes on after the save question (Cancel, or a refused save, stays).
    enum class SaveOutcome { GoOn, Stay };

    void Exchange(DataExchange& dx);
    // Reads the fields into the members; false (with the message shown and the focus on the field)
    // when one cannot be taken.
    bool ReadFields();
    void ShowFields();
    // Empties every field of the point but its number, and clears the check boxes.
    void ClearPointFields();
    // Shows the point of that number and its leader line; "Point does not exist" when there is none.
    void LoadPoint(int number);
    // Offers the changes of the point shown for saving and writes them on Yes.
    SaveOutcome SaveChanges();
    // Puts the number of the point shown back into the number edit, the other fields as they are.
    void RestoreLoadedNumber();
    void Step(int direction);
    void OnNumberKillFocus();
    // OK, and Cancel: the changes offered for saving, then the dialog closes.
    void SaveAndClose();
    void ShowMarker(double easting, double northing);
    void FocusNumber();
    int DistanceUnit() const;

    int coordinateOrder_;
    PointFields fields_;
    ScreenCoordinates shown_;
    int number_ = 0;
    int loadedNumber_ = -99;
    double loadedEasting_ = 0.0;
    double loadedNorthing_ = 0.0;
    bool changed_ = false;
    bool numberHadFocus_ = false;
    // A handler is at work (a question may be open): focus changes it causes are not the user's.
    bool busy_ = false;
    bool closeConfirmed_ = false;
    bool markerShown_ = false;
    CalcMarker marker_;

    PointFieldSet edits_;
    QCheckBox* fixed_ = nullptr;
    QCheckBox* notInCombined_ = nullptr;
    QCheckBox* designHeightInCombined_ = nullptr;
    QCheckBox* nonContourable_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
