#include "platform/SharedMapping.h"
#include "platform/SharedMappingGroup.h"
#include "platform/SharedMappingNames.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace qm {
namespace {

constexpr std::size_t kSegmentSize = 1000 * 128;
constexpr std::size_t kHeaderSize = 17975;
constexpr std::size_t kReplyOffset = 512;
constexpr char kCreatorBytes[] = "points of the creator";
constexpr char kAttacherBytes[] = "written by the attacher";

// A second process of a test is this executable started again with these variables set: it acts
// the role and exits with one of the statuses below before the test main runs.
constexpr const char* kRoleVariable = "QM_SHARED_MAPPING_TEST_ROLE";
constexpr const char* kJobVariable = "QM_SHARED_MAPPING_TEST_JOB";

enum ChildStatus : int {
    kChildOk = 0,
    kChildOpenFailed = 10,
    kChildWrongOrigin = 11,
    kChildWrongBytes = 12,
    kChildCloseFailed = 13,
    kChildUnknownRole = 14,
};

// The file beside the job where a child writes the name of its segment.
std::string NamesFile(const std::string& job)
{
    return job + ".names";
}

// Attaches to the live job the parent created, checks its bytes and writes a reply.
int AttachAndReply(const std::string& job)
{
    SharedMappingGroup group;
    SharedMapping segment;
    if (!group.Open(job) || !segment.Open(group, "s00", kSegmentSize))
        return kChildOpenFailed;
    if (group.Created() || segment.Created())
        return kChildWrongOrigin;
    char* bytes = static_cast<char*>(segment.Data());
    if (std::memcmp(bytes, kCreatorBytes, sizeof kCreatorBytes) != 0)
        return kChildWrongBytes;
    std::memcpy(bytes + kReplyOffset, kAttacherBytes, sizeof kAttacherBytes);
    segment.Close();
    return group.Close() ? kChildOk : kChildCloseFailed;
}

// Creates the job's segment, writes to it and is killed, before or after it finished creating.
int CreateAndDie(const std::string& job, bool finishCreating)
{
    SharedMappingGroup group;
    SharedMapping segment;
    if (!group.Open(job) || !segment.Open(group, "s00", kSegmentSize))
        return kChildOpenFailed;
    if (!group.Created() || !segment.Created())
        return kChildWrongOrigin;
    std::memcpy(segment.Data(), kCreatorBytes, sizeof kCreatorBytes);
    const std::string name = group.ObjectName("s00");
    const int fd = open(NamesFile(job).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || write(fd, name.data(), name.size()) != static_cast<ssize_t>(name.size()) || close(fd) != 0)
        return kChildOpenFailed;
    if (finishCreating && !group.FinishCreating())
        return kChildOpenFailed;
    raise(SIGKILL);
    return kChildUnknownRole;
}

int ActAsChild(const std::string& role, const char* job)
{
    if (!job)
        return kChildUnknownRole;
    if (role == "attach")
        return AttachAndReply(job);
    if (role == "die-while-creating")
        return CreateAndDie(job, false);
    if (role == "die-after-creating")
        return CreateAndDie(job, true);
    return kChildUnknownRole;
}

[[maybe_unused]] const bool kActedAsChild = [] {
    const char* role = std::getenv(kRoleVariable);
    if (role)
        _exit(ActAsChild(role, std::getenv(kJobVariable)));
    return false;
}();

// Starts this executable as the second process with a role, and gives its wait status.
int RunChild(const std::string& role, const std::string& job)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    variables.push_back(std::string(kRoleVariable) + "=" + role);
    variables.push_back(std::string(kJobVariable) + "=" + job);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = "/proc/self/exe";
    char* arguments[] = {program.data(), nullptr};

    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0)
        return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

// The stem of a job's objects, given the name of one of its mappings ("/<stem>-<hash>").
std::string StemOf(const std::string& mappingName)
{
    return mappingName.substr(1, mappingName.rfind('-') - 1);
}

