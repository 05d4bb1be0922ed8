#pragma once

#include "common/DoubleArray.h"

#include <array>
#include <string>
#include <vector>

namespace qm {

class RoadParameterSwitches;

// The three kinds of per-road range table the road plots consult: chainage corrections
// (corr<r>.<job>), chainages filtered out of plots (lsdel<rrr>.<job>) and extra chainages at an
// interval (lsext<rrr>.<job>).
enum class RangeTableKind { Correction, Filter, Extra };
inline constexpr int kRangeTableKindCount = 3;
// Each kind keeps the tables of at most ten roads.
inline constexpr int kRangeTableSlots = 10;
// The road number of a slot that holds no road.
inline constexpr int kFreeRangeSlot = -1;

using RangeSlotRoads = std::array<int, kRangeTableSlots>;

// One record of a range table, in metres: the range's from and to chainages and, for a correction
// the amount added, for extra chainages their interval (a filter has no third value).
struct RangeRecord {
    double from = 0.0;
    double to = 0.0;
    double value = 0.0;
};

// The range tables of a job's roads. A table file is a run of records of little-endian doubles in
// the job's distance output unit, without a header; a short last record ends it. The interval
// chainages of each road are built when its extra-chainage table loads, in the order the table
// gives them and sorted for the filter's search.
class RoadRangeTables {
public:
    // The roads whose tables are kept: for line 0 to 9, the road of reference line i when it is
    // on, then that of cross-section reference line i when it is on, each road once, in the first
    // free slot; the roads beyond ten are dropped. All slots free without road parameters.
    static RangeSlotRoads SlotRoads(const RoadParameterSwitches* parameters);
    // The name of a road's table file of a kind in a job ("corr3.job", "lsdel003.job").
    static std::string FileName(RangeTableKind kind, int road, const std::string& job);

    // Reloads one kind: its slots get the roads and each road's file in the job folder (found
    // without regard to case; a missing or unreadable file leaves the slot empty) is read, its
    // values converted from the distance unit to metres.
    void Load(RangeTableKind kind, const RangeSlotRoads& roads, const std::string& jobFolder,
              const std::string& job, int distanceUnit);
    // Frees every table.
    void Clear();

    // The road of each slot of a kind.
    RangeSlotRoads Roads(RangeTableKind kind) const;
    // The records of a road's table of a kind; empty when no slot holds the road.
    const std::vector<RangeRecord>& Records(RangeTableKind kind, int road) const;

    // Appends the extra chainages of a road: for each record with to > from and an interval above
    // 0.001, from, from + interval, ... while below to - 0.001.
    void GetIntervalChainages(int road, CDoubleArray& out) const;
    // Whether the chainage lies in a filter range of the road (from - 0.001 < chainage < to +
    // 0.001 of its first such record); with keepExtraChainages, a chainage within 0.001 of one of
    // the road's extra chainages is not filtered.
    bool IsFiltered(int road, double chainage, bool keepExtraChainages) const;
    // The chainage plus the amount of the first correction record of the road whose range holds
    // it (as for the filter); the chainage itself when none does.
    double Corrected(int road, double chainage) const;

    // The most interval chainages kept for a road; a table that would give more (an interval far
    // too small for its range) gives its first ones only.
    static constexpr std::size_t kMaxIntervalChainages = 65535;

private:
    struct Slot {
        int road = kFreeRangeSlot;
        std::vector<RangeRecord> records;
        // Extra chainages only: in table order, and sorted.
        std::vector<double> intervalChainages;
        std::vector<double> sortedIntervalChainages;
    };
    using Slots = std::array<Slot, kRangeTableSlots>;

    const Slot* FindSlot(RangeTableKind kind, int road) const;
    // The first record of a road's table of a kind whose range holds the chainage.
    const RangeRecord* RecordHolding(RangeTableKind kind, int road, double chainage) const;
    static void BuildIntervalChainages(Slot& slot);

    std::array<Slots, kRangeTableKindCount> tables_;
};

}  // namespace qm
