#pragma once

#include "surface/GuardedJobFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qm {

class CDoubleArray;
class CPointStore;
class StoreRecords;
struct PointHeights;
struct PointPlace;

// The most crossings CrossSegment gives: one on each edge and the segment's two ends.
inline constexpr int kMaxSegmentCrossings = 5;
using SegmentCrossingValues = std::array<double, kMaxSegmentCrossings>;

// An edge that belongs to one triangle only: its two points (the smaller number first as built),
// their record indexes, its triangle and which edge of it (0 joins vertices 2 and 3, 1 vertices 1
// and 3, 2 vertices 1 and 2).
struct BoundaryEdge {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t fromIndex = 0;
    std::int32_t toIndex = 0;
    std::int32_t triangle = 0;
    std::int32_t edge = 0;
    friend bool operator==(const BoundaryEdge&, const BoundaryEdge&) = default;
};

// The triangulated model of one surface of a job, kept in <job>.Mnn (nn the surface number). Its
// triangles are triples of the job's point numbers, each vertex with a cached record index that is
// trusted only while the record still bears the vertex's number (otherwise the point is found
// again by number); positions and heights are always read from the point store, heights by the
// surface type. A slot whose three numbers are -1 is a deleted triangle; slots are compacted only
// by saving and loading.
//
// A grid index of about 100 triangles a cell locates the triangle under a position. Neighbours and
// the list of boundary edges exist after BuildEdges. The model is written only by Save, which the
// job's close step calls for a model marked modified; the destructor only frees.
class CTriangleSet {
public:
    CTriangleSet() = default;
    virtual ~CTriangleSet() = default;
    CTriangleSet(const CTriangleSet&) = delete;
    CTriangleSet& operator=(const CTriangleSet&) = delete;

    // --- Set-up ----------------------------------------------------------------------------------

    void SetPointStore(CPointStore* store) { m_pointStore = store; }
    CPointStore* GetPointStore() const { return m_pointStore; }
    void SetJobPath(const std::string& drive, const std::string& folder, const std::string& job);
    // The folder of a job file's path, and its extension as the job.
    void SetJobPathFromFile(const std::string& path);
    const std::string& GetDrive() const { return m_drive; }
    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetJob() const { return m_job; }
    void SetSurfaceNumber(int number) { m_surfaceNumber = number; }
    int GetSurfaceNumber() const { return m_surfaceNumber; }
    // Keeps 0 to 4; any other type is taken as 0 (Natural).
    void SetSurfaceType(int type);
    int GetSurfaceType() const { return m_surfaceType; }
    // The number of slots, deleted ones included.
    int GetCount() const { return m_count; }
    // Drops every triangle.
    void ClearArrays();

    // --- Triangles -------------------------------------------------------------------------------

    // Appends a slot of three points and their record indexes; returns its index. Marks the grid
    // stale; neither checks the points nor marks the model modified.
    int AddTriangle(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::uint32_t i1, std::uint32_t i2,
                    std::uint32_t i3);
    // Marks slot i deleted; an index outside the slots is left. Returns 0.
    int DeleteTriangle(int i);
    // False for a slot that does not exist.
    bool GetTrianglePoints(int i, std::array<std::int32_t, 3>& points) const;
    // The corners' positions; false when the slot is deleted or a vertex point is not in the store.
    bool GetTriangleXY(int i, double& e1, double& n1, double& e2, double& n2, double& e3, double& n3) const;
    // The corners' heights by the surface type; false as GetTriangleXY.
    bool GetTriangleHeights(int i, double& z1, double& z2, double& z3) const;
    // The corners' positions and heights of every slot for which GetTriangleXY and
    // GetTriangleHeights give them, in slot order, read in one pass over the store
    // (TriangleCorners.cpp).
    struct CornerValues {
        std::array<double, 3> eastings{};
        std::array<double, 3> northings{};
        std::array<double, 3> heights{};
    };
    std::vector<CornerValues> ReadAllCorners() const;
    // The corners of runs of slots as ReadAllCorners gives them, from one reading of the store's
    // records and heights, for a pass over the model a run of slots at a time on several threads:
    // the vertices' record indexes are checked when it is made, and Read changes nothing. Holds
    // while the model and the store stay as they were.
    class CornerRuns {
    public:
        explicit CornerRuns(const CTriangleSet& model);
        int Slots() const { return slots_; }
        // Appends the corners of slots first to end - 1 that ReadAllCorners gives, in slot order.
        void Read(int first, int end, std::vector<CornerValues>& corners) const;

