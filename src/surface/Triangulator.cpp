/*
 * Builds the triangles of one surface from the points of a job. FormModel binds document and
 * surface, then makes one pass for each area polygon, or a single pass without polygons. In a pass
 * ReadPoints filters the store's points into work arrays in easting order, TriangulatePass runs a
 * Delaunay triangulation over them, and OutputTriangle adds the triangles that meet the edge and
 * area limits. The passes gather into one model, which is saved at the end. The filters read the
 * point store and surface set by BindRun, so it has to run before them.
 */
#include "surface/Triangulator.h"

#include "common/CompareNatural.h"
#include "common/RtfReport.h"
#include "document/Qm1Doc.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"
#include "surface/Delaunay.h"
#include "surface/JobSurfaces.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/WorkingTriangleModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qm {

namespace {

constexpr const char* kReportFileName = "formtri.rtf";
// Points closer than this in both coordinates are one point, whatever the minimum point distance.
constexpr double kCoincident = 1e-6;

std::string Formatted(const char* format, int a, int b = 0)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The selection rule of a list of include and exclude entries: with no entries everything passes;
// otherwise an entry must include the value (unless there is no include entry), and no exclude
// entry may hold it.
template <typename Entries, typename Holds>
bool PassesSelection(const Entries& entries, Holds holds)
{
    if (entries.empty())
        return true;
    // With an include entry for 1 to 100 and an exclude entry for 50 to 60, 70 passes, 55 fails by
    // the exclusion and 200 fails for want of an inclusion. With the exclude entry alone, 200
    // passes.
    bool anyInclude = false;
    bool included = false;
    for (const auto& entry : entries)
        if (entry.include != 0) {
            anyInclude = true;
            included = included || holds(entry);
        }
    if (anyInclude && !included)
        return false;
    return std::none_of(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.include == 0 && holds(entry); });
}

bool Present(double height)
{
    return std::fabs(height) < 1e14;
}

}  // namespace

// Document and surface are held as bare pointers, not owned, and the later steps follow them
// without a null test, so both must outlive the run.
void CTriangulator::BindRun(CQm1Doc& document, CSurface& surface)
{
    m_document = &document;
    m_surface = &surface;
    SetPointStore(&document.m_pointStore);
    SetJobPath(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName());
}

int CTriangulator::FormModel(CQm1Doc& document, int surfaceNumber, const FormedTriangleSink& sink)
{
    CSurfaceList* surfaces = SurfacesOf(document);
    CSurface* surface = surfaces == nullptr ? nullptr : surfaces->FindByNumber(surfaceNumber);
    if (surface == nullptr) {
        UiServices::Current().Message(Formatted("Surface %d is not defined", surfaceNumber),
                                      MessageIcon::Warning);
        return 0;
    }
    BindRun(document, *surface);
    surface->RefreshExtents(document.m_pointStore);
    WaitCursorScope waitCursor;
    m_storeCount = document.m_pointStore.GetCount();
    // The extents start reversed so that the first point sets both ends. They are set once for the
    // run, not in each pass, and so grow to span all the area polygons.
    m_runMinE = m_runMinN = 1e15;
    m_runMaxE = m_runMaxN = -1e15;

    // At least one pass is made even when no polygon is defined, so that ReadPoints can tell the
    // user.
    const int passes = surface->m_useAreaPolygons != 0 ? std::max(1, surface->GetAreaPolygonCount()) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        ResetWork();
        // Cleared in the first pass only: later passes add their triangles to those of the
        // polygons before.
        if (pass == 0)
            ClearArrays();
        // One pass without enough points ends the whole run, before the old file is removed or
        // anything is saved.
        if (ReadPoints(pass) == 0) {
            ResetWork();
            return 0;
        }
        m_pointsMissing = false;
        TriangulatePass(sink);
    }

    RemoveOldTriangleFile();
    SetSurfaceNumber(surface->m_number);
    SetSurfaceType(surface->m_type);
    ResetWork();
    std::string error;
    if (Save(&error) != 0) {
        // The triangles stay in memory, marked for the job's close to save them again.
        m_modified = true;
        UiServices::Current().Message(error, MessageIcon::Error);
        return 0;
    }
    m_modified = false;
    return 1;
}

