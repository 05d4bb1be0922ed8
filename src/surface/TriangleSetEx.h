#pragma once

#include "surface/TriangleSet.h"

#include <cstdint>

namespace qm {

// A triangle model that also changes its triangles and looks up heights: the working model of the
// job, and the temporary copies of a surface that volumes, grading and roads work on.
class CTriangleSetEx : public CTriangleSet {
public:
    CTriangleSetEx() { m_breaklineMode = 0; }

    // Takes the other model's surface number and type, point store and job path, and loads the
    // model file without a message.
    void CopyFrom(const CTriangleSet& other);
    // While breaklines are merged in, CrossSegment counts meetings at vertices and gives the common
    // part of a segment along an edge.
    void SetBreaklineMode() { m_breaklineMode = 1; }
    void ClearBreaklineMode() { m_breaklineMode = 0; }

    // The height of the model at the position through the grid index; 1e15 where no triangle holds
    // it. The same as HeightAtScan, found faster.
    double HeightAt(double easting, double northing) const;
    // The same through FindTriangleScan.
    double HeightAtScan(double easting, double northing) const;
    // The first valid slot in slot order that holds the position (inside or on its boundary), -1
    // when none does.
    int FindTriangleScan(double easting, double northing) const;

    // 1 when the triangle turns right from vertex 1 to 2 to 3, else 0.
    int IsClockwise(int slot) const;
    // Sorts the vertices of every valid slot by easting: vertex 1 the westernmost (within 0.001),
    // vertex 3 east of vertex 2. Returns 0.
    int OrderVertices();
    // New points for a slot, their record indexes found by number. Returns 0.
    int ReplaceTriangle(int slot, std::int32_t p1, std::int32_t p2, std::int32_t p3);
    // Appends a slot on the points, their record indexes found by number. Returns 0.
    int AddTriangleByNumbers(std::int32_t p1, std::int32_t p2, std::int32_t p3);
    // Brings the cached record indexes of one slot, or of every slot, up to date.
    void RefreshPointIndices(int slot);
    void RefreshAllPointIndices();

private:
    double HeightInSlot(int slot, double easting, double northing) const;
    std::uint32_t RecordOfNumber(std::int32_t number) const;
};

}  // namespace qm
