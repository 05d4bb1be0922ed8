#include "surface/SaveContours.h"

#include "common/NumberText.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/FileRemoval.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"
#include "surface/ContourFile.h"
#include "surface/ContourSet.h"
#include "surface/ContourSetWorkers.h"
#include "surface/SaveContoursJoining.h"
#include "surface/SaveContoursWriter.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <new>
#include <optional>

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

// What one level group adds to the contour file and to the copy.
struct GroupBytes {
    std::vector<std::uint8_t> contours;
    std::vector<std::uint8_t> copy;
    std::size_t cutCount = 0;
};

// The records of joined lines, as they go to the contour file and the copy.
class LineRecords {
public:
    LineRecords(const CutsFileHeader& header, bool withCopy) : header_(header), withCopy_(withCopy) {}

    void Add(const JoinedLine& line, double level, GroupBytes& out) const
    {
        if (withCopy_) {
            AppendContourCut(out.copy, {line.closed ? kClosedLineMarker : kOpenLineMarker, 0, 0, 0, 0});
            for (const ContourCut& cut : line.cuts)
                AppendContourCut(out.copy, cut);
        }
        ContourLine head;
        head.level = level;
        head.major = IsMajorLevel(level, header_.levels.majorInterval);
        // A vertex a cut, the last cut's second end closing the line.
        const std::size_t vertexCount = line.cuts.size() + 1;
        // The counts are 16-bit: a longer line goes as open pieces that share their end vertices.
        head.closed = line.closed && vertexCount <= kMaxLineVertices;
        for (std::size_t first = 0; first + 1 < vertexCount; first += kMaxLineVertices - 1) {
            const std::size_t end = std::min(vertexCount, first + kMaxLineVertices);
            AppendContourLineHead(out.contours, head, end - first);
            for (std::size_t v = first; v < end; ++v) {
                const bool last = v == line.cuts.size();
                const ContourCut& cut = line.cuts[last ? v - 1 : v];
                AppendContourVertex(out.contours, Metres(last ? cut.e2 : cut.e1, header_.originEasting),
                                    Metres(last ? cut.n2 : cut.n1, header_.originNorthing));
            }
        }
    }

    bool WithCopy() const { return withCopy_; }

private:
    static double Metres(std::int32_t offset, double originMillimetres)
    {
        return (offset + originMillimetres) * 0.001;
    }

    CutsFileHeader header_;
    bool withCopy_;
};

// The contour file and the copy, written a level group at a time through writers that replace
// them only after a complete write.
class ContourFilesWriting {
public:
    // False after a message when the contour file cannot be made; a copy that cannot be made is
    // left out.
    bool Open(const std::string& contourPath, const std::string& copyPath, const CutsFileHeader& header)
    {
        contourPath_ = contourPath;
        std::vector<std::uint8_t> bytes;
        AppendContourFileHeader(bytes, header.levels);
        if (!contours_.Open(contourPath) || !contours_.Write(bytes.data(), bytes.size())) {
            ShowError(FormatC(kUnableToCreateContours, contourPath.c_str(), contours_.Error().c_str()));
            return false;
        }
        bytes.clear();
        AppendCopyFileHeader(bytes, header);
        withCopy_ = !copyPath.empty() && copy_.Open(copyPath) && copy_.Write(bytes.data(), bytes.size());
        contoursQueue_.emplace(contours_);
        if (withCopy_)
            copyQueue_.emplace(copy_);
        return true;
    }
    bool WithCopy() const { return withCopy_; }

    // Takes the group's bytes; they are written by the files' own threads.
    void Write(GroupBytes& group)
    {
        hasLines_ = hasLines_ || !group.contours.empty();
        contoursQueue_->Write(std::move(group.contours));
        if (withCopy_)
            copyQueue_->Write(std::move(group.copy));
    }

    // False after a message when the contour file could not be written; a copy that could not be
    // written is no failure.
    bool Commit()
    {
        contoursQueue_->Finish();
        if (withCopy_)
            copyQueue_->Finish();
        if (!contours_.Commit()) {
            ShowError(FormatC(kUnableToCreateContours, contourPath_.c_str(), contours_.Error().c_str()));
            return false;
        }
        if (withCopy_)
            copy_.Commit();
        return true;
    }
    bool HasLines() const { return hasLines_; }

private:
    std::string contourPath_;
    SafeFileWriter contours_;
    SafeFileWriter copy_;
    bool withCopy_ = false;
    bool hasLines_ = false;
    // Declared after the writers they feed, so that they finish first.
    std::optional<SaveContoursWriter> contoursQueue_;
    std::optional<SaveContoursWriter> copyQueue_;
};