void CTriangulator::ResetWork()
{
    m_workE.clear();
    m_workN.clear();
    m_workNumber.clear();
    m_workIndex.clear();
}

int CTriangulator::ReadPoints(int pass)
{
    CPointStore& store = *m_pointStore;
    UiServices& ui = UiServices::Current();
    CSurface& surface = *m_surface;
    ResetWork();
    // A maximum edge of zero means no limit. The length is held squared so that OutputTriangle can
    // compare without a square root.
    m_useMaxEdge = surface.m_maxEdgeLength != 0.0f;
    m_maxEdge2 = static_cast<double>(surface.m_maxEdgeLength) * static_cast<double>(surface.m_maxEdgeLength);

    const bool usePolygons = surface.m_useAreaPolygons != 0;
    // Dropped first because OutputTriangle takes a non-null m_polygonSides as the sign to test the
    // area; one left from an earlier run would reject triangles of a surface without polygons.
    m_polygonSides.reset();
    m_polygonE.clear();
    m_polygonN.clear();
    if (usePolygons && (!surface.GetAreaPolygon(pass, m_polygonE, m_polygonN) || m_polygonE.empty())) {
        ui.Message("No surface area defined\nGo to contour - surface area and define");
        return 0;
    }
    if (usePolygons)
        m_polygonSides = std::make_unique<PolygonEdgeBands>(m_polygonE.data(), m_polygonN.data(),
                                                            static_cast<int>(m_polygonE.size()));

    ui.Status("Reading in points to triangulate");
    bool deletedReason = false;
    bool nonContourableReason = false;
    bool heightReason = false;
    bool areaReason = false;
    bool pointReason = false;
    bool codeReason = false;
    bool layerReason = false;
    double lastEasting = 1e15;
    const int count = store.GetCount();
    int shownTaken = -1;
    for (int position = 0; position < count; ++position) {
        const int taken = GetWorkCount();
        if (taken % 10 == 0 && taken != shownTaken) {
            ui.Status(Formatted("point %d of %d", taken, m_storeCount));
            shownTaken = taken;
        }
        const std::uint16_t record = store.GetEastingOrder(position);
        if (record == kNotFound || record >= count)
            continue;
        if (store.GetNumber(record) < 0) {
            deletedReason = true;
            continue;
        }
        const bool nonContourable = (store.GetAttribute(record) & 0x10) != 0;
        if (nonContourable)
            nonContourableReason = true;
        if (nonContourable || !HeightInRange(record)) {
            heightReason = true;
            continue;
        }
        const double easting = store.GetEasting(record);
        const double northing = store.GetNorthing(record);
        if (usePolygons) {
            if (m_polygonSides->PointInPolygon(easting, northing) == 0) {
                areaReason = true;
                continue;
            }
            m_runMinE = std::min(m_runMinE, easting);
            m_runMaxE = std::max(m_runMaxE, easting);
            m_runMinN = std::min(m_runMinN, northing);
            m_runMaxN = std::max(m_runMaxN, northing);
        } else if (easting < surface.m_minEasting - 1e-6 || easting > surface.m_maxEasting + 1e-6 ||
                   northing < surface.m_minNorthing - 1e-6 || northing > surface.m_maxNorthing + 1e-6) {
            areaReason = true;
            continue;
        }
        if (!RecordSelected(record, pointReason, codeReason, layerReason))
            continue;
        if (IsNearDuplicate(easting, northing))
            continue;
        // Only points taken set lastEasting, and 1e15 stands for none yet. A step back of up to
        // 0.001 is tolerated: after 100.0, 99.9995 goes on, while 99.998 shows the order to be
        // broken and stops the run.
        if (lastEasting < 1e15 && lastEasting - easting > 0.001) {
            ui.Status("");
            ui.Message("Easting indexes are corrupted. \nPlease reindex database");
            ResetWork();
            return 0;
        }
        m_workE.push_back(easting);
        m_workN.push_back(northing);
        m_workNumber.push_back(store.GetNumber(record));
        m_workIndex.push_back(record);
        lastEasting = easting;
    }
    ui.Status("");

    if (GetWorkCount() > 2) {
        if (usePolygons) {
            // The run's extents span the passes so far, so after the last pass the surface has the
            // extents of all its polygons together.
            surface.m_minEasting = m_runMinE;
            surface.m_maxEasting = m_runMaxE;
            surface.m_minNorthing = m_runMinN;
            surface.m_maxNorthing = m_runMaxN;
            surface.m_modified = 1;
        }
        return 1;
    }
    std::string message = Formatted("%d points selected for triangulation", GetWorkCount());
    message += "\nThis is not enough to form triangles";
    message += "\n\nPoints were rejected because:-";
    const std::pair<bool, const char*> reasons[] = {
        {deletedReason, "\n* they were marked as deleted from database"},
        {nonContourableReason, "\n* they were marked as non-contourable"},
        {heightReason, "\n* their heights are not in range specified OR are null OR wrong surface"},
        {areaReason, "\n* they were not contained in Surface Area..."},
        {pointReason, "\n* they were not in the point ranges selected"},
        {codeReason, "\n* they were not in the code ranges selected"},
        {layerReason, "\n* they were not in the layer ranges selected"},
    };
    for (const auto& [occurred, text] : reasons)
        if (occurred)
            message += text;
    ui.Message(message);
    ResetWork();
    return 0;
}

