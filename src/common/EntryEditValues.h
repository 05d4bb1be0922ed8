#pragma once

#include <optional>
#include <string>
#include <utility>

#include "common/CoordMsg.h"

namespace qm {

// What the entry edits of the dialogs compute from their text or from picked positions: the turns
// and completions of a typed bearing, the range checks of a typed angle or bearing, grades, and the
// value between two picked positions. Texts are Windows-1252 bytes. An absent unit means the edit
// has no job: degrees and metres.

// The text an edit is reset to after a range error.
inline constexpr char kRangeResetText[] = "0.0000";
// The value shown when a picked position is missing.
inline constexpr char kNullPickText[] = "NULL";
// The grade of a vertical slope.
inline constexpr char kVerticalGradeText[] = "999.999";

// Whether the degree, minute and second checks apply: without a job or with the angle unit degrees.
bool ChecksDegreeRanges(std::optional<int> bearingUnit);

// The message for an angle typed in d.mmss (-359 up to 359 degrees) that is out of range; none when
// it is in range.
std::optional<std::string> AngleRangeMessage(const std::string& text);
// The same for a whole-circle bearing (0 up to 359 degrees).
std::optional<std::string> BearingRangeMessage(const std::string& text);

// The bearing of the text turned a right angle to the left ('L') or right ('R'), as "%8.4f" of the
// whole-circle d.mmss value. quadrantDigit: the text may carry the quadrant in its first digit.
std::string TurnBearing(const std::string& text, char letter, bool quadrantDigit);
// Whether L and R turn the text (an empty box, or one holding a bearing in the angle unit); in any
// other text, such as NU on the way to NULL, they are letters the user types.
bool TurnsAsBearing(const std::string& text, int angleUnit);

// "bearing+angle" or "bearing-angle" (the sign after the first character) as the completed bearing,
// "%8.4f" of the d.mmss value; none when the text is neither.
std::optional<std::string> CompleteBearingSum(const std::string& text, bool quadrantDigit);

// "ha" and a d.mmss slope angle after it as the grade in percent, "%8.3f" (999.999 for a vertical
// slope); none when the text holds no "ha" with something after it.
std::optional<std::string> GradeOfSlopeAngle(const std::string& text);

// The values between two picked positions, as the edits show them: the bearing in the bearing unit
// (or "%8.4f" d.mmss without one), the distance in the distance unit (or "%8.3f" metres), the grade
// in percent. "NULL" when either position is missing.
std::string BearingBetweenPositions(const PickedPosition& first, const PickedPosition& second,
                                    std::optional<int> bearingUnit);
std::string DistanceBetweenPositions(const PickedPosition& first, const PickedPosition& second,
                                     std::optional<int> distanceUnit);
std::string GradeBetweenPositions(const PickedPosition& first, const PickedPosition& second);

// The text after a picked point number: the number and a comma in an empty text, else the number
// appended ("12," then "12,15").
std::string WithPickedPointNumber(const std::string& text, int number);

// The two point numbers around the comma of a point pair ("12,15"); none without a comma.
std::optional<std::pair<int, int>> PointPairNumbers(const std::string& text);

// Whether a character may be typed into a point list: digits, "+", ",", "-", "." and backspace.
bool IsPointListCharacter(char c);
// Whether a change of a point list's text finished a number with a comma: one character added, a
// comma, after a text that was not empty and did not end with one.
bool FinishesPointNumber(const std::string& previous, const std::string& current);

}  // namespace qm