// Reads the cuts file's bytes and header; false after a message.
bool ReadCuts(const std::string& path, CutsFileHeader& header, std::vector<std::uint8_t>& bytes)
{
    if (FileIsMissing(path)) {
        ShowWarning(kNoCuts);
        return false;
    }
    const std::string error = ReadWholeFile(path, kMaxCutsFileBytes, bytes);
    if (!error.empty()) {
        ShowError(std::string(kUnableToOpenCuts) + "\n" + error);
        return false;
    }
    if (bytes.empty()) {
        ShowWarning(kNoCuts);
        return false;
    }
    if (bytes.size() <= kContourFileHeaderSize || !ReadCutsFileHeader(bytes, header)) {
        ShowWarning(kOnlyParameters);
        return false;
    }
    return true;
}

// The cuts of the file by level, those of zero length (and any without a level) left out, cuts of
// one level in their file order, the levels ascending. A counting sort over the few distinct levels.
struct LevelGroups {
    std::vector<float> levels;
    // Level k's cuts are those at the file positions order[starts[k]] up to order[starts[k + 1]].
    std::vector<std::uint32_t> order;
    std::vector<std::size_t> starts;
};

// The positions of the levels found so far. A triangle's cuts come level after level, so the level
// of a cut is mostly the last one found or the next one up, tried before a search.
class LevelIndex {
public:
    explicit LevelIndex(std::vector<float>& levels) : levels_(levels) {}

    // Whether the level is listed; Position() is where it is or would go.
    bool Find(float level)
    {
        if (last_ < levels_.size() && levels_[last_] == level)
            return true;
        if (last_ + 1 < levels_.size() && levels_[last_ + 1] == level) {
            ++last_;
            return true;
        }
        const auto at = std::lower_bound(levels_.begin(), levels_.end(), level);
        last_ = static_cast<std::size_t>(at - levels_.begin());
        return at != levels_.end() && *at == level;
    }
    void Add(float level)
    {
        if (!Find(level))
            levels_.insert(levels_.begin() + static_cast<std::ptrdiff_t>(last_), level);
    }
    std::size_t Position() const { return last_; }

private:
    std::vector<float>& levels_;
    std::size_t last_ = 0;
};

bool IsKept(const ContourCut& cut)
{
    return (cut.e1 != cut.e2 || cut.n1 != cut.n2) && std::isfinite(cut.level);
}

// The cuts are grouped in chunks of this many, in parallel.
constexpr std::size_t kGroupChunkCuts = std::size_t{1} << 16;

// The cuts of chunk k: [first, end).
struct CutRange {
    std::size_t first;
    std::size_t end;
};
CutRange ChunkRange(std::size_t chunk, std::size_t count)
{
    return {chunk * kGroupChunkCuts, std::min(count, (chunk + 1) * kGroupChunkCuts)};
}

// The distinct levels of the kept cuts, ascending, each as it first comes in the file: each chunk's
// found in parallel, merged in chunk order.
std::vector<float> KeptLevels(const std::vector<std::uint8_t>& bytes, std::size_t chunks)
{
    UiServices& ui = UiServices::Current();
    const std::size_t count = CutsFileCutCount(bytes);
    std::vector<float> levels;
    std::vector<float> merged;
    const auto find = [&](std::size_t chunk) {
        std::vector<float> found;
        LevelIndex index(found);
        const CutRange range = ChunkRange(chunk, count);
        for (std::size_t i = range.first; i < range.end; ++i) {
            const ContourCut cut = CutsFileCutAt(bytes, i);
            if (IsKept(cut))
                index.Add(cut.level);
        }
        return found;
    };
    ProduceInOrder<std::vector<float>>(chunks, find, [&](std::size_t chunk, const std::vector<float>& found) {
        // Of equal levels the union keeps the earlier chunk's.
        merged.clear();
        std::set_union(levels.begin(), levels.end(), found.begin(), found.end(), std::back_inserter(merged));
        levels.swap(merged);
        ui.Progress(static_cast<long>(ChunkRange(chunk, count).end), static_cast<long>(count));
    });
    return levels;
}

