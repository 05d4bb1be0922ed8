#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The texts of survey values in dialog fields, both ways: reading what the user typed into a field
// and writing a member's value into it. Texts are Windows-1252 bytes. A missing value is kNullValue
// (1e15), typed as NULL in any case and shown as "null"; a value of magnitude above 1e10 shows as
// null. A read takes only the first kFieldTextLimit characters of a field.

inline constexpr std::size_t kFieldTextLimit = 18;
inline constexpr char kNullFieldText[] = "null";
// The caller's marker for a distance left blank: shown as an empty field.
inline constexpr double kBlankDistance = -99999.0;

// Each read gives none when the field's text is not a value of its kind, so that the dialog refuses
// it rather than taking the number at its start (or 0) for what the user meant.

// A bearing or angle typed in the angle unit, as a d.mmss value. Quadrant letters (N10E, S 45°30' W)
// name the quadrant of the number, which is first taken as an angle in the unit (S50W in grads is
// 225.0000); without letters the quadrant unit reads the quadrant from the hundreds (245.3 is
// S45°30'E, 134.3000). Degree signs and minutes and seconds marks may be typed (12°30'15"), and the
// unit's own mark (100g, 1600mil). With signedFlag a leading minus is kept and the quadrant unit
// reads as degrees. NULL gives kNullValue. None for a text without a digit or with any other
// character (a letter, a comma, a minus that is not a leading sign).
std::optional<double> ReadBearingField(std::string_view text, int angleUnit, bool signedFlag);
// The same for a field that must hold a bearing: none also when it is empty or NULL.
std::optional<double> ReadRequiredBearingField(std::string_view text, int angleUnit, bool signedFlag);
// A d.mmss value as the angle unit shows it (FormatAngle, width 10).
std::string BearingFieldText(double dms, int angleUnit);

// Whether a distance field is left blank: empty, or only a sign. The caller keeps the value it had.
bool IsBlankDistanceField(std::string_view text);
// A length typed in the distance unit, in metres: a number, which may be followed by the unit's
// suffix (12.5m); a text with a feet mark is feet and inches (5'10 3/4) whatever the unit. NULL
// gives kNullValue. None for a blank field and for a text that is not a length.
std::optional<double> ReadDistanceField(std::string_view text, int distanceUnit);
// The same for a field that must hold a length: none also when it is NULL.
std::optional<double> ReadRequiredDistanceField(std::string_view text, int distanceUnit);
// A length in metres in the distance unit (width 8); kBlankDistance gives an empty text.
std::string DistanceFieldText(double metres, int distanceUnit, int precision);

// An area typed in the square of the distance unit, in square metres; the whole text NULL gives
// kNullValue.
std::optional<double> ReadAreaField(std::string_view text, int distanceUnit);
std::string AreaFieldText(double squareMetres, int distanceUnit, int precision);

// A plain number that may be missing: a text starting with NULL (NULL123, nullable) gives kNullValue.
std::optional<double> ReadNullableDoubleField(std::string_view text);
std::string NullableDoubleFieldText(double value, int precision);

// A whole number that fits an int; an empty field and the text NULL read as 0. Shown left-aligned in eight
// places.
std::optional<int> ReadNullableIntField(std::string_view text);
std::string NullableIntFieldText(int value);

// The plain numbers of dialogs: the whole text must be one number (blanks around it allowed); none
// when it is not, or when a whole number does not fit an int.
std::optional<int> ReadIntField(std::string_view text);
std::optional<double> ReadDoubleField(std::string_view text);
std::string IntFieldText(int value);
std::string DoubleFieldText(double value);

// A point number typed by the user: a whole number of 1 or more (0 is no point, and the store keeps
// deleted points under their negative numbers); none for any other text.
std::optional<int> ReadPointNumberField(std::string_view text);
// What the user is told when a typed point number is refused.
inline constexpr char kPointNumberMessage[] = "Please enter a point number of 1 or more.";

}  // namespace qm
