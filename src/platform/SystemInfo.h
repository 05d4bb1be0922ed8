#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The machine's physical memory, in bytes.
struct MemoryStatus {
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
};

// The physical memory of the machine: the total from sysinfo(2); the available memory is the
// kernel's own estimate, MemAvailable of /proc/meminfo (free memory plus what can be reclaimed
// without swapping), and free plus buffer memory from sysinfo(2) on kernels that do not report it.
// None when sysinfo fails.
std::optional<MemoryStatus> ReadMemoryStatus();

// The MemAvailable value of a /proc/meminfo text, in bytes; none when the text has no such line.
std::optional<std::uint64_t> MemAvailableOf(std::string_view meminfo);

// The space an unprivileged user may still fill on the file system that holds path, in bytes;
// none when the path does not exist or the file system cannot be asked.
std::optional<std::uint64_t> FreeDiskSpace(const std::string& path);

}  // namespace qm
