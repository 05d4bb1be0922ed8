#pragma once

#include <string>

namespace qm {

class CQm1Doc;
class CStringFolder;

// How Split String cuts its string.
enum class SplitMode {
    AtPoint = 0,     // into two strings at a point, which ends the first and starts the second
    AtString = 1,    // into two strings, dropping the vertices between the line's start and end
    AtDistance = 2,  // a new string wherever a straight segment is longer than the distance
};

struct SplitRequest {
    SplitMode mode = SplitMode::AtPoint;
    int splitPoint = 0;
    int lineStart = 0;
    int lineEnd = 0;
    double distance = 0.0;
    std::string newId1;  // Windows-1252
    std::string newId2;
};

// The field a refusal puts the focus on.
enum class SplitField { None, SplitPoint, LineStart, LineEnd, NewId1, NewId2 };

// Why the split was refused (empty message when it was made) and the field to correct.
struct SplitRefusal {
    std::string message;
    SplitField field = SplitField::None;
};

// Splits string s of the folder as asked: the new strings are appended to the folder with the old
// string's colour, line type and line width, an empty class and visible, each becoming the folder's
// current string; then the old string is removed through the document and the string selection
// emptied. Arc centres are never a split point or a line end, and Split at Dist cuts neither an arc
// nor a segment with an end whose point is missing. A line end that comes before the line start along
// the string is taken as the start, and the start as the end.
SplitRefusal SplitString(CQm1Doc& document, CStringFolder& folder, int s, const SplitRequest& request);

// The line end proposed for a line start: the point of the vertex after the first of the string's
// first n-1 vertices whose point is the line start; 0 when none.
int ProposeLineEnd(const CStringFolder& folder, int s, int lineStart);

}  // namespace qm
