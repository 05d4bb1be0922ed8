#pragma once

#include "common/WorldPoint.h"

#include <functional>
#include <string>
#include <vector>

namespace qm {

class CalcMsgReceiver;
class CQm1Doc;
class CStructure;
struct StructureVertex;

// The layer, code and description of the points an insertion adds.
inline constexpr char kStructureLayer[] = "structure";
inline constexpr char kStructureCode[] = "$struct";
// The description of an inserted point: the rotation as given (d.mmss).
std::string StructureRotationDescription(double rotation);

// Where a stored vertex lands when the structure's insertion point is placed at the position with
// the scale and the rotation (d.mmss; 90 keeps the stored offsets): the offset turns clockwise by
// the rotation less 90 degrees and is scaled.
WorldPoint PlaceStructureVertex(const StructureVertex& vertex, const WorldPoint& at, double scale,
                                double rotation);

// Sends the placed outline to the view as inverted figures (lines and arcs of "CalcMsg"), so that
// the same outline sent again disappears. Nothing without content.
void PreviewStructure(CalcMsgReceiver& view, const CStructure& structure, const WorldPoint& at, double scale,
                      double rotation);

// Chooses among the points a placement could snap to: candidates are record indexes, nearest
// first; the chosen one is moved to the front.
using SnapPointChooser = std::function<void(std::vector<int>& candidates)>;

// What an insertion is told.
struct StructurePlacement {
    WorldPoint at;
    // Above 0.001: the live points within this distance are snapped to, the nearest unless the
    // chooser picks another among several.
    double snapTolerance = 0.0;
    double scale = 1.0;
    double rotation = 90.0;  // d.mmss
    // The number of the first new point; -1 after the job's highest number.
    int firstNumber = -1;
    SnapPointChooser choosePoint;
};

// Inserts the structure's segments as new points on the layer "structure" and strings of a new
// folder named after the structure, merged into the job's folder of that name. The stored heights
// are relative to the insertion point: they become absolute by the height of the point snapped to,
// and are stored missing when nothing with a height was snapped to. Returns the number of points
// added; nothing without content.
int InsertStructure(CQm1Doc& document, const CStructure& structure, const StructurePlacement& placement);

}  // namespace qm
