#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CPointStore;
class CStringFolder;
class CStringStore;

// A string definition is the text the string dialogs edit: tokens separated by commas, each a point
// number, "+n" or "-n" for the centre of a clockwise or anticlockwise arc, "*n" for a vertex whose
// point the job does not hold (written so for a loaded string), or a run "a.b" of the numbers a to b
// (counting down when b < a), runs chaining ("3.6.4" is 3, 4, 5, 6, 5, 4). Blanks and line ends
// around a token are passed over, and so is an empty token.

// One vertex a definition gives.
struct DefinitionVertex {
    int pointNumber = 0;
    int arcDirection = 0;  // kArcNone, kArcClockwise or kArcAnticlockwise
    bool written = false;  // written as a number of its own, not filled in by a run
    bool missing = false;  // written with a "*": the point is known to be missing
};

// The vertices of a definition, or why it cannot be read (then no vertices).
struct ParsedDefinition {
    std::vector<DefinitionVertex> vertices;
    std::string error;
};

// Reads a definition from left to right, in time linear in the text and the vertices. A token that
// is no number ("a", "+", "1..2"), a number of 0 or beyond the largest integer, or runs that would
// give a folder more than kMaxFolderVertices vertices are refused with a message naming the token.
ParsedDefinition ParseStringDefinition(std::string_view text);

// "Point %3d not found in database" for the first number written in the definition (not filled in
// by a run, not marked "*") that no live point of the store has; empty when every one exists.
std::string FindUnknownPoint(const ParsedDefinition& definition, CPointStore& store);

// Appends the vertices to the folder's last string (looked up in the folder's point store).
void AppendDefinition(const ParsedDefinition& definition, CStringFolder& folder);

// The definition of string s of the folder: its vertices joined by ",", a missing point's number
// after a "*", an arc centre's after its "+" or "-".
std::string FormatStringDefinition(CStringFolder& folder, int s);

// String s's vertices as the string operations show them: joined by ",", an arc centre's number after
// its "+" or "-". Walked backwards (reversed), each arc centre shows the opposite sign, as the arc
// turns the other way.
std::string FormatPlainDefinition(const CStringStore& strings, int s, bool reversed = false);

// The definition with a picked token put in at an insertion slot, and the cursor just behind it.
struct PickInsertion {
    std::string text;
    std::size_t cursor = 0;
};

// Slot 0 puts the token in front: "7,1,2,3". Slot k > 0 puts it before the (k+1)-th comma, behind
// the (k+1)-th token: slot 1 in "1,2,3" gives "1,2,7,3". A negative slot, or one beyond the commas,
// appends the token and a comma, with a comma first when the text does not end in one: "1,2,3,7,".
PickInsertion InsertPickedToken(std::string_view text, int slot, std::string_view token);

// The insertion slot of a cursor position in the text: the commas before the cursor, less a comma
// right before it, and a comma that ends the text counted wherever the cursor is past the commas
// before it. A cursor at "1,2,|3" or "1,2|,3" gives 1, at the end of "1,2,3" 2, at the end of "1,2,"
// 2 (the next pick is appended).
int InsertionSlotAt(std::string_view text, std::size_t cursor);

// The token of a picked point: "7"; of an arc point with sense 0, 1 or 2: "7", "-7" or "+7".
std::string PickedPointToken(int pointNumber);
std::string PickedArcToken(int pointNumber, int sense);

}  // namespace qm
