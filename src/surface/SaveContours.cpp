#include "surface/SaveContours.h"

#include "common/NumberText.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"
#include "surface/ContourFile.h"
#include "surface/ContourSet.h"
#include "surface/SaveContoursJoining.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace qm {

namespace {

constexpr const char* kNoSurface = "problem with surface parameters";
constexpr const char* kNoCuts =
    "There are no Contours to Save\nEither they have already been saved\nOr you have not Calculated any";
constexpr const char* kUnableToOpenCuts = "Unable to open cuts";
constexpr const char* kOnlyParameters = "Cuts file only contains parameters\nYou need to reform the contours";
constexpr const char* kNoMemoryForCuts = "Unable to allocate sufficient memory for cc";
constexpr const char* kNoMemoryForGroup = "Unable to allocate sufficient memory for tc";
constexpr const char* kUnableToCreateContours = "Unable to create contour file %s\n%s";
// The cuts file's format has no limit of its own; this keeps a damaged size from exhausting memory.
constexpr std::size_t kMaxCutsFileBytes = std::size_t{16} << 30;
constexpr std::size_t kProgressStep = 100;
constexpr float kOpenLineMarker = -1e10f;
constexpr float kClosedLineMarker = 1e10f;

// The messages' captions, as icons.
void ShowError(const std::string& text)
{
    UiServices::Current().Message(text, MessageIcon::Error);
}
void ShowWarning(const std::string& text)
{
    UiServices::Current().Message(text, MessageIcon::Warning);
}

std::string CopyFilePath(const std::string& drive, const std::string& folder, const std::string& job,
                         int type)
{
    const char* prefix = nullptr;
    switch (type) {
    case kSurfaceNatural: prefix = "CNEWN."; break;
    case kSurfaceDesign: prefix = "CNEWD."; break;
    case kSurfaceCombined: prefix = "CNEWC."; break;
    case kSurfaceContoursOnly: prefix = "CNEWI."; break;
    default: return {};
    }
    if (drive.empty())
        return JobFileFoundOrNamed(folder, prefix + job);
    return drive + folder + prefix + job;
}

void ShowStage(const ContourStageText& stage, const std::string& text)
{
    if (stage)
        stage(text);
}

// The lines of the joined cuts, as they go to the contour file and the copy.
class ContourFilesBytes {
public:
    // Sized for cutCount cuts: a vertex each in the contour file, a record each in the copy.
    ContourFilesBytes(const CutsFileHeader& header, bool withCopy, std::size_t cutCount)
        : header_(header), withCopy_(withCopy)
    {
        contours_.reserve(kContourFileHeaderSize + cutCount * 17);
        if (withCopy)
            copy_.reserve(kContourCopyHeaderSize + cutCount * (kContourCutSize + 2));
        AppendContourFileHeader(contours_, header.levels);
        if (withCopy)
            AppendCopyFileHeader(copy_, header);
    }

    void Add(const JoinedLine& line, double level)
    {
        if (withCopy_) {
            AppendContourCut(copy_, {line.closed ? kClosedLineMarker : kOpenLineMarker, 0, 0, 0, 0});
            for (const ContourCut& cut : line.cuts)
                AppendContourCut(copy_, cut);
        }
        ContourLine record;
        record.level = level;
        record.major = IsMajorLevel(level, header_.levels.majorInterval);
        std::vector<double> eastings;
        std::vector<double> northings;
        eastings.reserve(line.cuts.size() + 1);
        northings.reserve(line.cuts.size() + 1);
        for (const ContourCut& cut : line.cuts) {
            eastings.push_back(Metres(cut.e1, header_.originEasting));
            northings.push_back(Metres(cut.n1, header_.originNorthing));
        }
        eastings.push_back(Metres(line.cuts.back().e2, header_.originEasting));
        northings.push_back(Metres(line.cuts.back().n2, header_.originNorthing));
        // The counts are 16-bit: a longer line goes as open pieces that share their end vertices.
        record.closed = line.closed && eastings.size() <= kMaxLineVertices;
        for (std::size_t first = 0; first + 1 < eastings.size(); first += kMaxLineVertices - 1) {
            const std::size_t end = std::min(eastings.size(), first + kMaxLineVertices);
            record.eastings.assign(eastings.begin() + static_cast<std::ptrdiff_t>(first),
                                   eastings.begin() + static_cast<std::ptrdiff_t>(end));
            record.northings.assign(northings.begin() + static_cast<std::ptrdiff_t>(first),
                                    northings.begin() + static_cast<std::ptrdiff_t>(end));
            AppendContourLine(contours_, record);
        }
    }

