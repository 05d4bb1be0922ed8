#include "surface/ContourSet.h"

#include "common/NumberText.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"
#include "surface/ContourSetCuts.h"
#include "surface/ContourSetWorkers.h"
#include "surface/SurfaceList.h"
#include "surface/TriangleSet.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr const char* kUnableToOpenCuts = "Unable to open cuts file %s ";
constexpr const char* kUnableToOpenIsopachCuts = "Unable to open cuts file %s";
constexpr const char* kNoIsopachs = "No isopacs exist. ";
constexpr const char* kIntervalTooSmall =
    "The contour interval %.9g is too small to calculate contours\nSet an interval of at least 0.000001 "
    "in the surface parameters";
constexpr double kSmallestInterval = 1e-6;
// Cuts are shown a batch at a time.
constexpr std::size_t kDrawBatchCuts = 4096;

// The triangles are cut in chunks of this many, in parallel, and written in their order.
constexpr std::size_t kChunkTriangles = 4096;

using TriangleCorners = CTriangleSet::CornerValues;

// Cuts the triangle at its levels (see CutTriangleAtLevels).
template <typename Take>
void CutAtLevels(const TriangleCorners& t, double interval, const CutLevelLimits& limits, Take&& take)
{
    CutTriangleAtLevels(
        {t.eastings[0], t.northings[0], t.heights[0]}, {t.eastings[1], t.northings[1], t.heights[1]},
        {t.eastings[2], t.northings[2], t.heights[2]}, interval, &limits, std::forward<Take>(take));
}

// The cuts of one chunk of triangles: their records in the cuts file and, when they are shown,
// as they are drawn.
struct ChunkCuts {
    std::vector<std::uint8_t> records;
    std::vector<DrawnContourCut> drawn;
};

// At most how many cuts the triangles can have: the levels each spans, plus one for rounding. A
// reservation, so that a chunk's records are not copied as they grow; limited, as a model of
// heights without a real range could ask for far too much.
std::size_t MostCuts(const std::vector<TriangleCorners>& triangles, double interval)
{
    constexpr double kMostReserved = 1 << 22;
    double most = 0.0;
    for (const TriangleCorners& triangle : triangles) {
        if (most >= kMostReserved)
            break;
        const auto& h = triangle.heights;
        // A triangle with a corner without a height has no cuts.
        if (!(std::fabs(h[0]) < contour_cuts::kNullHeight && std::fabs(h[1]) < contour_cuts::kNullHeight &&
              std::fabs(h[2]) < contour_cuts::kNullHeight))
            continue;
        const double span = std::max({h[0], h[1], h[2]}) - std::min({h[0], h[1], h[2]});
        if (span >= 0.0)
            most += span / interval + 2.0;
    }
    return static_cast<std::size_t>(std::min(most, kMostReserved));
}

// The first point of the first cut of the model's triangles, in millimetres: the cuts file's
// origin. False when no triangle has a cut. The triangles are read a chunk at a time, as nearly
// always the first chunk holds the first cut.
bool FirstCutOrigin(const CTriangleSet::CornerRuns& runs, double interval, const CutLevelLimits& limits,
                    double& easting, double& northing)
{
    std::vector<TriangleCorners> triangles;
    for (int first = 0; first < runs.Slots(); first += static_cast<int>(kChunkTriangles)) {
        triangles.clear();
        runs.Read(first, first + static_cast<int>(kChunkTriangles), triangles);
        bool found = false;
        for (const TriangleCorners& t : triangles) {
            CutAtLevels(t, interval, limits, [&](double, double e1, double n1, double, double) {
                if (!found) {
                    easting = e1 * 1000.0;
                    northing = n1 * 1000.0;
                    found = true;
                }
            });
            if (found)
                return true;
        }
    }
    return false;
}

// The cuts being shown, a batch at a time.
class CutDrawing {
public:
    explicit CutDrawing(ContourCutSink* sink) : sink_(sink) {}
    ~CutDrawing() { Flush(); }
    CutDrawing(const CutDrawing&) = delete;
    CutDrawing& operator=(const CutDrawing&) = delete;

