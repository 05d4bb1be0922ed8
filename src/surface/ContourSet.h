#pragma once

#include "platform/DrawingTypes.h"
#include "surface/ContourFile.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace qm {

class BoundaryQuestions;
class CDoubleArray;
class CDrawingExport;
class CLineTypeSet;
class CPlotControlParams;
class DeviceContext;
struct DrawingMapping3D;
struct LineStrips3D;
class CPointStore;
class CQm1Doc;
class CStringFolder;
class CSurface;
class CSurfaceList;
class CTriangleSet;
struct ContourCrossing;

// One cut as it is drawn while Calculate Contours runs: its ends in the world and its colour.
struct DrawnContourCut {
    double e1 = 0.0;
    double n1 = 0.0;
    double e2 = 0.0;
    double n2 = 0.0;
    Rgb colour;
};

// Where Calculate Contours shows its cuts at once (the plan view, through its overlay). Cuts come in
// batches, in the order they are found.
class ContourCutSink {
public:
    virtual ~ContourCutSink() = default;
    virtual void DrawCuts(std::span<const DrawnContourCut> cuts) = 0;
};

// One cut collected by AddTriangleCuts for the volume calculation's isopachs.
struct IsopachCut {
    double level = 0.0;
    double e1 = 0.0;
    double n1 = 0.0;
    double e2 = 0.0;
    double n2 = 0.0;
    friend bool operator==(const IsopachCut&, const IsopachCut&) = default;
};

// The pen of one kind of contour line on the screen: its colour and its width setting (drawn one
// less).
struct ContourPen {
    Rgb colour;
    int width = 1;
};
// The kinds of contour line, in this order: major at or above 0, major below 0, minor at or above 0,
// minor below 0.
inline constexpr std::size_t kContourLineKindCount = 4;
using ContourPens = std::array<ContourPen, kContourLineKindCount>;
// The kind of a line by its major flag and level.
std::size_t ContourLineKind(bool major, double level);
// The pens of the four kinds in the plot's settings.
ContourPens ContourPensOf(const CPlotControlParams& plot);

// How the screen drawing maps the world to the device: x = (E - originEasting) * scale and
// y = clientHeight - scale * (N - originNorthing).
struct ContourScreenMapping {
    double originEasting = 0.0;
    double originNorthing = 0.0;
    double scale = 1.0;
    double clientHeight = 0.0;
};

// What the plot and export drawing draws with: a printer's context (in tenths of a millimetre) or
// an export collector (world coordinates), the plot's contour settings and line types, the job's
// distance output unit for the level texts, and the check polled before each line.
struct ContourPlotting {
    DeviceContext* dc = nullptr;
    CDrawingExport* collector = nullptr;
    const CPlotControlParams& plot;
    CLineTypeSet& lineTypes;
    int distanceUnit = 0;
    std::function<bool()> stop;
};

// A file opened by CContourSet::OpenContourFile and read line by line by ReadContourLine.
class ContourFileReader {
public:
    bool IsOpen() const { return open_; }
    void Close()
    {
        open_ = false;
        bytes_.clear();
    }

private:
    friend class CContourSet;
    friend int ReadContourLine(ContourFileReader& file, long& position, int& major, double& level,
                               int& vertexCount, CDoubleArray& eastings, CDoubleArray& northings);
    bool open_ = false;
    std::vector<std::uint8_t> bytes_;
};

// The contour machinery of one surface: cutting its triangle model at the contour levels into the
// cuts file <job>.Unn (Calculate), the isopach cuts of the volume calculation, and the readers of
// its contour file <job>.Cnn. Save Contours (SaveContours.h) joins the cuts into the contour file.
class CContourSet {
public:
    CContourSet() = default;

