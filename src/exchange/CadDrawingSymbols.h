#pragma once

#include "exchange/CadDrawing.h"
#include "platform/DrawingTypes.h"
#include "platform/Metafile.h"

namespace qm {

// The blocks that stand for symbols in a DWG or DXF drawing.

// Draws a symbol's metafile into its block: its move-to, line-to, 16-bit polyline, ellipse and text
// records, fitted into a unit square about the middle of what they reach, y turned up. A first pass
// measures the extents, a second draws; a picture narrower or lower than 0.001 units leaves the
// block empty. Texts take the basic colour nearest to the text colour set before them; the other
// entities keep the colours of their layer.
void DrawMetafileIntoBlock(CCadDrawing& drawing, CadBlock& block, const Metafile& picture);

// The star of 12 lines a symbol gets when its metafile cannot be read, so its inserts still show.
void DrawStarIntoBlock(CCadDrawing& drawing, CadBlock& block);

// The colour number 1 to 7 of the colour's strong channels (128 or more): red 1, yellow 2, green 3,
// cyan 4, blue 5, magenta 6, and 7 for all three or none.
int NearestBasicColour(Rgb colour);

}  // namespace qm
