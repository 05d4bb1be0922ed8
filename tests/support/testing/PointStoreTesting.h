#pragma once

#include "jobdb/PointStore.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qm::test {

// Reads a whole file into bytes (empty when it does not exist).
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Little-endian bytes written field by field, for fixtures made by hand from a file layout.
class FixtureBytes {
public:
    FixtureBytes& U8(std::uint8_t value);
    FixtureBytes& U16(std::uint16_t value);
    FixtureBytes& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    FixtureBytes& I32(std::int32_t value);
    FixtureBytes& F32(float value);
    FixtureBytes& F64(double value);
    // The text, NUL-padded to width bytes.
    FixtureBytes& Text(const std::string& text, std::size_t width);
    // The text in the framework archive's string form: a one-byte length below 255, else 0xFF and a
    // 16-bit length, then the characters.
    FixtureBytes& Str(const std::string& text);
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    FixtureBytes& Raw(std::uint64_t value, int size);
    std::vector<std::uint8_t> bytes_;
};

// A 77-byte point record as the point files hold it.
CPointRecord MakeRecord(int number, double easting, double northing, float height = 1e15f);
std::vector<std::uint8_t> RecordBytes(const std::vector<CPointRecord>& records);
// LAYERS.<job> holding layers of those names with the default settings.
std::vector<std::uint8_t> LayerFileBytes(const std::vector<std::string>& names);
// Writes the job's point file db.<job> with the records and LAYERS.<job> with the layers into the
// folder; the point file's path.
std::string WriteJob(const std::filesystem::path& folder, const std::string& job,
                     const std::vector<CPointRecord>& records,
                     const std::vector<std::string>& layers = {"0"});

// A point with every field given (a fence post on layer PITS), for checks that all fields survive.
PointValues FullPoint();

// A job "job" in a temporary folder with its point store open with all fields, and a scripted
// user interface that records the messages.
class PointStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the store again (after writing files for it); the store is released first.
    void Reopen(std::uint16_t fieldMask = kAllFields);
    std::filesystem::path JobFile(const std::string& name) const { return folder_ / name; }
    // Appends a point without the duplicate check, re-sorting its orders.
    std::uint16_t Append(int number, double easting, double northing, double height = 1e15);
    // The point numbers in number order (deleted ones negative).
    std::vector<int> NumbersInNumberOrder();

    ScriptedUiServices ui_;
    TempFolder folder_;
    CPointStore store_;
};

}  // namespace qm::test