    const std::vector<std::uint8_t>& Contours() const { return contours_; }
    const std::vector<std::uint8_t>& Copy() const { return copy_; }
    bool HasLines() const { return contours_.size() > kContourFileHeaderSize; }

private:
    static double Metres(std::int32_t offset, double originMillimetres)
    {
        return (offset + originMillimetres) * 0.001;
    }

    CutsFileHeader header_;
    bool withCopy_;
    std::vector<std::uint8_t> contours_;
    std::vector<std::uint8_t> copy_;
};

// Reads the cuts, dropping those of zero length (and any without a level); false after a message.
bool ReadCuts(const std::string& path, CutsFileHeader& header, std::vector<JoinCut>& cuts)
{
    if (FileIsMissing(path)) {
        ShowWarning(kNoCuts);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    const std::string error = ReadWholeFile(path, kMaxCutsFileBytes, bytes);
    if (!error.empty()) {
        ShowError(std::string(kUnableToOpenCuts) + "\n" + error);
        return false;
    }
    if (bytes.empty()) {
        ShowWarning(kNoCuts);
        return false;
    }
    std::vector<ContourCut> read;
    if (bytes.size() <= kContourFileHeaderSize || !ReadCutsFileBytes(bytes, header, read)) {
        ShowWarning(kOnlyParameters);
        return false;
    }
    bytes = {};
    UiServices& ui = UiServices::Current();
    cuts.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const ContourCut& cut = read[i];
        if ((cut.e1 != cut.e2 || cut.n1 != cut.n2) && std::isfinite(cut.level))
            cuts.push_back({cut.level, cut.e1, cut.n1, cut.e2, cut.n2});
        if (i % kProgressStep == 0)
            ui.Progress(static_cast<long>(i), static_cast<long>(read.size()));
    }
    return true;
}

// The cuts by level, cuts of one level in their file order: each level's cuts as positions in the
// file's order, the levels ascending. A counting sort over the few distinct levels.
struct LevelGroups {
    std::vector<float> levels;
    std::vector<std::uint32_t> order;
    // Level k's cuts are order[starts[k]] up to order[starts[k + 1]].
    std::vector<std::size_t> starts;
};

LevelGroups GroupByLevel(const std::vector<JoinCut>& cuts)
{
    LevelGroups groups;
    std::vector<float>& levels = groups.levels;
    for (const JoinCut& cut : cuts) {
        const auto at = std::lower_bound(levels.begin(), levels.end(), cut.level);
        if (at == levels.end() || *at != cut.level)
            levels.insert(at, cut.level);
    }
    std::vector<std::uint32_t> levelOf(cuts.size());
    for (std::size_t i = 0; i < cuts.size(); ++i)
        levelOf[i] = static_cast<std::uint32_t>(
            std::lower_bound(levels.begin(), levels.end(), cuts[i].level) - levels.begin());
    groups.starts.assign(levels.size() + 1, 0);
    for (std::uint32_t level : levelOf)
        ++groups.starts[level + 1];
    for (std::size_t k = 1; k < groups.starts.size(); ++k)
        groups.starts[k] += groups.starts[k - 1];
    std::vector<std::size_t> next(groups.starts.begin(), groups.starts.end() - 1);
    groups.order.resize(cuts.size());
    for (std::size_t i = 0; i < cuts.size(); ++i)
        groups.order[next[levelOf[i]]++] = static_cast<std::uint32_t>(i);
    return groups;
}

// Joins the level groups of the cuts, the major ones first.
void JoinGroups(const ContourStageText& stage, const std::vector<JoinCut>& cuts, const LevelGroups& groups,
                int reorder, ContourFilesBytes& files, double majorInterval)
{
    UiServices& ui = UiServices::Current();
    std::vector<JoinCut> group;
    std::size_t done = 0;
    for (const bool majorPass : {true, false}) {
        for (std::size_t k = 0; k < groups.levels.size(); ++k) {
            const double level = groups.levels[k];
            if (IsMajorLevel(level, majorInterval) != majorPass)
                continue;
            ShowStage(stage, FormatC("Processing Contour Level %9.3f", level));
            group.clear();
            for (std::size_t i = groups.starts[k]; i < groups.starts[k + 1]; ++i)
                group.push_back(cuts[groups.order[i]]);
            if (reorder == 1)
                ReorderGroup(group);
            LinkGroup(group);
            for (const JoinedLine& line : WalkGroupLines(group))
                files.Add(line, level);
            done += group.size();
            ui.Progress(static_cast<long>(done), static_cast<long>(cuts.size()));
        }
    }
}

// Writes both files through writers that replace them only after a complete write; false after a
// message when the contour file could not be written.
bool WriteContourFiles(const std::string& contourPath, const std::string& copyPath,
                       const ContourFilesBytes& files)
{
    SafeFileWriter contours;
    if (!contours.Open(contourPath) || !contours.Write(files.Contours().data(), files.Contours().size())) {
        ShowError(FormatC(kUnableToCreateContours, contourPath.c_str(), contours.Error().c_str()));
        return false;
    }
    // The copy is written when it can be; a copy that cannot be written is no failure.
    SafeFileWriter copy;
    const bool copyWritten =
        !copyPath.empty() && copy.Open(copyPath) && copy.Write(files.Copy().data(), files.Copy().size());
    if (!contours.Commit()) {
        ShowError(FormatC(kUnableToCreateContours, contourPath.c_str(), contours.Error().c_str()));
        return false;
    }
    if (copyWritten)
        copy.Commit();
    return true;
}

}  // namespace