    void Add(const std::vector<DrawnContourCut>& cuts)
    {
        if (sink_ == nullptr)
            return;
        cuts_.insert(cuts_.end(), cuts.begin(), cuts.end());
        if (cuts_.size() >= kDrawBatchCuts)
            Flush();
    }
    void Flush()
    {
        if (sink_ != nullptr && !cuts_.empty())
            sink_->DrawCuts(cuts_);
        cuts_.clear();
    }

private:
    ContourCutSink* sink_;
    std::vector<DrawnContourCut> cuts_;
};

}  // namespace

Rgb ContourCutColour(double level, double majorInterval)
{
    const bool major = IsMajorLevel(level, majorInterval);
    if (level >= 0.0)
        return major ? Rgb{128, 0, 128} : Rgb{0, 0, 128};
    return major ? Rgb{255, 0, 0} : Rgb{0, 128, 0};
}

CSurface* FindContourSurface(CSurfaceList& surfaces, int surfaceNumber)
{
    if (CSurface* surface = surfaces.FindByNumber(surfaceNumber))
        return surface;
    return surfaces.GetCount() > 0 ? surfaces.GetAt(surfaces.GetCount() - 1) : nullptr;
}

void CContourSet::SetJobPath(const std::string& drive, const std::string& folder, const std::string& jobName,
                             CSurfaceList* surfaceList)
{
    m_drive = drive;
    m_folder = folder;
    m_jobName = jobName;
    m_surfaceList = surfaceList;
}

void CContourSet::SetLevelsFromSurface()
{
    CSurface* surface =
        m_surfaceList != nullptr ? FindContourSurface(*m_surfaceList, m_surfaceNumber) : nullptr;
    if (surface != nullptr) {
        m_interval = surface->GetContourInterval(0);
        m_majorInterval = surface->GetContourInterval(1);
        m_minLevel = surface->GetContourMin(0);
        m_maxLevel = surface->GetContourMax(0);
        return;
    }
    m_minLevel = 1e15;
    m_maxLevel = -1e15;
    m_interval = 1.0;
    m_majorInterval = 5.0;
    if (m_triangleSet == nullptr)
        return;
    for (int i = 0; i < m_triangleSet->GetCount(); ++i) {
        double h[3];
        if (m_triangleSet->IsDeleted(i) != 0 || !m_triangleSet->GetTriangleHeights(i, h[0], h[1], h[2]))
            continue;
        for (double height : h) {
            m_minLevel = std::min(m_minLevel, height);
            m_maxLevel = std::max(m_maxLevel, height);
        }
    }
}

CutsFileHeader CContourSet::HeaderWithOrigin(double easting, double northing) const
{
    return {easting, northing, {m_majorInterval, m_interval, m_minLevel, m_maxLevel}};
}

