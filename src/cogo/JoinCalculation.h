#pragma once

#include "common/WorldPoint.h"

#include <optional>
#include <string>

namespace qm {

// The three kinds of join.
enum class JoinMode { Line = 0, Arc = 1, Angle = 2 };

// One end of a join: a job point with its heights (1e15: none), or a free position clicked in the
// plan, which has no heights.
struct JoinPoint {
    WorldPoint position;
    double height = 1e15;
    double designHeight = 1e15;
    bool picked = false;
};

// The units the results are shown in.
struct JoinUnits {
    int distanceOutput = 0;
    int bearingOutput = 0;
};

// The three result fields of the dialog.
struct JoinResult {
    std::string bear;   // the bearing (Line), Angle 1 (Angle), empty (Arc)
    std::string dist;   // the distance or arc length with its unit, Angle 2 (Angle)
    std::string grade;  // "4.00% (-2.00%)", "VERTICAL", "N/A"; empty (Angle)
};

inline constexpr char kCentreNeedsDirection[] = "Centre must indicate direction with + or -";
inline constexpr char kNoSpaceCentre[] = "You cannot select a point in space for a centre point";

// The grade from one end to the other over the distance: the height grade "%.2f%%", the design
// height grade "(%.2f%%)", both joined by a blank, "VERTICAL" / "(VERTICAL)" below 1 mm, "N/A" when
// either end is a clicked position or neither grade can be had.
std::string JoinGrade(const JoinPoint& from, const JoinPoint& to, double distance);

// Point 1 to point 2: bearing, distance and grade.
JoinResult JoinLine(const JoinPoint& p1, const JoinPoint& p2, const JoinUnits& units);
// The arc about the centre from P1 to P3, clockwise or not: its length and the grade P1 to P3.
JoinResult JoinArc(const JoinPoint& p1, const JoinPoint& centre, const JoinPoint& p3, bool clockwise,
                   const JoinUnits& units);
// The two angles at P2 between the directions to P1 and P3, the smaller first, in degrees.
JoinResult JoinAngle(const JoinPoint& p1, const JoinPoint& p2, const JoinPoint& p3);

// The point texts of the dialog as typed.
struct JoinTexts {
    std::string first;
    std::string second;
    std::string third;
};

// The line the join writes into the job's audit trail.
std::string JoinAuditLine(JoinMode mode, const JoinTexts& texts, const JoinResult& result);

// The point number a field's text holds: its leading integer, a centre's sign dropped.
int JoinPointNumber(const std::string& text);
// The turning sense a centre's text gives: "+" clockwise, "-" anticlockwise, none without a sign.
std::optional<bool> JoinCentreClockwise(const std::string& text);

}  // namespace qm
