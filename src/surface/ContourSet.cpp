#include "surface/ContourSet.h"

#include "common/NumberText.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"
#include "surface/ContourSetCuts.h"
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
// Cuts are written to the file and shown a batch at a time.
constexpr std::size_t kWriteBatchBytes = 1 << 20;
constexpr std::size_t kDrawBatchCuts = 4096;

// The cuts file being written: its bytes go out a batch at a time through a writer that replaces
// the old file only when all went well.
class CutsFileWriting {
public:
    CutsFileWriting(SafeFileWriter& writer, const CutsFileHeader& levelsOnly)
        : writer_(writer), header_(levelsOnly)
    {
    }

    // The first cut fixes the origin and writes the header.
    void Add(float level, double e1, double n1, double e2, double n2)
    {
        if (!started_) {
            header_.originEasting = e1 * 1000.0;
            header_.originNorthing = n1 * 1000.0;
            AppendCutsFileHeader(bytes_, header_);
            started_ = true;
        }
        AppendContourCut(bytes_, {level, MillimetreOffset(e1, header_.originEasting),
                                  MillimetreOffset(n1, header_.originNorthing),
                                  MillimetreOffset(e2, header_.originEasting),
                                  MillimetreOffset(n2, header_.originNorthing)});
        if (bytes_.size() >= kWriteBatchBytes)
            Flush();
    }
    void Flush()
    {
        writer_.Write(bytes_.data(), bytes_.size());
        bytes_.clear();
    }

private:
    SafeFileWriter& writer_;
    CutsFileHeader header_;
    std::vector<std::uint8_t> bytes_;
    bool started_ = false;
};

// The cuts being shown, a batch at a time.
class CutDrawing {
public:
    CutDrawing(ContourCutSink* sink, double majorInterval) : sink_(sink), majorInterval_(majorInterval) {}
    ~CutDrawing() { Flush(); }
    CutDrawing(const CutDrawing&) = delete;
    CutDrawing& operator=(const CutDrawing&) = delete;

    void Add(double level, double e1, double n1, double e2, double n2)
    {
        if (sink_ == nullptr)
            return;
        cuts_.push_back({e1, n1, e2, n2, ContourCutColour(level, majorInterval_)});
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
    double majorInterval_;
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
    CutsFileWriting file(writer, HeaderWithOrigin(0.0, 0.0));
    CutDrawing drawing(sink, m_majorInterval);
    const CutLevelLimits limits{m_minLevel, m_maxLevel};
    const auto take = [&](double level, double e1, double n1, double e2, double n2) {
        drawing.Add(level, e1, n1, e2, n2);
        file.Add(static_cast<float>(level), e1, n1, e2, n2);
    };
    for (int i = 0; i < m_triangleSet->GetCount(); ++i) {
        CutCorner c1, c2, c3;
        if (!m_triangleSet->GetTriangleXY(i, c1.e, c1.n, c2.e, c2.n, c3.e, c3.n) ||
            !m_triangleSet->GetTriangleHeights(i, c1.h, c2.h, c3.h))
            continue;
        CutTriangleAtLevels(c1, c2, c3, m_interval, &limits, take);
    }
    drawing.Flush();
    file.Flush();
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