int CContourSet::Calculate(ContourCutSink* sink)
{
    if (m_triangleSet == nullptr)
        return 0;
    if (m_triangleSet->GetSurfaceNumber() != m_surfaceNumber) {
        m_triangleSet->ClearArrays();
        m_triangleSet->SetSurfaceNumber(m_surfaceNumber);
        if (m_surfaceList != nullptr)
            if (CSurface* surface = m_surfaceList->FindByNumber(m_surfaceNumber))
                m_triangleSet->SetSurfaceType(surface->m_type);
        m_triangleSet->Load(false);
    }
    if (m_triangleSet->CheckModel(nullptr) != 0)
        return 0;
    SetLevelsFromSurface();
    UiServices& ui = UiServices::Current();
    // Checked before the cuts file is touched: a too small interval leaves the old file as it was.
    if (!(m_interval >= kSmallestInterval)) {
        ui.Message(FormatC(kIntervalTooSmall, m_interval), MessageIcon::Warning);
        return 0;
    }
    const std::string path = CutsFilePath(m_drive, m_folder, m_jobName, m_surfaceNumber);
    SafeFileWriter writer;
    if (!writer.Open(path)) {
        ui.Message(FormatC(kUnableToOpenCuts, path.c_str()), MessageIcon::Error);
        return 0;
    }
    // Each chunk's corners are read by the worker that cuts it, into memory of its own that it
    // keeps for its next chunk.
    const CTriangleSet::CornerRuns runs(*m_triangleSet);
    const CutLevelLimits limits{m_minLevel, m_maxLevel};
    // A file without cuts is empty: the header goes out with the first cut.
    CutsFileHeader header = HeaderWithOrigin(0.0, 0.0);
    if (FirstCutOrigin(runs, m_interval, limits, header.originEasting, header.originNorthing)) {
        std::vector<std::uint8_t> bytes;
        AppendCutsFileHeader(bytes, header);
        writer.Write(bytes.data(), bytes.size());
    }
    const auto cut = [&](std::size_t chunk) {
        thread_local std::vector<TriangleCorners> triangles;
        triangles.clear();
        const auto first = static_cast<int>(chunk * kChunkTriangles);
        runs.Read(first, first + static_cast<int>(kChunkTriangles), triangles);
        ChunkCuts cuts;
        const std::size_t mostCuts = MostCuts(triangles, m_interval);
        cuts.records.reserve(mostCuts * kContourCutSize);
        if (sink != nullptr)
            cuts.drawn.reserve(mostCuts);
        for (const TriangleCorners& triangle : triangles) {
            CutAtLevels(
                triangle, m_interval, limits, [&](double level, double e1, double n1, double e2, double n2) {
                    if (sink != nullptr)
                        cuts.drawn.push_back({e1, n1, e2, n2, ContourCutColour(level, m_majorInterval)});
                    AppendContourCut(cuts.records,
                                     {static_cast<float>(level), MillimetreOffset(e1, header.originEasting),
                                      MillimetreOffset(n1, header.originNorthing),
                                      MillimetreOffset(e2, header.originEasting),
                                      MillimetreOffset(n2, header.originNorthing)});
                });
        }
        return cuts;
    };
    CutDrawing drawing(sink);
    const std::size_t chunks =
        (static_cast<std::size_t>(runs.Slots()) + kChunkTriangles - 1) / kChunkTriangles;
    ProduceInOrder<ChunkCuts>(chunks, cut, [&](std::size_t, const ChunkCuts& cuts) {
        writer.Write(cuts.records.data(), cuts.records.size());
        drawing.Add(cuts.drawn);
    });
    drawing.Flush();
    if (!writer.Commit()) {
        ui.Message(FormatC(kUnableToOpenCuts, path.c_str()) + "\n" + writer.Error(), MessageIcon::Error);
        return 0;
    }
    return 1;
}

void CContourSet::AddTriangleCuts(double e1, double n1, double h1, double e2, double n2, double h2, double e3,
                                  double n3, double h3, double interval)
{
    if (!(interval > kSmallestInterval))
        return;
    CutTriangleAtLevels({e1, n1, h1}, {e2, n2, h2}, {e3, n3, h3}, interval, nullptr,
                        [this](double level, double aE, double aN, double bE, double bN) {
                            m_isopachCuts.push_back({level, aE, aN, bE, bN});
                        });
}

int CContourSet::WriteCuts(const std::string& drive, const std::string& folder, const std::string& jobName)
{
    UiServices& ui = UiServices::Current();
    if (m_isopachCuts.empty()) {
        ui.Message(kNoIsopachs, MessageIcon::Warning);
        return 0;
    }
    const std::string path = CutsFilePath(drive, folder, jobName, m_surfaceNumber);
    const IsopachCut& first = m_isopachCuts.front();
    const CutsFileHeader header = HeaderWithOrigin(first.e1 * 1000.0, first.n1 * 1000.0);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kContourFileHeaderSize + m_isopachCuts.size() * kContourCutSize);
    AppendCutsFileHeader(bytes, header);
    for (const IsopachCut& cut : m_isopachCuts)
        AppendContourCut(bytes,
                         {static_cast<float>(cut.level), MillimetreOffset(cut.e1, header.originEasting),
                          MillimetreOffset(cut.n1, header.originNorthing),
                          MillimetreOffset(cut.e2, header.originEasting),
                          MillimetreOffset(cut.n2, header.originNorthing)});
    std::string error;
    if (!WriteFileReplacing(path, bytes, &error)) {
        ui.Message(FormatC(kUnableToOpenIsopachCuts, path.c_str()) + "\n" + error, MessageIcon::Error);
        return 0;
    }
    m_isopachCuts.clear();
    return 1;
}

}  // namespace qm
