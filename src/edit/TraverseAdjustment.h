#pragma once

#include "common/WorldPoint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qm {

class CPointStore;
class CQm1Doc;
class CStringFolder;

// Traverse adjustment: a traverse computed as a string of job points, its misclose (how far its
// last vertex lies from where it should be), and the distribution of the misclose over the
// vertices by the Transit or the Bowditch rule. A closed traverse should end on its first vertex,
// an open one on a control point named by number. The first vertex never moves; heights stay.

inline constexpr char kTraverseFolderMissing[] = "String Folder selected doesn't exist in this job";
inline constexpr char kTraverseStringMissing[] = "String is not contained within the string folder";
inline constexpr char kTraverseTooShort[] = "Not enough points in string to do adjustment";
inline constexpr char kTraverseControlMissing[] =
    "End control point of the open traverse not found in database";
inline constexpr char kTransitDone[] = "Transit misclose performed";
inline constexpr char kBowditchDone[] = "Bowditch misclose performed";

// The string a traverse runs along: a folder of the job and a string index in it.
struct TraverseString {
    CStringFolder* folder = nullptr;
    int stringIndex = -1;
};

// The string to work on: the one given when it is still a string of a folder of the job, else the
// string of that ID in the folder of that name (Windows-1252, the name compared exactly). The
// message when there is no such folder or string.
std::variant<TraverseString, std::string> FindTraverseString(CQm1Doc& document, const TraverseString& known,
                                                             const std::string& folderName,
                                                             const std::string& stringId);

enum class TraverseKind { Closed = 0, Open = 1 };

struct TraverseVertex {
    int number = 0;
    std::uint16_t record = 0xFFFF;
    std::optional<WorldPoint> position;  // none when the point is not in the job
    bool arcCentre = false;
};

// A traverse as read from the job: its vertices in string order, where its last vertex should be
// (the first vertex of a closed traverse, the control point of an open one) and the string's
// length along its arcs.
struct Traverse {
    TraverseKind kind = TraverseKind::Closed;
    std::vector<TraverseVertex> vertices;
    WorldPoint target;
    double stringLength = 0.0;

    const WorldPoint& Last() const { return *vertices.back().position; }
};

// Reads the traverse of the string; the message when it has fewer than 3 vertices, when the
// control point of an open traverse is not in the job, or when the point of its first or last
// vertex is missing.
std::variant<Traverse, std::string> ReadTraverse(CStringFolder& folder, int stringIndex, CPointStore& store,
                                                 TraverseKind kind, int controlPoint);

// The texts of the misclose: its bearing (in the angle unit, "NO BEARING." when there is none), its
// distance (in the distance unit, 3 decimals) and the accuracy ratio "1:n" (the string's length
// over the misclose, truncated), or "Perfect Close" when the misclose is 0.001 or less in the
// distance unit. The bearing runs from the first vertex to the last of a closed traverse, from
// the last vertex to the control point of an open one.
struct MiscloseTexts {
    std::string bearing;
    std::string distance;
    std::string accuracy;
};
MiscloseTexts Misclose(const Traverse& traverse, int angleUnit, int distanceUnit);

// Where the vertices go: the corrected position of each vertex from the second on.
struct TraverseAdjustment {
    std::vector<WorldPoint> positions;  // positions[i] for vertex i; positions[0] is the first vertex
};

// The Transit rule: each leg takes a share of the easting misclose in proportion to its easting
// difference and of the northing misclose to its northing difference. The Bowditch rule: each leg
// takes a share of both in proportion to its length. The message instead when a vertex's point is
// missing, when the string holds arc centres, or when no leg has an extent on an axis that has a
// misclose to take (an axis without misclose needs none and is not corrected).
std::variant<TraverseAdjustment, std::string> TransitAdjustment(const Traverse& traverse);
std::variant<TraverseAdjustment, std::string> BowditchAdjustment(const Traverse& traverse);

// Moves the vertices' points (all but the first) to their corrected positions.
void MoveTraversePoints(CPointStore& store, const Traverse& traverse, const TraverseAdjustment& adjustment);

}  // namespace qm