bool CTriangulator::HeightInRange(std::uint16_t record)
{
    CPointStore& store = *m_pointStore;
    const double low = m_surface->m_minLevel - 0.002;
    const double high = m_surface->m_maxLevel + 0.002;
    auto inRange = [&](double value) { return value >= low && value <= high; };
    // Heights are kept in single precision.
    const double height = static_cast<float>(store.GetHeight(record));
    const double design = static_cast<float>(store.GetDesignHeight(record));
    switch (m_surface->m_type) {
    case kSurfaceNatural: return height <= 1e14 && inRange(height);
    case kSurfaceDesign: return design <= 1e14 && inRange(design);
    case kSurfaceCombined: {
        // With both values present, one within 0.001 of zero counts as missing. Height 12.4 with
        // design 0 falls back to 12.4, height 0 with design 25.3 is judged by 25.3, and two zeros
        // are refused. A zero standing alone is still judged as a level.
        bool hasHeight = Present(height);
        bool hasDesign = Present(design);
        if (hasHeight && hasDesign) {
            hasHeight = std::fabs(height) >= 0.001;
            hasDesign = std::fabs(design) >= 0.001;
        }
        // The design height comes first. The other height is used only in its absence, and only
        // when attribute bit 0x08 is clear.
        if (hasDesign)
            return inRange(design);
        if (!hasHeight || (store.GetAttribute(record) & 0x08) != 0)
            return false;
        return inRange(height);
    }
    // The range applies to design minus height, so both are needed: 12.5 over 10 is tested as 2.5.
    case kSurfaceDifference: return height <= 1e14 && design <= 1e14 && inRange(design - height);
    default: return true;
    }
}

// Searches back from the last point taken and stops at the first one further west than the
// distance, which the easting order makes enough. With a distance of 0.5 and an easting of 100, a
// point at 99.7 is still compared by northing and one at 99.4 ends the search. Of two close
// points, the first in easting order is kept.
bool CTriangulator::IsNearDuplicate(double easting, double northing) const
{
    const double distance = std::max(static_cast<double>(m_surface->m_minPointDistance), kCoincident);
    for (auto i = m_workE.size(); i-- > 0 && m_workE[i] + distance >= easting;)
        if (std::fabs(m_workN[i] - northing) < distance)
            return true;
    return false;
}

// Asks about one point by number, checking the selections but not height or area. A false result
// with all three reasons false means that the store has no such number.
bool CTriangulator::PointSelected(std::int32_t number, bool& pointReason, bool& codeReason, bool& layerReason)
{
    pointReason = codeReason = layerReason = false;
    const std::uint16_t record = m_pointStore->FindByNumber(number);
    if (record == kNotFound)
        return false;
    return RecordSelected(record, pointReason, codeReason, layerReason);
}