// The job's objects in the shared-memory folder, sorted, given the name of one of its mappings.
std::vector<std::string> ObjectsOfJob(const std::string& mappingName)
{
    const std::string stem = StemOf(mappingName);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm")) {
        const std::string name = entry.path().filename().string();
        if (name == stem + ".lock" || name.starts_with(stem + "-"))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The names in the shared-memory folder of an open job with mappings of those tags, sorted: the
// mappings, the group's writer lock and the lock object.
std::vector<std::string> JobObjects(const SharedMappingGroup& group, const std::vector<std::string>& tags)
{
    std::vector<std::string> names;
    for (const std::string& tag : tags)
        names.push_back(group.ObjectName(tag).substr(1));
    const std::string writerLock = group.ObjectName("writer_lock");
    names.push_back(writerLock.substr(1));
    names.push_back(StemOf(writerLock) + ".lock");
    std::sort(names.begin(), names.end());
    return names;
}

// The permission bits of a shared-memory object, -1 when there is none of that name.
int ModeOf(const std::string& name)
{
    struct stat status {};
    if (stat(("/dev/shm" + name).c_str(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 07777);
}

bool Chmod(const std::string& name, mode_t mode)
{
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    const bool changed = fd >= 0 && fchmod(fd, mode) == 0;
    if (fd >= 0)
        close(fd);
    return changed;
}

// Runs the step in a forked child as the user "nobody"; true when the child could become that user
// and the step held.
bool AsAnotherUser(const std::function<bool()>& step)
{
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    const pid_t child = fork();
    if (child == 0) {
        const bool became = setgroups(0, nullptr) == 0 && setresgid(gid, gid, gid) == 0 &&
                            setresuid(uid, uid, uid) == 0 && geteuid() == uid;
        _exit(became && step() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Makes a shared-memory object of that name that another user owns.
bool PlantAsAnotherUser(const std::string& name)
{
    return AsAnotherUser([&name] {
        const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        return fd >= 0 && close(fd) == 0;
    });
}

TEST(SharedMapping, AProcessOpeningALiveJobAttachesToItsBytes)
{
    test::TempFolder folder;
    const std::string job = folder.Folder() + ".JOB1";
    SharedMappingGroup group;
    SharedMapping segment;
    ASSERT_TRUE(group.Open(job)) << group.Error();
    ASSERT_TRUE(group.Created());
    ASSERT_TRUE(segment.Open(group, "s00", kSegmentSize)) << segment.Error();
    ASSERT_TRUE(segment.Created());
    ASSERT_EQ(segment.Size(), kSegmentSize);
    std::memcpy(segment.Data(), kCreatorBytes, sizeof kCreatorBytes);
    ASSERT_TRUE(group.FinishCreating()) << group.Error();
    const std::string name = group.ObjectName("s00");
    EXPECT_EQ(ModeOf(name), 0600);

    const int status = RunChild("attach", job);
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), kChildOk);
    EXPECT_EQ(
        std::memcmp(static_cast<char*>(segment.Data()) + kReplyOffset, kAttacherBytes, sizeof kAttacherBytes),
        0);

    // The attacher was not the last user: its close left the objects in place.
    EXPECT_EQ(ObjectsOfJob(name), JobObjects(group, {"s00"}));
    segment.Close();
    EXPECT_TRUE(group.Close()) << group.Error();
    EXPECT_TRUE(ObjectsOfJob(name).empty());
    EXPECT_FALSE(group.IsOpen());
}

TEST(SharedMapping, AJobLeftByAKilledProcessIsCreatedAfresh)
{
    for (const char* role : {"die-while-creating", "die-after-creating"}) {
        SCOPED_TRACE(role);
        test::TempFolder folder;
        const std::string job = folder.Folder() + ".JOB1";
        const int status = RunChild(role, job);
        ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        std::string leftName;
        std::getline(std::ifstream(NamesFile(job)), leftName);
        ASSERT_FALSE(leftName.empty());

        // The next opener of the job creates it afresh under the same stem, with names of its own
        // session, and what the killed process left is gone.
        SharedMappingGroup group;
        SharedMapping segment;
        ASSERT_TRUE(group.Open(job)) << group.Error();
        EXPECT_TRUE(group.Created());
        EXPECT_EQ(StemOf(group.ObjectName("s00")), StemOf(leftName));
        EXPECT_EQ(ModeOf(leftName), -1);
        ASSERT_TRUE(segment.Open(group, "s00", kSegmentSize)) << segment.Error();
        EXPECT_TRUE(segment.Created());
        const char* bytes = static_cast<const char*>(segment.Data());
        EXPECT_TRUE(std::all_of(bytes, bytes + kSegmentSize, [](char c) { return c == 0; }));
        segment.Close();
        EXPECT_TRUE(group.Close()) << group.Error();
        EXPECT_TRUE(ObjectsOfJob(leftName).empty());
    }
}

// What each of several groups opening one job at once found.
enum class Outcome { Failed, Created, AttachedAndRead };

Outcome OpenAndShare(SharedMappingGroup& group, const std::string& job)
{
    SharedMapping header;
    if (!group.Open(job))
        return Outcome::Failed;
    if (group.Created()) {
        if (!header.Open(group, "hdr", kHeaderSize) || !header.Created())
            return Outcome::Failed;
        // Openers that come now must wait until the creator has filled its mapping.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::memcpy(header.Data(), kCreatorBytes, sizeof kCreatorBytes);
        return group.FinishCreating() ? Outcome::Created : Outcome::Failed;
    }
    if (!header.Open(group, "hdr", SharedMapping::kExistingSize) || header.Created() ||
        header.Size() != kHeaderSize)
        return Outcome::Failed;
    return std::memcmp(header.Data(), kCreatorBytes, sizeof kCreatorBytes) == 0 ? Outcome::AttachedAndRead
                                                                                : Outcome::Failed;
}

TEST(SharedMapping, GroupsOpeningAndClosingOneJobAtOnceGetOneCreatorAndLeaveNothing)
{
    test::TempFolder folder;
    const std::string job = folder.Folder() + ".JOB1";
    constexpr int kGroups = 6;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::array<SharedMappingGroup, kGroups> groups;
        std::array<Outcome, kGroups> outcomes{};
        std::vector<std::thread> openers;
        std::latch allReady(kGroups);
        for (std::size_t i = 0; i < kGroups; ++i) {
            openers.emplace_back([&, i] {
                allReady.arrive_and_wait();
                outcomes[i] = OpenAndShare(groups[i], job);
            });
        }
        for (std::thread& opener : openers)
            opener.join();
        EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::Created), 1);
        EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), Outcome::AttachedAndRead), kGroups - 1);

        const std::string name = groups[0].ObjectName("hdr");
        std::array<bool, kGroups> closed{};
        std::latch allClosing(kGroups);
        std::vector<std::thread> closers;
        for (std::size_t i = 0; i < kGroups; ++i) {
            closers.emplace_back([&, i] {
                allClosing.arrive_and_wait();
                closed[i] = groups[i].Close();
            });
        }
        for (std::thread& closer : closers)
            closer.join();
        EXPECT_EQ(std::count(closed.begin(), closed.end(), true), kGroups);
        EXPECT_TRUE(ObjectsOfJob(name).empty());
    }
}

