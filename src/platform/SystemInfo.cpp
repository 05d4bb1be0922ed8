/*
 * Asks the Linux kernel for memory and disk figures and gives them in bytes, or none when a
 * required call fails. The available memory comes from the text of /proc/meminfo, with the
 * counters of sysinfo as the substitute when that text cannot be read or parsed.
 */
#include "platform/SystemInfo.h"

#include "platform/FileReading.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <charconv>
#include <vector>

namespace qm {

namespace {

constexpr std::string_view kMemAvailableKey = "MemAvailable:";
// The kernel's memory report is some 50 lines of under 40 characters.
constexpr std::size_t kLargestMemInfo = 64u << 10;
constexpr std::uint64_t kBytesPerKilobyte = 1024;

std::optional<std::uint64_t> ReadMemAvailable()
{
    std::vector<std::uint8_t> bytes;
    // ReadWholeFile reports success with an empty result.
    if (!ReadWholeFile("/proc/meminfo", kLargestMemInfo, bytes).empty())
        return std::nullopt;
    return MemAvailableOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::optional<std::uint64_t> MemAvailableOf(std::string_view meminfo)
{
    // Lines read "MemAvailable:   12345678 kB"; the kernel always counts in kB.
    for (std::size_t start = 0; start < meminfo.size();) {
        std::size_t end = meminfo.find('\n', start);
        if (end == std::string_view::npos)
            end = meminfo.size();
        std::string_view line = meminfo.substr(start, end - start);
        // For a last line without a newline this goes one past the end of the text, which ends the
        // loop.
        start = end + 1;
        if (!line.starts_with(kMemAvailableKey))
            continue;
        line.remove_prefix(kMemAvailableKey.size());
        const std::size_t digits = line.find_first_not_of(' ');
        if (digits == std::string_view::npos)
            return std::nullopt;
        std::uint64_t kilobytes = 0;
        const char* first = line.data() + digits;
        const char* last = line.data() + line.size();
        const auto [next, error] = std::from_chars(first, last, kilobytes);
        // Bounds the value before the multiplication below, so the byte count cannot wrap. Text
        // after the digits, such as the unit, is not examined.
        if (error != std::errc() || next == first || kilobytes > UINT64_MAX / kBytesPerKilobyte)
            return std::nullopt;
        return kilobytes * kBytesPerKilobyte;
    }
    return std::nullopt;
}

std::optional<MemoryStatus> ReadMemoryStatus()
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return std::nullopt;
    // The sysinfo counters are in units of mem_unit bytes, so each needs this factor; widening to
    // 64 bits first keeps the product from overflowing a narrower type.
    const std::uint64_t unit = info.mem_unit;
    MemoryStatus status;
    status.totalPhysical = std::uint64_t{info.totalram} * unit;
    status.availablePhysical =
        ReadMemAvailable().value_or((std::uint64_t{info.freeram} + std::uint64_t{info.bufferram}) * unit);
    return status;
}

std::optional<std::uint64_t> FreeDiskSpace(const std::string& path)
{
    struct statvfs status {};
    if (::statvfs(path.c_str(), &status) != 0)
        return std::nullopt;
    // f_bavail leaves out the blocks reserved for privileged users, and it counts in f_frsize
    // units, not f_bsize.
    return std::uint64_t{status.f_bavail} * std::uint64_t{status.f_frsize};
}

}  // namespace qm
