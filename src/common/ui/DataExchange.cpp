/*
 * Moves values between a dialog's variables and its edit boxes, in the one direction set when the
 * DataExchange is made. A typical exchange asks Runs, then either writes formatted text into the
 * box or gives SaveOrFail a reader that returns an empty optional for text it cannot take. The
 * first refusal reaches Fail, which records the box, and from then on Runs stops the rest of the
 * pass. Members saved before the failure keep their new values, so a caller must test Failed()
 * before using them.
 */
#include "common/ui/DataExchange.h"

#include "common/NumberText.h"
#include "common/ValueExchange.h"
#include "common/ui/AngleEdit.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QLineEdit>

namespace qm {

namespace {

constexpr char kEnterBearing[] = "Please enter a bearing.";
constexpr char kEnterAngle[] = "Please enter an angle.";
constexpr char kEnterDistance[] = "Please enter a distance.";
constexpr char kEnterInteger[] = "Please enter an integer.";
constexpr char kEnterNumber[] = "Please enter a number.";
constexpr char kEnterNumberOrNull[] = "Please enter a number or NULL.";
constexpr char kIntegerRange[] = "Please enter an integer between %d and %d.";
constexpr char kNumberRange[] = "Please enter a number between %g and %g.";

// Whether an exchange runs: the pass has not failed and there is a box.
bool Runs(const DataExchange& dx, const QLineEdit* edit)
{
    return dx.Active() && edit != nullptr;
}

// Reads a box through read, which gives none for a text it cannot take; that fails the pass with the
// message and leaves the member.
template <typename T, typename Read>
void SaveOrFail(DataExchange& dx, QLineEdit* edit, T& value, Read read, const char* message)
{
    // An accepted value is converted to the member's own type, so one template serves the int and
    // double members.
    if (const auto typed = read(EditText(edit)))
        value = static_cast<T>(*typed);
    else
        dx.Fail(edit, message);
}

// The message of a bearing box: an angle edit holds an angle.
const char* EnterBearingMessage(const QLineEdit* edit)
{
    return qobject_cast<const CAngleEdit*>(edit) != nullptr ? kEnterAngle : kEnterBearing;
}

}  // namespace

void DataExchange::Fail(QLineEdit* edit, const std::string& message)
{
    // A later failure must not show a second message or take the focus from the box that failed
    // first.
    if (Failed())
        return;
    // The box is recorded before the message shows, so the pass already counts as failed while the
    // message is up. The focus moves last, which leaves the text selected and ready to be typed
    // over.
    failedControl_ = edit;
    UiServices::Current().Message(message, MessageIcon::Warning);
    if (edit != nullptr) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

std::string EditText(const QLineEdit* edit)
{
    return Utf8ToCp1252(edit->text().toStdString());
}

void SetEditText(QLineEdit* edit, const std::string& text)
{
    edit->setText(QString::fromStdString(Cp1252ToUtf8(text)));
}

void DDX_Bearing(DataExchange& dx, QLineEdit* edit, double& dms, int angleUnit, bool signedFlag)
{
    if (!Runs(dx, edit))
        return;
    // The lambda carries the unit and the sign flag to a reader that SaveOrFail calls with the
    // text alone. It runs before this function returns, so capturing by reference holds.
    if (dx.IsSaving())
        SaveOrFail(
            dx, edit, dms,
            [&](const std::string& text) { return ReadBearingField(text, angleUnit, signedFlag); },
            EnterBearingMessage(edit));
    else
        SetEditText(edit, BearingFieldText(dms, angleUnit));
}

void DDX_Distance(DataExchange& dx, QLineEdit* edit, double& metres, int distanceUnit, int precision)
{
    if (!Runs(dx, edit))
        return;
    // A blank box on saving is neither read nor refused: metres keeps its old value and the pass
    // goes on.
    if (!dx.IsSaving())
        SetEditText(edit, DistanceFieldText(metres, distanceUnit, precision));
    else if (!IsBlankDistanceField(EditText(edit)))
        SaveOrFail(
            dx, edit, metres, [&](const std::string& text) { return ReadDistanceField(text, distanceUnit); },
            kEnterDistance);
}

void DDX_Area(DataExchange& dx, QLineEdit* edit, double& squareMetres, int distanceUnit, int precision)
{
    if (!Runs(dx, edit))
        return;
    if (dx.IsSaving())
        SaveOrFail(
            dx, edit, squareMetres,
            [&](const std::string& text) { return ReadAreaField(text, distanceUnit); }, kEnterNumber);
    else
        SetEditText(edit, AreaFieldText(squareMetres, distanceUnit, precision));
}

void DDX_RequiredBearing(DataExchange& dx, QLineEdit* edit, double& dms, int angleUnit, bool signedFlag)
{
    if (!Runs(dx, edit))
        return;
    // Loading is the same as for the optional value; only the reader used on saving is stricter.
    if (!dx.IsSaving()) {
        DDX_Bearing(dx, edit, dms, angleUnit, signedFlag);
        return;
    }
    SaveOrFail(
        dx, edit, dms,
        [&](const std::string& text) { return ReadRequiredBearingField(text, angleUnit, signedFlag); },
        EnterBearingMessage(edit));
}

void DDX_RequiredDistance(DataExchange& dx, QLineEdit* edit, double& metres, int distanceUnit, int precision)
{
    if (!Runs(dx, edit))
        return;
    if (!dx.IsSaving()) {
        DDX_Distance(dx, edit, metres, distanceUnit, precision);
        return;
    }
    // There is no blank test here as in DDX_Distance, so an empty box reaches the reader and is
    // refused.
    SaveOrFail(
        dx, edit, metres,
        [&](const std::string& text) { return ReadRequiredDistanceField(text, distanceUnit); },
        kEnterDistance);
}

void DDX_NullableDouble(DataExchange& dx, QLineEdit* edit, double& value, int precision)
{
    if (!Runs(dx, edit))
        return;
    if (dx.IsSaving())
        SaveOrFail(dx, edit, value, ReadNullableDoubleField, kEnterNumberOrNull);
    else
        SetEditText(edit, NullableDoubleFieldText(value, precision));
}

void DDX_NullableReal(DataExchange& dx, QLineEdit* edit, float& value, int precision)
{
    // The value goes through a double so that the double exchange can be reused. When nothing is
    // read, on loading or after a failure, wide still holds the original and narrowing it back
    // changes nothing.
    double wide = value;
    DDX_NullableDouble(dx, edit, wide, precision);
    value = static_cast<float>(wide);
}

void DDX_NullableInt(DataExchange& dx, QLineEdit* edit, int& value)
{
    if (!Runs(dx, edit))
        return;
    if (dx.IsSaving())
        SaveOrFail(dx, edit, value, ReadNullableIntField, kEnterInteger);
    else
        SetEditText(edit, NullableIntFieldText(value));
}

void DDX_Int(DataExchange& dx, QLineEdit* edit, int& value)
{
    if (!Runs(dx, edit))
        return;
    if (dx.IsSaving())
        SaveOrFail(dx, edit, value, ReadIntField, kEnterInteger);
    else
        SetEditText(edit, IntFieldText(value));
}

void DDX_PointNumber(DataExchange& dx, QLineEdit* edit, int& number)
{
    if (!Runs(dx, edit))
        return;
    if (dx.IsSaving())
        SaveOrFail(dx, edit, number, ReadPointNumberField, kPointNumberMessage);
    else
        SetEditText(edit, IntFieldText(number));
}

void DDX_Double(DataExchange& dx, QLineEdit* edit, double& value)
{
    if (!Runs(dx, edit))
        return;
    if (dx.IsSaving())
        SaveOrFail(dx, edit, value, ReadDoubleField, kEnterNumber);
    else
        SetEditText(edit, DoubleFieldText(value));
}

void DDX_Text(DataExchange& dx, QLineEdit* edit, std::string& value)
{
    if (!Runs(dx, edit))
        return;
    // Any text is accepted, so this exchange cannot fail the pass.
    if (dx.IsSaving())
        value = EditText(edit);
    else
        SetEditText(edit, value);
}

void DDV_MinMaxInt(DataExchange& dx, QLineEdit* edit, int value, int minimum, int maximum)
{
    if (!Runs(dx, edit) || !dx.IsSaving())
        return;
    // Both bounds are allowed: with 1 and 10, a 10 passes and an 11 fails. The exchange before it
    // has already stored the value, so a failure here leaves the member out of range.
    if (value < minimum || value > maximum)
        dx.Fail(edit, FormatC(kIntegerRange, minimum, maximum));
}

void DDV_MinMaxDouble(DataExchange& dx, QLineEdit* edit, double value, double minimum, double maximum)
{
    if (!Runs(dx, edit) || !dx.IsSaving())
        return;
    // A null is the plain number 1e15 here, so it fails against any smaller maximum.
    if (value < minimum || value > maximum)
        dx.Fail(edit, FormatC(kNumberRange, minimum, maximum));
}

}  // namespace qm