// A job whose creator has made and filled its header mapping.
class SharedMappingOfACreatedJob : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(creator.Open(job)) << creator.Error();
        ASSERT_TRUE(header.Open(creator, "hdr", kHeaderSize)) << header.Error();
        ASSERT_TRUE(creator.FinishCreating());
    }

    test::TempFolder folder;
    const std::string job = folder.Folder() + ".JOB1";
    SharedMappingGroup creator;
    SharedMapping header;
};

TEST_F(SharedMappingOfACreatedJob, AnExistingMappingIsUsedOnlyAtItsSize)
{

    SharedMappingGroup attacher;
    SharedMapping view;
    ASSERT_TRUE(attacher.Open(job)) << attacher.Error();
    EXPECT_FALSE(attacher.Created());
    EXPECT_FALSE(view.Open(attacher, "hdr", 4096));
    EXPECT_NE(view.Error().find("17975 bytes"), std::string::npos) << view.Error();
    EXPECT_FALSE(view.IsOpen());
    ASSERT_TRUE(view.Open(attacher, "hdr", SharedMapping::kExistingSize)) << view.Error();
    EXPECT_FALSE(view.Created());
    EXPECT_EQ(view.Size(), kHeaderSize);
    static_cast<char*>(header.Data())[kHeaderSize - 1] = 'x';
    EXPECT_EQ(static_cast<const char*>(view.Data())[kHeaderSize - 1], 'x');

    // Attaching to a mapping nobody made: there is no size to create it with, and none is made.
    SharedMapping absent;
    EXPECT_FALSE(absent.Open(attacher, "s00", SharedMapping::kExistingSize));
    EXPECT_EQ(ModeOf(attacher.ObjectName("s00")), -1);

    for (const std::string tag : {"", "s/01", "..", "s-1", "a23456789012345678"}) {
        SCOPED_TRACE(tag);
        SharedMapping badlyNamed;
        EXPECT_FALSE(badlyNamed.Open(attacher, tag, 4096));
        EXPECT_FALSE(badlyNamed.Error().empty());
        EXPECT_TRUE(attacher.ObjectName(tag).empty());
    }
    EXPECT_TRUE(attacher.Close());
    EXPECT_TRUE(creator.Close());
}

