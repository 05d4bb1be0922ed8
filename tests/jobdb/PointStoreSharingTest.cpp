/*
 * Checks that stores opened on one job share its points through named shared memory: a second
 * process or store object attaches to what the fixture's store_ holds, and what one changes the
 * other sees. Forked children work through a store of their own and report by exit status, because
 * a failed expectation would stay in the child's copy of the memory; the parent then inspects
 * store_. Other tests write into the mapped header or cut the memory short and expect a refusal
 * with a message. A segment holds 1000 records, so 1001 points are the smallest job that needs
 * two.
 */
#include "testing/PointStoreTesting.h"

#include "platform/SharedMapping.h"
#include "platform/SharedMappingGroup.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace qm {
namespace {

using test::PointStoreTest;

// Runs a check in a forked child process and gives its exit status (0 when every check held).
int InChildProcess(const std::function<bool()>& check)
{
    const pid_t child = fork();
    // _exit ends the child without exit handlers, static destructors or a second flush of copied
    // output buffers, and keeps it from running on through the rest of the test program.
    if (child == 0)
        _exit(check() ? 0 : 1);
    int status = 0;
    // A child killed by a signal gives -1, so a memory fault is told apart from a check that
    // returned false, which gives 1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST_F(PointStoreTest, SecondProcessAttachesToTheLivePointsAndReadsNoFile)
{
    // Without write-through the 1500 points stay in memory, as the missing db.job confirms, so the
    // child can get them only from the live mapping. They fill one segment and half of a second.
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
        // The 1501st point becomes record 1500. Its easting of -5 lies below the others, which run
        // from 1 to 1500, so the parent later expects record 1500 first in the easting order.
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

TEST_F(PointStoreTest, PlacesReadOnceFollowAnotherProcessesMoves)
{
    store_.m_writeThrough = false;
    Append(1, 100.0, 200.0);
    Append(2, 150.0, 180.0);
    // This first read comes before the child's move, so a copy of the places kept from it would
    // still give 150 at the end.
    ASSERT_EQ(store_.Places()->at(1).easting, 150.0);
    const int status = InChildProcess([this] {
        CPointStore second;
        if (!second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0))
            return false;
        second.m_writeThrough = false;
        second.SetEasting(1, 175.0, true);
        second.Release();
        return true;
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(store_.Places()->at(1).easting, 175.0);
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
    // The true stride is kept so that it can be put back: store_ is still using this header, and
    // the last open needs it whole.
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
    // The live store of this job has just the number and the easting, so a store that needs the
    // full set of fields finds no room for the rest in the shared records.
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

// A line that forked children wait at until the parent opens it, so that they start at once.
class StartLine {
public:
    StartLine()
    {
        // Without a pipe both ends are -1: Open then does nothing and WaitInChild returns false,
        // so the children fail instead of hanging.
        if (pipe(ends_) != 0)
            ends_[0] = ends_[1] = -1;
    }
    ~StartLine() { Open(); }
    // In a child: waits until the parent opens the line; false when it cannot wait.
    bool WaitInChild()
    {
        // The read returns 0, the end of the pipe, once no process holds the write end. A child
        // inherits a copy of that end and must close it, or it would wait for itself and hold back
        // the other children too.
        close(ends_[1]);
        char go = 0;
        return ends_[0] >= 0 && read(ends_[0], &go, 1) == 0;
    }
    // In the parent: lets every child go.
    void Open()
    {
        if (ends_[1] >= 0)
            close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2];
};

// Opens the job in a forked child that waits at the start line, runs the step on that store and
// exits 0 when the step held.
class ChildStore {
public:
    ChildStore(const std::string& folder, StartLine& start, const std::function<bool(CPointStore&)>& step)
    {
        // The child ends inside this constructor and so does not run the rest of the test; the
        // parent goes straight on with the child's pid.
        pid_ = fork();
        if (pid_ == 0) {
            const bool started = start.WaitInChild();
            CPointStore store;
            const bool held =
                started && store.Open("", folder, "job", kAllFields, kStoreModeDb, 0) && step(store);
            // _exit runs no destructor for the store, so it lets go of the job here.
            store.Release();
            _exit(held ? 0 : 1);
        }
    }
    // The child's wait status, -1 when it could not be started.
    int Wait()
    {
        int status = 0;
        return pid_ > 0 && waitpid(pid_, &status, 0) == pid_ ? status : -1;
    }

private:
    pid_t pid_ = -1;
};

bool ExitedWell(int status)
{
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PointStoreTest, TwoProcessesAddingAtOnceAddEveryPointInItsPlace)
{
    constexpr int kEach = 2000;
    // One child adds 1, 3, ... 3999 and the other 2, 4, ... 4000, so each keeps inserting between
    // the other's points in the number order. The 4000 records also make the store grow past its
    // first segment while both are at work.
    const auto addEvery = [](int first) {
        return [first](CPointStore& store) {
            for (int i = 0; i < kEach; ++i) {
                int number = first + 2 * i;
                if (store.AddPoint(PointValues{}, number, true, true) == kNotFound)
                    return false;
            }
            return true;
        };
    };
    StartLine start;
    ChildStore odd(folder_.Folder(), start, addEvery(1));
    ChildStore even(folder_.Folder(), start, addEvery(2));
    start.Open();
    EXPECT_TRUE(ExitedWell(odd.Wait()));
    EXPECT_TRUE(ExitedWell(even.Wait()));

    ASSERT_EQ(store_.GetCount(), 2 * kEach);
    int found = 0;
    for (int number = 1; number <= 2 * kEach; ++number)
        found += store_.FindByNumber(number) != kNotFound ? 1 : 0;
    EXPECT_EQ(found, 2 * kEach);
    const std::vector<int> numbers = NumbersInNumberOrder();
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // Every point was appended to the point file once, after the one before.
    const std::vector<std::uint8_t> file = test::FileBytes(JobFile("db.job"));
    ASSERT_EQ(file.size(), 2 * kEach * kDiskRecordSize);
    std::vector<int> appended;
    for (std::size_t record = 0; record < 2 * kEach; ++record) {
        std::int32_t number;
        // The number stands at byte 10 of a disk record. File order depends on how the children
        // took turns, so the numbers are sorted first: 4000 entries from 1 to 4000 with no two
        // alike mean that each number is there once.
        std::memcpy(&number, file.data() + record * kDiskRecordSize + 10, sizeof number);
        appended.push_back(number);
    }
    std::sort(appended.begin(), appended.end());
    EXPECT_EQ(appended.front(), 1);
    EXPECT_EQ(std::adjacent_find(appended.begin(), appended.end()), appended.end());
    EXPECT_EQ(appended.back(), 2 * kEach);
}

TEST_F(PointStoreTest, FullSharedMemoryFailsTheOpenOrTheAddWithAMessage)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a small shared-memory folder of its own needs root (a mount namespace)";
    const auto job = [this](const std::string& name, int points) {
        std::vector<CPointRecord> records;
        for (int number = 1; number <= points; ++number)
            records.push_back(test::MakeRecord(number, number, number));
        test::WriteJob(folder_.Path(), name, records);
    };
    job("small", 999);
    job("large", 2500);
    // Writing to a mapped page that the tmpfs cannot supply raises SIGBUS. In a child that shows
    // as status -1 instead of ending the whole test program.
    const int status = InChildProcess([this] {
        // A tmpfs of 50 pages in place of /dev/shm, seen by this process only: room for one job's
        // header and first segment, not for a second segment.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("qm-test", "/dev/shm", "tmpfs", 0, "size=200k") != 0)
            return false;
        const std::string noRoom = "not enough shared memory for the job: 128000 bytes needed, ";
        const auto reportsNoRoom = [&](const std::string& message) {
            return message.find(noRoom) != std::string::npos &&
                   message.find(" bytes free") != std::string::npos;
        };
        ui_.ClearRecords();
        CPointStore small;
        if (!small.Open("", folder_.Folder(), "small", kAllFields, kStoreModeDb, 0) ||
            !ui_.Messages().empty())
            return false;
        // Number 1000 takes record 999, the last of the first segment. Number 1001 needs a second
        // one, and 2 * 128000 = 256000 bytes are more than the 204800 of the tmpfs.
        int number = 1000;
        int beyond = 1001;
        const bool added = small.AddPoint(PointValues{}, number, true, true) == 999;
        const bool refused = small.AddPoint(PointValues{}, beyond, true, true) == kNotFound &&
                             ui_.Messages().size() == 1 && reportsNoRoom(ui_.Messages()[0]);
        ui_.ClearRecords();
        // The small job still holds its 128000 bytes, so at most 76800 are left and not even the
        // first segment of the large job fits. Releasing it earlier would change the case.
        CPointStore large;
        const bool notOpened = !large.Open("", folder_.Folder(), "large", kAllFields, kStoreModeDb, 0) &&
                               ui_.Messages().size() == 1 && reportsNoRoom(ui_.Messages()[0]);
        small.Release();
        return added && refused && notOpened;
    });
    EXPECT_EQ(status, 0) << "the child faulted or the store did not fail as reported";
}

TEST_F(PointStoreTest, HeaderCutShortIsReportedAndNeverTouchedAgain)
{
    store_.m_writeThrough = false;
    for (int number = 1; number <= 1000; ++number)
        Append(number, number, number);
    // Closing writes the points that write-through left out of the file. The bytes read next are
    // what both damaged rounds must leave in place.
    ASSERT_TRUE(store_.Close());
    const std::vector<std::uint8_t> points = test::FileBytes(JobFile("db.job"));
    const std::vector<std::uint8_t> layers = test::FileBytes(JobFile("LAYERS.job"));
    // Cut to its first page the header still names its records; cut to 100 bytes it reads as zeros.
    for (const off_t cutTo : {off_t{4096}, off_t{100}}) {
        SCOPED_TRACE(cutTo);
        // Each round needs the job loaded anew from its files, with a whole header and 1000
        // points, so that the added point is record 1000 again.
        Reopen();
        // Another process adds the 1001st point, so this one maps again when it reads it.
        CPointStore second;
        ASSERT_TRUE(second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
        second.m_writeThrough = false;
        ASSERT_EQ(second.addpoints(0, 1001, PointValues{}, true), 1000);
        second.Release();
        SharedMappingGroup group;
        ASSERT_TRUE(group.Open(folder_.Folder() + ".job"));
        const int fd = shm_open(group.ObjectName("header").c_str(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        // The store's mapping keeps its length, but touching a page wholly past the new end raises
        // SIGBUS, so the store has to notice the cut before it reads there.
        ASSERT_EQ(ftruncate(fd, cutTo), 0);
        close(fd);
        ui_.ClearRecords();

        EXPECT_EQ(store_.GetNumber(1000), 0);
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_NE(ui_.Messages()[0].find("its header was cut short"), std::string::npos) << ui_.Messages()[0];
        // The store shows no points, takes none and writes nothing.
        EXPECT_EQ(store_.GetCount(), 0);
        EXPECT_EQ(store_.GetLayerName(0), "???");
        EXPECT_EQ(store_.GetLayerCount(), 0);
        EXPECT_TRUE(store_.IsReadOnly());
        int number = 5000;
        EXPECT_EQ(store_.AddPoint(PointValues{}, number, true, true), kNotFound);
        EXPECT_EQ(ui_.Messages().size(), 2u);
        // Save gives -1 when it has written, so 0 means it declined. With a count of 0, going
        // ahead could replace the good files with empty ones.
        EXPECT_EQ(store_.Save(), 0);
        EXPECT_TRUE(store_.Close());
        EXPECT_EQ(test::FileBytes(JobFile("db.job")), points);
        EXPECT_EQ(test::FileBytes(JobFile("LAYERS.job")), layers);
        EXPECT_TRUE(group.Close());
    }
    Reopen();
}

TEST_F(PointStoreTest, CapacityBeyondTheSegmentsIsReportedOnce)
{
    for (int number = 1; number <= 10; ++number)
        Append(number, number, number);
    SharedMappingGroup group;
    SharedMapping header;
    ASSERT_TRUE(group.Open(folder_.Folder() + ".job"));
    ASSERT_TRUE(header.Open(group, "header", SharedMapping::kExistingSize));
    const std::int32_t capacity = 5000;  // only segment 0 exists
    std::memcpy(static_cast<std::uint8_t*>(header.Data()) + 716, &capacity, sizeof capacity);
    ui_.ClearRecords();

    CPointStore attacher;
    EXPECT_FALSE(attacher.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find("segment 1"), std::string::npos) << ui_.Messages()[0];

    ui_.ClearRecords();
    // Record 1500 would lie in segment 1 and record 2500 in segment 2, and neither exists. The
    // first read makes the store give up the job, so record 5 reads as 0 too, although its segment
    // is there, and no second message follows.
    EXPECT_EQ(store_.GetNumber(1500), 0);
    EXPECT_EQ(store_.GetNumber(2500), 0);
    EXPECT_EQ(store_.GetNumber(5), 0);
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_TRUE(store_.IsReadOnly());
    header.Close();
    group.Close();
}

TEST_F(PointStoreTest, AppendsGoToThePointFileAnotherProcessSaved)
{
    Append(1, 1.0, 1.0);
    const int status = InChildProcess([this] {
        CPointStore second;
        return second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0) && second.Save() == -1;
    });
    ASSERT_EQ(status, 0);
    // The first point was written before the child saved the file. The second must land behind the
    // saved record, which makes two records and no message.
    Append(2, 2.0, 2.0);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_EQ(test::FileBytes(JobFile("db.job")).size(), 2 * kDiskRecordSize);
}

}  // namespace
}  // namespace qm
