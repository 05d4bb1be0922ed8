#include "BenchJob.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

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
    return std::fclose(file) == 0 && written;
}

ScriptedUiServices& QuietUi()
{
    static ScriptedUiServices ui;
    ui.ClearRecords();
    return ui;
}

JobFolder::JobFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
}

JobFolder::~JobFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> PointFileBytes(int count)
{
    std::mt19937 random(65001);
    std::uniform_real_distribution<double> across(0.0, kSide);
    std::uniform_real_distribution<double> heights(80.0, 120.0);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(count) * kDiskRecordSize);
    for (int i = 0; i < count; ++i) {
        CPointRecord record{};
        record.number = i + 1;
        record.easting = kWest + across(random);
        record.northing = kSouth + across(random);
        record.height = static_cast<float>(heights(random));
        std::snprintf(record.code, sizeof record.code, "TOPO");
        record.chainage = record.offset = record.designHeight = 1e15f;
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
        bytes.insert(bytes.end(), raw, raw + kDiskRecordSize);
    }
    return bytes;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.good();
}

OpenJob::OpenJob(int count) : bytes_(PointFileBytes(count))
{
    QuietUi();
    ready_ = folder_.IsMade() && WriteFile(folder_.PointFile(), bytes_) && Open();
}

OpenJob::~OpenJob()
{
    store_.Release();
}

bool OpenJob::Open()
{
    return store_.Open("", folder_.Folder(), kJob, kAllFields, 0, 0) && !store_.IsAttached();
}

}  // namespace qm::bench
