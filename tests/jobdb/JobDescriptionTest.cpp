/*
 * Checks how a job's description is read, written and looked up. The first tests pin the
 * description file to a byte layout built by hand, so a mistake shared by reader and writer can't
 * cancel itself out. The DescribeJob tests then walk through its sources: the .des file, the older
 * QMDESC file, and finally the job name with the point file's local date. File times and the time
 * zone are set explicitly, which keeps the expected dates independent of the machine.
 */
#include "jobdb/JobDescription.h"

#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

// 2023-03-31 20:30:00 UTC: 31 March in UTC, already 1 April ten hours east.
constexpr std::time_t kLastWrite = 1680294600;

std::string ReadAll(const fs::path& path)
{
    // Binary mode and stream-buffer iterators keep NULs and white space, which the layout checks
    // depend on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    // Writes the string by its length, so embedded NULs reach the file. The stream is closed when
    // the statement ends, before a caller sets the file's time.
    std::ofstream(path, std::ios::binary) << bytes;
}

void SetLastWrite(const fs::path& path, std::time_t when)
{
    // The second entry is the modification time; the first is the access time.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The fields of the fixture below.
JobDescriptionFields FixtureFields()
{
    // The order has to match the byte blocks in FixtureBytes. The client holds the single byte E9,
    // which must pass through unconverted, and the run of 49 L's is the longest text a field can
    // hold beside its NUL.
    return {"J-17",
            "01/04/2023",
            "Boundary re-establishment",
            "Caf\xE9 Holdings",
            "F/2023/118",
            std::string(49, 'L'),
            "Shire of Elm",
            "DP 104578",
            "R. Quill"};
}

// A description file written by hand from its layout: nine 50-byte NUL-padded fields.
std::string FixtureBytes()
{
    // Text and padding add up to 50 on each line, for example 4 + 46 for "J-17", which makes 450
    // bytes in all. The padding is built by count because a literal with NULs in it would end at
    // the first one.
    std::string bytes;
    bytes += std::string("J-17") + std::string(46, '\0');
    bytes += std::string("01/04/2023") + std::string(40, '\0');
    bytes += std::string("Boundary re-establishment") + std::string(25, '\0');
    bytes += std::string("Caf\xE9 Holdings") + std::string(37, '\0');
    bytes += std::string("F/2023/118") + std::string(40, '\0');
    bytes += std::string(49, 'L') + std::string(1, '\0');
    bytes += std::string("Shire of Elm") + std::string(38, '\0');
    bytes += std::string("DP 104578") + std::string(41, '\0');
    bytes += std::string("R. Quill") + std::string(42, '\0');
    return bytes;
}

class JobDescriptionTest : public ::testing::Test {
protected:
    JobDescriptionTest() : jobFolder_(folder_ / "j.smith") { fs::create_directory(jobFolder_); }

    std::string JobFolder() const { return jobFolder_.string() + "/"; }

    test::TempFolder folder_;
    fs::path jobFolder_;
    ScriptedUiServices ui_;
};

// Local time from TZ for the length of a test.
class ScopedTimeZone {
public:
    // environment_ is set before the body runs, so tzset picks up the new zone.
    explicit ScopedTimeZone(const std::string& zone) : environment_("TZ", zone) { tzset(); }
    ~ScopedTimeZone() { tzset(); }

private:
    test::ScopedEnvironment environment_;
};

TEST_F(JobDescriptionTest, ReadsAHandMadeFile)
{
    const std::string fixture = FixtureBytes();
    ASSERT_EQ(fixture.size(), kDescriptionFileSize);
    WriteAll(jobFolder_ / "smith.des", fixture);
    // An empty optional never equals a set of fields, so a failed read fails here too.
    EXPECT_EQ(ReadJobDescriptionFile(JobFolder() + "smith.des"), FixtureFields());
}

TEST_F(JobDescriptionTest, WritesTheLayoutByteForByte)
{
    const std::string path = JobFolder() + "smith.des";
    ASSERT_TRUE(WriteJobDescriptionFile(path, FixtureFields()));
    EXPECT_EQ(ReadAll(path), FixtureBytes());
    EXPECT_EQ(ReadJobDescriptionFile(path), FixtureFields());
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(JobDescriptionTest, LongTextsAreCutTo49CharactersAndKeepTheirEndingNul)
{
    JobDescriptionFields fields = FixtureFields();
    // 60 characters are more than the field can hold.
    fields[kDescriptionField] = std::string(60, 'D');
    const std::string path = JobFolder() + "smith.des";
    ASSERT_TRUE(WriteJobDescriptionFile(path, fields));
    const std::string bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), kDescriptionFileSize);
    // The description is the third field, so it starts at 2 * 50 = 100. The bytes from 150 on must
    // not have shifted.
    EXPECT_EQ(bytes.substr(100, 50), std::string(49, 'D') + std::string(1, '\0'));
    EXPECT_EQ(bytes.substr(150), FixtureBytes().substr(150));
}

