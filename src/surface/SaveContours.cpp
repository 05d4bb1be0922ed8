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

// The kept cuts of one chunk by level: the levels numbered as they first come, with their cuts
// counted; the file positions of level n's cuts, ascending, are order[starts[n]] up to
// order[starts[n + 1]].
struct ChunkLevels {
    std::vector<float> levels;
    std::vector<std::size_t> counts;
    std::vector<std::uint32_t> order;
    std::vector<std::size_t> starts;
    // The chunk's number of each level of all the chunks, kNoLevel for those it has no cuts of.
    std::vector<std::uint32_t> numberOf;
};
constexpr std::uint32_t kNoLevel = 0xFFFFFFFFu;

// The kept cuts of the file by level, those of zero length (and any without a level) left out,
// cuts of one level in their file order, the levels ascending: a counting sort of each chunk over
// its few distinct levels.
struct LevelGroups {
    // Each level as it first comes in the file (of levels that compare equal, as 0 and -0 do).
    std::vector<float> levels;
    // Level k's cuts: in each chunk in turn, those of the chunk's number of level k.
    std::vector<ChunkLevels> chunks;
    std::vector<std::size_t> counts;
    std::size_t cutCount = 0;
};

// Numbers the levels of a chunk as they first come. A triangle's cuts come level after level, so
// the level of a cut is mostly the last one found or the next one up, tried before a search of the
// levels in ascending order.
class LevelNumbering {
public:
    explicit LevelNumbering(ChunkLevels& chunk) : chunk_(chunk) {}

    std::uint32_t NumberOf(float level)
    {
        if (last_ < ascending_.size() && ascending_[last_].level == level)
            return ascending_[last_].number;
        if (last_ + 1 < ascending_.size() && ascending_[last_ + 1].level == level)
            return ascending_[++last_].number;
        const auto at = std::lower_bound(ascending_.begin(), ascending_.end(), level,
                                         [](const Numbered& n, float l) { return n.level < l; });
        last_ = static_cast<std::size_t>(at - ascending_.begin());
        if (at != ascending_.end() && at->level == level)
            return at->number;
        const auto number = static_cast<std::uint32_t>(chunk_.levels.size());
        chunk_.levels.push_back(level);
        chunk_.counts.push_back(0);
        ascending_.insert(at, {level, number});
        return number;
    }

private:
    struct Numbered {
        float level;
        std::uint32_t number;
    };
    ChunkLevels& chunk_;
    std::vector<Numbered> ascending_;
    std::size_t last_ = 0;
};

// The distinct levels of all chunks, ascending; of equal levels the earlier chunk's.
std::vector<float> MergedLevels(const std::vector<ChunkLevels>& chunks)
{
    std::vector<float> levels;
    std::vector<float> merged;
    for (const ChunkLevels& chunk : chunks) {
        std::vector<float> found = chunk.levels;
        // A chunk lists each level once.
        std::sort(found.begin(), found.end());
        merged.clear();
        std::set_union(levels.begin(), levels.end(), found.begin(), found.end(), std::back_inserter(merged));
        levels.swap(merged);
    }
    return levels;
}

LevelGroups GroupByLevel(const std::vector<std::uint8_t>& bytes)
{
    UiServices& ui = UiServices::Current();
    const std::size_t count = CutsFileCutCount(bytes);
    const std::size_t chunks = (count + kGroupChunkCuts - 1) / kGroupChunkCuts;
    LevelGroups groups;
    groups.chunks.resize(chunks);
    // Each chunk numbers its levels and puts its cuts in the order of their numbers.
    const auto number = [&](std::size_t chunk) {
        ChunkLevels& found = groups.chunks[chunk];
        LevelNumbering numbering(found);
        const CutRange range = ChunkRange(chunk, count);
        std::vector<std::uint32_t> numbers(range.end - range.first, kNoLevel);
        std::size_t kept = 0;
        for (std::size_t i = range.first; i < range.end; ++i) {
            const ContourCut cut = CutsFileCutAt(bytes, i);
            if (!IsKept(cut))
                continue;
            const std::uint32_t n = numbering.NumberOf(cut.level);
            numbers[i - range.first] = n;
            ++found.counts[n];
            ++kept;
        }
        found.starts.assign(found.levels.size() + 1, 0);
        for (std::size_t n = 0; n < found.levels.size(); ++n)
            found.starts[n + 1] = found.starts[n] + found.counts[n];
        std::vector<std::size_t> next(found.starts.begin(), found.starts.end() - 1);
        found.order.resize(kept);
        for (std::size_t i = range.first; i < range.end; ++i)
            if (const std::uint32_t n = numbers[i - range.first]; n != kNoLevel)
                found.order[next[n]++] = static_cast<std::uint32_t>(i);
        return true;
    };
    ProduceInOrder<bool>(chunks, number, [&](std::size_t chunk, bool) {
        ui.Progress(static_cast<long>(ChunkRange(chunk, count).end), static_cast<long>(count));
    });

    groups.levels = MergedLevels(groups.chunks);
    const std::size_t levelCount = groups.levels.size();
    groups.counts.assign(levelCount, 0);
    for (ChunkLevels& found : groups.chunks) {
        found.numberOf.assign(levelCount, kNoLevel);
        for (std::size_t n = 0; n < found.levels.size(); ++n) {
            const auto at = std::lower_bound(groups.levels.begin(), groups.levels.end(), found.levels[n]);
            const auto k = static_cast<std::size_t>(at - groups.levels.begin());
            found.numberOf[k] = static_cast<std::uint32_t>(n);
            groups.counts[k] += found.counts[n];
            groups.cutCount += found.counts[n];
        }
    }
    return groups;
}

// How far ahead of its reading a cut of a group is fetched.
constexpr std::size_t kCutsFetchedAhead = 16;

// Asks for the memory of cut i of the file (which may straddle two cache lines) to be fetched.
void PrefetchCut(const std::vector<std::uint8_t>& bytes, std::size_t i)
{
    const std::uint8_t* at = bytes.data() + kContourFileHeaderSize + i * kContourCutSize;
    __builtin_prefetch(at);
    __builtin_prefetch(at + kContourCutSize - 1);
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
        group.reserve(groups.counts[k]);
        for (const ChunkLevels& chunk : groups.chunks) {
            const std::uint32_t number = chunk.numberOf[k];
            if (number == kNoLevel)
                continue;
            const std::size_t end = chunk.starts[number + 1];
            for (std::size_t i = chunk.starts[number]; i < end; ++i) {
                // A level's cuts lie far apart in the file: each is fetched a few cuts ahead.
                if (i + kCutsFetchedAhead < end)
                    PrefetchCut(cutsFile, chunk.order[i + kCutsFetchedAhead]);
                const ContourCut cut = CutsFileCutAt(cutsFile, chunk.order[i]);
                group.push_back({cut.level, cut.e1, cut.n1, cut.e2, cut.n2});
            }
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
        ui.Progress(static_cast<long>(done), static_cast<long>(groups.cutCount));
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
        LevelGroups groups = GroupByLevel(cutsFile);
        ShowStage(stage, "Writing and sorting cuts");
        ContourFilesWriting files;
        if (!files.Open(ContourFilePath(drive, folder, jobName, surfaceNumber),
                        CopyFilePath(drive, folder, jobName, surface->m_type), header))
            return finish(-1);
        JoinGroups(stage, cutsFile, groups, reorder, header, files);
        cutsFile = {};
        groups = {};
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
