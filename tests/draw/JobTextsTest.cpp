/*
 * Checks how the texts of a job travel between its job.txt file and JobTexts. A test lays down
 * bytes made by StoredTexts, reads them through Opened, changes m_textItems, saves, and compares
 * the file byte for byte with a fresh StoredTexts. Questions to the user are answered in advance
 * through ui_, so an answer has to be queued before the save that asks. The last two tests take
 * the same path through a whole document, where the texts exist only if their reader was
 * registered before the job is opened.
 */
#include "draw/JobTexts.h"

#include "PlanPaintFixture.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fields not set here keep what NewTextItem gives, so whole items can be compared with items read
// back.
CTextItem Text(const std::string& words, double east, double north)
{
    CTextItem item = NewTextItem();
    item.text = words;
    item.east = east;
    item.north = north;
    return item;
}

// The bytes of a texts file of version 1 holding the items.
std::vector<std::uint8_t> StoredTexts(const std::vector<CTextItem>& items)
{
    FixtureBytes bytes;
    bytes.I32(1).I32(static_cast<std::int32_t>(items.size()));
    for (const CTextItem& item : items) {
        bytes.Str(item.text).F64(item.east).F64(item.north).I32(item.point).F64(item.bearing).Str(item.layer);
        bytes.I32(static_cast<std::int32_t>(item.colour)).Str(item.font).Str(item.style).I32(item.size);
        bytes.U8(item.underline).U8(item.strikeout);
    }
    return bytes.Bytes();
}

class JobTextsTest : public ::testing::Test {
protected:
    std::filesystem::path TextFile() const { return folder_ / "job.txt"; }

    // The texts of the job as its opening reads them.
    JobTexts Opened()
    {
        // The name "job" has to match the job.txt of TextFile, or the tests would write one file
        // and read another.
        JobTexts texts("", folder_.Folder(), "job");
        texts.Read();
        return texts;
    }