    void SetTriangleSet(CTriangleSet* triangleSet) { m_triangleSet = triangleSet; }
    void SetDocument(CQm1Doc* document, CPointStore* pointStore)
    {
        m_document = document;
        m_pointStore = pointStore;
    }
    void SetJobPath(const std::string& drive, const std::string& folder, const std::string& jobName,
                    CSurfaceList* surfaceList);
    CTriangleSet* GetTriangleSet() const { return m_triangleSet; }
    CSurfaceList* GetSurfaceList() const { return m_surfaceList; }
    const std::string& GetDrive() const { return m_drive; }
    const std::string& GetFolder() const { return m_folder; }
    const std::string& GetJobName() const { return m_jobName; }

    // The interval, major interval and level range: from the surface of m_surfaceNumber (else the
    // list's last surface), its interval entries 0 and 1; without any surface, interval 1, major
    // interval 5 and the range of the model's heights.
    void SetLevelsFromSurface();

    // Calculate Contours for m_surfaceNumber: loads that surface's model when another is loaded,
    // checks it, cuts every triangle at every level into <job>.Unn (replaced only after a complete
    // write) and gives each cut to sink (when given). Non-zero when the cuts file was written; 0 after
    // a message (an unusable model, an interval below 1e-6, a file that cannot be written).
    int Calculate(ContourCutSink* sink);

    // Asks the contour drawing loops to stop.
    void RequestAbort() { m_abort = 1; }

    // --- Drawing the contour file (ContourDrawing.cpp) ------------------------------------------
    // Each drawing reads <job>.Cnn of m_surfaceNumber once, draws nothing without it, and before
    // each line polls stop (which may dispatch input that calls RequestAbort) and stops when either
    // says so, clearing m_abort.

    // The plan view's screen: the kind's pen (solid, width less one), the level in the distance
    // unit, labels on major lines only.
    void Draw(const ContourScreenMapping& mapping, DeviceContext& dc, const ContourPens& pens,
              int distanceUnit, const std::function<bool()>& stop);
    // A printed plot (through the plot's rotation, scale and paper offsets) or an export collector
    // (polylines at their levels, labels as texts along their segments); nothing when the plot's
    // contours are off or its scale is below 0.1.
    void DrawLabels(const ContourPlotting& plotting);
    // The 3D view (ContourDrawGL.cpp): each line as one green (0, 1, 0) line strip at its level in the
    // view's drawing space, appended to strips, which the view draws; nothing without the file.
    void DrawGL(const DrawingMapping3D& mapping, LineStrips3D& strips) const;

    // --- Labels (ContourLabels.cpp) ---------------------------------------------------------------
    // Each rewrites <job>.Cnn through a temporary file renamed over it only after a complete write;
    // a failure is said and leaves the file as it was. 1 when the file was rewritten, else 0.

    // Labels every line at 0, spacing, 2 spacing, ... (at most 200, none past its end).
    int AutoLabel(double spacing);
    // Labels every line where the label lines of <job>.ncl cross it (at most 99 a line).
    int BuildLabelsFromLines();

    // --- Clipping and crossings (ContourClipping.cpp, ContourCrossings.cpp) ----------------------

    // Cuts every line of <job>.Cnn where it crosses the closed strings of the boundary folder and
    // keeps the pieces on each string's side (asking the questions about open strings and undecided
    // sides), showing each line's level as progress; stop, polled before each line, ends it. The
    // file is rewritten as ContourLabels' runs rewrite it; every piece loses its labels and is
    // closed only when it is a whole closed line. 1 when the file was rewritten, else 0 (after a
    // message, unless the user stopped), with the file as it was.
    int ClipToBoundaries(CStringFolder* boundaries, BoundaryQuestions& questions,
                         const std::function<bool()>& stop);
    // Appends where the contour lines cross the line from (e1, n1) to (e2, n2), with their levels,
    // line by line in file order and along each line in vertex order; "Form contours first" with
    // the path when there is no contour file.
    void CrossingsWithLine(std::vector<ContourCrossing>& crossings, double e1, double n1, double e2,
                           double n2) const;

