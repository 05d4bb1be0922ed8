#pragma once

#include <string>
#include <variant>

namespace qm {

class CStringFolder;

// A picked or stored position: "CoordMsg" 8 and 10.
struct PickedPosition {
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
};

// A picked string: "CoordMsg" 7.
struct PickedString {
    std::string folderName;
    std::string stringId;
    CStringFolder* folder = nullptr;
    int stringIndex = 0;
};

// A point of an arc with its flag (1 or 2 a centre and its turning sense, 0 a tangent point):
// "CoordMsg" 1.
struct ArcPointPair {
    int pointNumber = 0;
    int flag = 0;
};

// The codes of "CoordMsg", by which a view or the main frame hands a pick to the dialog or edit
// control waiting for it.
namespace coord_msg {
inline constexpr int kPointNumber = 0;
inline constexpr int kArcPointPair = 1;
inline constexpr int kPickedString = 7;
inline constexpr int kPosition = 8;
inline constexpr int kSnapComplete = 10;
inline constexpr int kFolderName = 11;
}  // namespace coord_msg

// What comes with a "CoordMsg": a point number (0), an arc point pair (1), a string (7), a position
// (8, 10) or a folder name (11). It is read during the call only.
using CoordMsgPayload =
    std::variant<int, ArcPointPair, const PickedString*, const PickedPosition*, const std::string*>;

// A dialog or edit control that takes picks.
class CoordMsgReceiver {
public:
    virtual ~CoordMsgReceiver() = default;
    virtual int OnCoordMsg(int code, const CoordMsgPayload& payload) = 0;
};

}  // namespace qm
