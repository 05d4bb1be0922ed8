/*
 * Checks the memory and disk figures against what the operating system and the standard library
 * report for the same machine. The meminfo parsing is tested apart from the live system, on fixed
 * texts, so its edge cases don't depend on the host. Disk space is asked for a folder, a file and
 * paths that don't exist; a figure that can't be had is expected as an empty optional, not as
 * zero.
 */
#include "platform/SystemInfo.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/sysinfo.h>

#include <filesystem>
#include <fstream>

namespace qm {
namespace {

TEST(SystemInfo, MemoryStatusGivesAPlausibleTotalAndAvailableMemory)
{
    const std::optional<MemoryStatus> status = ReadMemoryStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_GT(status->availablePhysical, 0u);
    EXPECT_GT(status->totalPhysical, status->availablePhysical);

    struct sysinfo info {};
    ASSERT_EQ(::sysinfo(&info), 0);
    // sysinfo counts RAM in units of mem_unit bytes. The count is widened to 64 bits before the
    // multiplication, so a large total cannot overflow where unsigned long has 32 bits.
    EXPECT_EQ(status->totalPhysical, std::uint64_t{info.totalram} * info.mem_unit);
}

TEST(SystemInfo, AvailableMemoryIsTheKernelsMemAvailableInBytes)
{
    struct Case {
        const char* meminfo;
        std::optional<std::uint64_t> expected;
    };
    // The figure is in units of 1024 bytes: 9876543 kB gives 10113580032, more than 32 bits hold.
    // A stated 0 is a value, while a missing line, missing digits or a number beyond 64 bits gives
    // nullopt.
    const Case cases[] = {
        {"MemTotal:       16318508 kB\nMemFree:         1234567 kB\nMemAvailable:    9876543 kB\n"
         "Buffers:          456789 kB\n",
         9876543ull * 1024},
        {"MemAvailable: 1 kB", 1024},
        {"MemAvailable:0 kB\n", 0},
        {"MemTotal:       16318508 kB\nMemFree:         1234567 kB\n", std::nullopt},
        {"MemAvailable:\n", std::nullopt},
        {"MemAvailable:   lots kB\n", std::nullopt},
        {"NotMemAvailable:   5 kB\n", std::nullopt},
        {"MemAvailable: 99999999999999999999 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemAvailableOf(c.meminfo), c.expected) << c.meminfo;
}

TEST(SystemInfo, FreeDiskSpaceOfAFolderAndOfAFileInIt)
{
    test::TempFolder temp;
    const std::optional<std::uint64_t> folderSpace = FreeDiskSpace(temp.Path().string());
    ASSERT_TRUE(folderSpace.has_value());
    EXPECT_GT(*folderSpace, 0u);
    // Other programs write meanwhile: the same figure as the standard library's, give or take.
    const double available = static_cast<double>(std::filesystem::space(temp.Path()).available);
    EXPECT_NEAR(static_cast<double>(*folderSpace), available, 256.0 * 1024 * 1024);

    const std::string file = (temp / "job.txt").string();
    // The unnamed stream closes at the end of the statement, so the file exists with its content
    // before its path is queried.
    std::ofstream(file) << "points";
    const std::optional<std::uint64_t> fileSpace = FreeDiskSpace(file);
    ASSERT_TRUE(fileSpace.has_value());
    EXPECT_GT(*fileSpace, 0u);
}

TEST(SystemInfo, AMissingPathHasNoFreeDiskSpace)
{
    test::TempFolder temp;
    EXPECT_EQ(FreeDiskSpace((temp / "no such folder").string()), std::nullopt);
    EXPECT_EQ(FreeDiskSpace((temp / "no such folder" / "deeper").string()), std::nullopt);
    EXPECT_EQ(FreeDiskSpace(""), std::nullopt);
}

}  // namespace
}  // namespace qm
