#include "testing/PointStoreTesting.h"

#include "platform/SharedMapping.h"
#include "platform/SharedMappingGroup.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace qm {
namespace {

using test::PointStoreTest;

// Runs a check in a forked child process and gives its exit status (0 when every check held).
int InChildProcess(const std::function<bool()>& check)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(check() ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST_F(PointStoreTest, SecondProcessAttachesToTheLivePointsAndReadsNoFile)
{
    store_.m_writeThrough = false;
    for (int number = 1; number <= 1500; ++number)
        Append(number, number, 2.0 * number);
    ASSERT_FALSE(std::filesystem::exists(JobFile("db.job")));

    const int status = InChildProcess([this] {
        CPointStore second;
        if (!second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0))
            return false;
        const bool sees = second.IsAttached() && second.GetCount() == 1500 &&
                          second.GetNumber(1499) == 1500 && second.GetNorthing(1499) == 3000.0 &&
                          second.FindByNumber(750) == 749;
        second.m_writeThrough = false;
        PointValues values;
        values.easting = -5.0;
        const bool added = second.addpoints(0, 2000, values, true) == 1500;
        second.Release();
        return sees && added;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(store_.GetCount(), 1501);
    EXPECT_EQ(store_.FindByNumber(2000), 1500);
    EXPECT_EQ(store_.GetEastingOrder(0), 1500);
    EXPECT_FALSE(std::filesystem::exists(JobFile("db.job")));
}

TEST_F(PointStoreTest, SharedHeaderNamesTheJobAndIsNeverUsedDamaged)
{
    Append(1, 1.0, 1.0);
    SharedMappingGroup group;
    SharedMapping header;
    ASSERT_TRUE(group.Open(folder_.Folder() + ".job"));
    ASSERT_FALSE(group.Created());
    ASSERT_TRUE(header.Open(group, "header", SharedMapping::kExistingSize));
    auto* bytes = static_cast<std::uint8_t*>(header.Data());
    // The header records the job's folder and name for every process that attaches.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 93)), folder_.Folder());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 353)), "job");
    const std::int32_t damagedStride = 77;
    std::int32_t stride;
    std::memcpy(&stride, bytes + 72, sizeof stride);
    std::memcpy(bytes + 72, &damagedStride, sizeof damagedStride);

    CPointStore second;
    EXPECT_FALSE(second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
    EXPECT_FALSE(second.IsOpen());
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find("record length"), std::string::npos);

    std::memcpy(bytes + 72, &stride, sizeof stride);
    EXPECT_TRUE(second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
    EXPECT_EQ(second.GetCount(), 1);
    second.Release();
    header.Close();
    group.Close();
}

TEST_F(PointStoreTest, StoreNeedingMoreFieldsThanTheLiveOneIsRefused)
{
    const std::uint16_t mask = FieldBit(kFieldNumber) | FieldBit(kFieldEasting);
    CPointStore reader;
    ASSERT_TRUE(reader.Open("", folder_.Folder(), "other", mask, kStoreModeDb, 0));
    CPointStore full;
    EXPECT_FALSE(full.Open("", folder_.Folder(), "other", kAllFields, kStoreModeDb, 0));
    EXPECT_EQ(ui_.Messages().size(), 1u);

    // A reader of some fields attaches to the job's full store and stays read-only.
    CPointStore subsetReader;
    ASSERT_TRUE(subsetReader.Open("", folder_.Folder(), "job", mask, kStoreModeDb, 0));
    EXPECT_TRUE(subsetReader.IsAttached());
    EXPECT_TRUE(subsetReader.IsReadOnly());
    EXPECT_FALSE(store_.IsReadOnly());
    subsetReader.Release();
    reader.Release();
}

}  // namespace
}  // namespace qm
