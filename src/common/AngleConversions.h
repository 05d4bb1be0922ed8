#pragma once

#include <numbers>

namespace qm {

// A half turn, a quarter turn and a full turn in radians.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

// Conversions between radians, decimal degrees and the d.mmss form in which angles are typed and
// kept (12.3015 is 12°30'15"). A value that is not finite is invalid: the functions that have an
// invalid result give it, the others give NaN.

// A d.mmss value as decimal degrees. A negative value is first raised by whole d.mmss full turns
// (359.59599999, so the minutes never read 60) and a value above 360 lowered by whole turns of 360.
double DmsToDegrees(double dms);

// Decimal degrees as a d.mmss value in 0 up to 360, the seconds rounded to carry into whole minutes
// and degrees.
double DegreesToDms(double degrees);

// Whether the seconds of a d.mmss angle are in range: 0 up to 59.9999, the last place a d.mmss value
// keeps. The tiny error of a d.mmss double in its seconds is allowed for, so that 59.9999 typed as
// text and the same seconds taken from the double agree, while 60 (or 59.99999999 from the double
// of 12.3060) is out of range. The entry edits' check and DmsToRadians use this one limit.
bool IsValidDmsSeconds(double seconds);

// A bearing or angle typed as d.mmss, in radians (degrees × π/180, the calculations' own factor),
// without the checks of DmsToRadians: what the calculation dialogs turn their angles with.
inline double DmsToDirection(double dms)
{
    return DmsToDegrees(dms) * 0.017453292519943295;
}

// A d.mmss value in radians; -1 when it is not a valid angle (negative, degrees of 360 or more,
// 60 minutes or more, seconds out of range by IsValidDmsSeconds).
double DmsToRadians(double dms);

// Radians as whole degrees, whole minutes and seconds, with the seconds and minutes carried and the
// degrees kept within one turn. A value that is not finite gives 0, 0 and NaN seconds.
void RadiansToDms(double radians, int& degrees, int& minutes, double& seconds);

// Decimal degrees as a d.mmss value without wrapping or rounding.
double DegreesToDmsTruncated(double degrees);

// A value brought into 0 up to (not including) turn by whole turns, without looping, so that huge
// values finish at once; NaN when the value is not finite.
double ReduceToTurn(double value, double turn);

}  // namespace qm
