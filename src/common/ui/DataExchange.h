#pragma once

#include <string>

class QLineEdit;
class QWidget;

namespace qm {

// One pass of moving values between a dialog's members and its edit boxes: loading writes the
// members into the boxes, saving reads the boxes into the members. A box whose text cannot be
// taken fails the pass: its message is shown, the focus goes to the box with its text selected,
// and every later exchange of the pass is skipped, so the caller stops (Apply, OK) at once.
class DataExchange {
public:
    explicit DataExchange(bool saving) : saving_(saving) {}

    bool IsSaving() const { return saving_; }
    bool Failed() const { return failedControl_ != nullptr; }
    QWidget* FailedControl() const { return failedControl_; }

    // Shows the message (UTF-8 text), focuses the box and fails the pass. Only the first
    // failure of a pass counts.
    void Fail(QLineEdit* edit, const std::string& message);
    // Whether an exchange still runs: not after a failure.
    bool Active() const { return !Failed(); }

private:
    bool saving_;
    QWidget* failedControl_ = nullptr;
};

// The survey values (null: 1e15 typed as NULL in any case, shown as "null"; see the core
// functions in common/ValueExchange.h for the rules of each). Saving a text that is not a value of
// the box's kind fails the pass with the box's message: "Please enter a bearing." (an angle edit,
// CAngleEdit: "Please enter an angle."), "Please enter a distance.", "Please enter a number." for an
// area, "Please enter a number or NULL." and "Please enter an integer.".

// A bearing or angle as a d.mmss value, typed and shown in the angle unit; signedFlag lets a
// leading minus through and treats the quadrant unit as degrees.
void DDX_Bearing(DataExchange& dx, QLineEdit* edit, double& dms, int angleUnit, bool signedFlag);
// A length in metres, typed and shown in the distance unit; an empty box leaves the value, and
// -99999 (a blank distance) is shown as an empty box.
void DDX_Distance(DataExchange& dx, QLineEdit* edit, double& metres, int distanceUnit, int precision);
// An area in square metres, typed and shown in the square of the distance unit.
void DDX_Area(DataExchange& dx, QLineEdit* edit, double& squareMetres, int distanceUnit, int precision);
// The same for a value the calculation needs: saving fails the pass with the box's message also when
// the box is empty or holds NULL.
void DDX_RequiredBearing(DataExchange& dx, QLineEdit* edit, double& dms, int angleUnit, bool signedFlag);
void DDX_RequiredDistance(DataExchange& dx, QLineEdit* edit, double& metres, int distanceUnit, int precision);
// Plain numbers that may be null.
void DDX_NullableDouble(DataExchange& dx, QLineEdit* edit, double& value, int precision);
void DDX_NullableReal(DataExchange& dx, QLineEdit* edit, float& value, int precision);
// A whole number; NULL reads as 0.
void DDX_NullableInt(DataExchange& dx, QLineEdit* edit, int& value);

// The plain exchanges of the dialogs: a whole number ("Please enter an integer." when the text is
// none), a decimal number ("Please enter a number."), a text (Windows-1252 in the member).
void DDX_Int(DataExchange& dx, QLineEdit* edit, int& value);
void DDX_Double(DataExchange& dx, QLineEdit* edit, double& value);
void DDX_Text(DataExchange& dx, QLineEdit* edit, std::string& value);
// A point number: loaded as a plain number; saving fails the pass with kPointNumberMessage unless
// the text is a whole number of 1 or more.
void DDX_PointNumber(DataExchange& dx, QLineEdit* edit, int& number);
// The range check of a whole number after its exchange, when saving: "Please enter an integer
// between %d and %d." and the pass fails.
void DDV_MinMaxInt(DataExchange& dx, QLineEdit* edit, int value, int minimum, int maximum);
// The same for a decimal number: "Please enter a number between %g and %g.".
void DDV_MinMaxDouble(DataExchange& dx, QLineEdit* edit, double value, double minimum, double maximum);

// A box's text as Windows-1252 bytes, and a new text for it: the edge between the core's texts and Qt.
std::string EditText(const QLineEdit* edit);
void SetEditText(QLineEdit* edit, const std::string& text);

}  // namespace qm
