#pragma once

namespace qm {

// Conversions between radians, decimal degrees and the d.mmss form in which angles are typed and
// kept (12.3015 is 12°30'15"). A value that is not finite is invalid: the functions that have an
// invalid result give it, the others give NaN.

// A d.mmss value as decimal degrees, brought into 0 up to 360 first.
double DmsToDegrees(double dms);

// Decimal degrees as a d.mmss value in 0 up to 360, the seconds rounded to carry into whole minutes
// and degrees.
double DegreesToDms(double degrees);

// A d.mmss value in radians; -1 when it is not a valid angle (degrees outside 0 up to 360,
// 60 minutes or more, 59.9999 seconds or more).
double DmsToRadians(double dms);

// Radians as whole degrees, whole minutes and seconds, with the seconds and minutes carried.
void RadiansToDms(double radians, int& degrees, int& minutes, double& seconds);

// Decimal degrees as a d.mmss value without wrapping or rounding.
double DegreesToDmsTruncated(double degrees);

}  // namespace qm
