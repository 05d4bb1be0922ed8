/*
 * Loads tables of chainage ranges from a job's files into slots by road, and answers questions
 * about single chainages from them. SlotRoads chooses the roads, Load fills the slots of one kind
 * at a time, and the queries find a road's slot through FindSlot, so a kind that is not loaded
 * acts like an empty table. Where ranges overlap, the first record in file order wins. IsFiltered
 * draws on two kinds, the filter and the extra chainages, and both must be loaded for its
 * exception to work.
 */
#include "document/RoadRangeTables.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "document/RoadServices.h"
#include "platform/Archive.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Ranges hold a chainage within this much of their ends; an extra chainage keeps a chainage this
// close to it; the interval must be above it.
constexpr double kChainageTolerance = 0.001;

// The dialogs that write the tables keep 1000 rows; a longer file is read up to this many records.
constexpr std::size_t kMaxRecordsRead = 65536;

// The doubles of a record: from, to and the amount of a correction or the interval of extra
// chainages.
int ValuesPerRecord(RangeTableKind kind)
{
    return kind == RangeTableKind::Filter ? 2 : 3;
}

std::vector<RangeRecord> ReadRecords(const std::string& path, int valuesPerRecord, int distanceUnit)
{
    const std::size_t recordSize = static_cast<std::size_t>(valuesPerRecord) * sizeof(double);
    std::vector<std::uint8_t> bytes;
    std::uint64_t fileSize = 0;
    // A non-empty result counts as a failure and gives no records.
    if (!ReadFilePrefix(path, kMaxRecordsRead * recordSize, bytes, fileSize).empty())
        return {};
    // The division drops an incomplete last record: 60 bytes of 24-byte records give 2. The count
    // must be taken before the bytes are moved into the archive.
    const std::size_t count = bytes.size() / recordSize;
    Archive archive = Archive::ForLoading(std::move(bytes));
    std::vector<RangeRecord> records(count);
    for (RangeRecord& record : records) {
        // The pointers stand in the file's field order; for a filter the loop stops after two and
        // value stays 0.
        double* values[] = {&record.from, &record.to, &record.value};
        for (int v = 0; v < valuesPerRecord; ++v) {
            archive >> *values[v];
            DisplayToMetres(distanceUnit, *values[v]);
        }
    }
    return records;
}

}  // namespace

RangeSlotRoads RoadRangeTables::SlotRoads(const RoadParameterSwitches* parameters)
{
    RangeSlotRoads roads;
    roads.fill(kFreeRangeSlot);
    if (parameters == nullptr)
        return roads;
    // Gives a road the first free slot unless it already has one. A road number equal to
    // kFreeRangeSlot never takes a slot: the first search finds it as long as a slot is free, and
    // after that no slot is left.
    const auto take = [&roads](int road) {
        if (std::find(roads.begin(), roads.end(), road) != roads.end())
            return;
        const auto free = std::find(roads.begin(), roads.end(), kFreeRangeSlot);
        if (free != roads.end())
            *free = road;
    };
    for (int line = 0; line < kRoadLineCount; ++line) {
        if (parameters->IsRefLineOn(line))
            take(parameters->GetRefLineRoad(line));
        if (parameters->IsCsRefLineOn(line))
            take(parameters->GetCsRefLineRoad(line));
    }
    return roads;
}

std::string RoadRangeTables::FileName(RangeTableKind kind, int road, const std::string& job)
{
    switch (kind) {
    // The correction name has no zero padding, unlike the others: road 12 gives "corr12." but
    // "lsdel012." and "lsext012.".
    case RangeTableKind::Correction: return FormatC("corr%d.", road) + job;
    case RangeTableKind::Filter: return FormatC("lsdel%03d.", road) + job;
    case RangeTableKind::Extra: break;
    }
    return FormatC("lsext%03d.", road) + job;
}

void RoadRangeTables::Load(RangeTableKind kind, const RangeSlotRoads& roads, const std::string& jobFolder,
                           const std::string& job, int distanceUnit)
{
    Slots& slots = tables_[static_cast<std::size_t>(kind)];
    for (std::size_t s = 0; s < slots.size(); ++s) {
        Slot& slot = slots[s];
        // Empties the slot before the road is set, so nothing of an earlier load survives when the
        // file is missing. BuildIntervalChainages appends and relies on these empty lists.
        slot = Slot{};
        slot.road = roads[s];
        if (slot.road == kFreeRangeSlot)
            continue;
        const std::string path = FindFileNoCase(jobFolder, FileName(kind, slot.road, job));
        if (!path.empty())
            slot.records = ReadRecords(path, ValuesPerRecord(kind), distanceUnit);
        if (kind == RangeTableKind::Extra)
            BuildIntervalChainages(slot);
    }
}