    private:
        const CTriangleSet& model_;
        int slots_ = 0;
        std::shared_ptr<const std::vector<PointPlace>> places_;
        std::vector<double> heights_;
    };
    // The record index of vertex 0, 1 or 2 of slot i, validated; kNotFound when its point is not in
    // the store.
    std::uint16_t PointIndex(int i, int vertex) const;
    // The height of a vertex by the surface type; null when its point is not in the store.
    double VertexHeight(int i, int vertex) const;
    // -1 when slot i is deleted (or does not exist), else 0.
    int IsDeleted(int i) const;
    // 1 when slot i exists, is live and all three points are in the store, else 0.
    int IsValid(int i) const;
    // b is 1; a and c are 1 for Natural and Design surfaces, for other types only when all three
    // points take their design height as their height (attribute 0x02).
    void GetDesignFlags(int i, int& a, int& b, int& c) const;
    // Every vertex of a live triangle numbered oldNumbers[j] (the first j) takes newNumbers[j];
    // then the model is saved, with Save's result. 0 without saving when there are no slots.
    int RenumberPoints(const std::vector<std::int32_t>& oldNumbers,
                       const std::vector<std::int32_t>& newNumbers);
    // 0 when the model can be worked with; otherwise shows why (points of the model missing from
    // the job, or no triangles; name describes the surface, or none) and returns 1.
    int CheckModel(const char* name) const;
    // A number that changes whenever the triangles change.
    std::uint64_t ChangeCount() const { return m_changes; }

    // --- Files -----------------------------------------------------------------------------------

    // Writes the model file (every live slot, record indexes validated) and then the exchange file
    // ntri/dtri/ctri/crosstri.<job> by the surface type; a file is written only when it does not
    // hold those bytes already. 0, or -1 when the model file could not be written (error, when given,
    // names it and says why; the old file stays). A model file that could not be read when it was
    // loaded is replaced only when the triangles changed and the user agrees. A failed exchange file
    // is shown and does not fail the save.
    int Save(std::string* error = nullptr);
    // Reads the model file of the job path and surface number; with report set a file that cannot
    // be read is reported. 0 when read; -1 with an empty model otherwise, m_pointsMissing set when a
    // vertex point is not in the store (or the store holds no points).
    int Load(bool report);
    int LoadFile(const std::string& path, bool report);
    // The model file <job>.Mnn and the exchange file, found in any case, else in the documented case.
    std::string ModelFilePath() const;
    std::string ExchangeFilePath() const;
    // The bytes the two files get now.
    std::vector<std::uint8_t> ModelFileBytes() const;
    std::vector<std::uint8_t> ExchangeFileBytes() const;

    // --- Locating ---------------------------------------------------------------------------------

    // Rebuilds the grid index over the extents of the valid triangles.
    void BuildGridIndex() const;
    // The grid's cells a side (rebuilt first when stale): about 100 triangles a cell, at least 1.
    int GetGridSize() const
    {
        EnsureGrid();
        return m_gridSize;
    }
    // The first live, valid slot of the position's grid cell that holds it (inside or on its
    // boundary), -1 when none.
    int LocateTriangle(double easting, double northing) const;
    // The valid triangles whose box meets the window, in slot order.
    void FindTrianglesInWindow(std::vector<int>& triangles, double minEasting, double minNorthing,
                               double maxEasting, double maxNorthing) const;

    // --- Edges -----------------------------------------------------------------------------------

    // Pairs the edges of the valid triangles into neighbours; the edges of one triangle only are
    // the boundary edges.
    void BuildEdges();
    // The slot across edge 0, 1 or 2 of slot i, -1 for none.
    int GetNeighbour(int i, int edge) const;
    // Orders the boundary edges into chains, each edge's end being the next one's start, a closed
    // chain followed by the next. 0 with "There are no triangle edges" shown when there are none.
    int ChainBoundaryEdges();
    // The first and the next boundary edge's points; 0 when there is none.
    int FirstBoundaryEdge(std::int32_t& from, std::int32_t& to);
    int NextBoundaryEdge(std::int32_t& from, std::int32_t& to);
    const std::vector<BoundaryEdge>& BoundaryEdges() const { return m_boundaryEdges; }