TEST_F(SharedMappingOfACreatedJob, AnObjectOthersMayReadIsRefused)
{
    const std::string headerName = creator.ObjectName("hdr");
    const std::string lockName = "/" + StemOf(headerName) + ".lock";

    ASSERT_TRUE(Chmod(headerName, 0644));
    SharedMappingGroup attacher;
    SharedMapping view;
    ASSERT_TRUE(attacher.Open(job)) << attacher.Error();
    EXPECT_FALSE(view.Open(attacher, "hdr", kHeaderSize));
    EXPECT_NE(view.Error().find("0600"), std::string::npos) << view.Error();
    EXPECT_TRUE(attacher.Close());

    ASSERT_TRUE(Chmod(lockName, 0644));
    SharedMappingGroup refused;
    EXPECT_FALSE(refused.Open(job));
    EXPECT_NE(refused.Error().find("0600"), std::string::npos) << refused.Error();
    EXPECT_FALSE(refused.IsOpen());

    ASSERT_TRUE(Chmod(lockName, 0600));
    EXPECT_TRUE(creator.Close());
    EXPECT_TRUE(ObjectsOfJob(headerName).empty());
}

TEST(SharedMappingGroup, OneJobHasOneNameWhateverTheSpellingOfItsPath)
{
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "sub");
    const std::string plain = folder.Folder() + "sub/.JOB1";
    const std::string missingFolder = folder.Folder() + "missing/.JOB1";
    struct Spelling {
        std::string same;
        std::string as;
    };
    const Spelling spellings[] = {
        {folder.Folder() + "sub/./.JOB1", plain},
        {folder.Folder() + "sub//.JOB1", plain},
        {folder.Folder() + "sub/../sub/.JOB1", plain},
        {folder.Folder() + "missing/./.JOB1", missingFolder},
    };
    for (const Spelling& spelling : spellings) {
        SCOPED_TRACE(spelling.same);
        SharedMappingGroup first;
        SharedMappingGroup second;
        ASSERT_TRUE(first.Open(spelling.as)) << first.Error();
        ASSERT_TRUE(first.FinishCreating());
        ASSERT_TRUE(second.Open(spelling.same)) << second.Error();
        EXPECT_TRUE(first.Created());
        EXPECT_FALSE(second.Created());
        EXPECT_EQ(second.ObjectName("hdr"), first.ObjectName("hdr"));
        EXPECT_TRUE(second.Close());
        EXPECT_TRUE(first.Close());
    }

    SharedMappingGroup job;
    SharedMappingGroup collectorJob;
    ASSERT_TRUE(job.Open(plain));
    ASSERT_TRUE(collectorJob.Open(plain + "tnw"));
    EXPECT_TRUE(collectorJob.Created());
    const std::string name = job.ObjectName("s65");
    EXPECT_NE(collectorJob.ObjectName("s65"), name);
    EXPECT_NE(job.ObjectName("s64"), name);
    // "/qm-<uid>-<16 hex digits>-<16 hex digits>": nothing in it tells the tag.
    const std::string prefix = "/qm-" + std::to_string(geteuid()) + "-";
    ASSERT_TRUE(name.starts_with(prefix));
    const std::string hashes = name.substr(prefix.size());
    ASSERT_EQ(hashes.size(), 33u) << name;
    EXPECT_EQ(hashes[16], '-');
    EXPECT_EQ(hashes.find_first_not_of("0123456789abcdef-"), std::string::npos) << name;
    EXPECT_LE(name.size(), static_cast<std::size_t>(NAME_MAX));
    EXPECT_TRUE(job.Close());
    EXPECT_TRUE(collectorJob.Close());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A job that was open once, whose names another user saw, and who now plants an object of its own
// under the job's stem while the job is closed.
class SharedMappingWithAnotherUser : public testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "planting shared memory as another user needs root";
        SharedMappingGroup earlier;
        ASSERT_TRUE(earlier.Open(job)) << earlier.Error();
        stem = StemOf(earlier.ObjectName("s00"));
        ASSERT_TRUE(earlier.Close());
    }
    void TearDown() override
    {
        if (!planted.empty())
            shm_unlink(planted.c_str());
    }
    void Plant(const std::string& name)
    {
        planted = name;
        ASSERT_TRUE(PlantAsAnotherUser(planted));
    }

    test::TempFolder folder;
    const std::string job = folder.Folder() + ".JOB1";
    std::string stem;
    std::string planted;
};

