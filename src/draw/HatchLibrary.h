#pragma once

#include "platform/DrawingTypes.h"

#include <string>
#include <vector>

namespace qm {

class DeviceContext;
class DrawingAbortCheck;

// One family of parallel lines of a hatch pattern, in the hatch file's units (125 device units
// each). Angles turn anticlockwise as the drawing is seen, from the device's x axis. The first line
// passes through the hatch origin moved by (originX, originY); each next line starts from the one
// before moved offsetAlong along the lines and offsetAcross to their left, and the dashes of every
// line repeat from its own starting point.
struct HatchFamily {
    double angle = 0.0;  // degrees
    double originX = 0.0;
    double originY = 0.0;
    double offsetAlong = 0.0;
    double offsetAcross = 0.0;
    // A value of 0.001 or more is a dash of that length, one below -0.001 a gap of its absolute
    // length, any other a dot; none: solid lines.
    std::vector<double> dashes;
};

// A named hatch pattern: its families in file order.
struct HatchPattern {
    std::string name;
    std::vector<HatchFamily> families;
};

// The hatch patterns of the installation, read from the Variable folder's hatch file: a header line
// "*NAME,description" per pattern and one line per family, "angle, x, y, along, across, dash, ...".
// Fills outlines given in device coordinates with them.
class CHatchLibrary {
public:
    CHatchLibrary() = default;

    // Reads the hatch file in place of what was read before; a file that cannot be read leaves the
    // library empty, silently. Lines are read in pieces of at most 79 characters. Lines before the
    // first header are passed over, and so is a family line of fewer than five numbers.
    void Load(const std::string& path);

    // The Variable folder's file "hatch", found without regard to case; empty when there is none.
    static std::string DefaultPath();

    // Hatches the outline (device points; closed only when its last point repeats its first) with
    // the pattern of that exact, case-sensitive name, with the pattern's origin at (originX, originY),
    // drawing with the pen selected in dc; dots are black pixels. An unknown name draws nothing.
    // Only the lines that can show inside dc's clip area are laid, so a fill costs what the device
    // shows, however far the outline reaches beyond it. With abort, Escape is polled before each
    // line; false when it stopped the fill.
    bool FillPolygon(DeviceContext& dc, double originX, double originY, const std::string& patternName,
                     const std::vector<DcPoint>& points, DrawingAbortCheck* abort = nullptr) const;

    // The patterns in file order.
    const std::vector<HatchPattern>& Patterns() const { return patterns_; }

private:
    std::vector<HatchPattern> patterns_;
};

}  // namespace qm
