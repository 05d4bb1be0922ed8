#pragma once

#include <string>
#include <string_view>

#include "common/UnitTables.h"

namespace qm {

// Conversions between metres and the display units, and the texts of lengths and angles in those
// units. Unit codes are those of UnitTables.h; a distance code outside 0..5 behaves as metres.

inline constexpr char kNoBearingText[] = "NO BEARING.";

// Lengths, areas and volumes between metres and a display unit.
void MetresToDisplay(int unit, double& length);
double MetresToDisplayValue(int unit, double length);
void DisplayToMetres(int unit, double& length);
void AreaToDisplay(int unit, double& area);
void DisplayAreaToMetres(int unit, double& area);
void VolumeToDisplay(int unit, double& volume);

// A length in display units as text: feet and inches ("6' 6 11/16") for unit 2, else "%*.*f" with
// the width and precision. The text is at least width long; a negative width or precision counts
// as 0.
void FormatDistance(int unit, double length, std::string& text, int width, int precision);
std::string FormatDistanceString(int unit, double length, int width, int precision);

// Appends a blank when asked, then the unit's suffix ("m", "ft", ...); unit 2 appends no suffix to
// a text that already holds a feet mark.
void AppendDistanceSuffix(int unit, std::string& text, bool blank);

// Appends a blank when asked, then the unit's short name, in brackets when asked. An angle code
// outside 0..3 appends nothing.
void AppendDistanceUnitName(int unit, std::string& text, bool blank, bool bracket);
void AppendAngleUnitName(int unit, std::string& text, bool blank, bool bracket);

// A distance typed in display units, in metres. Units 1 and 2 also read feet and inches: "-5'6",
// "5'10 3/4", "5'10\" 3/4", "5'103/4". Other texts read the number at their start (0 when there is
// none). kNullValue when the value is not finite, such as an inch fraction over 0.
double ParseDistance(int unit, std::string_view text);

// An angle in radians as text in the angle unit, at least width long: degrees " 90°00'00"",
// grads "100.0000g", mils "1600.000mil", quadrants "N45°00'00"W". -1 gives "NO BEARING."; a null
// or non-finite angle gives width blanks; an angle code outside 0..3 leaves the text.
void FormatAngle(int unit, double radians, std::string& text, int width);
std::string FormatBearingString(int unit, double radians, int width);

// A value typed in the angle unit as a d.mmss value. Quadrant values carry the quadrant in their
// hundreds (245.3 is S45°30'E). A null value and an angle code outside 0..3 leave the value.
void DisplayAngleToDms(int unit, double& angle);

// The number at the start of the text, through DisplayAngleToDms; kNullValue when it is not finite.
double ParseAngleValue(int unit, std::string_view text);

}  // namespace qm