TEST_F(JobDescriptionTest, AFieldWithoutItsNulOrAShortFileIsReadSafely)
{
    std::string bytes = FixtureBytes();
    // The first field fills all 50 bytes without a NUL; reading must stop at 49 characters and not
    // run on into the date. Cutting the file at 120 bytes leaves 20 bytes of the third field,
    // "Boundary re-establis", and nothing of the later ones.
    bytes.replace(0, 50, std::string(50, 'X'));
    bytes.resize(120);
    WriteAll(jobFolder_ / "smith.des", bytes);
    const std::optional<JobDescriptionFields> fields = ReadJobDescriptionFile(JobFolder() + "smith.des");
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)[kJobIdField], std::string(49, 'X'));
    EXPECT_EQ((*fields)[kDateCreatedField], "01/04/2023");
    EXPECT_EQ((*fields)[kDescriptionField], "Boundary re-establis");
    for (std::size_t field = kClientField; field < kJobDescriptionFieldCount; ++field)
        EXPECT_EQ((*fields)[field], "") << field;
    // A missing file gives no fields at all, unlike a short one.
    EXPECT_FALSE(ReadJobDescriptionFile(JobFolder() + "jones.des"));
}

TEST_F(JobDescriptionTest, AFailedWriteIsShownAndKeepsNoFile)
{
    // The parent folder doesn't exist, so the file can't be opened.
    const std::string path = JobFolder() + "missing/smith.des";
    EXPECT_FALSE(WriteJobDescriptionFile(path, FixtureFields()));
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"WARNING Data file could not be opened"});
    EXPECT_TRUE(fs::is_empty(jobFolder_));
}

TEST_F(JobDescriptionTest, DescribeJobReadsTheDescriptionFileBesideThePointFile)
{
    WriteAll(jobFolder_ / "db.smith", "points");
    // The name is in capitals while the job is "smith": the lookup ignores letter case.
    WriteAll(jobFolder_ / "SMITH.DES", FixtureBytes());
    EXPECT_EQ(DescribeJob(JobFolder() + "db.smith"), FixtureFields());
}

TEST_F(JobDescriptionTest, DescribeJobFallsBackOnTheOlderDescriptionFile)
{
    // In a TZ string the sign is reversed, so XYZ-10 is ten hours ahead of UTC. The object needs a
    // name, as an unnamed one would be gone before DescribeJob runs.
    const ScopedTimeZone east("XYZ-10");
    WriteAll(jobFolder_ / "db.smith", "points");
    // Comes after the write, which would otherwise set the time to now.
    SetLastWrite(jobFolder_ / "db.smith", kLastWrite);
    // The older record is two 31-byte texts, description and client: 12 + 19 and 8 + 23 bytes.
    WriteAll(jobFolder_ / "QMDESC.smith", std::string("Old boundary") + std::string(19, '\0') +
                                              std::string("Mr Jones") + std::string(23, '\0'));

    // The fields not set below are expected to stay empty, as the older record has no place for
    // them.
    JobDescriptionFields expected;
    expected[kJobIdField] = "smith";
    expected[kDateCreatedField] = "01/04/2023";
    expected[kDescriptionField] = "Old boundary";
    expected[kClientField] = "Mr Jones";
    EXPECT_EQ(DescribeJob(JobFolder() + "db.smith"), expected);
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(JobDescriptionTest, AnUnreadableOlderDescriptionIsShown)
{
    WriteAll(jobFolder_ / "db.smith", "points");
    // 9 bytes instead of 62. The failure is shown, yet the job name is still filled in from the
    // point file.
    WriteAll(jobFolder_ / "QMDESC.smith", "too short");
    const std::optional<JobDescriptionFields> fields = DescribeJob(JobFolder() + "db.smith");
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)[kJobIdField], "smith");
    EXPECT_EQ((*fields)[kDescriptionField], "");
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"ERROR Data file could not be opened"});
}