    // --- Line and area queries ---------------------------------------------------------------------

    // Where the plan segment from (e1, n1) to (e2, n2) meets triangle slot: its edges and the
    // segment's ends inside it, with the triangle's plane heights there; the breakline mode counts
    // meetings at vertices and gives the common part of a segment along an edge. The number of
    // crossings (0 to 5). The segment's heights do not enter.
    int CrossSegment(int slot, double e1, double n1, double z1, double e2, double n2, double z2,
                     SegmentCrossingValues& eastings, SegmentCrossingValues& northings,
                     SegmentCrossingValues& heights) const;
    // The crossings of the segment with the model, by plan distance from its start.
    void SectionAlongLine(double e1, double n1, double e2, double n2, CDoubleArray& eastings,
                          CDoubleArray& northings, CDoubleArray& heights) const;
    // The sloped area of the model inside the polygon (taken as a closed ring); planArea receives
    // its plan area.
    double AreaWithinPolygon(const CDoubleArray& eastings, const CDoubleArray& northings,
                             double& planArea) const;

    // --- Switches --------------------------------------------------------------------------------

    // Set by the caller after changing triangles by hand: the job's close step saves the model.
    bool m_modified = false;
    // 1 while breaklines are merged into the model (see CrossSegment).
    int m_breaklineMode = 0;
    // The plan view shows the model's height under the cursor.
    bool m_instantHeight = false;

protected:
    // What the triangles of slot i give for the queries: the records, positions and heights of its
    // three vertices; false when the slot is deleted or a point is not in the store.
    struct Corners {
        std::array<std::uint16_t, 3> records{};
        std::array<double, 3> eastings{};
        std::array<double, 3> northings{};
        std::array<double, 3> heights{};
    };
    bool ReadCorners(int i, Corners& corners, bool withHeights) const;
    bool ReadCorners(int i, Corners& corners, bool withHeights, StoreRecords& records) const;
    // Whether the position lies in or on the triangle.
    static bool Contains(const Corners& corners, double easting, double northing);
    bool SlotExists(int i) const { return i >= 0 && i < m_count; }
    // A slot is live while none of its points is -1.
    bool IsLive(int i) const
    {
        if (!SlotExists(i))
            return false;
        const auto& points = m_points[static_cast<std::size_t>(i)];
        return points[0] != -1 && points[1] != -1 && points[2] != -1;
    }
    // The validated record index of a vertex, the cache brought up to date.
    std::uint16_t VertexRecord(int i, int vertex) const;
    std::uint16_t VertexRecord(int i, int vertex, StoreRecords& records) const;
    // The record of the point numbered so when the cached record index still bears it, else the one
    // found by number, which the cache takes (0xFFFFFFFF, and kNotFound given, when there is none).
    static std::uint16_t CheckedRecord(std::int32_t number, std::uint32_t& cached, StoreRecords& records);
    double HeightOfRecord(std::uint16_t record) const;
    // The height by the surface type of a point's heights.
    double HeightOfPoint(const PointHeights& point) const;
    void TrianglesChanged();
    // The grid cell range of a span of eastings (or northings) of the grid, the start raised to 0 and
    // the end lowered to n - 1; an empty range when the span lies beyond the grid's far edge.
    void CellRange(double low, double high, double gridMin, double cellSize, int& first, int& last) const;
    // The grid index, rebuilt when stale.
    void EnsureGrid() const;
    bool HasGridCells() const { return !m_gridCellStarts.empty(); }
    // The slots of a cell of the grid index, in slot order.
    std::span<const std::int32_t> GridCell(int column, int row) const
    {
        const auto cell = static_cast<std::size_t>(column * m_gridSize + row);
        const auto first = static_cast<std::size_t>(m_gridCellStarts[cell]);
        return {m_gridSlots.data() + first, static_cast<std::size_t>(m_gridCellStarts[cell + 1]) - first};
    }
    // Appends each live slot's point numbers and record indexes (of the type given) and padding
    // zero bytes.
    template <class RecordIndex>
    void AppendLiveTriangles(std::vector<std::uint8_t>& bytes, std::size_t padding) const;