int SaveContours(const ContourStageText& stage, const std::string& drive, const std::string& folder,
                 const std::string& jobName, CSurfaceList& surfaceList, int surfaceNumber, int reorder)
{
    CSurface* surface = FindContourSurface(surfaceList, surfaceNumber);
    if (surface == nullptr) {
        ShowError(kNoSurface);
        return -1;
    }
    const std::string cutsPath = CutsFilePath(drive, folder, jobName, surfaceNumber);
    CutsFileHeader header;
    std::vector<JoinCut> cuts;
    try {
        ShowStage(stage, "READING CUTS FILE");
        if (!ReadCuts(cutsPath, header, cuts))
            return -1;
    } catch (const std::bad_alloc&) {
        ShowError(kNoMemoryForCuts);
        return -1;
    }
    UiServices& ui = UiServices::Current();
    const auto finish = [&ui](int result) {
        ui.Progress(0, 0);
        return result;
    };
    try {
        ShowStage(stage, "Sorting Cuts File");
        const LevelGroups groups = GroupByLevel(cuts);
        ShowStage(stage, "Writing and sorting cuts");
        const std::string copyPath = CopyFilePath(drive, folder, jobName, surface->m_type);
        ContourFilesBytes files(header, !copyPath.empty(), cuts.size());
        JoinGroups(stage, cuts, groups, reorder, files, header.levels.majorInterval);
        cuts = {};
        if (!WriteContourFiles(ContourFilePath(drive, folder, jobName, surfaceNumber), copyPath, files))
            return finish(-1);
        if (files.HasLines())
            std::remove(cutsPath.c_str());
    } catch (const std::bad_alloc&) {
        ShowError(kNoMemoryForGroup);
        return finish(-1);
    }
    ShowStage(stage, "Process complete");
    return finish(0);
}

}  // namespace qm
