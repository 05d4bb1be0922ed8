#pragma once

#include "platform/DrawingTypes.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qm {

// The records a drawing-export collector keeps of what the painters draw into it. Eastings,
// northings and heights are in the collector's distance unit; sizes, scales and angles as the
// painter gave them.

// An index into the collector's layer table, counting from 0.
using ExportLayerIndex = std::uint32_t;

// The Colour Index a line or polyline takes from its layer.
inline constexpr std::int32_t kAciByLayer = -1;

// One layer: its name upper-cased with every '*' removed, and the colour and line type of the
// first entity that named it.
struct ExportLayer {
    std::string name;
    Rgb colour;
    std::int16_t lineType = 1;
};

// A placed symbol; rotation is a d.mmss bearing for the DWG writer and degrees for FPF.
struct ExportSymbol {
    ExportLayerIndex layer = 0;
    std::string name;  // as the painter gave it, possibly with a file extension
    double e = 0, n = 0, z = 0;
    double scale = 1;
    double rotation = 0;
};

// An arc from start to end about the centre; a full circle has start equal to end.
struct ExportArc {
    ExportLayerIndex layer = 0;
    std::int32_t direction = 0;  // 1 clockwise from start to end, anything else anticlockwise
    double startE = 0, startN = 0;
    double centreE = 0, centreN = 0;
    double endE = 0, endN = 0;

    bool IsClockwise() const { return direction == 1; }
    // Start and end closer than 0.001 on both axes.
    bool IsFullCircle() const { return std::fabs(startE - endE) < 0.001 && std::fabs(startN - endN) < 0.001; }
};

struct ExportPoint {
    ExportLayerIndex layer = 0;
    double e = 0, n = 0, z = 0;
};

struct ExportLine {
    ExportLayerIndex layer = 0;
    double e1 = 0, n1 = 0, z1 = 0;
    double e2 = 0, n2 = 0, z2 = 0;
    std::int32_t aciColour = kAciByLayer;
};

// A vertex of a polyline; the bulge (0 for a straight segment) bends the segment to the next vertex.
struct ExportVertex {
    double e = 0, n = 0, z = 0;
    double bulge = 0;
};

struct ExportPolyline {
    ExportLayerIndex layer = 0;
    std::int16_t lineType = 1;
    std::int32_t aciColour = 0;
    std::vector<ExportVertex> vertices;
};

// Horizontal justification of a text (anything else is left) and vertical justification (anything
// else is the baseline).
inline constexpr std::uint8_t kTextCentre = 1;
inline constexpr std::uint8_t kTextRight = 2;
inline constexpr std::uint8_t kTextMiddle = 1;
inline constexpr std::uint8_t kTextTop = 2;

// A text; its point has already been moved to the baseline for top and middle justification.
struct ExportText {
    Rgb colour;
    double e = 0, n = 0, z = 0;
    double height = 0;
    double rotation = 0;  // tenths of a degree, clockwise
    std::string text;
    ExportLayerIndex layer = 0;
    std::string style;
    std::uint8_t hJust = 0;
    std::uint8_t vJust = 0;
};

// A face of four corners; a triangle repeats its third corner as the fourth.
struct Export3DFace {
    ExportLayerIndex layer = 0;
    Rgb colour;
    double e[4] = {};
    double n[4] = {};
    double z[4] = {};
};

// The markers around the lines and texts of a block in the block stream.
struct ExportBlockBegin {
    std::string name;  // "block<n>", numbered from 1
};
struct ExportBlockEnd {};

using ExportBlockEntry = std::variant<ExportLine, ExportText, ExportBlockBegin, ExportBlockEnd>;

}  // namespace qm
