#pragma once

#include "common/CoordMsg.h"

#include <span>
#include <variant>

namespace qm {

class CStringFolder;

// The opcodes of "CalcMsg", by which calculation dialogs, entry edits and the main frame ask a plan
// view to draw a result or to act. Drawing opcodes draw inverted figures: sending the same figure
// again removes it.
namespace calc_msg {
inline constexpr int kPointsStored = 1;
inline constexpr int kDialogClosing = 2;
inline constexpr int kRay = 3;
inline constexpr int kTwoCircles = 4;
inline constexpr int kRayAndCircle = 5;
inline constexpr int kAddFolder = 7;
inline constexpr int kLine = 12;
inline constexpr int kCircle = 13;
inline constexpr int kArc = 14;
inline constexpr int kSnapPointNumber = 15;
inline constexpr int kHighlightString = 16;
inline constexpr int kHighlightTriangle = 17;
inline constexpr int kAddTriangle = 18;
inline constexpr int kTriangleOutline = 19;
inline constexpr int kLeaderLine = 21;
inline constexpr int kStringDialogPicks = 22;
inline constexpr int kCalculationDialogPicks = 23;
inline constexpr int kArcPointsStored = 24;
inline constexpr int kRefresh = 25;
}  // namespace calc_msg

// Entries of a point list that are passed over, and the entry that ends a list.
inline constexpr int kSkippedPointEntry = 0xFFFF;
inline constexpr int kPointListEnd = -1;

// A bearing ray from a point (opcode 3): the bearing in d.mmss form.
struct CalcRay {
    int pointNumber = 0;
    double easting = 0.0;
    double northing = 0.0;
    double bearingDms = 0.0;
};

struct CalcCircle {
    double centreEasting = 0.0;
    double centreNorthing = 0.0;
    double radius = 0.0;
};

// Two circles (opcode 4).
struct CalcTwoCircles {
    CalcCircle first;
    CalcCircle second;
};

// A ray with its bearing in decimal degrees, and a circle (opcode 5).
struct CalcRayAndCircle {
    double easting = 0.0;
    double northing = 0.0;
    double bearingDegrees = 0.0;
    CalcCircle circle;
};

struct CalcLine {
    double easting1 = 0.0;
    double northing1 = 0.0;
    double easting2 = 0.0;
    double northing2 = 0.0;
};

// An arc from its start point about its centre to its end point (opcode 14); direction 1 is clockwise
// as seen on the screen, anything else anticlockwise.
struct CalcArc {
    double startEasting = 0.0;
    double startNorthing = 0.0;
    double centreEasting = 0.0;
    double centreNorthing = 0.0;
    double endEasting = 0.0;
    double endNorthing = 0.0;
    int direction = 0;
};

// The three corners of a triangle by point number (opcode 18).
struct CalcTrianglePoints {
    int pointNumbers[3] = {0, 0, 0};
};

// A position the leader line runs from (opcode 21).
struct CalcMarker {
    double easting = 0.0;
    double northing = 0.0;
};

// What comes with a "CalcMsg": nothing; a number (15, 17, 19); a point list ending with -1 (1); arc
// point pairs ending with a pair numbered -1 (24); a figure's record; a string folder (7, 16); or the
// dialog that is closing (2), which identifies itself so the view forgets that dialog and no other.
// It is read during the call only, except the folder of opcode 7, a new folder that the job takes.
using CalcMsgPayload = std::variant<std::monostate, int, std::span<const int>, std::span<const ArcPointPair>,
                                    CalcRay, CalcTwoCircles, CalcRayAndCircle, CalcLine, CalcCircle, CalcArc,
                                    CalcTrianglePoints, CalcMarker, CStringFolder*, const CoordMsgReceiver*>;

// A plan view as the calculation dialogs reach it.
class CalcMsgReceiver {
public:
    virtual ~CalcMsgReceiver() = default;
    // Acts on the opcode; 1 for every opcode (a payload that does not suit the opcode is ignored).
    virtual int OnCalcMsg(int opcode, const CalcMsgPayload& payload) = 0;
};

}  // namespace qm
