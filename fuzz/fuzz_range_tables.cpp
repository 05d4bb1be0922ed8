// The reading of the per-road range tables (corr<r>, lsdel<rrr> and lsext<rrr> of a job): the input
// is each kind's file of one road, read in metres and in feet, and asked what the road plots ask.
// An extra chainage can only keep a chainage that the filter leaves out, and a road keeps a bounded
// number of extra chainages.

#include "support/FuzzSupport.h"

#include "common/DoubleArray.h"
#include "common/UnitTables.h"
#include "document/RoadRangeTables.h"

#include <cmath>

using namespace qm;
using namespace qm::fuzz;

namespace {

constexpr int kRoad = 1;
constexpr const char* kJob = "fuzz";

void ReadAndAsk(const std::uint8_t* data, std::size_t size, int unit)
{
    const RangeSlotRoads roads = {kRoad, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    RoadRangeTables tables;
    for (RangeTableKind kind : {RangeTableKind::Correction, RangeTableKind::Filter, RangeTableKind::Extra}) {
        WriteScratchFile(RoadRangeTables::FileName(kind, kRoad, kJob), data, size);
        tables.Load(kind, roads, ScratchFolder(), kJob, unit);
    }
    CDoubleArray chainages;
    tables.GetIntervalChainages(kRoad, chainages);
    Require(static_cast<std::size_t>(chainages.GetSize()) <= RoadRangeTables::kMaxIntervalChainages,
            "more extra chainages than a road keeps");
    for (const RangeRecord& record : tables.Records(RangeTableKind::Filter, kRoad)) {
        for (double chainage : {record.from, record.to, 0.5 * (record.from + record.to)}) {
            if (tables.IsFiltered(kRoad, chainage, true))
                Require(tables.IsFiltered(kRoad, chainage, false), "an extra chainage filters a chainage");
            if (std::isfinite(chainage))
                tables.Corrected(kRoad, chainage);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadAndAsk(data, size, kMetres);
    ReadAndAsk(data, size, kDecimalFeet);
    return 0;
}