    std::string ReplaceQuestion() const
    {
        return "The stored texts in " + TextFile().string() +
               " could not be read. Replace them with the texts of this job?";
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    JobWriteFailures failures_;
};

TEST_F(JobTextsTest, ReadsTheStoredTextsAndWritesThemBackAtTheSave)
{
    WriteBytes(TextFile(), StoredTexts({Text("North gate", 10.0, 20.0)}));
    JobTexts texts = Opened();
    EXPECT_THAT(texts.m_textItems, ElementsAre(Text("North gate", 10.0, 20.0)));
    EXPECT_FALSE(texts.StoredFileUnreadable());

    texts.m_textItems.push_back(Text("South gate", 30.0, 40.0));
    EXPECT_TRUE(texts.Save(failures_));
    EXPECT_THAT(failures_, IsEmpty());
    EXPECT_EQ(FileBytes(TextFile()),
              StoredTexts({Text("North gate", 10.0, 20.0), Text("South gate", 30.0, 40.0)}));
    EXPECT_THAT(ui_.Questions(), IsEmpty());
}

TEST_F(JobTextsTest, UnchangedTextsAreNotWrittenAgain)
{
    WriteBytes(TextFile(), StoredTexts({Text("North gate", 10.0, 20.0)}));
    // Equal bytes would not tell a rewritten file from an untouched one, so the inode is compared;
    // 0 stands for a file that could not be examined.
    const auto inode = [this] {
        struct stat status {};
        return ::stat(TextFile().c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t read = inode();
    JobTexts texts = Opened();
    EXPECT_TRUE(texts.Save(failures_));
    EXPECT_EQ(inode(), read) << "the file was not replaced";

    texts.m_textItems.push_back(Text("South gate", 30.0, 40.0));
    EXPECT_TRUE(texts.Save(failures_));
    const ino_t written = inode();
    // A save that does write gives the file a new inode, which is what makes the equal inode above
    // a proof that nothing was written.
    EXPECT_NE(written, read);
    // This save has to compare with the texts last written; against those first read, they would
    // still count as changed.
    EXPECT_TRUE(texts.Save(failures_));
    EXPECT_EQ(inode(), written);
    EXPECT_THAT(failures_, IsEmpty());
}

TEST_F(JobTextsTest, AJobWithoutTextsFileGetsOneAtTheSave)
{
    JobTexts texts = Opened();
    EXPECT_THAT(texts.m_textItems, IsEmpty());
    EXPECT_FALSE(texts.StoredFileUnreadable());
    // Empty texts equal to those read are still written here, because there is no file yet.
    EXPECT_TRUE(texts.Save(failures_));
    EXPECT_EQ(FileBytes(TextFile()), StoredTexts({}));
}

struct UnreadableCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<CTextItem> itemsRead;
};

std::vector<UnreadableCase> UnreadableCases()
{
    std::vector<std::uint8_t> otherVersion = StoredTexts({Text("Kept", 1.0, 2.0)});
    // Byte 0 is the low byte of the version, so 1 becomes 2 and the rest stays well formed.
    otherVersion[0] = 2;
    std::vector<std::uint8_t> damaged = StoredTexts({Text("First", 1.0, 2.0), Text("Second", 3.0, 4.0)});
    // Five bytes off the end take the two flags and three of the four size bytes of "Second";
    // "First" stays whole and is still read.
    damaged.resize(damaged.size() - 5);
    return {{"version 2", otherVersion, {}}, {"damaged", damaged, {Text("First", 1.0, 2.0)}}};
}

TEST_F(JobTextsTest, AFileThatCouldNotBeReadIsLeftAloneByASaveWithoutChanges)
{
    for (const UnreadableCase& c : UnreadableCases()) {
        SCOPED_TRACE(c.name);
        WriteBytes(TextFile(), c.bytes);
        JobTexts texts = Opened();
        EXPECT_EQ(texts.m_textItems, c.itemsRead);
        EXPECT_TRUE(texts.StoredFileUnreadable());

        EXPECT_TRUE(texts.Save(failures_));
        EXPECT_THAT(failures_, IsEmpty());
        EXPECT_EQ(FileBytes(TextFile()), c.bytes);
        EXPECT_THAT(ui_.Questions(), IsEmpty());
    }
}

TEST_F(JobTextsTest, ChangedTextsReplaceAnUnreadableFileOnlyWhenTheUserSaysYes)
{
    for (const UnreadableCase& c : UnreadableCases()) {
        SCOPED_TRACE(c.name);
        // Both cases share ui_, and the question counts below start from zero in each.
        ui_.ClearRecords();
        WriteBytes(TextFile(), c.bytes);
        JobTexts texts = Opened();
        texts.m_textItems.push_back(Text("Added", 5.0, 6.0));

        ui_.QueueAnswer(Answer::No);
        EXPECT_TRUE(texts.Save(failures_));
        EXPECT_EQ(FileBytes(TextFile()), c.bytes) << "No keeps the file";
        ASSERT_EQ(ui_.Questions().size(), 1u);
        EXPECT_EQ(ui_.Questions()[0].text, ReplaceQuestion());
        EXPECT_EQ(ui_.Questions()[0].buttons, AskButtons::YesNo);
        // The refusal settles nothing for later: the file still counts as unreadable, so the next
        // save asks again.
        EXPECT_TRUE(texts.StoredFileUnreadable());

        ui_.QueueAnswer(Answer::Yes);
        EXPECT_TRUE(texts.Save(failures_));
        EXPECT_EQ(FileBytes(TextFile()), StoredTexts(texts.m_textItems));
        EXPECT_FALSE(texts.StoredFileUnreadable());

        // The file is the job's own now: later saves write it without asking.
        texts.m_textItems.clear();
        EXPECT_TRUE(texts.Save(failures_));
        EXPECT_EQ(FileBytes(TextFile()), StoredTexts({}));
        EXPECT_EQ(ui_.Questions().size(), 2u);
        EXPECT_EQ(ui_.UnexpectedQuestions(), 0);
        EXPECT_THAT(failures_, IsEmpty());
    }
}

TEST_F(JobTextsTest, AFileThatCannotBeWrittenIsAFailureOfTheSaveNamingIt)
{
    JobTexts texts = Opened();
    texts.m_textItems.push_back(Text("Lost?", 1.0, 1.0));
    // A directory in the place of the file makes the write fail. It comes after Opened, which
    // therefore finds no file rather than an unreadable one.
    std::filesystem::create_directory(TextFile());
    EXPECT_FALSE(texts.Save(failures_));
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_NE(failures_[0].find(TextFile().string()), std::string::npos) << failures_[0];
    EXPECT_THAT(texts.m_textItems, ElementsAre(Text("Lost?", 1.0, 1.0)));
}

// The texts as a part of a job opened in a document.
class JobTextsInDocumentTest : public PlanPaintFixture {
protected:
    void TearDown() override
    {
        // Registration is not tied to a fixture object, so it would outlast the test and give
        // texts to the test that expects none.
        JobPartReaders::Unregister(JobPart::Texts);
        PlanPaintFixture::TearDown();
    }
};

TEST_F(JobTextsInDocumentTest, TheJobsOpeningReadsTheTextsAndItsSaveWritesThem)
{
    // Reader and file both have to be in place before OpenJob, since the texts are read during the
    // opening.
    JobPartReaders::Register(JobPart::Texts, ReadJobTexts);
    WriteBytes(folder_ / "job.txt", StoredTexts({Text("Shed", 110.0, 210.0)}));
    OpenJob({MakeRecord(1, 100.0, 200.0)});
    JobTexts* texts = TextsOf(document_);
    ASSERT_NE(texts, nullptr);
    EXPECT_THAT(texts->m_textItems, ElementsAre(Text("Shed", 110.0, 210.0)));

    texts->m_textItems[0].text = "Garage";
    JobWriteFailures failures;
    EXPECT_TRUE(document_.OnFileSave(&failures));
    EXPECT_THAT(failures, IsEmpty());
    EXPECT_EQ(FileBytes(folder_ / "job.txt"), StoredTexts({Text("Garage", 110.0, 210.0)}));
}

TEST_F(JobTextsInDocumentTest, AJobWithoutTheTextsReaderHasNoTexts)
{
    OpenJob({MakeRecord(1, 100.0, 200.0)});
    EXPECT_EQ(TextsOf(document_), nullptr);
}

}  // namespace
}  // namespace qm::test