TEST_F(SharedMappingWithAnotherUser, ANameItHoldsLeadsToAFreshNameWhereThisUsersProcessesMeet)
{
    Plant("/" + stem + ".lock");
    SharedMappingGroup group;
    SharedMapping segment;
    ASSERT_TRUE(group.Open(job)) << group.Error();
    EXPECT_TRUE(group.Created());
    EXPECT_NE(StemOf(group.ObjectName("s00")), stem);
    ASSERT_TRUE(segment.Open(group, "s00", kSegmentSize)) << segment.Error();
    std::memcpy(segment.Data(), kCreatorBytes, sizeof kCreatorBytes);
    ASSERT_TRUE(group.FinishCreating());

    // Another process of this user finds the job under its fresh name, and so does a later opener
    // after the other user let the old name go.
    const int status = RunChild("attach", job);
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), kChildOk);
    ASSERT_EQ(shm_unlink(planted.c_str()), 0);
    planted.clear();
    SharedMappingGroup later;
    ASSERT_TRUE(later.Open(job)) << later.Error();
    EXPECT_FALSE(later.Created());
    EXPECT_EQ(later.ObjectName("s00"), group.ObjectName("s00"));
    EXPECT_TRUE(later.Close());
    segment.Close();
    EXPECT_TRUE(group.Close());
}

TEST_F(SharedMappingWithAnotherUser, ItsObjectsBesideAJobsObjectsAreLeftAlone)
{
    Plant("/" + stem + "-0123456789abcdef");
    SharedMappingGroup group;
    ASSERT_TRUE(group.Open(job)) << group.Error();
    EXPECT_TRUE(group.Created());
    EXPECT_EQ(StemOf(group.ObjectName("s00")), stem);
    EXPECT_TRUE(group.Close()) << group.Error();
    EXPECT_EQ(ModeOf(planted), 0600) << "the other user's object is not removed";
}

TEST(SharedMappingGroup, NamesComeFromThisUsersPrivateKey)
{
    test::TempFolder runtime;
    test::TempFolder folder;
    const std::string job = folder.Folder() + ".JOB1";
    std::string stemUnderOtherKey;
    {
        SharedMappingGroup group;
        ASSERT_TRUE(group.Open(job)) << group.Error();
        stemUnderOtherKey = StemOf(group.ObjectName("s00"));
        EXPECT_TRUE(group.Close());
    }
    const test::ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime.Path().string());
    const std::string keyPath = runtime.Folder() + "quillmark-shared-memory.key";
    ASSERT_EQ(SharedMappingNames::UserKeyPath(), keyPath);
    SharedMappingGroup group;
    ASSERT_TRUE(group.Open(job)) << group.Error();
    EXPECT_NE(StemOf(group.ObjectName("s00")), stemUnderOtherKey);
    struct stat status {};
    ASSERT_EQ(lstat(keyPath.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_size, 16);
    EXPECT_TRUE(group.Close());

    // A key others may read is no secret: nothing is named with it.
    ASSERT_EQ(chmod(keyPath.c_str(), 0644), 0);
    SharedMappingGroup refused;
    EXPECT_FALSE(refused.Open(job));
    EXPECT_NE(refused.Error().find(keyPath), std::string::npos) << refused.Error();

    // A runtime folder that others may write to is not used for the key.
    ASSERT_EQ(chmod(runtime.Path().c_str(), 0777), 0);
    EXPECT_NE(SharedMappingNames::UserKeyPath(), keyPath);
}

TEST(SharedMappingGroup, OpeningAJobRemovesWhatKilledProcessesLeftOfOtherJobs)
{
    test::TempFolder folder;
    SharedMappingGroup live;
    SharedMapping liveSegment;
    ASSERT_TRUE(live.Open(folder.Folder() + ".LIVE")) << live.Error();
    ASSERT_TRUE(liveSegment.Open(live, "s00", kSegmentSize));
    ASSERT_TRUE(live.FinishCreating());

    std::vector<std::string> leftNames;
    for (const char* role : {"die-while-creating", "die-after-creating"}) {
        const std::string job = folder.Folder() + "." + role;
        const int status = RunChild(role, job);
        ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
        leftNames.emplace_back();
        std::getline(std::ifstream(NamesFile(job)), leftNames.back());
        ASSERT_FALSE(leftNames.back().empty());
    }

    SharedMappingGroup other;
    ASSERT_TRUE(other.Open(folder.Folder() + ".OTHER")) << other.Error();
    // Another test process of this user opening a job at the same moment may be the one that
    // removes them: this open then leaves the job to it, which takes a moment to finish.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (const std::string& left : leftNames) {
        SCOPED_TRACE(left);
        while (!ObjectsOfJob(left).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(ObjectsOfJob(left).empty());
    }
    const std::string liveName = live.ObjectName("s00");
    EXPECT_EQ(ObjectsOfJob(liveName), JobObjects(live, {"s00"}))
        << "a job a live group holds keeps its objects";
    EXPECT_TRUE(other.Close());
    liveSegment.Close();
    EXPECT_TRUE(live.Close());
}

}  // namespace
}  // namespace qm
