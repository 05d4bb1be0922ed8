#pragma once

// A full survey job on disk for the benchmarks: points numbered 1 up, scattered over a 10 km
// square, in a temporary job folder that goes at the end.

#include "jobdb/PointStore.h"
#include "testing/ScriptedUiServices.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qm::bench {

// The points lie in a 10 km square, about 40 m apart on average.
inline constexpr double kWest = 300000.0;
inline constexpr double kSouth = 6000000.0;
inline constexpr double kSide = 10000.0;
inline const std::string kJob = "bench";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

// The seconds the work takes.
template <typename Work>
double Timed(const Work& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return SecondsSince(start);
}

// The floor of a file writer: the bytes written with one fwrite; false when they were not.
bool WriteWithOneFwrite(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Messages and status texts of the store go nowhere.
ScriptedUiServices& QuietUi();

// A job folder under the temporary folder, removed at the end.
class JobFolder {
public:
    JobFolder();
    ~JobFolder();
    JobFolder(const JobFolder&) = delete;
    JobFolder& operator=(const JobFolder&) = delete;

    bool IsMade() const { return !path_.empty(); }
    std::string Folder() const { return path_.string() + "/"; }
    std::string PointFile() const { return (path_ / ("db." + kJob)).string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Points numbered 1 up, scattered over the square, as a survey's db file holds them.
std::vector<std::uint8_t> PointFileBytes(int count);

// Terrain points numbered 1 up, as a grid of surveyed heights gives them: the nodes of a regular
// square grid over the square, a third of them taken (so that each easting is shared by about 150
// points and each northing likewise), row by row.
std::vector<std::uint8_t> TerrainPointFileBytes(int count);

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The floors a job file's reading and writing are measured against: the same bytes read or written
// with the C library and nothing else. A read goes into memory allocated for it, as a store's
// records are: both pay for touching fresh pages. sync also syncs the written file.
double PlainReadSeconds(const std::string& path, std::size_t size);
double PlainWriteSeconds(const std::string& path, const std::vector<std::uint8_t>& bytes, bool sync);

// A job of `count` points on disk, opened in a store.
class OpenJob {
public:
    // Points scattered over the square.
    explicit OpenJob(int count);
    // The points of the point file.
    explicit OpenJob(std::vector<std::uint8_t> pointFileBytes);
    ~OpenJob();
    OpenJob(const OpenJob&) = delete;
    OpenJob& operator=(const OpenJob&) = delete;

    // Opens the job as the only user, so its file is loaded and re-indexed.
    bool Open();
    bool IsReady() const { return ready_; }
    CPointStore& Store() { return store_; }
    const JobFolder& Folder() const { return folder_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    JobFolder folder_;
    std::vector<std::uint8_t> bytes_;
    CPointStore store_;
    bool ready_ = false;
};

}  // namespace qm::bench
