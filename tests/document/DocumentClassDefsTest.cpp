/*
 * Checks when closing a job writes its class file job.cls: a good file comes back byte for byte,
 * and a damaged or missing one is left so unless a class was edited. Each test prepares the
 * folder, lets OpenAskAndClose run one full document session and then looks at the file on disk.
 */
#include "RecordingJobView.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A version-2 <job>.cls with one class "fence" of the default settings.
Bytes ClassFile()
{
    // The order and width of the fields are the file format itself: two 32-bit numbers, the name
    // with its length in front, then settings that mostly come in groups of six.
    test::FixtureBytes bytes;
    bytes.I32(2).I32(1).Str("fence").I32(0).I32(0).I32(0).Str("").I32(1).I32(0);
    for (int i = 0; i < 6; ++i)
        bytes.I32(0);
    for (int i = 0; i < 6; ++i)
        bytes.I32(0x8080);
    for (int i = 0; i < 6; ++i)
        bytes.Str("arial");
    for (int i = 0; i < 6; ++i)
        bytes.Str("");
    for (int i = 0; i < 6; ++i)
        bytes.F64(12.0);
    for (int i = 0; i < 6; ++i)
        bytes.F64(3.5);
    bytes.I32(1);
    for (const char* layer : {"STR_ID", "AREA", "BEAR", "DIST", "ANGLES", "HAO"})
        bytes.Str(layer);
    return bytes.Bytes();
}

// The job "job", opened in a document with two views, as the program opens a job's second view.
class DocumentClassDefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the profile into the temporary folder so that the test leaves the user's settings
        // alone; TearDown undoes it.
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        Profile::Instance().WriteProfileInt("Options", "Coordinate Order", 0);
        test::WriteJob(folder_.Path(), "job", {test::MakeRecord(1, 10.0, 20.0)});
    }
    void TearDown() override { Profile::SetLocationForTests(""); }

    // Opens the job, lets both views ask for the classes and closes it.
    void OpenAskAndClose(bool change)
    {
        CQm1Doc document;
        ASSERT_TRUE(document.OnOpenDocument((folder_ / "db.job").string()));
        StringClassDefs& first = document.GetStringClassDefs();
        StringClassDefs& second = document.GetStringClassDefs();
        EXPECT_EQ(&first, &second) << "one list for all views of the job";
        // Editing through EditClasses makes the list count as changed, so that closing writes the
        // file.
        if (change)
            first.EditClasses().front().fillOn = 1;
        ASSERT_TRUE(document.OnCloseDocument());
    }

    ScriptedUiServices ui_;
    test::TempFolder folder_;
};

TEST_F(DocumentClassDefsTest, AGoodFileIsWrittenBackAsItWas)
{
    test::WriteBytes(folder_ / "job.cls", ClassFile());
    OpenAskAndClose(false);
    EXPECT_EQ(test::FileBytes(folder_ / "job.cls"), ClassFile());
}

TEST_F(DocumentClassDefsTest, ADamagedFileIsLeftAloneUnlessTheClassesChange)
{
    Bytes damaged = ClassFile();
    // Cutting ten bytes off the end breaks the last layer names, so that reading fails after a
    // good start.
    damaged.resize(damaged.size() - 10);
    test::WriteBytes(folder_ / "job.cls", damaged);
    OpenAskAndClose(false);
    EXPECT_EQ(test::FileBytes(folder_ / "job.cls"), damaged);
    EXPECT_EQ(std::count(ui_.Messages().begin(), ui_.Messages().end(), "Problem reading file. Rereading"), 1)
        << "the read problem is shown once for all views";
}

TEST_F(DocumentClassDefsTest, AJobWithoutClassesGetsAFileOnlyWhenTheyChange)
{
    OpenAskAndClose(false);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "job.cls"));

    OpenAskAndClose(true);
    const Bytes written = test::FileBytes(folder_ / "job.cls");
    ASSERT_GT(written.size(), 8u);
    // The version and the class count take eight bytes, so byte 8 is the length of the first name
    // and byte 9 its first character.
    EXPECT_EQ(written[8], 1) << "one class, named \"0\"";
    EXPECT_EQ(written[9], '0');
}

}  // namespace
}  // namespace qm