void RoadRangeTables::BuildIntervalChainages(Slot& slot)
{
    for (const RangeRecord& record : slot.records) {
        // Written as a negated test so that a NaN read from the file is skipped too, as it fails
        // each comparison.
        if (!(record.to > record.from && record.value > kChainageTolerance))
            continue;
        // From 0 to 100 with interval 25 gives 0, 25, 50 and 75; the end itself is left out. The
        // tolerance keeps a sum that rounding left just short of the end from adding one more.
        for (double chainage = record.from; chainage < record.to - kChainageTolerance;
             chainage += record.value) {
            // The limit holds for the whole slot, not for a record: once it is reached, the later
            // records stop at their first step. It also ends a loop whose interval is too small to
            // change a very large chainage.
            if (slot.intervalChainages.size() == kMaxIntervalChainages)
                break;
            slot.intervalChainages.push_back(chainage);
        }
    }
    // Two copies are needed: GetIntervalChainages gives out the table's order, while the binary
    // search in IsFiltered needs ascending values.
    slot.sortedIntervalChainages = slot.intervalChainages;
    std::sort(slot.sortedIntervalChainages.begin(), slot.sortedIntervalChainages.end());
}

void RoadRangeTables::Clear()
{
    for (Slots& slots : tables_)
        slots = Slots{};
}

RangeSlotRoads RoadRangeTables::Roads(RangeTableKind kind) const
{
    RangeSlotRoads roads;
    const Slots& slots = tables_[static_cast<std::size_t>(kind)];
    std::transform(slots.begin(), slots.end(), roads.begin(), [](const Slot& slot) { return slot.road; });
    return roads;
}

const RoadRangeTables::Slot* RoadRangeTables::FindSlot(RangeTableKind kind, int road) const
{
    // Free slots carry this number, so without the test a query for it would return an empty slot
    // as if it were a road's.
    if (road == kFreeRangeSlot)
        return nullptr;
    for (const Slot& slot : tables_[static_cast<std::size_t>(kind)])
        if (slot.road == road)
            return &slot;
    return nullptr;
}

const std::vector<RangeRecord>& RoadRangeTables::Records(RangeTableKind kind, int road) const
{
    // Static because a reference to it is returned. A reference to a slot's records, in contrast,
    // holds only until the next Load of that kind or Clear.
    static const std::vector<RangeRecord> kNone;
    const Slot* slot = FindSlot(kind, road);
    return slot != nullptr ? slot->records : kNone;
}

const RangeRecord* RoadRangeTables::RecordHolding(RangeTableKind kind, int road, double chainage) const
{
    // Both ends are widened by the tolerance, so adjacent ranges 0 to 100 and 100 to 200 both hold
    // 100, and the one listed first is taken.
    for (const RangeRecord& record : Records(kind, road))
        if (record.from - kChainageTolerance < chainage && chainage < record.to + kChainageTolerance)
            return &record;
    return nullptr;
}

void RoadRangeTables::GetIntervalChainages(int road, CDoubleArray& out) const
{
    const Slot* slot = FindSlot(RangeTableKind::Extra, road);
    if (slot == nullptr || slot->intervalChainages.empty())
        return;
    // Grown once: the array grows by one element an append unless told a step.
    const std::int32_t start = out.GetSize();
    const auto count = static_cast<std::int32_t>(slot->intervalChainages.size());
    if (!out.SetSize(start + count))
        return;
    for (std::int32_t i = 0; i < count; ++i)
        out.SetAt(start + i, slot->intervalChainages[static_cast<std::size_t>(i)]);
}

bool RoadRangeTables::IsFiltered(int road, double chainage, bool keepExtraChainages) const
{
    if (RecordHolding(RangeTableKind::Filter, road, chainage) == nullptr)
        return false;
    if (!keepExtraChainages)
        return true;
    const Slot* extra = FindSlot(RangeTableKind::Extra, road);
    if (extra == nullptr)
        return true;
    // The extra chainages nearest below and above the chainage are the only ones that can lie
    // within the tolerance.
    const std::vector<double>& sorted = extra->sortedIntervalChainages;
    // Gives the first value not below the chainage, so the one before it is the nearest below.
    // With 0, 25, 50 and chainage 25.0005 it finds 50, and the step back finds 25, which is within
    // the tolerance. The end and begin tests also cover an empty list.
    const auto above = std::lower_bound(sorted.begin(), sorted.end(), chainage);
    if (above != sorted.end() && std::abs(*above - chainage) <= kChainageTolerance)
        return false;
    if (above != sorted.begin() && std::abs(*std::prev(above) - chainage) <= kChainageTolerance)
        return false;
    return true;
}

double RoadRangeTables::Corrected(int road, double chainage) const
{
    const RangeRecord* record = RecordHolding(RangeTableKind::Correction, road, chainage);
    // Only one record applies, and amounts of overlapping ranges are not added up: 150 in a range
    // with amount 2.5 gives 152.5.
    return record != nullptr ? chainage + record->value : chainage;
}

}  // namespace qm
