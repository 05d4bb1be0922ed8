#pragma once

#include "surface/PolygonVertexSides.h"
#include "surface/SegmentGrid.h"
#include "surface/TriangleSet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CStringFolder;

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

    // --- Splitting along lines (TriangleSplitting.cpp) -------------------------------------------

    // Deletes every slot that does not lie inside the polygon (see ClassifyAgainstPolygon).
    void KeepInsidePolygon(const std::vector<double>& eastings, const std::vector<double>& northings);
    // Replaces every triangle the polyline crosses by smaller triangles through the crossings, which
    // become points of the job. 0, or -1 when the store took no more points (it has said why): then
    // the points this call added are deleted again and the triangles are as they were.
    int SplitAlongPolyline(const std::vector<double>& eastings, const std::vector<double>& northings);
    // Appends the triangles that replace the slot crossed at the given points; the caller deletes
    // the slot. 0; 1 when no crossing lies inside the triangle away from its corners, and nothing is
    // appended; or -1 when no store is bound or the store refused a new point (shown).
    int SplitAtCrossing(int slot, int count, const SegmentCrossingValues& eastings,
                        const SegmentCrossingValues& northings, const SegmentCrossingValues& heights);
    // The number of an extra point this object made within 0.001 of the position, or else the
    // number given, remembered for that position.
    std::int32_t ExtraPointNumber(std::int32_t number, double easting, double northing);
    // The plan box of a live triangle whose points are all in the store; false for any other slot.
    bool TriangleBox(int slot, PlanBox& box) const;
    // 0 when the line through the first two positions passes within 0.001 of the third, else 1.
    static int IsOffLine(double e1, double n1, double e2, double n2, double easting, double northing);

    // Where a live triangle lies against a polygon, by its vertices: kept (none outside and some
    // inside, or all on the boundary with the centroid inside), straddling (some inside, some
    // outside) or away (the rest).
    enum class PolygonSide { Away, Kept, Straddling };
    PolygonSide ClassifyAgainstPolygon(int slot, PolygonVertexSides& polygon) const;

    // --- Boundaries (TriangleBoundaries.cpp) -----------------------------------------------------

    // What ClipToBoundaries does with the triangles by a boundary string.
    enum BoundarySide { kSideUndecided = 0, kRemoveInside = 1, kRemoveOutside = 2 };
    // The side a boundary's ID asks for by its first letter: "i" inside, "o" outside, else undecided.
    static int BoundarySideOfId(const std::string& id);
    // Splits the triangles along every string of the folder (open ones too), then keeps only the
    // triangles inside some closed string marked kRemoveOutside (when there is one) and removes
    // those inside the closed strings marked kRemoveInside; sides holds one flag a string. A
    // triangle that straddles a closed boundary is shown and left by that boundary. 0, or -1 when
    // the split was refused (see SplitAlongPolyline) and nothing changed.
    int ClipToBoundaries(CStringFolder& folder, const std::vector<int>& sides);

protected:
    // The slots and the extra points of a split, to put back when the split is abandoned.
    struct SplitUndo {
        std::vector<std::array<std::int32_t, 3>> points;
        std::vector<std::array<std::uint32_t, 3>> indices;
        std::size_t extraCount = 0;
        std::int32_t nextExtraNumber = 0;
        bool firstInsert = true;
        std::size_t addedPoints = 0;
    };
    SplitUndo BeginSplit();
    // Splits each triangle at the first segment, in the list's order, that crosses it; a segment is
    // tried only when its box widened by the margin meets the triangle's box. 0, or -1 as
    // SplitAlongPolyline.
    struct PlanSegment {
        double e1, n1, e2, n2;
    };
    int SplitAlongSegments(const std::vector<PlanSegment>& segments, double margin);
    // Deletes the points added since BeginSplit and puts the slots and the cache back.
    void AbandonSplit(const SplitUndo& undo);
    // Sends "Doing triangle %d of %d" every 100th slot.
    static void ShowSplitProgress(int slot, int count);

private:
    struct ExtraPoint {
        std::int32_t number;
        double easting;
        double northing;
    };
    // Adds the crossing as a point coded "extra", its height by the surface type; false when the
    // store refused it.
    bool AddExtraPoint(std::int32_t number, double easting, double northing, double height,
                       std::uint32_t& record);

    // The extra points this object made, newest last; at most 999 are remembered.
    std::vector<ExtraPoint> m_extraPoints;
    bool m_firstInsert = true;
    std::int32_t m_nextExtraNumber = 1000000;
    // The extra points added to the store, in order, for abandoning a split.
    std::vector<std::int32_t> m_addedExtraPoints;

    double HeightInSlot(int slot, double easting, double northing) const;
    std::uint32_t RecordOfNumber(std::int32_t number) const;
};

}  // namespace qm
