/*
 * Makes survey jobs of synthetic points on disk and times bare C library reads and writes to
 * compare with. A job starts as bytes: a generator lays out point records, WriteFile puts them in
 * a temporary folder, and the store then opens that folder. OpenJob chains these steps and keeps
 * folder, bytes and store together, so the store must be released before the folder goes. The
 * generators use fixed seeds, so repeated runs of one build measure the same points.
 */
#include "BenchJob.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace qm::bench {

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool WriteWithOneFwrite(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed after a short write too; it
    // also flushes, so a failure there counts as not written.
    return std::fclose(file) == 0 && written;
}

ScriptedUiServices& QuietUi()
{
    // One instance serves all callers; clearing it at each call drops the records of the benchmark
    // before.
    static ScriptedUiServices ui;
    ui.ClearRecords();
    return ui;
}

JobFolder::JobFolder()
{
    // mkdtemp replaces the X's in place, so it needs a writable string. If it fails, path_ stays
    // empty and IsMade() is false.
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
}

JobFolder::~JobFolder()
{
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

namespace {

// Appends the file record of a point with the code TOPO.
void AppendPoint(std::vector<std::uint8_t>& bytes, int number, double easting, double northing, double height)
{
    CPointRecord record{};
    record.number = number;
    record.easting = easting;
    record.northing = northing;
    record.height = static_cast<float>(height);
    std::snprintf(record.code, sizeof record.code, "TOPO");
    record.chainage = record.offset = record.designHeight = 1e15f;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
    // Only the first kDiskRecordSize bytes of the record go to the file, which sets the distance
    // between records.
    bytes.insert(bytes.end(), raw, raw + kDiskRecordSize);
}

}  // namespace

std::vector<std::uint8_t> PointFileBytes(int count)
{
    std::mt19937 random(65001);
    std::uniform_real_distribution<double> across(0.0, kSide);
    std::uniform_real_distribution<double> heights(80.0, 120.0);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(count) * kDiskRecordSize);
    for (int i = 0; i < count; ++i) {
        // Named locals fix the order of the random draws; as function arguments their order would
        // be up to the compiler.
        const double easting = kWest + across(random);
        const double northing = kSouth + across(random);
        AppendPoint(bytes, i + 1, easting, northing, heights(random));
    }
    return bytes;
}

std::vector<std::uint8_t> TerrainPointFileBytes(int count)
{
    // Gives at least three nodes a point: for 100 points, sqrt(300) = 17.3 rounds up to 18, so 324
    // nodes 555.6 m apart. Node 20 is then column 2 of row 1.
    const int side = static_cast<int>(std::ceil(std::sqrt(3.0 * count)));
    const double spacing = kSide / side;
    std::vector<int> nodes(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    std::iota(nodes.begin(), nodes.end(), 0);
    std::mt19937 random(195003);
    // Shuffling and cutting picks distinct nodes at random; the sort then restores row order, so
    // point numbers rise row by row.
    std::shuffle(nodes.begin(), nodes.end(), random);
    nodes.resize(static_cast<std::size_t>(count));
    std::sort(nodes.begin(), nodes.end());
    std::uniform_real_distribution<double> heights(80.0, 120.0);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(count) * kDiskRecordSize);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        AppendPoint(bytes, static_cast<int>(i + 1), kWest + spacing * (nodes[i] % side),
                    kSouth + spacing * (nodes[i] / side), heights(random));
    return bytes;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.good();
}

double PlainReadSeconds(const std::string& path, std::size_t size)
{
    const auto start = Clock::now();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0.0;
    // Plain new leaves the bytes uninitialised; make_unique would zero them and add that pass to
    // the time.
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[size]);
    const std::size_t read = std::fread(buffer.get(), 1, size, file);
    std::fclose(file);
    benchmark::DoNotOptimize(buffer.get());
    benchmark::DoNotOptimize(read);
    return SecondsSince(start);
}

double PlainWriteSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes, bool sync)
{
    const auto start = Clock::now();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0.0;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // fsync covers only what the system already has, so the C library's buffer must be flushed
    // first.
    std::fflush(file);
    if (sync)
        ::fsync(::fileno(file));
    std::fclose(file);
    return SecondsSince(start);
}

OpenJob::OpenJob(int count) : OpenJob(PointFileBytes(count)) {}

OpenJob::OpenJob(std::vector<std::uint8_t> pointFileBytes) : bytes_(std::move(pointFileBytes))
{
    QuietUi();
    // Stops at the first step that fails, leaving ready_ false.
    ready_ = folder_.IsMade() && WriteFile(folder_.PointFile(), bytes_) && Open();
}

OpenJob::~OpenJob()
{
    // Members go in reverse order of declaration, so folder_ deletes the files only after store_
    // is released and destroyed.
    store_.Release();
}

bool OpenJob::Open()
{
    return store_.Open("", folder_.Folder(), kJob, kAllFields, 0, 0) && !store_.IsAttached();
}

}  // namespace qm::bench
