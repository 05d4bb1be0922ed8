#pragma once

#include "common/LineStrips3D.h"
#include "surface/Camera3D.h"

#include <string>
#include <vector>

namespace qm {

class CPointStore;
class CTriangleSet;
struct ViewDisplaySettings;

// Filled triangles of one pass in the 3D view's drawing space: three vertices a triangle, each with
// the triangle's normal.
struct TrianglePass3D {
    std::vector<float> vertices;
    std::vector<float> normals;
    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
};

// The model's valid triangles in counter-clockwise plan order, split by their design flags: those
// whose flags are all set (every triangle of a Natural or Design surface) and the rest.
struct TriangleArrays3D {
    TrianglePass3D design;
    TrianglePass3D other;
};
TriangleArrays3D BuildTriangleArrays(const CTriangleSet& model, const DrawingMapping3D& mapping);

// The normal of the triangle p1, p2, p3 given as (E, H, N) components in the mirrored drawing
// space, divided by its length when that is above 0.001.
std::array<double, 3> MirroredNormal(const std::array<double, 3>& p1, const std::array<double, 3>& p2,
                                     const std::array<double, 3>& p3);

// What the point labels of the 3D view show, from the view's display settings: at most one label a
// point, the number before the height before the code.
struct PointLabelRules {
    bool numbers = false;
    bool numbersInRange = false;
    int numbersFrom = 0;
    int numbersTo = 0;
    bool heights = false;
    bool heightsInRange = false;
    double heightsFrom = 0.0;
    double heightsTo = 0.0;
    bool codes = false;
    bool codesInRange = false;
    std::string codesFrom;
    std::string codesTo;
    // The points drawn: all, or those of the number range.
    bool pointsInRange = false;
    int pointsFrom = 0;
    int pointsTo = 0;

    static PointLabelRules Of(const ViewDisplaySettings& display);
    friend bool operator==(const PointLabelRules&, const PointLabelRules&) = default;
};

struct PointLabel3D {
    std::array<float, 3> position{};
    std::string text;
};

// The job's live points in drawing space (those of the view's number range, with a height), their
// labels, and the extents of the points whose height is not null, which frame the view.
struct PointArrays3D {
    std::vector<float> vertices;
    std::vector<PointLabel3D> labels;
    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
};
PointArrays3D BuildPointArrays(CPointStore& store, const PointLabelRules& rules,
                               const DrawingMapping3D& mapping);
Extents3D PointExtentsWithHeights(CPointStore& store);

}  // namespace qm
