#pragma once

#include "surface/PolygonEdgeBands.h"
#include "surface/TriangleSetEx.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;
class CStringFolder;
class CSurface;
class ProgressTextWindow;
class SlotGrid;

// Receives each triangle Form Model takes into the model, by its corners' positions, as it is taken:
// the plan view draws them.
using FormedTriangleSink =
    std::function<void(double e1, double n1, double e2, double n2, double e3, double n3)>;

// The job document's working surface model and its builder. Form Model replaces the model of a
// surface by the Delaunay triangulation of the job points its definition selects (selections,
// height range, area, minimum point distance), one triangulation a pass over each area polygon
// (or one pass over the surface's area), keeps the triangles within the maximum edge length and
// inside the pass's polygon, and saves the model. It keeps the report lines that Form Model and
// the breakline merge give, shown as "formtri.rtf".
class CTriangulator : public CTriangleSetEx {
public:
    // 1 when the model of the surface of that number was formed and saved; 0 when the run was
    // abandoned or the save failed (a message has been shown). Each triangle taken goes to the
    // sink, when there is one.
    int FormModel(CQm1Doc& document, int surfaceNumber, const FormedTriangleSink& sink = {});

    // --- Report --------------------------------------------------------------------------------

    void ClearReport();
    // Adds a line of job data to the report and sets the report flag.
    void AddReportLine(std::string line);
    int GetReportFlag() const { return m_reportFlag; }
    const std::vector<std::string>& ReportLines() const { return m_report; }
    // Writes the report lines as a new "formtri.rtf" in the job's folder and opens it; false when
    // there are none or the file could not be written.
    bool ShowReport() const;
    // The path of the report file.
    std::string ReportPath() const;

    // --- The steps of a run, for the run's callers and tests -------------------------------------

    // Takes the points of pass (an area polygon's index, or 0) into the work arrays; nonzero when
    // more than two were taken, else 0 with the reasons shown.
    int ReadPoints(int pass);
    // Whether the point of that number passes the surface's point, code and layer selections; the
    // reason of the first selection it fails is set.
    bool PointSelected(std::int32_t number, bool& pointReason, bool& codeReason, bool& layerReason);
    // The points the last ReadPoints took, in easting order.
    int GetWorkCount() const { return static_cast<int>(m_workNumber.size()); }
    const std::vector<std::int32_t>& WorkNumbers() const { return m_workNumber; }
    // Empties the work arrays.
    void ResetWork();

    // Binds the run to a surface and the job's points without forming (FormModel does this itself).
    void BindRun(CQm1Doc& document, CSurface& surface);
    // Whether a run is bound (by FormModel or BindRun).
    bool HasBoundRun() const { return m_document != nullptr && m_surface != nullptr; }

    // --- Breaklines (BreaklineMerge.cpp) ---------------------------------------------------------

    // Makes every segment of the surface's breakline folder ("discon<n>", else "ndis", "ddis" or
    // "cdis" by the surface type) an edge of the model: the triangles a segment crosses are
    // replaced by triangles on each side of it; then the model is saved. Segments whose points the
    // bound surface does not select are left. The progress texts go to the two windows. 1 when the
    // folder was worked through; 0 when there is none, a breakline point is missing from the job
    // (reported) or no run is bound.
    int MergeBreaklines(ProgressTextWindow* firstWindow, ProgressTextWindow* secondWindow);
    // 0, or -1 with a report line when a vertex's point is not in the job.
    int CheckBreaklinePoints(CStringFolder& folder);
    // Marks each segment that already is an edge of the model. Returns 0.
    int MarkBreaklinesOnEdges(CStringFolder& folder);

private:
    bool RecordSelected(std::uint16_t record, bool& pointReason, bool& codeReason, bool& layerReason);
    // The height test of the surface's type for a live record.
    bool HeightInRange(std::uint16_t record);
    bool IsNearDuplicate(double easting, double northing) const;
    // Triangulates the work points of one pass and takes the triangles that pass the filters.
    void TriangulatePass(const FormedTriangleSink& sink);
    void OutputTriangle(int a, int b, int c, const FormedTriangleSink& sink);
    // Deletes the old exchange file TRIANGLE.<job> when present.
    void RemoveOldTriangleFile() const;

    // How a breakline segment from a to b meets a slot, by exact orientation tests: it misses it
    // (or only touches it at an end or along its outside), is one of its edges, or crosses it (its
    // inside, or a vertex other than a and b on the segment).
    enum class SegmentMeeting { Misses, IsEdge, Crosses };
    SegmentMeeting MeetSegment(int slot, std::int32_t a, double eA, double nA, std::int32_t b, double eB,
                               double nB) const;
    // The breakline segment from a to b (a the western end) through the crossed slots: 0 when
    // they were replaced, -1 when the segment was left (reported).
    int ReformAlongLink(std::int32_t a, double eastingA, double northingA, std::int32_t b, double eastingB,
                        double northingB);
    // The closed ring of points around the crossed slots; 1, or -1 (reported) when their outline
    // is not one ring.
    int BuildCavityBoundary(std::vector<std::int32_t>& ring, std::int32_t a, std::int32_t b);
    // Fills the cavity on one side: the chain of points from a to b along the ring.
    void TriangulatePocket(const std::vector<std::int32_t>& chain,
                           std::vector<std::array<std::int32_t, 3>>& out);
    // Stores the triangles in the crossed slots from the last back, then in new slots.
    void StoreNewTriangles(const std::vector<std::array<std::int32_t, 3>>& triangles);
    void ReportCavityError(std::int32_t a, std::int32_t b, const std::vector<std::int32_t>& ring);
    bool PointPosition(std::int32_t number, double& easting, double& northing) const;

    // The slots the current breakline segment crosses, in slot order; the free slots for its
    // new triangles.
    std::vector<int> m_crossed;
    SlotGrid* m_slotGrid = nullptr;

    CQm1Doc* m_document = nullptr;
    CSurface* m_surface = nullptr;
    int m_reportFlag = 0;
    std::vector<std::string> m_report;
    // The work points of a pass, in easting order: position, number and record index.
    std::vector<double> m_workE;
    std::vector<double> m_workN;
    std::vector<std::int32_t> m_workNumber;
    std::vector<std::uint16_t> m_workIndex;
    // The area polygon of the current pass; empty without area polygons.
    std::vector<double> m_polygonE;
    std::vector<double> m_polygonN;
    // Its side tests over those vertices; none without area polygons.
    std::unique_ptr<PolygonEdgeBands> m_polygonSides;
    bool m_useMaxEdge = false;
    double m_maxEdge2 = 0.0;
    int m_storeCount = 0;
    // The extents of the points inside the area polygons over the passes of this run.
    double m_runMinE = 1e15;
    double m_runMaxE = -1e15;
    double m_runMinN = 1e15;
    double m_runMaxN = -1e15;
};

// The document's triangulator (its working model); none before the job's opening has read it.
CTriangulator* TriangulatorOf(CQm1Doc& document);

}  // namespace qm
