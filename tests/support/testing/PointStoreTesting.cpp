/*
 * Makes the files of a small job and runs a point store over them. WriteJob puts records and
 * layers on disk, and Reopen then has the store open the job again, which is how a derived fixture
 * loads its own records. SetUp must have opened the store before Append or NumbersInNumberOrder is
 * used.
 */
#include "testing/PointStoreTesting.h"

#include <cstring>

namespace qm::test {

std::vector<std::uint8_t> LayerFileBytes(const std::vector<std::string>& names)
{
    FixtureBytes bytes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        bytes.I16(static_cast<std::int16_t>(i)).Text(names[i], 33);
        // Each layer takes 67 bytes: 2 for its index, 33 for the name, 10 for five 16-bit fields,
        // 18 for two empty texts and 4 for the last field.
        bytes.I16(-1).I16(5).I16(32).I16(0).I16(-1).Text("", 9).Text("", 9).I32(0);
    }
    return bytes.Bytes();
}

std::string WriteJob(const std::filesystem::path& folder, const std::string& job,
                     const std::vector<CPointRecord>& records, const std::vector<std::string>& layers)
{
    WriteBytes(folder / ("db." + job), RecordBytes(records));
    WriteBytes(folder / ("LAYERS." + job), LayerFileBytes(layers));
    return (folder / ("db." + job)).string();
}

CPointRecord MakeRecord(int number, double easting, double northing, float height)
{
    // Fields not set below stay zero; a test changes the returned copy for others, such as code or
    // road.
    CPointRecord record{};
    record.number = number;
    record.easting = easting;
    record.northing = northing;
    record.height = height;
    record.chainage = 1e15f;
    record.offset = 1e15f;
    record.designHeight = 1e15f;
    return record;
}

std::vector<std::uint8_t> RecordBytes(const std::vector<CPointRecord>& records)
{
    std::vector<std::uint8_t> bytes(records.size() * kDiskRecordSize);
    // Records are copied as they lie in memory, so CPointRecord must match the disk layout and be
    // kDiskRecordSize long. An empty vector may have a null data pointer, which memcpy must not be
    // given.
    if (!records.empty())
        std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

PointValues FullPoint()
{
    PointValues values;
    values.layer = "PITS";
    // The fractions here are exact in binary, so they compare equal even after passing through a
    // float.
    values.easting = 1000.0;
    values.northing = 2000.5;
    values.height = 10.5;
    values.code = "FENCE";
    values.description = "post at corner";
    values.road = 3;
    values.chainage = 120.25;
    values.offset = -4.5;
    values.designHeight = 11.25;
    values.attribute = kAttributeNotContourable;
    return values;
}

void PointStoreTest::SetUp()
{
    ASSERT_TRUE(store_.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
}

void PointStoreTest::TearDown()
{
    store_.Release();
}

void PointStoreTest::Reopen(std::uint16_t fieldMask)
{
    store_.Release();
    ASSERT_TRUE(store_.Open("", folder_.Folder(), "job", fieldMask, kStoreModeDb, 0));
}

std::uint16_t PointStoreTest::Append(int number, double easting, double northing, double height)
{
    PointValues values;
    values.easting = easting;
    values.northing = northing;
    values.height = height;
    return store_.addpoints(0, number, values, true);
}

std::vector<int> PointStoreTest::NumbersInNumberOrder()
{
    std::vector<int> numbers;
    // Goes from position to record through the store's number order, then from record to number,
    // so a wrong order shows in the result.
    for (int position = 0; position < store_.GetCount(); ++position)
        numbers.push_back(store_.GetNumber(store_.GetNumberOrder(position)));
    return numbers;
}

}  // namespace qm::test