    CPointStore* m_pointStore = nullptr;
    mutable double m_maxEasting = -1e15;
    mutable double m_minEasting = 1e15;
    mutable double m_maxNorthing = -1e15;
    mutable double m_minNorthing = 1e15;
    std::string m_drive;
    std::string m_folder;
    std::string m_job;
    // The grid's cells in one list: the cell of column c and row r, k = c * m_gridSize + r, holds
    // m_gridSlots[m_gridCellStarts[k]] up to m_gridSlots[m_gridCellStarts[k + 1]], in slot order.
    mutable std::vector<std::int32_t> m_gridCellStarts;
    mutable std::vector<std::int32_t> m_gridSlots;
    mutable int m_gridSize = 0;
    mutable bool m_gridStale = true;
    // What the load read, for the grid index built next while it holds: the store's records, the
    // extents of every slot's corners (all of them valid, their record indexes checked against
    // those records), per slot 1 when its corners are distinct, and the triangles' change count
    // then.
    struct PlanExtents {
        double minEasting = 1e15;
        double maxEasting = -1e15;
        double minNorthing = 1e15;
        double maxNorthing = -1e15;
        // Takes a triangle's three corners: their least and greatest first, so that a pass over
        // many triangles waits on one comparison a slot for each extent.
        void Take(const std::array<double, 3>& eastings, const std::array<double, 3>& northings)
        {
            minEasting = std::min(minEasting, std::min({eastings[0], eastings[1], eastings[2]}));
            maxEasting = std::max(maxEasting, std::max({eastings[0], eastings[1], eastings[2]}));
            minNorthing = std::min(minNorthing, std::min({northings[0], northings[1], northings[2]}));
            maxNorthing = std::max(maxNorthing, std::max({northings[0], northings[1], northings[2]}));
        }
        void Take(const PlanExtents& other)
        {
            minEasting = std::min(minEasting, other.minEasting);
            maxEasting = std::max(maxEasting, other.maxEasting);
            minNorthing = std::min(minNorthing, other.minNorthing);
            maxNorthing = std::max(maxNorthing, other.maxNorthing);
        }
    };
    struct LoadedReading {
        std::shared_ptr<StoreRecords> records;
        std::uint64_t changes = 0;
        PlanExtents extents;
        std::vector<std::uint8_t> distinctCorners;
    };
    mutable LoadedReading m_loaded;
    // The load's decoding of count whole records of the model file, appended as slots.
    void AppendRecords(const std::uint8_t* records, std::size_t count);
    // Checks every loaded slot's vertices against the records read, mending stale cached record
    // indexes, and takes the extents and distinctness of their corners into loaded; false when a
    // point is not in the store.
    bool CheckLoadedCorners(LoadedReading& loaded);
    std::vector<BoundaryEdge> m_boundaryEdges;
    int m_edgeCursor = 0;
    int m_surfaceType = -1;
    int m_surfaceNumber = -1;
    int m_count = 0;
    // Per slot: the vertices' point numbers (-1 in all three: deleted) and their cached record
    // indexes.
    std::vector<std::array<std::int32_t, 3>> m_points;
    mutable std::vector<std::array<std::uint32_t, 3>> m_indices;
    // The neighbour across the edge opposite each vertex, of the slots BuildEdges paired; none for
    // the slots beyond.
    std::vector<std::array<std::int32_t, 3>> m_neighbours;
    bool m_pointsMissing = false;
    std::uint64_t m_changes = 0;
    GuardedJobFile m_modelFile;
    GuardedJobFile m_exchangeFile;
};

// The height at (x, y) of the plane through three points; 1e15 when a height is null (magnitude
// above 1e10), the mean height when the three lie nearly in a line.
double PlaneHeightAt(double x, double y, double x1, double y1, double z1, double x2, double y2, double z2,
                     double x3, double y3, double z3);

}  // namespace qm
