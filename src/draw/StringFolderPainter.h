#pragma once

#include "common/WorldPoint.h"
#include "platform/DrawingTypes.h"

#include <vector>

namespace qm {

class CHatchLibrary;
class CLineTypeSet;
class CStringFolder;
struct CStringClassDef;
struct StringDrawingState;

// Draws the lines, arcs, fills and hatches of one folder's strings on the target the drawing state
// names: the plan view's screen (pixels, y down) or a printed page (sheet millimetres, handed to the
// device in tenths with y up). Strings are taken in store order; vertices whose points are missing
// are passed over. No coordinate beyond ±32000 device units ever reaches the device.
//
// The painter writes only the strings' in-view flags (MarkStringsInView) and closed flags
// (DrawFillsAndHatches, when a class definition fills or hatches).
class CStringFolderPainter {
public:
    CStringFolderPainter(CStringFolder& folder, const StringDrawingState& state);

    // Marks each string in view when its extent (the folder's string extents, arc centres
    // included) touches the world window; a string with no point at all counts as in view.
    void MarkStringsInView(double minE, double minN, double maxE, double maxN);
    // Every visible string's straight segments in its line type and its arcs, with a solid pen of
    // its line width and colour; on the screen only the strings in view. Without a device, into the
    // drawing state's export collector (ExportStringLines). False when the drawing state's abort
    // check stopped it (polled before each string).
    bool DrawLines();
    // Fills or hatches each visible closed string by the first class definition of its class name
    // that has fill or hatch on (fill wins); hatches are laid from the string's label point. False
    // when the abort check stopped it.
    bool DrawFillsAndHatches(const CHatchLibrary& hatches);

    // The label point of string s as CStringFolder::FindLabelPoint finds it (false where it finds
    // none), remembered by the positions of the string's vertices: a repaint of strings that have
    // not moved takes their label points without the search.
    static bool LabelPoint(CStringFolder& folder, int s, WorldPoint& point);

    // Moves the ends of a straight segment (drawing-frame units: pixels on the screen, sheet
    // millimetres on paper) half the string's drawing width towards each other, each end only when
    // its vertex has a circle end style.
    void InsetLineEnds(int s, int startIndex, double& x1, double& y1, int endIndex, double& x2,
                       double& y2) const;
    // Moves the ends of an arc half the drawing width along the arc (paper only); nothing moves when
    // twice the width exceeds the chord.
    void InsetArcEnds(int s, int startIndex, double& x1, double& y1, int centreIndex, double& cx, double& cy,
                      int endIndex, double& x2, double& y2) const;

private:
    // A resolved vertex: its index and point number, its world position and its position in the
    // drawing frame.
    struct Vertex {
        int index = 0;
        int pointNumber = 0;
        WorldPoint position;
        double x = 0.0;
        double y = 0.0;
    };

    bool Printing() const;
    // Device units per drawing-frame unit: tenths of a millimetre on paper, pixels on the screen.
    double DeviceFactor() const;
    void ToFrame(const WorldPoint& point, double& x, double& y) const;
    bool InDeviceRange(double x, double y) const;
    bool InDeviceRange(const Vertex& vertex) const { return InDeviceRange(vertex.x, vertex.y); }
    DcPoint ToDevice(double x, double y) const;
    // The vertex when its point exists.
    bool Resolve(int s, int i, Vertex& vertex) const;
    // The first vertex from `from` on whose point exists.
    bool NextResolved(int s, int from, Vertex& vertex) const;
    bool MovesEnd(int s, int i) const;

    // Both ends within the device's extent, where clipping would leave them as they are.
    bool OnDevice(DcPoint p1, DcPoint p2) const;
    bool IsDrawn(int s) const;
    Rgb LineColour(int s) const;
    void DrawString(int s, CLineTypeSet& lineTypes);
    // Each returns whether the segment's end becomes the vertex the next segment starts from.
    bool DrawStraight(int s, const Vertex& from, const Vertex& to, CLineTypeSet& lineTypes);
    bool DrawArc(int s, const Vertex& start, const Vertex& centre, const Vertex& end,
                 CLineTypeSet& lineTypes);
    void DrawCircle(const Vertex& start, const Vertex& centre);

    // Whether the string stops the painter: the abort check's poll.
    bool Stopped() const;
    bool AnyClassFillsOrHatches() const;
    bool QualifiesForFill(int s) const;
    const CStringClassDef* FillDefinition(int s) const;
    // The outline in device units, arcs in steps of 2.5 degrees; false when a point lies beyond
    // ±32000.
    bool BuildOutline(int s, std::vector<DcPoint>& outline) const;
    // Hatches the outline from the string's label point; false when Escape stopped the fill.
    bool Hatch(int s, const CHatchLibrary& hatches, const CStringClassDef& definition,
               const std::vector<DcPoint>& outline);

    CStringFolder& folder_;
    const StringDrawingState& state_;
    // The device's extent, taken when the lines are drawn.
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
};

}  // namespace qm
