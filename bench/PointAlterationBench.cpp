// Renumbering the selected points across a full job: Alter with a number constant and a coordinate
// shift, and Compress Numbering, of all 65,001 points of a job with 5,000 strings of 20 vertices,
// each beside the store's rebuild of its four sort orders (ReindexPointStore) after the same
// change of numbers and coordinates, which both must pay.

#include "BenchJob.h"
#include "FloorRatio.h"
#include "document/Qm1Doc.h"
#include "edit/AlterSelectedPoints.h"
#include "edit/CompressNumbering.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

constexpr int kStrings = 5000;
constexpr int kVertices = 20;

// A full job opened in a document, with a folder of strings through random points.
class RenumberingJob {
public:
    bool Open()
    {
        QuietUi();
        if (!folder_.IsMade() || !WriteFile(folder_.PointFile(), PointFileBytes(qm::kMaxRecords)))
            return false;
        qm::Profile::SetLocationForTests(folder_.File("profile.ini"));
        if (!doc_.OnOpenDocument(folder_.PointFile()))
            return false;
        std::mt19937 random(35);
        std::uniform_int_distribution<int> anyPoint(1, qm::kMaxRecords);
        auto strings = std::make_unique<qm::CStringFolder>();
        strings->SetName("lines");
        for (int s = 0; s < kStrings; ++s) {
            strings->AddString("line" + std::to_string(s), 1, 1);
            for (int v = 0; v < kVertices; ++v)
                strings->AppendVertex(anyPoint(random), 0);
        }
        doc_.FindOrCreateStringFolder(std::move(strings), 0, 0);
        return true;
    }
    ~RenumberingJob()
    {
        doc_.OnCloseDocument();
        qm::Profile::SetLocationForTests("");
    }

    qm::CQm1Doc& Doc() { return doc_; }

private:
    JobFolder folder_;
    qm::CQm1Doc doc_;
};

// The numbers and coordinates of every record.
struct RecordKeys {
    std::vector<std::int32_t> numbers;
    std::vector<double> eastings;
    std::vector<double> northings;
};

RecordKeys KeysOf(qm::CPointStore& store)
{
    RecordKeys keys;
    for (int record = 0; record < store.GetCount(); ++record) {
        keys.numbers.push_back(store.GetNumber(record));
        keys.eastings.push_back(store.GetEasting(record));
        keys.northings.push_back(store.GetNorthing(record));
    }
    return keys;
}

// Writes the keys back without re-sorting.
void WriteKeys(qm::CPointStore& store, const RecordKeys& keys)
{
    for (int record = 0; record < store.GetCount(); ++record) {
        const auto at = static_cast<std::size_t>(record);
        store.SetNumber(record, keys.numbers[at], false);
        store.SetEasting(record, keys.eastings[at], false);
        store.SetNorthing(record, keys.northings[at], false);
    }
}

// Each iteration selects every point, then times the renumbering (given the iteration's index).
// The floor: the store's records are given their numbers and coordinates of before and the orders
// rebuilt for them, timed; then the renumbered ones again (untimed), for the next iteration.
template <typename Renumber>
void TimeAgainstReindex(benchmark::State& state, const Renumber& renumber)
{
    RenumberingJob job;
    if (!job.Open()) {
        state.SkipWithError("cannot open the job");
        return;
    }
    qm::CQm1Doc& doc = job.Doc();
    qm::CPointStore& store = doc.m_pointStore;
    FloorRatio ratio;
    int iteration = 0;
    for (auto _ : state) {
        doc.OnSelectAllPoints();
        const RecordKeys before = KeysOf(store);
        bool done = false;
        const double renumbered = Timed([&] { done = renumber(doc, iteration++); });
        if (!done) {
            state.SkipWithError("the renumbering was refused");
            return;
        }
        const RecordKeys after = KeysOf(store);
        WriteKeys(store, before);
        const double floor = Timed([&] { store.ReindexPointStore(); });
        WriteKeys(store, after);
        store.ReindexPointStore();
        ratio.Add(state, renumbered, floor);
    }
    ratio.Report(state);
}

// Alter with a number constant and a shift of both coordinates, there and back.
void BM_AlterNumberAndCoordinatesOfEveryPoint(benchmark::State& state)
{
    TimeAgainstReindex(state, [](qm::CQm1Doc& doc, int iteration) {
        const int sign = iteration % 2 == 0 ? 1 : -1;
        qm::PointAlteration alteration;
        alteration.numberConstant = sign * 100000;
        alteration.eastingConstant = sign * 1.0;
        alteration.northingConstant = sign * -1.0;
        qm::ApplyAlteration(doc, alteration);
        return true;
    });
}
BENCHMARK(BM_AlterNumberAndCoordinatesOfEveryPoint)->UseManualTime()->Unit(benchmark::kMillisecond);

// Compress Numbering from 100,001 and back from 1.
void BM_CompressEveryPoint(benchmark::State& state)
{
    TimeAgainstReindex(state, [](qm::CQm1Doc& doc, int iteration) {
        return qm::CompressNumbering(doc, iteration % 2 == 0 ? 100001 : 1);
    });
}
BENCHMARK(BM_CompressEveryPoint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
