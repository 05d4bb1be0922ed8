#pragma once

#include <string>

namespace qm {

// Text forms of angles and lengths that do not depend on the job's display units. Texts are
// Windows-1252 bytes; the degree sign is the byte 0xB0. A value that is not finite gives a blank
// text as wide as the field.

inline constexpr char kDegreeSign[] = "\xB0";

// Puts blanks in front of the text until it is at least width long.
void PadToWidth(std::string& text, int width);

// A d.mmss value as degree-minute-second text: 45.3015 gives " 45°30'15"" (degrees in at least
// three places).
void FormatDmsText(double dms, std::string& text);

// A length in metres as feet, inches and sixteenths ("6' 6 11/16"), right-aligned in at least the
// length the text has on entry. An empty text stays empty.
void FormatFeetInches(double metres, std::string& text);

// Rewrites a whole-circle bearing text as a quadrant bearing: "135.0000" becomes "S 45°00'00" E",
// "45.0000" becomes "N45.0000 E"; bearings above 360 stay. The result is padded in front to the
// text's length on entry. An empty text stays empty.
void FormatQuadrantBearing(std::string& text);

// FormatQuadrantBearing when the flag is set.
void ConvertToQuadrantBearingIf(std::string& text, bool quadrant);

// The whole-circle bearing, as a d.mmss value, of a text typed or stored as a bearing: quadrant
// letters ("S 30°15'20 E"), degree signs, the drawing-text degree code "%%d". With quadrantDigit
// set and no letters, the first character is the quadrant (2, 3 or 4; anything else is 1) and an
// empty text gives 0.
double ParseBearingText(std::string text, bool quadrantDigit);

}  // namespace qm
