// Copy, Cut and Paste of the selected points and strings through the clipboard.

#include "common/NumberText.h"
#include "document/ApplicationOptions.h"
#include "document/JobBlock.h"
#include "document/JobClipboard.h"
#include "document/JobView.h"
#include "document/PointAlteration.h"
#include "document/PointSelection.h"
#include "document/Qm1Doc.h"
#include "document/StringFolderPrompts.h"
#include "jobdb/StringFolder.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <unordered_map>

namespace qm {

namespace {

constexpr const char* kClipboardRefusedMessage = "The selection could not be put on the clipboard.";
constexpr const char* kPleaseWaitStatus = "Please wait";
constexpr const char* kRemoveSelectionsStatus = "remove present selections";
constexpr const char* kPassOneStatus = "pass 1";
constexpr const char* kPassTwoStatus = "Pass 2";
// Up to this many points are re-sorted one by one; more are re-indexed once at the end.
constexpr std::size_t kResortedPointsAtMost = 100;
// Every so many points the progress is shown.
constexpr std::size_t kProgressEvery = 10;

std::string UnreadableBlockMessage(const std::string& problem)
{
    return "The points and strings on the clipboard cannot be pasted: " + problem + ". Nothing was pasted.";
}

std::string FullStoreMessage(std::size_t pasted)
{
    return FormatC("The job cannot hold the %zu points on the clipboard. Nothing was pasted.", pasted);
}

std::string InvalidTargetMessage(const std::string& target, const std::string& kept)
{
    return "\"" + Cp1252ToUtf8(target) + "\" cannot name a string folder; the strings go to the folder \"" +
           Cp1252ToUtf8(kept) + "\".";
}

// Takes a record index, not a point number. Height, chainage, offset and design height are cast to
// float, so a pasted copy carries them with about seven significant digits; easting and northing
// are handed on without a cast.
JobBlockPoint BlockPointOf(CPointStore& store, int record)
{
    JobBlockPoint point;
    point.layer = store.GetLayerName(record);
    point.number = store.GetNumber(record);
    point.easting = store.GetEasting(record);
    point.northing = store.GetNorthing(record);
    point.height = static_cast<float>(store.GetHeight(record));
    point.code = store.GetCode(record);
    point.description = store.GetDescription(record);
    // A road number above 32767 turns negative here, 40000 becoming -25536; ValuesOf casts it back
    // through uint16_t and gets 40000 again.
    point.road = static_cast<std::int16_t>(store.GetRoadNumber(record));
    point.chainage = static_cast<float>(store.GetChainage(record));
    point.offset = static_cast<float>(store.GetOffset(record));
    point.designHeight = static_cast<float>(store.GetDesignHeight(record));
    point.attribute = store.GetAttribute(record);
    return point;
}

// The vertices carry point numbers, not coordinates, so OnPaste has to translate them to the
// numbers its points end up with. The folder travels by name, which is what the paste asks a
// target for.
JobBlockString BlockStringOf(const CStringFolder& folder, int s)
{
    const CStringStore& strings = folder.GetStore();
    JobBlockString string;
    string.folder = folder.GetName();
    string.id = folder.GetStringId(s);
    string.penWord = strings.GetPenWord(s);
    string.lineType = strings.GetLineType(s);
    for (int i = 0; i < strings.GetVertexCount(s); ++i)
        string.vertices.push_back(
            {static_cast<std::int16_t>(strings.GetArcDirection(s, i)), strings.GetVertexPoint(s, i)});
    return string;
}

PointValues ValuesOf(const JobBlockPoint& point)
{
    PointValues values;
    values.layer = point.layer;
    values.easting = point.easting;
    values.northing = point.northing;
    values.height = point.height;
    values.code = point.code;
    values.description = point.description;
    // The block keeps the store's 16-bit road number in a signed field.
    values.road = static_cast<std::uint16_t>(point.road);
    values.chainage = point.chainage;
    values.offset = point.offset;
    values.designHeight = point.designHeight;
    values.attribute = point.attribute;
    return values;
}

// The source folders' names in the order they first appear, compared exactly.
std::vector<std::string> SourceFolders(const JobBlock& block)
{
    std::vector<std::string> names;
    // Strings from "lots", "roads", "lots" and "Lots" give the three names "lots", "roads" and
    // "Lots", and OnPaste asks once for each.
    for (const JobBlockString& string : block.strings)
        if (std::find(names.begin(), names.end(), string.folder) == names.end())
            names.push_back(string.folder);
    return names;
}

}  // namespace

// Sorts the selection itself before reading it, then turns each selected number into a record and
// each selected string into a block entry. The result tells OnCut whether the block reached the
// clipboard. An empty selection is no special case: a block without points and strings is written.
bool CQm1Doc::OnCopy()
{
    WaitCursorScope wait;
    SortPointSelection(kSortByNumber, false);
    JobBlock block;
    for (const std::int32_t number : m_selectedPoints) {
        const std::uint16_t record = m_pointStore.FindByNumber(number);
        // A selected number that has no record in the store is left out of the block without a
        // message.
        if (record != kNotFound)
            block.points.push_back(BlockPointOf(m_pointStore, record));
    }
    // Only the strings go in here. A point that a string runs through is in the block only if it
    // was selected as a point too.
    for (const SelectedString& selected : m_selectedStrings)
        block.strings.push_back(BlockStringOf(*selected.folder, selected.stringIndex));
    if (JobClipboard::Current().Put(WriteJobBlock(block)))
        return true;
    UiServices::Current().Message(kClipboardRefusedMessage, MessageIcon::Warning);
    return false;
}

void CQm1Doc::OnCut()
{
    // Deleting waits for a successful copy, so a refused clipboard leaves the selection in the
    // job.
    if (OnCopy())
        OnDeleteSelected();
}

// Works in two passes: the block is read, checked and all questions are asked first, and only then
// are points and strings stored. The pasted points become the new point selection.
void CQm1Doc::OnPaste()
{
    UiServices& ui = UiServices::Current();
    ui.Status(kPleaseWaitStatus);
    const std::optional<std::vector<std::uint8_t>> bytes = JobClipboard::Current().Take();
    ui.Status(kRemoveSelectionsStatus);
    // With nothing to take the paste ends before the selections are cleared, so they stay as they
    // were.
    if (!bytes) {
        ui.Status("");
        UpdateAllViews(kHintPointSelection);
        return;
    }

    // Pass 1: the whole block is read and checked before anything changes.
    ui.Status(kPassOneStatus);
    std::string problem;
    std::optional<JobBlock> block = ReadJobBlock(*bytes, &problem);
    if (!block) {
        ui.Status("");
        ui.Message(UnreadableBlockMessage(problem), MessageIcon::Warning);
        return;
    }
    // Each block point counts as a new record, even one whose number is already in the job. The
    // sum is formed in size_t rather than int, and a total of exactly kMaxRecords is still
    // accepted.
    if (static_cast<std::size_t>(m_pointStore.GetCount()) + block->points.size() >
        static_cast<std::size_t>(kMaxRecords)) {
        ui.Status("");
        ui.Message(FullStoreMessage(block->points.size()), MessageIcon::Warning);
        return;
    }
    // Cleared only once the block is accepted, so a rejected paste keeps the selection. The loop
    // of pass 2 then fills m_selectedPoints afresh.
    ClearPointSelection();
    ClearStringSelection();
    // One block number already present in the store is enough to offer the alteration for the
    // whole block.
    const bool clash =
        std::any_of(block->points.begin(), block->points.end(), [this](const JobBlockPoint& point) {
            return m_pointStore.FindByNumber(point.number) != kNotFound;
        });

    std::unordered_map<std::string, std::string> targetFolder;
    for (const std::string& source : SourceFolders(*block)) {
        std::string target = ChangeStringFolderPrompt::Current().Ask(m_stringFolders, source);
        // An invalid answer falls back to the source folder's name, so every source folder has an
        // entry in targetFolder when the strings are stored.
        if (!CStringFolder::IsValidName(target)) {
            ui.Message(InvalidTargetMessage(target, source), MessageIcon::Warning);
            target = source;
        }
        targetFolder[source] = target;
    }
    PointAlteration alteration;
    // The prompt comes up only when there is a clash; without one, alteration stays unused and the
    // points keep their block values.
    const bool alter =
        clash && AlterPointsPrompt::Current().Ask(*this, AlterPointsPrompt::Mode::Paste,
                                                  ApplicationOptions::Current().coordinateOrder, alteration);

    // Pass 2: the points, then the strings on the numbers the points were stored under.
    ui.Status(kPassTwoStatus);
    const std::size_t count = block->points.size();
    // 100 points still go one by one, 101 go through BeginBatch and EndBatch. Whichever way is
    // chosen must be closed again after the loop, so an exit from between would leave the store in
    // batch mode.
    const bool oneByOne = count <= kResortedPointsAtMost;
    if (oneByOne)
        m_pointStore.m_batchMode = true;
    else
        m_pointStore.BeginBatch();
    // Maps a point's number in the block to the number it has in the job. If point 12 is stored as
    // 112, a string vertex on 12 is later written as 112.
    std::unordered_map<std::int32_t, std::int32_t> storedNumber;
    for (std::size_t k = 0; k < count; ++k) {
        if (k % kProgressEvery == 0)
            ui.Status(FormatC("%1zu of %1zu", k, count));
        JobBlockPoint point = block->points[k];
        // Kept before the alteration can change the point, because the strings still refer to this
        // number.
        const std::int32_t blockNumber = point.number;
        if (alter)
            ApplyPasteAlteration(alteration, point);
        int number = point.number;
        // A point the store does not take is neither selected nor mapped, and the paste goes on
        // with the next one.
        if (m_pointStore.AddPoint(ValuesOf(point), number, oneByOne, true) == kNotFound)
            continue;
        // When a number occurs twice in the block, try_emplace keeps the first entry, so the
        // strings follow the first stored point.
        storedNumber.try_emplace(blockNumber, number);
        m_selectedPoints.push_back(number);
    }
    if (oneByOne)
        m_pointStore.m_batchMode = false;
    else
        m_pointStore.EndBatch();
    m_pointStore.ForgetRemainingAnswer();

    for (const JobBlockString& string : block->strings) {
        const std::string& target = targetFolder[string.folder];
        // Each string gets a temporary folder of its own, which FindOrCreateStringFolder merges or
        // adopts. The second string for a new target therefore merges into the folder that the
        // first one brought in.
        auto folder = std::make_unique<CStringFolder>(m_jobDrive + m_jobFolder + target + "." + m_jobName);
        folder->AddString(string.id, string.penWord, string.lineType);
        for (const JobBlockVertex& vertex : string.vertices) {
            const auto stored = storedNumber.find(vertex.pointNumber);
            // A vertex whose point was not pasted keeps its block number and so refers to whatever
            // point has that number in this job.
            folder->AppendVertex(stored != storedNumber.end() ? stored->second : vertex.pointNumber,
                                 VertexFlagsOfArcDirection(vertex.arcDirection));
        }
        FindOrCreateStringFolder(std::move(folder), 0, 0);
    }
    ui.Status("");
    UpdateAllViews(kHintPointSelection);
}

}  // namespace qm
