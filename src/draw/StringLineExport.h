#pragma once

namespace qm {

class CStringFolder;
struct StringDrawingState;

// Adds the lines of a folder's visible strings to the drawing state's export collector, in world
// coordinates with the points' heights, on the layer named after the folder in each string's colour
// and line type: a string's segments and arcs make one polyline (an arc as the bulge of its start
// vertex), begun at its first segment, and an arc from a point back to the same point a full
// circle. Vertices whose points are missing are passed over; an arc centre without a vertex after
// it ends its string. False when the drawing state's abort check stopped it (polled before each
// string).
bool ExportStringLines(CStringFolder& folder, const StringDrawingState& state);

}  // namespace qm