TEST_F(JobDescriptionTest, DescribeJobWithoutDescriptionsGivesTheJobAndTheLocalDateOfThePointFile)
{
    WriteAll(jobFolder_ / "db.smith", "points");
    SetLastWrite(jobFolder_ / "db.smith", kLastWrite);
    // For a .tnw file the job is the stem, "survey"; for db.smith it is the extension.
    WriteAll(jobFolder_ / "survey.tnw", "collector");
    SetLastWrite(jobFolder_ / "survey.tnw", kLastWrite);
    struct ZoneCase {
        const char* zone;
        const char* date;
    };
    // One instant gives two dates: 20:30 on 31 March in UTC is 06:30 on 1 April ten hours ahead.
    for (const ZoneCase& c : {ZoneCase{"UTC0", "31/03/2023"}, ZoneCase{"XYZ-10", "01/04/2023"}}) {
        const ScopedTimeZone zone(c.zone);
        JobDescriptionFields expected;
        expected[kJobIdField] = "smith";
        expected[kDateCreatedField] = c.date;
        EXPECT_EQ(DescribeJob(JobFolder() + "db.smith"), expected) << c.zone;
        expected[kJobIdField] = "survey";
        EXPECT_EQ(DescribeJob(JobFolder() + "survey.tnw"), expected) << c.zone;
    }
}

TEST_F(JobDescriptionTest, DescribeJobOfAMissingPointFileIsEmpty)
{
    // A usable job name without a point file gives empty fields, whereas the sources below name no
    // job and give no value.
    EXPECT_EQ(DescribeJob(JobFolder() + "db.newjob"), JobDescriptionFields());
    EXPECT_FALSE(DescribeJob(JobFolder() + "db.*"));
    EXPECT_FALSE(DescribeJob(JobFolder() + "backup.cab"));
    EXPECT_FALSE(DescribeJob(""));
}

TEST_F(JobDescriptionTest, OlderDescriptionRecord)
{
    // The description fills its 31 bytes without a NUL, so 30 characters are kept and the client
    // still starts at byte 31.
    WriteAll(jobFolder_ / "qmdesc.SMITH",
             std::string(31, 'D') + std::string("Client") + std::string(25, '\0'));
    const CJobDescriptionRecord record("", JobFolder(), "smith");
    EXPECT_TRUE(record.IsRead());
    EXPECT_EQ(record.GetDescription(), std::string(30, 'D')) << "at most 30 characters";
    EXPECT_EQ(record.GetClient(), "Client");

    const CJobDescriptionRecord missing("", JobFolder(), "jones");
    EXPECT_FALSE(missing.IsRead());
    EXPECT_EQ(missing.GetDescription(), "");
    EXPECT_EQ(missing.GetClient(), "");

    // The description is complete here, but the client stops after 3 bytes. An incomplete record
    // is rejected as a whole, so the description comes back empty too.
    WriteAll(jobFolder_ / "QMDESC.short", std::string("Description") + std::string(20, '\0') + "Cli");
    const CJobDescriptionRecord shortRecord("", JobFolder(), "short");
    EXPECT_FALSE(shortRecord.IsRead());
    EXPECT_EQ(shortRecord.GetDescription(), "");
}

}  // namespace
}  // namespace qm