LevelGroups GroupByLevel(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t count = CutsFileCutCount(bytes);
    const std::size_t chunks = (count + kGroupChunkCuts - 1) / kGroupChunkCuts;
    constexpr std::uint32_t kDropped = 0xFFFFFFFFu;
    LevelGroups groups;
    groups.levels = KeptLevels(bytes, chunks);
    const std::size_t levelCount = groups.levels.size();

    // Each cut's level, and each chunk's count of cuts a level.
    std::vector<std::uint32_t> levelOf(count, kDropped);
    std::vector<std::vector<std::size_t>> chunkCounts(chunks);
    const auto place = [&](std::size_t chunk) {
        std::vector<float> levels = groups.levels;
        LevelIndex index(levels);
        std::vector<std::size_t>& counts = chunkCounts[chunk];
        counts.assign(levelCount, 0);
        const CutRange range = ChunkRange(chunk, count);
        for (std::size_t i = range.first; i < range.end; ++i) {
            const ContourCut cut = CutsFileCutAt(bytes, i);
            if (!IsKept(cut))
                continue;
            index.Find(cut.level);
            levelOf[i] = static_cast<std::uint32_t>(index.Position());
            ++counts[index.Position()];
        }
        return true;
    };
    ProduceInOrder<bool>(chunks, place, [](std::size_t, bool) {});

    // The order a counting sort gives, each chunk filling its own share of every level.
    groups.starts.assign(levelCount + 1, 0);
    for (const std::vector<std::size_t>& counts : chunkCounts)
        for (std::size_t k = 0; k < levelCount; ++k)
            groups.starts[k + 1] += counts[k];
    for (std::size_t k = 1; k < groups.starts.size(); ++k)
        groups.starts[k] += groups.starts[k - 1];
    std::vector<std::size_t> next(groups.starts.begin(), groups.starts.end() - 1);
    // Each chunk's counts become where its cuts of each level go.
    for (std::vector<std::size_t>& counts : chunkCounts)
        for (std::size_t k = 0; k < levelCount; ++k) {
            const std::size_t cuts = counts[k];
            counts[k] = next[k];
            next[k] += cuts;
        }
    groups.order.resize(groups.starts.back());
    const auto fill = [&](std::size_t chunk) {
        std::vector<std::size_t>& at = chunkCounts[chunk];
        const CutRange range = ChunkRange(chunk, count);
        for (std::size_t i = range.first; i < range.end; ++i)
            if (levelOf[i] != kDropped)
                groups.order[at[levelOf[i]]++] = static_cast<std::uint32_t>(i);
        return true;
    };
    ProduceInOrder<bool>(chunks, fill, [](std::size_t, bool) {});
    return groups;
}

// The groups in the order they are written: the major levels first, then the others, each
// ascending.
std::vector<std::size_t> WritingOrder(const LevelGroups& groups, double majorInterval)
{
    std::vector<std::size_t> order;
    order.reserve(groups.levels.size());
    for (const bool majorPass : {true, false})
        for (std::size_t k = 0; k < groups.levels.size(); ++k)
            if (IsMajorLevel(groups.levels[k], majorInterval) == majorPass)
                order.push_back(k);
    return order;
}

// Joins the level groups of the cuts, in parallel, and writes their lines in the writing order.
void JoinGroups(const ContourStageText& stage, const std::vector<std::uint8_t>& cutsFile,
                const LevelGroups& groups, int reorder, const CutsFileHeader& header,
                ContourFilesWriting& files)
{
    UiServices& ui = UiServices::Current();
    const std::vector<std::size_t> order = WritingOrder(groups, header.levels.majorInterval);
    const LineRecords records(header, files.WithCopy());
    const auto join = [&](std::size_t n) {
        const std::size_t k = order[n];
        const double level = groups.levels[k];
        std::vector<JoinCut> group;
        group.reserve(groups.starts[k + 1] - groups.starts[k]);
        for (std::size_t i = groups.starts[k]; i < groups.starts[k + 1]; ++i) {
            const ContourCut cut = CutsFileCutAt(cutsFile, groups.order[i]);
            group.push_back({cut.level, cut.e1, cut.n1, cut.e2, cut.n2});
        }
        if (reorder == 1)
            ReorderGroup(group);
        LinkGroup(group);
        GroupBytes bytes;
        bytes.cutCount = group.size();
        bytes.contours.reserve(group.size() * 17);
        if (records.WithCopy())
            bytes.copy.reserve(group.size() * (kContourCutSize + 1));
        for (const JoinedLine& line : WalkGroupLines(group))
            records.Add(line, level, bytes);
        return bytes;
    };
    std::size_t done = 0;
    ProduceInOrder<GroupBytes>(order.size(), join, [&](std::size_t n, GroupBytes& bytes) {
        ShowStage(stage, FormatC("Processing Contour Level %9.3f", groups.levels[order[n]]));
        files.Write(bytes);
        done += bytes.cutCount;
        ui.Progress(static_cast<long>(done), static_cast<long>(groups.order.size()));
    });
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
    std::vector<std::uint8_t> cutsFile;
    try {
        ShowStage(stage, "READING CUTS FILE");
        if (!ReadCuts(cutsPath, header, cutsFile))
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
        const LevelGroups groups = GroupByLevel(cutsFile);
        ShowStage(stage, "Writing and sorting cuts");
        ContourFilesWriting files;
        if (!files.Open(ContourFilePath(drive, folder, jobName, surfaceNumber),
                        CopyFilePath(drive, folder, jobName, surface->m_type), header))
            return finish(-1);
        JoinGroups(stage, cutsFile, groups, reorder, header, files);
        cutsFile = {};
        if (!files.Commit())
            return finish(-1);
        if (files.HasLines())
            RemoveFileFreeingLater(cutsPath);
    } catch (const std::bad_alloc&) {
        ShowError(kNoMemoryForGroup);
        return finish(-1);
    }
    ShowStage(stage, "Process complete");
    return finish(0);
}

}  // namespace qm
