#pragma once

#include "platform/DrawingTypes.h"

namespace qm {

class DeviceContext;
class Metafile;

// Plays a picture onto a device context as Windows plays a metafile into a rectangle: the picture's
// frame is mapped onto destination (logical units of the context; the frame's left and top go to
// destination's left and top, so a rectangle given bottom up on a y-up page keeps the picture
// upright), turned by rotationDegrees about the destination's centre (a positive turn takes the
// picture's x axis towards the context's logical -y, as a font's escapement turns).
//
// The records are followed in order with the state they set: objects (pens, brushes, fonts;
// patterns and hatches fill as a null brush), mapping modes with window and viewport, world
// transforms, saved states, lines, polylines, polygons and poly-polygons, Bézier curves, rectangles,
// rounded rectangles, ellipses, arcs, chords and pies, paths, texts, pixels, bitmaps and pattern
// fills. Curves become polylines where the mapping turns or shears them; an arc turns Windows'
// counterclockwise on the picture's device and so on the destination. Clipping records are not
// followed. The context's own state is kept and put back; nothing else of it changes.
void PlayMetafile(const Metafile& picture, DeviceContext& dc, const DcRect& destination,
                  double rotationDegrees = 0.0);

}  // namespace qm
