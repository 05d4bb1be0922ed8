#pragma once

#include "common/WorldPoint.h"
#include "document/StringClassDef.h"
#include "draw/StringShapeMemo.h"
#include "platform/DrawingTypes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CStringFolder;
class DeviceContext;
struct StringDrawingState;

// The labels of a folder's strings by their class definitions: the string ID and area at the
// string's label point, the distance and bearing of each straight segment (or the radius, arc
// length, chord and chord bearing of each arc), the stored chainage and the angle at each vertex.
// Labels of segments too short to hold them are hidden or tagged by the job's short-line table.
// The annotator writes only the vertices' short-line flags and numbers and the table's entries.
class CStringAnnotator {
public:
    CStringAnnotator(CStringFolder& folder, const StringDrawingState& state);

    // Each draws on the drawing state's target in its frame (the screen's window, or the sheet at
    // the plot origin, scale and rotation) and returns false when the drawing state's abort check
    // stopped it (polled before each string).
    bool DrawIdsAndAreas();
    bool DrawDistancesAndBearings();
    bool DrawChainagesAndAngles();

    // The two label texts of the segment of string s ending at vertex j: from the first position to
    // the second, or for an arc (j its centre) from the first about the second to the third.
    void FormatSegmentLabels(bool distanceOn, bool bearingOn, int s, int j, const WorldPoint& first,
                             const WorldPoint& second, const WorldPoint& third, std::string& text1,
                             std::string& text2);

private:
    // What the segment texts of a class with those labels on depend on besides the segment.
    StringShapeMemo::TextSettings TextSettingsOf(bool distanceOn, bool bearingOn) const;

    // The font of an annotation kind as last made, for the class definition and least height it
    // was made for.
    struct KindFont {
        const CStringClassDef* classDef = nullptr;
        int minimumHeight = 0;
        Font font;
    };

    // Whether the string stops the stage: the abort check's poll.
    bool Stopped() const;
    // The class definition of string s among the definitions; none when no name matches.
    const CStringClassDef* ClassOf(int s, const std::vector<CStringClassDef>& classDefs) const;
    // Whether the labels go into a drawing export rather than onto the device.
    bool IsExport() const;
    // The short-line table's mode, "show all" without a table; whether it is being rebuilt.
    int ShortLineMode() const;
    bool IsRebuildingShortLines() const;
    // A segment's ends on the device.
    struct DeviceSegment {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        double MiddleX() const { return (x1 + x2) / 2; }
        double MiddleY() const { return (y1 + y2) / 2; }
        double Length() const { return std::hypot(x2 - x1, y2 - y1); }
    };

    // A world position on the device of the drawing state (pixels, or 0.1 mm on paper).
    void ToDevice(const WorldPoint& point, double& x, double& y) const;
    DeviceSegment ToDevice(const WorldPoint& from, const WorldPoint& to) const;
    // The segment's bearing as the device shows it: on paper turned by the plot rotation.
    double DeviceBearing(const WorldPoint& from, const WorldPoint& to) const;
    // The font of the annotation kind at its height on the device (at least minimumHeight), turned
    // by the escapement (tenths of a degree); valid until the kind's next font is asked for.
    const Font& AnnotationFont(const CStringClassDef& classDef, AnnotationKind kind, int escapement,
                               int minimumHeight);
    // The font of a segment's label along its device bearing.
    const Font& SegmentFont(const CStringClassDef& classDef, AnnotationKind kind, double deviceBearing);
    // While the short-line table is rebuilt and short segments are hidden or tagged: when a
    // segment of that device length is too short for text1 in the selected font, flags vertex j
    // of string s short with the counter's number and gives that number, moving the counter on;
    // else 0.
    int TagShortSegment(const DeviceContext& dc, int s, int j, double deviceLength, const std::string& text1,
                        int& tagCounter);

    // A text centred below the label point moved up (1) or down (-1) by half its font height, or
    // not moved (0).
    void DrawAtLabelPoint(const CStringClassDef& classDef, AnnotationKind kind, const WorldPoint& labelPoint,
                          const std::string& text, int halfHeightsUp);
    // The distance label of a straight segment; hides or tags it when it is too short (while the
    // short-line table is rebuilt). sense is the string's rotation sense.
    void DrawLineLabel(const CStringClassDef& classDef, const std::string& text1, const std::string& text2,
                       int s, int j, const WorldPoint& from, const WorldPoint& to, int sense,
                       int& tagCounter);
    // The two label lines of an arc on either side of its middle.
    void DrawArcLabel(const CStringClassDef& classDef, const std::string& text1, const std::string& text2,
                      int s, int j, const WorldPoint& start, const WorldPoint& centre, const WorldPoint& end,
                      int& tagCounter);
    // The bearing label of a straight segment, opposite its distance label.
    void DrawBearingLabel(const CStringClassDef& classDef, const std::string& text2, int s, int j,
                          const WorldPoint& from, const WorldPoint& to, int sense);

    // Into the drawing export: a label of the kind at a world position, in the kind's colour (or
    // black), on the folder's layer when the class asks for it, else the kind's layer.
    void ExportLabel(const CStringClassDef& classDef, AnnotationKind kind, bool kindColour,
                     const WorldPoint& at, double height, double rotation, const std::string& text,
                     std::uint8_t hJust, std::uint8_t vJust);
    // The middle of a segment moved 0.25 towards the side of the bearing.
    static WorldPoint BesideMiddle(const WorldPoint& from, const WorldPoint& to, double side);
    // The clockwise rotation in tenths of a degree of a label along a segment of the bearing,
    // folded into 0..pi so that it reads from the left.
    static double ExportSegmentRotation(double bearing);
    // A chainage or angle label 2.5 out from the vertex along its bisector, turned by the plot.
    void ExportVertexLabel(const CStringClassDef& classDef, AnnotationKind kind, const WorldPoint& vertex,
                           double bisector, const std::string& text);

    CStringFolder& folder_;
    const StringDrawingState& state_;
    // Made again at the start of each stage.
    std::array<KindFont, kAnnotationKindCount> kindFonts_;
};

}  // namespace qm