// The selections are tested in turn and the first that fails raises its reason, so a call raises
// at most one. Flags are never cleared here, which lets ReadPoints gather them over all points.
bool CTriangulator::RecordSelected(std::uint16_t record, bool& pointReason, bool& codeReason,
                                   bool& layerReason)
{
    CPointStore& store = *m_pointStore;
    const std::int32_t number = store.GetNumber(record);
    if (!PassesSelection(m_surface->PointRanges(), [&](const PointRange& range) {
            return range.from <= number && number <= range.to;
        })) {
        pointReason = true;
        return false;
    }
    if (!m_surface->CodeRanges().empty()) {
        const std::string code = store.GetCode(record);
        if (!PassesSelection(m_surface->CodeRanges(), [&](const CodeRange& range) {
                return CompareNatural(false, range.from, code) <= 0 &&
                       CompareNatural(false, code, range.to) <= 0;
            })) {
            codeReason = true;
            return false;
        }
    }
    if (!m_surface->LayerSelections().empty()) {
        const CLayerRecord* layer = store.GetLayerRecord(store.GetLayer(record));
        const std::string name = layer == nullptr ? std::string() : std::string(layer->name);
        if (!PassesSelection(m_surface->LayerSelections(), [&](const LayerSelection& selection) {
                return CompareNatural(false, selection.name, name) == 0;
            })) {
            layerReason = true;
            return false;
        }
    }
    return true;
}

void CTriangulator::TriangulatePass(const FormedTriangleSink& sink)
{
    DelaunayTriangulation delaunay;
    // The triangles come back as indexes into the work arrays, which must therefore stay unchanged
    // until the last one is output.
    delaunay.Triangulate(m_workE, m_workN);
    for (const auto& triangle : delaunay.Triangles())
        OutputTriangle(triangle[0], triangle[1], triangle[2], sink);
}

void CTriangulator::OutputTriangle(int a, int b, int c, const FormedTriangleSink& sink)
{
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    const double e[3] = {m_workE[at(a)], m_workE[at(b)], m_workE[at(c)]};
    const double n[3] = {m_workN[at(a)], m_workN[at(b)], m_workN[at(c)]};
    if (m_useMaxEdge)
        for (int k = 0; k < 3; ++k) {
            // One edge over the limit drops the triangle. With a limit of 50, an edge spanning 30
            // east and 40 north gives 900 + 1600 = 2500, which is not above 2500, so it passes.
            const double de = e[k] - e[(k + 1) % 3];
            const double dn = n[k] - n[(k + 1) % 3];
            if (de * de + dn * dn > m_maxEdge2)
                return;
        }
    if (m_polygonSides) {
        // The corners all lie in the polygon, but in a concave one a triangle can still bridge a
        // hollow outside it; the centre shows that.
        const double centroidE = (e[0] + e[1] + e[2]) / 3.0;
        const double centroidN = (n[0] + n[1] + n[2]) / 3.0;
        if (m_polygonSides->PointInPolygon(centroidE, centroidN) == 0)
            return;
    }
    AddTriangle(m_workNumber[at(a)], m_workNumber[at(b)], m_workNumber[at(c)], m_workIndex[at(a)],
                m_workIndex[at(b)], m_workIndex[at(c)]);
    if (sink)
        sink(e[0], n[0], e[1], n[1], e[2], n[2]);
}

void CTriangulator::RemoveOldTriangleFile() const
{
    const std::string path = FindFileNoCase(GetDrive() + GetFolder(), "TRIANGLE." + GetJob());
    if (path.empty())
        return;
    // Given an error code, remove does not throw on a file it cannot delete; the failure is passed
    // over and the run goes on to save.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void CTriangulator::ClearReport()
{
    m_report.clear();
    m_reportFlag = 0;
}

void CTriangulator::AddReportLine(std::string line)
{
    m_report.push_back(std::move(line));
    m_reportFlag = 1;
}

std::string CTriangulator::ReportPath() const
{
    return GetDrive() + GetFolder() + kReportFileName;
}

bool CTriangulator::ShowReport() const
{
    CReportLines lines;
    for (const std::string& line : m_report)
        lines.AddLiteral(line);
    return OpenRtfReport(lines, ReportPath(), false);
}

CTriangulator* TriangulatorOf(CQm1Doc& document)
{
    // The cast gives null when the working model is absent or of another type, so callers must
    // test the result.
    return dynamic_cast<CTriangulator*>(WorkingModelOf(document));
}

}  // namespace qm
