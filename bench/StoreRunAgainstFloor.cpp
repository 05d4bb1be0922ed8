/*
 * Times a storing run beside a floor and reports the ratio of the two. The job's point file is
 * built once in memory; each iteration writes it out and opens it for the run, closes that
 * document, then writes the same bytes over the same path and opens them again for the floor.
 * BatchAddSeconds is a plain batch add that a floor can call on the second document.
 */
#include "StoreRunAgainstFloor.h"

#include "FloorRatio.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"

namespace qm::bench {

namespace {

// The job's point file as it was before the run, written again before each opening.
bool OpenFresh(const JobFolder& folder, const std::vector<std::uint8_t>& bytes, CQm1Doc& doc)
{
    return WriteFile(folder.PointFile(), bytes) && doc.OnOpenDocument(folder.PointFile());
}

}  // namespace

double BatchAddSeconds(CPointStore& store, const std::vector<WorldPoint>& positions, int firstNumber)
{
    return Timed([&] {
        store.BeginBatch();
        int number = firstNumber;
        for (const WorldPoint& position : positions) {
            PointValues values;
            values.easting = position.easting;
            values.northing = position.northing;
            // The call gets a copy, so the count runs on by one whatever becomes of taken: from
            // 501, three positions are offered 501, 502 and 503.
            int taken = number++;
            store.AddPoint(values, taken, true, true);
        }
        store.EndBatch();
    });
}

void TimeStoreRunAgainstFloor(benchmark::State& state, int jobPoints, const StoreRun& run)
{
    QuietUi();
    JobFolder folder;
    const std::vector<std::uint8_t> bytes = PointFileBytes(jobPoints);
    if (!folder.IsMade()) {
        state.SkipWithError("cannot make the job folder");
        return;
    }
    Profile::SetLocationForTests(folder.File("profile.ini"));
    FloorRatio ratio;
    for (auto _ : state) {
        CQm1Doc measuredJob;
        CQm1Doc floorJob;
        if (!OpenFresh(folder, bytes, measuredJob)) {
            state.SkipWithError("cannot open the job");
            return;
        }
        const std::optional<double> measured = run.measured(measuredJob, folder);
        measuredJob.OnCloseDocument();
        // The empty result is tested first, so *measured is read below only when it holds a value.
        if (!measured || !OpenFresh(folder, bytes, floorJob)) {
            state.SkipWithError("the run did not store every point");
            return;
        }
        const double floor = run.floor(floorJob);
        floorJob.OnCloseDocument();
        ratio.Add(state, *measured, floor);
    }
    ratio.Report(state);
}

}  // namespace qm::bench
