#pragma once

#include "jobdb/PointStore.h"
#include "testing/FixtureBytes.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qm::test {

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
