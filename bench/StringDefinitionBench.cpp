// The string dialogs' work: reading and checking a definition of 10,000 vertices on a job of
// 10,000 points against reading the same numbers with strtol (the floor, within 5 times), and
// writing every folder of a job of 5,000 strings in 20 folders against one fwrite of each folder's
// bytes (the floor, the ratio reported).

#include "BenchJob.h"
#include "edit/StringDefinition.h"
#include "jobdb/StringFolder.h"
#include "testing/FixtureBytes.h"
#include "testing/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace qm::bench {
namespace {

constexpr int kVertices = 10000;

// The points 1 to 10,000 in a shuffled order, every tenth an arc centre.
std::string LongDefinition()
{
    std::vector<int> numbers(kVertices);
    std::iota(numbers.begin(), numbers.end(), 1);
    // The fixed seed gives the same order on every run with the same library, so timings can be
    // compared.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    std::string text;
    for (int i = 0; i < kVertices; ++i) {
        if (i > 0)
            text += ',';
        // Places 5, 15, 25 and so on get the sign, 1,000 of the 10,000.
        if (i % 10 == 5)
            text += '+';
        text += std::to_string(numbers[static_cast<std::size_t>(i)]);
    }
    return text;
}

// The floor: the numbers read with strtol into a vector.
std::size_t ReadWithStrtol(const std::string& text, std::vector<long>& numbers)
{
    // Clearing keeps the capacity, so after the caller's reserve the floor pays for no allocation.
    numbers.clear();
    const char* p = text.c_str();
    while (*p != '\0') {
        char* end = nullptr;
        numbers.push_back(std::labs(std::strtol(p, &end, 10)));
        // With 12,+7 the first strtol stops at the comma and p moves to the plus sign, which
        // strtol takes as part of the number; the second stops at the terminator and the loop
        // ends. The text must be numbers and commas only, as p moves just past what strtol read
        // and one comma.
        p = *end == ',' ? end + 1 : end;
    }
    return numbers.size();
}

// Parse and floor run on the same text in each iteration and are summed apart, so the counter is a
// ratio of totals. The time the library itself prints covers both.
void BM_ParseAndCheckDefinition(benchmark::State& state)
{
    OpenJob job(kVertices);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    const std::string text = LongDefinition();
    std::vector<long> numbers;
    numbers.reserve(kVertices);
    double parseSeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const ParsedDefinition parsed = ParseStringDefinition(text);
        // The count is tested first, so points are looked up only when all 10,000 vertices came
        // through; that lookup is part of the timed span.
        const bool whole =
            parsed.vertices.size() == kVertices && FindUnknownPoint(parsed, job.Store()).empty();
        benchmark::DoNotOptimize(parsed.vertices.data());
        parseSeconds += SecondsSince(start);
        if (!whole) {
            state.SkipWithError("the definition was not read whole");
            // A ranged loop over the state does not stop by itself after SkipWithError, so it is
            // left here.
            break;
        }
        const auto floorStart = Clock::now();
        benchmark::DoNotOptimize(ReadWithStrtol(text, numbers));
        floorSeconds += SecondsSince(floorStart);
    }
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? parseSeconds / floorSeconds : 0.0;
}
BENCHMARK(BM_ParseAndCheckDefinition)->Unit(benchmark::kMicrosecond);

constexpr int kFolders = 20;
constexpr int kStringsPerFolder = 250;
constexpr int kVerticesPerString = 20;

void BM_WriteEveryFolder(benchmark::State& state)
{
    OpenJob job(kFolders * kStringsPerFolder);
    if (!job.IsReady()) {
        state.SkipWithError("cannot make the job");
        return;
    }
    std::vector<std::unique_ptr<CStringFolder>> folders;
    std::mt19937 random(11);
    // Both ends are included, so vertices are drawn from 1 to 5,000, the number of points the job
    // is made with; a point may recur.
    std::uniform_int_distribution<int> number(1, kFolders * kStringsPerFolder);
    for (int f = 0; f < kFolders; ++f) {
        auto folder = std::make_unique<CStringFolder>();
        folder->SetJobPath("", job.Folder().Folder(), kJob);
        folder->SetName("folder" + std::to_string(f));
        // The folders point into the job's store, so job is declared before them and outlives
        // them.
        folder->SetPointStore(&job.Store());
        for (int s = 0; s < kStringsPerFolder; ++s) {
            folder->AddString("lot " + std::to_string(s), 0, 1);
            for (int i = 0; i < kVerticesPerString; ++i)
                folder->AppendVertex(number(random), 0);
        }
        folders.push_back(std::move(folder));
    }
    test::TempFolder floorFolder;
    std::vector<std::vector<std::uint8_t>> bytes;
    double writeSeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const auto& folder : folders) {
            if (!folder->WriteTextFile())
                state.SkipWithError("a folder was not written");
        }
        writeSeconds += SecondsSince(start);
        // The bytes are read back once, after the first write and outside both timed spans, so the
        // floor writes just what the folders wrote; the folders do not change between iterations.
        if (bytes.empty()) {
            for (const auto& folder : folders)
                bytes.push_back(test::FileBytes(folder->TextFilePath()));
        }
        const auto floorStart = Clock::now();
        for (std::size_t f = 0; f < bytes.size(); ++f) {
            if (!WriteWithOneFwrite((floorFolder / ("floor" + std::to_string(f))).string(), bytes[f]))
                state.SkipWithError("the floor's file was not written");
        }
        floorSeconds += SecondsSince(floorStart);
    }
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? writeSeconds / floorSeconds : 0.0;
}
BENCHMARK(BM_WriteEveryFolder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
