/*
 * Checks the readers that load a whole file, its first bytes, or its bytes piece by piece, each
 * under a limit. They answer with an empty string on success and with a message otherwise, and
 * what they read is added to the caller's buffer or handed to a callback. The tests start from
 * buffers and sizes with a marker in them, to see what a refused read leaves alone and what it
 * resets. Files under /proc and named pipes are used, so a Linux system is needed.
 */
#include "platform/FileReading.h"

#include "testing/TempFolder.h"
#include "testing/UnusualFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps the file as long as the text, which the limits in the tests count on.
void WriteAll(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ReadWholeFile, AFileUpToTheLimitIsAppendedAndALargerOneRefusedUnread)
{
    test::TempFolder folder;
    const fs::path path = folder / "kerbs.job";
    WriteAll(path, "12345");
    Bytes bytes = {'x'};
    EXPECT_EQ(ReadWholeFile(path.string(), 5, bytes), "");
    EXPECT_EQ(bytes, (Bytes{'x', '1', '2', '3', '4', '5'}));

    // One byte too many is enough: five bytes against a limit of four, and the marker must be all
    // the buffer holds.
    bytes = {'x'};
    EXPECT_EQ(ReadWholeFile(path.string(), 4, bytes),
              "Cannot read the file " + path.string() +
                  ": it is larger than 4 bytes, the most a file of its kind can hold");
    EXPECT_EQ(bytes, Bytes{'x'});
}

TEST(ReadWholeFile, ASparseFileLargerThanTheLimitIsRefusedWithoutReservingItsSize)
{
    test::TempFolder folder;
    const fs::path path = folder / "smith.str";
    // The file claims 100 GiB; the limit below, 256 << 20, is the 268435456 of the message.
    ASSERT_TRUE(test::MakeSparseFile(path, 100LL << 30));
    Bytes bytes;
    const std::string problem = ReadWholeFile(path.string(), 256u << 20, bytes);
    EXPECT_NE(problem.find("larger than 268435456 bytes"), std::string::npos) << problem;
    EXPECT_TRUE(bytes.empty());
    // An empty vector can still hold reserved memory, so the capacity shows that neither the
    // file's size nor the limit was reserved.
    EXPECT_LT(bytes.capacity(), 1024u);
}

TEST(ReadWholeFile, AFileWhoseSizeIsNotReportedIsHeldToTheLimitToo)
{
    // The kernel reports files under /proc as empty; their text is longer.
    Bytes bytes;
    EXPECT_EQ(ReadWholeFile("/proc/self/status", 1u << 20, bytes), "");
    EXPECT_FALSE(bytes.empty());
    // The first read measures the true length. Half of it is then surely too little, even if the
    // text changes a little between the reads, and the limit has to be noticed while reading.
    const std::size_t size = bytes.size();
    bytes.clear();
    EXPECT_NE(ReadWholeFile("/proc/self/status", size / 2, bytes).find("larger than"), std::string::npos);
    EXPECT_TRUE(bytes.empty());
}

TEST(ReadWholeFile, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    test::TempFolder folder;
    const fs::path fifo = folder / "LAYERS.smith";
    ASSERT_TRUE(test::MakeFifo(fifo));
    for (const fs::path& path : {fifo, folder.Path(), fs::path("/dev/null")}) {
        SCOPED_TRACE(path.string());
        Bytes bytes = {'x'};
        std::string whole;
        std::string prefix;
        std::uint64_t size = 7;
        // Opening a pipe for reading normally waits until someone opens it for writing, so both
        // calls are made where a wait would be noticed.
        EXPECT_TRUE(test::ReturnsWithoutAWriter(fifo, [&] {
            whole = ReadWholeFile(path.string(), 1024, bytes);
            prefix = ReadFilePrefix(path.string(), 1024, bytes, size);
        }));
        EXPECT_EQ(whole, "Cannot read the file " + path.string() + ": it is not a regular file");
        EXPECT_EQ(prefix, whole);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(bytes, Bytes{'x'});
    }
}

TEST(ReadFilePrefix, ReadsTheStartOfALargerFileAndGivesItsSize)
{
    test::TempFolder folder;
    const fs::path path = folder / "db.smith";
    WriteAll(path, "123456789");
    Bytes bytes;
    std::uint64_t size = 0;
    EXPECT_EQ(ReadFilePrefix(path.string(), 4, bytes, size), "");
    EXPECT_EQ(bytes, (Bytes{'1', '2', '3', '4'}));
    EXPECT_EQ(size, 9u);
}

// The buffer's size sets the length of a piece: nine bytes through a buffer of four come as 4, 4
// and 1, and with a limit of six as 4 and 2. A reader that stops early is no error, and the size
// given is still that of the whole file.
TEST(ReadFilePieces, GivesTheStartOfTheFileABufferFullAtATimeUntilTheReaderStops)
{
    test::TempFolder folder;
    const fs::path path = folder / "db.smith";
    WriteAll(path, "123456789");
    struct Case {
        const char* what;
        std::size_t maxBytes;
        std::size_t piecesWanted;  // the reader stops after this many
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"whole", 100, 10, {"1234", "5678", "9"}},
        {"a prefix", 6, 10, {"1234", "56"}},
        {"stopped by the reader", 100, 2, {"1234", "5678"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> buffer(4);
        std::vector<std::string> pieces;
        std::uint64_t size = 0;
        EXPECT_EQ(ReadFilePieces(
                      path.string(), c.maxBytes, buffer,
                      [&](std::span<const std::uint8_t> piece) {
                          // Copied out, because the same small buffer serves for the next piece.
                          pieces.emplace_back(piece.begin(), piece.end());
                          return pieces.size() < c.piecesWanted;
                      },
                      size),
                  "");
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(size, 9u);
    }
    std::vector<std::uint8_t> buffer(4);
    std::uint64_t size = 7;
    // The callback sets this if it is called at all; a refused path must fail before any piece is
    // given.
    bool given = false;
    EXPECT_NE(ReadFilePieces(
                  folder.Path().string(), 100, buffer,
                  [&](std::span<const std::uint8_t>) { return given = true; }, size),
              "");
    EXPECT_FALSE(given) << "a folder is no regular file";
    EXPECT_EQ(size, 0u);
}

}  // namespace
}  // namespace qm
