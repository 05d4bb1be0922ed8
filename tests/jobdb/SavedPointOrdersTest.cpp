#include "testing/PointStoreTesting.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace qm {
namespace {

using test::FileBytes;
using test::MakeRecord;
using test::RecordBytes;
using test::WriteBytes;

std::vector<CPointRecord> FileRecords(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    std::vector<CPointRecord> records(bytes.size() / kDiskRecordSize);
    std::memcpy(records.data(), bytes.data(), records.size() * kDiskRecordSize);
    return records;
}

// One order of a file's records, position by position.
std::vector<std::uint16_t> OrderOf(const std::vector<CPointRecord>& records,
                                   std::uint16_t (*entry)(const CPointRecord&))
{
    std::vector<std::uint16_t> order;
    for (const CPointRecord& record : records)
        order.push_back(entry(record));
    return order;
}

// The records by a key, equal keys in record order.
template <typename Key>
std::vector<std::uint16_t> RecordsBy(const std::vector<CPointRecord>& records, Key key)
{
    std::vector<std::uint16_t> order(records.size());
    std::iota(order.begin(), order.end(), std::uint16_t{0});
    std::ranges::stable_sort(order, {}, [&](std::uint16_t record) { return key(records[record]); });
    return order;
}

std::vector<int> Numbers(const std::vector<CPointRecord>& records)
{
    std::vector<int> numbers;
    // The packed fields are copied out, never bound to a reference.
    for (const CPointRecord& record : records)
        numbers.push_back(std::int32_t{record.number});
    return numbers;
}

class SavedPointOrdersTest : public test::PointStoreTest {};

// Four points whose orders are none of them record order; each one in turn is deleted before the
// save, so that the orders of the store (over four records) and of the file (over three) differ.
TEST_F(SavedPointOrdersTest, OrdersOfAFileSavedWithADeletedPointIndexTheRecordsWritten)
{
    const std::vector<CPointRecord> points = {MakeRecord(8, 3.0, 1.0), MakeRecord(6, 1.0, 3.0),
                                              MakeRecord(7, 2.0, 2.0), MakeRecord(5, 0.5, 0.5)};
    for (std::size_t deleted = 0; deleted < points.size(); ++deleted) {
        SCOPED_TRACE("deleted record " + std::to_string(deleted));
        WriteBytes(JobFile("db.job"), RecordBytes(points));
        Reopen();
        ASSERT_EQ(store_.DeletePoint(points[deleted].number, true), 0);
        ASSERT_EQ(store_.Save(), -1);

        const std::vector<CPointRecord> saved = FileRecords(JobFile("db.job"));
        std::vector<int> expectedNumbers;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i != deleted)
                expectedNumbers.push_back(std::int32_t{points[i].number});
        }
        ASSERT_EQ(Numbers(saved), expectedNumbers);
        EXPECT_EQ(OrderOf(saved, [](const CPointRecord& r) -> std::uint16_t { return r.numberOrder; }),
                  RecordsBy(saved, [](const CPointRecord& r) { return r.number; }));
        EXPECT_EQ(OrderOf(saved, [](const CPointRecord& r) -> std::uint16_t { return r.eastingOrder; }),
                  RecordsBy(saved, [](const CPointRecord& r) { return r.easting; }));
        EXPECT_EQ(OrderOf(saved, [](const CPointRecord& r) -> std::uint16_t { return r.northingOrder; }),
                  RecordsBy(saved, [](const CPointRecord& r) { return r.northing; }));
        EXPECT_EQ(OrderOf(saved, [](const CPointRecord& r) -> std::uint16_t { return r.chainageOrder; }),
                  (std::vector<std::uint16_t>{0, 1, 2}))
            << "no point has a chainage, so all tie";

        // The job reopens with the same points, and saving it again writes the same bytes.
        const std::vector<std::uint8_t> first = FileBytes(JobFile("db.job"));
        Reopen();
        ASSERT_EQ(store_.GetCount(), 3);
        EXPECT_EQ(store_.GetNumber(static_cast<int>(store_.FindByNumber(expectedNumbers[0]))),
                  expectedNumbers[0]);
        ASSERT_EQ(store_.Save(), -1);
        EXPECT_EQ(FileBytes(JobFile("db.job")), first);
    }
}

// A chainage-offset order that was valid stops being so when a point between two others goes:
// the file gets the order that loading it would make, so it reads back unchanged.
TEST_F(SavedPointOrdersTest, ChainageOrderOfTheSavedRecordsIsTheOneLoadingKeeps)
{
    std::vector<CPointRecord> points = {MakeRecord(1, 1.0, 1.0), MakeRecord(2, 2.0, 2.0),
                                        MakeRecord(3, 3.0, 3.0)};
    const float chainages[] = {0.0f, 0.0012f, 0.0004f};
    const float offsets[] = {5.0f, 0.0f, 0.0f};
    for (std::uint16_t i = 0; i < 3; ++i) {
        points[i].chainage = chainages[i];
        points[i].offset = offsets[i];
        // Record order is the order of the numbers, eastings and northings, and a valid
        // chainage-offset order: a chainage more than the tolerance on needs no offset check.
        points[i].numberOrder = points[i].eastingOrder = points[i].northingOrder = points[i].chainageOrder =
            i;
    }
    WriteBytes(JobFile("db.job"), RecordBytes(points));
    Reopen();
    ASSERT_EQ(store_.GetChainageOrder(1), 1) << "the order as read is kept";
    ASSERT_EQ(store_.DeletePoint(2, true), 0);
    ASSERT_EQ(store_.Save(), -1);

    const std::vector<CPointRecord> saved = FileRecords(JobFile("db.job"));
    ASSERT_EQ(Numbers(saved), (std::vector<int>{1, 3}));
    // Chainages 0 and 0.0004 are within the tolerance, so the smaller offset comes first.
    EXPECT_EQ(OrderOf(saved, [](const CPointRecord& r) -> std::uint16_t { return r.chainageOrder; }),
              (std::vector<std::uint16_t>{1, 0}));
    const std::vector<std::uint8_t> first = FileBytes(JobFile("db.job"));
    Reopen();
    ASSERT_EQ(store_.Save(), -1);
    EXPECT_EQ(FileBytes(JobFile("db.job")), first);
}

}  // namespace
}  // namespace qm
