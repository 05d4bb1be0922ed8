// Applying a feature-code library of 200 rows (wildcard codes placing symbols, trees, points made
// not contourable and Control rows building 3,250 outlines of 5 points) to every point of a coded
// job of 65,001 points, against the floor of matching the same row and code pairs with fnmatch(3).

#include "BenchJob.h"
#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "edit/FeatureCodeApplying.h"
#include "platform/Profile.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <fnmatch.h>
#include <string>
#include <vector>

namespace {

using namespace qm::bench;

// Both the codes and the library are built from this count. With four rows a family it gives the
// 200 rows, and it must stay at 100 or less for the two digits of %02d to keep a code's family in
// place.
constexpr int kFamilies = 50;

// Point i's code: four kinds in turn, each in 50 families; the outlines take 5 points each.
std::string CodeOf(int i)
{
    // Four neighbouring points share a family, and the families start again after 200 points:
    // points 0 to 3 are M, F, T and B of family 00, point 4 is M of family 01 and point 200 is M
    // of family 00 again.
    const int family = (i / 4) % kFamilies;
    switch (i % 4) {
    case 0: return qm::FormatC("M%02d1", family);
    case 1: return qm::FormatC("F%02d12", family);
    case 2: return qm::FormatC("T%02d15120", family).substr(0, 8);
    // The last five digits number the outline within its family, stepping once every 1,000 points.
    // Points 3, 203, 403, 603 and 803 all get B0000000 and point 1003 begins B0000001, so an
    // outline's points lie 200 apart in the job.
    default: return qm::FormatC("B%02d%05d", family, (i / 4 / kFamilies / 5) % 100000);
    }
}

// The letter and family digits keep the patterns apart, so each code from CodeOf matches exactly
// one row under fnmatch: M001 fits M00? and B0000001 fits B00*.
std::vector<qm::FeatureCodeRecord> Library()
{
    std::vector<qm::FeatureCodeRecord> rows;
    for (int family = 0; family < kFamilies; ++family) {
        rows.push_back({qm::FormatC("M%02d?", family), "P", "S=MHOLE-M2R45", "PITS", ""});
        rows.push_back({qm::FormatC("F%02d*", family), "P", "N", "FENCE", ""});
        rows.push_back({qm::FormatC("T%02d*", family), "D", "tree", "TREES", ""});
        rows.push_back({qm::FormatC("B%02d*", family), "C", "CL-P5L2", "BLD", "bld"});
    }
    return rows;
}

// Writes the codes straight into the bytes of the point file, so the job is coded before any
// document opens it.
bool MakeJob(const JobFolder& folder)
{
    std::vector<std::uint8_t> bytes = PointFileBytes(qm::kMaxRecords);
    for (int i = 0; i < qm::kMaxRecords; ++i) {
        char* code = reinterpret_cast<char*>(bytes.data()) +
                     static_cast<std::size_t>(i) * qm::kDiskRecordSize + offsetof(qm::CPointRecord, code);
        // Clearing the whole field first leaves zeros behind a short code such as M001, as the
        // copy below brings no terminator.
        std::memset(code, 0, sizeof(qm::CPointRecord::code));
        const std::string text = CodeOf(i);
        std::memcpy(code, text.data(), text.size());
    }
    // Set before a document is opened, so that the profile written during the run is the one in
    // the job folder.
    qm::Profile::SetLocationForTests(folder.File("profile.ini"));
    return folder.IsMade() && WriteFile(folder.PointFile(), bytes);
}

void BM_FeatureCodeApplyToAll(benchmark::State& state)
{
    QuietUi();
    JobFolder folder;
    if (!MakeJob(folder)) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const std::vector<qm::FeatureCodeRecord> rows = Library();
    // Made ahead of the loop, so that the floor's time holds the matching and not the formatting
    // of the codes.
    std::vector<std::string> codes;
    for (int i = 0; i < qm::kMaxRecords; ++i)
        codes.push_back(CodeOf(i));
    double applySeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            qm::CQm1Doc doc;
            if (!doc.OnOpenDocument(folder.PointFile())) {
                state.SkipWithError("cannot open the job");
                break;
            }
            // The library's timer runs only around the applying; opening, closing and the floor
            // fall in the pauses. The separate clock is there because the ratio needs the two
            // times apart.
            state.ResumeTiming();
            const auto start = Clock::now();
            qm::ApplyFeatureCodeLibrary(doc, rows, {});
            applySeconds += SecondsSince(start);
            state.PauseTiming();
            // Every fourth point from point 0 has an M code, which rounds up to 65,004 / 4 =
            // 16,251 symbols.
            if (doc.GetSymbolsUsed().size() != static_cast<std::size_t>((qm::kMaxRecords + 3) / 4))
                state.SkipWithError("the symbols were not placed");
            doc.OnCloseDocument();
        }
        const auto floorStart = Clock::now();
        int matches = 0;
        // 200 rows by 65,001 codes make 13,000,200 calls. The count of matches is kept only so
        // that the compiler cannot drop the loop.
        for (const qm::FeatureCodeRecord& row : rows) {
            for (const std::string& code : codes)
                matches += ::fnmatch(row.code.c_str(), code.c_str(), 0) == 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
        floorSeconds += SecondsSince(floorStart);
        // The timer must be running when an iteration ends, since the library stops it itself
        // after the last one.
        state.ResumeTiming();
    }
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? applySeconds / floorSeconds : 0.0;
}
BENCHMARK(BM_FeatureCodeApplyToAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
