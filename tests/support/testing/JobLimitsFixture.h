#pragma once

#include "testing/PointStoreTesting.h"

#include <cstring>

namespace qm::test {

// A job of points 5 to 250, with heights from 8.5 to 31.75, codes from "FH" to "TR", road numbers
// from 2 to 11 and chainages from 20 to 300.5 spread over them, none of them in the records' order.
class JobLimitsFixture : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        std::vector<CPointRecord> records;
        const auto add = [&](int number, float height, const char* code, std::uint16_t road, float chainage) {
            CPointRecord record = MakeRecord(number, 1000.0 + number, 2000.0, height);
            std::strncpy(record.code, code, sizeof record.code);
            record.road = road;
            record.chainage = chainage;
            records.push_back(record);
        };
        add(40, 12.25f, "KB", 3, 120.0f);
        add(5, 8.5f, "FH", 7, 20.0f);
        add(250, 31.75f, "TR", 2, 300.5f);
        add(100, 15.0f, "MH", 11, 80.0f);
        WriteJob(folder_.Path(), "job", records);
        Reopen();
        ASSERT_EQ(store_.GetCount(), 4);
    }
};

}  // namespace qm::test