    // Cuts one triangle at every level k * interval it spans and collects the cuts.
    void AddTriangleCuts(double e1, double n1, double h1, double e2, double n2, double h2, double e3,
                         double n3, double h3, double interval);
    const std::vector<IsopachCut>& IsopachCuts() const { return m_isopachCuts; }
    // Writes the collected cuts as <job>.Unn of m_surfaceNumber in that job path and empties the
    // collection; "No isopacs exist. " when none was collected. 1 when written, else 0.
    int WriteCuts(const std::string& drive, const std::string& folder, const std::string& jobName);

    // --- The contour file's readers ------------------------------------------------------------

    // Opens <job>.Cnn of that number when it holds a header; position is then just after it. 1 when
    // open, else 0.
    int OpenContourFile(int surfaceNumber, ContourFileReader& file, long& position) const;
    // The level and vertex count of the lowest closed line (the first among equals); 1e15 and 0
    // when there is none.
    int LowestClosedLevel(double& level) const;
    // The position among all lines of the closed line of the highest level (a later line wins only
    // when higher by more than 0.001), with its vertex count and level; 0 and -1e15 when there is
    // none; -1, 0 and -1e15 without a contour file.
    int HighestClosedContour(int& vertexCount, double& level) const;
    // The vertices of the line at that position (all lines counted from 0); nothing when there is
    // no file or no such line.
    void ReadLineVertices(int lineIndex, std::vector<double>& eastings, std::vector<double>& northings) const;
    // The lowest and highest level of the closed lines; 1e15 and -1e15 when there is none, both
    // 1e15 without a contour file.
    void ClosedLevelRange(double& low, double& high) const;

    int m_surfaceNumber = 0;
    int m_abort = 0;
    double m_minLevel = 0.0;
    double m_maxLevel = 0.0;
    double m_interval = 1.0;
    double m_majorInterval = 5.0;

private:
    CutsFileHeader HeaderWithOrigin(double easting, double northing) const;
    // The lines of the contour file, with "Form contours (under windows) before running this option"
    // when there is none; false then.
    bool ReadContourLines(std::vector<ContourLine>& lines, bool reportMissing) const;
    // The header's levels and the lines of the contour file, read at once; false, saying nothing,
    // when there is no file or it is shorter than its header.
    bool ReadContourFile(ContourLevels& levels, std::vector<ContourLine>& lines) const;
    // Writes the header and lines as the contour file of m_surfaceNumber, replacing it only after a
    // complete write; false, with the failure said, leaving the file as it was.
    bool RewriteContourFile(const ContourLevels& levels, const std::vector<ContourLine>& lines) const;
    // Polled before each line of a drawing: the caller's check, then m_abort (cleared).
    bool DrawingStopped(const std::function<bool()>& stop);
    // The text listing of the contour file in "trace" of the job folder, replacing it (lines may be
    // empty: an empty listing).
    void WriteTrace(const std::vector<ContourLine>& lines) const;

    std::vector<IsopachCut> m_isopachCuts;
    CSurfaceList* m_surfaceList = nullptr;
    std::string m_drive;
    std::string m_folder;
    std::string m_jobName;
    CQm1Doc* m_document = nullptr;
    CPointStore* m_pointStore = nullptr;
    CTriangleSet* m_triangleSet = nullptr;
};

// Reads the line at position of a file CContourSet::OpenContourFile opened: its major flag, level
// and vertex count, its vertices appended to the two arrays; moves position past it and returns 1.
// At the file's end, or at a line that does not lie whole in the file, closes the file and returns 0.
int ReadContourLine(ContourFileReader& file, long& position, int& major, double& level, int& vertexCount,
                    CDoubleArray& eastings, CDoubleArray& northings);

// The surface whose contours are made: the one of that number, else the list's last one; none
// when the list is empty. The surface found becomes current.
CSurface* FindContourSurface(CSurfaceList& surfaces, int surfaceNumber);

// The colour a cut at a level is drawn in: major levels purple at or above 0 and red below,
// minor levels navy at or above 0 and green below.
Rgb ContourCutColour(double level, double majorInterval);

}  // namespace qm
