#include "RecordingJobView.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "testing/ChildProcess.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

using test::FileBytes;
using test::FixtureBytes;
using test::RecordingJobView;
using test::WriteBytes;

using Bytes = std::vector<std::uint8_t>;
// A file's bytes and its inode: a file replaced through a temporary file gets a new one, so that
// equal files were not written at all.
struct FileState {
    Bytes bytes;
    ino_t inode = 0;
    bool operator==(const FileState&) const = default;
};
using Files = std::map<std::string, FileState>;

Bytes TextBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Adds a string through points 1 and 3 to the job's current folder.
void AddString(CQm1Doc& doc, const std::string& id)
{
    CStringFolder* folder = doc.GetCurrentFolder();
    ASSERT_NE(folder, nullptr);
    folder->AddString(id, 1, 1);
    folder->AppendVertex(1, 0);
    folder->AppendVertex(3, 0);
}

// Exit codes of the work done in a child process.
enum ChildResult { kClosed = 0, kNotOpened = 2, kStayedOpen = 3, kUnexpected = 4 };

// What is done with an open job before it closes; the answers to queue come with it.
using JobChange = std::function<void(CQm1Doc& doc)>;

// A job "job" that was opened and closed once, so that it has every file a closed job has: its
// points and layers, the string folder kerb (text file and <job>.str), the modes and the symbols.
// Its folder, and a profile folder beside it, can be entered by the user nobody.
class JobCloseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::permissions(profileFolder_.Path(), fs::perms::all);
        Profile::SetLocationForTests((profileFolder_ / "profile.ini").string());
        Profile::Instance().WriteProfileInt("Options", "Coordinate Order", 0);
        fs::permissions(profileFolder_ / "profile.ini", fs::perms::all);
        fs::permissions(jobFolder_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec);
        test::WriteJob(jobFolder_.Path(), "job",
                       {test::MakeRecord(1, 1000.0, 2000.0), test::MakeRecord(2, 1010.0, 2000.0),
                        test::MakeRecord(3, 1010.0, 2010.0)},
                       {"0", "KERB"});
        WriteBytes(jobFolder_ / "kerb.job", TextBytes("LOT k1,1,2,3,E\r\n"));
        CQm1Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
        RecordingJobView view;
        doc.AddView(&view);
        ASSERT_TRUE(doc.OnCloseDocument());
        doc.RemoveView(&view);
        ASSERT_TRUE(fs::exists(jobFolder_ / "job.str"));
        ASSERT_TRUE(fs::exists(jobFolder_ / "job.mde"));
        ui_.ClearRecords();
    }
    void TearDown() override
    {
        fs::permissions(jobFolder_.Path(), fs::perms::owner_all);
        Profile::SetLocationForTests("");
    }

    std::string PointFile() const { return (jobFolder_ / "db.job").string(); }

    // Every file of the job folder with its bytes and inode.
    Files JobFiles() const
    {
        Files files;
        for (const auto& entry : fs::directory_iterator(jobFolder_.Path())) {
            struct stat status {};
            ::stat(entry.path().c_str(), &status);
            files[entry.path().filename().string()] = {FileBytes(entry.path()), status.st_ino};
        }
        return files;
    }

    void MakeFolderReadOnly()
    {
        fs::permissions(jobFolder_.Path(), fs::perms::owner_all, fs::perm_options::remove);
    }

    // Opens the job, changes it, closes it with the queued answers, and says how the close went.
    static ChildResult OpenChangeAndClose(ScriptedUiServices& ui, const std::string& pointFile,
                                          const JobChange& change, const std::vector<Answer>& answers)
    {
        CQm1Doc doc;
        if (!doc.OnOpenDocument(pointFile))
            return kNotOpened;
        RecordingJobView view;
        doc.AddView(&view);
        if (change)
            change(doc);
        for (Answer answer : answers)
            ui.QueueAnswer(answer);
        const bool closed = doc.OnCloseDocument();
        doc.RemoveView(&view);
        if (!closed)
            return kStayedOpen;
        return ui.UnexpectedQuestions() == 0 ? kClosed : kUnexpected;
    }

    // The same as the user nobody, who may not write what root may; the questions asked and the
    // messages shown come back through the recorded ones of the child.
    int OpenChangeAndCloseAsNobody(const JobChange& change, const std::vector<Answer>& answers = {},
                                   const std::function<bool(const ScriptedUiServices&)>& expect = {})
    {
        const std::string pointFile = PointFile();
        test::ChildProcess child(
            [&](test::ChildProcess&) {
                ScriptedUiServices ui;
                const ChildResult result = OpenChangeAndClose(ui, pointFile, change, answers);
                if (expect && !expect(ui))
                    return static_cast<int>(kUnexpected);
                return static_cast<int>(result);
            },
            true);
        return child.Finish();
    }

    ScriptedUiServices ui_;
    test::TempFolder profileFolder_;
    test::TempFolder jobFolder_;
};

TEST_F(JobCloseTest, AJobInAFolderThatCannotBeWrittenClosesWhenNothingChangedAndWritesNothing)
{
    MakeFolderReadOnly();
    const Files before = JobFiles();
    EXPECT_EQ(OpenChangeAndCloseAsNobody({}), kClosed);
    EXPECT_EQ(JobFiles(), before);
}

TEST_F(JobCloseTest, FilesThatCannotBeWrittenAreListedOnceAndTheJobClosesWithoutSavingThem)
{
    MakeFolderReadOnly();
    const Files before = JobFiles();
    const auto changeModesAndPoints = [](CQm1Doc& doc) {
        doc.m_modes.heightConstant = 42.0;
        doc.m_pointStore.SetEasting(0, 999.0, true);
    };
    const auto listsEachFileOnce = [](const ScriptedUiServices& ui) {
        // The two questions (the first close and its retry) are the only boxes.
        if (ui.Questions().size() != 2 || !ui.Messages().empty())
            return false;
        for (const ScriptedUiServices::Question& question : ui.Questions()) {
            const std::string& text = question.text;
            const std::size_t modes = text.find("job.mde");
            const std::size_t points = text.find("db.job");
            if (question.buttons != AskButtons::RetryCancelDiscard || modes == std::string::npos ||
                text.find("job.mde", modes + 1) != std::string::npos || points == std::string::npos ||
                text.find("db.job", points + 1) != std::string::npos ||
                text.find("job.str") != std::string::npos)
                return false;
        }
        return true;
    };
    // Retry fails again; Close without saving closes.
    EXPECT_EQ(
        OpenChangeAndCloseAsNobody(changeModesAndPoints, {Answer::Retry, Answer::Discard}, listsEachFileOnce),
        kClosed);
    EXPECT_EQ(JobFiles(), before) << "the files that failed are as they were";
    // Cancel keeps the job open.
    EXPECT_EQ(OpenChangeAndCloseAsNobody(changeModesAndPoints, {Answer::Cancel}), kStayedOpen);
    EXPECT_EQ(JobFiles(), before);
}

TEST_F(JobCloseTest, AnUnreadableLayerFileDoesNotKeepTheJobOpenAndIsLeftAsItIs)
{
    fs::permissions(jobFolder_.Path(), fs::perms::all);
    fs::permissions(jobFolder_ / "LAYERS.job", fs::perms::none);
    const Files before = JobFiles();
    EXPECT_EQ(OpenChangeAndCloseAsNobody({}), kClosed);
    EXPECT_EQ(JobFiles(), before);
    EXPECT_EQ(fs::status(jobFolder_ / "LAYERS.job").permissions(), fs::perms::none);
}

TEST_F(JobCloseTest, LayersTheOpeningAddedAreWrittenAtTheClose)
{
    // A point file of the old layout, whose layer field held a running count: the opening puts its
    // fixed points on the new layer $FIXED.
    std::vector<CPointRecord> records = {test::MakeRecord(1, 1.0, 1.0), test::MakeRecord(2, 2.0, 2.0)};
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].layer = static_cast<std::uint16_t>(7 + i);
    records[1].attribute = kAttributeFixed;
    WriteBytes(jobFolder_ / "db.job", test::RecordBytes(records));
    fs::remove(jobFolder_ / "LAYERS.job");
    EXPECT_EQ(OpenChangeAndClose(ui_, PointFile(), {}, {}), kClosed);

    CPointStore store;
    ASSERT_TRUE(store.Open("", jobFolder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
    EXPECT_EQ(store.GetLayerName(1), "$FIXED");
    store.Release();
}

TEST_F(JobCloseTest, AnAuditTrailThatCannotBeAppendedToIsReportedOnceAndTheJobCloses)
{
    const Bytes notAReport = TextBytes(std::string(200, 'x'));
    WriteBytes(jobFolder_ / "job AuditTrail.rtf", notAReport);
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    doc.GetAuditTrail()->AddLine("Radiate from 1 to 4");
    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
    EXPECT_TRUE(ui_.Questions().empty());
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find("job AuditTrail.rtf"), std::string::npos);
    EXPECT_EQ(FileBytes(jobFolder_ / "job AuditTrail.rtf"), notAReport);
}

// A job file that the opening could not read, and the answer when the job's contents for it changed.
struct UnreadCase {
    const char* file;
    Bytes bytes;
    JobChange change;
};

const std::vector<UnreadCase>& UnreadCases()
{
    static const std::vector<UnreadCase> cases = {
        // Cut by one byte, and the folder text files gone: the folders read are the two defaults.
        {"job.str", {}, [](CQm1Doc& doc) { AddString(doc, "new"); }},
        {"symbols.job", FixtureBytes().I32(2).I32(0).Bytes(),
         [](CQm1Doc& doc) { doc.AddSymbolUsed(2, "tree.wmf", 1.0, 0.0); }},
        {"job.mde", FixtureBytes().Str("VERSION").I32(7).Bytes(),
         [](CQm1Doc& doc) { doc.m_modes.heightConstant = 12.0; }},
        {"job.cls", FixtureBytes().I32(2).I32(3).Bytes(),
         [](CQm1Doc& doc) {
             std::vector<CStringClassDef>& classes = doc.GetStringClassDefs().EditClasses();
             classes.emplace_back();
             classes.back().className = "kerb";
         }},
        {"job.rtm", FixtureBytes().I32(2).I32(0).Bytes(),
         [](CQm1Doc& doc) {
             doc.GetTemplates()[0].emplace_back();
             doc.GetTemplates()[0].back().flags = 0x800;
         }},
    };
    return cases;
}

TEST_F(JobCloseTest, AFileThatCouldNotBeReadIsKeptUnlessTheUserAgreesToReplaceItsChangedContents)
{
    // The save writes the road templates with the road parameters.
    JobPartReaders::Register(JobPart::RoadParameters,
                             [](CQm1Doc&) { return std::make_unique<JobPartData>(); });
    for (const UnreadCase& unread : UnreadCases()) {
        SCOPED_TRACE(unread.file);
        Bytes bytes = unread.bytes;
        if (bytes.empty()) {
            bytes = FileBytes(jobFolder_ / unread.file);
            bytes.pop_back();
            fs::remove(jobFolder_ / "kerb.job");
        }
        WriteBytes(jobFolder_ / unread.file, bytes);
        const auto openTheClasses = [](CQm1Doc& doc) { doc.GetStringClassDefs(); };
        EXPECT_EQ(OpenChangeAndClose(ui_, PointFile(), openTheClasses, {}), kClosed) << "nothing changed";
        EXPECT_EQ(FileBytes(jobFolder_ / unread.file), bytes);

        EXPECT_EQ(OpenChangeAndClose(ui_, PointFile(), unread.change, {Answer::No}), kClosed);
        EXPECT_EQ(FileBytes(jobFolder_ / unread.file), bytes);
        ASSERT_EQ(ui_.Questions().size(), 1u);
        EXPECT_NE(ui_.Questions()[0].text.find(unread.file), std::string::npos);

        EXPECT_EQ(OpenChangeAndClose(ui_, PointFile(), unread.change, {Answer::Yes}), kClosed);
        EXPECT_NE(FileBytes(jobFolder_ / unread.file), bytes);
        ui_.ClearRecords();
    }
    JobPartReaders::Unregister(JobPart::RoadParameters);
}

TEST_F(JobCloseTest, StringAndSymbolFilesWithoutReadPermissionAreKept)
{
    // The other job files may be written by the user who closes the job.
    fs::permissions(jobFolder_.Path(), fs::perms::all);
    for (const fs::directory_entry& entry : fs::directory_iterator(jobFolder_.Path()))
        fs::permissions(entry.path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                          fs::perms::others_write);
    // Files that the job read now would not give again: no folder text file, and a symbol placed.
    fs::remove(jobFolder_ / "kerb.job");
    WriteBytes(
        jobFolder_ / "symbols.job",
        FixtureBytes().I32(1).I32(1).Str("TREE.WMF").F64(0.0).F64(0.0).I32(2).F64(1.0).F64(0.0).Bytes());
    for (const char* name : {"job.str", "symbols.job"})
        fs::permissions(jobFolder_ / name, fs::perms::none);
    const Files before = JobFiles();
    const auto asksNothing = [](const ScriptedUiServices& ui) { return ui.Questions().empty(); };
    EXPECT_EQ(OpenChangeAndCloseAsNobody({}, {}, asksNothing), kClosed);
    const Files after = JobFiles();
    for (const char* name : {"job.str", "symbols.job"}) {
        EXPECT_EQ(after.at(name), before.at(name)) << name;
        EXPECT_EQ(fs::status(jobFolder_ / name).permissions(), fs::perms::none) << name;
    }
}

// <job>.str with the folders of those names, each with the string s1 through points 1 and 2.
Bytes StrFileWithFolders(const std::vector<std::string>& names)
{
    FixtureBytes bytes;
    bytes.I32(3).I32(static_cast<std::int32_t>(names.size()));
    for (const std::string& name : names) {
        bytes.Str(name).U8(0).U8(1).I32(1);
        bytes.Str("s1").I32(1).I32(0x40).I32(1).I32(1).Str("").I32(0).I32(2);
        for (int point : {1, 2})
            bytes.I32(point).U8(0).U8(0).U8(0).U8(2).U8(0).I32(0).I32(0).F32(-1e15f).F32(-1e15f);
    }
    return bytes.Bytes();
}

TEST_F(JobCloseTest, AFolderNamedLikeAJobFileWritesItsTextFileUnderAnotherName)
{
    WriteBytes(jobFolder_ / "job.str", StrFileWithFolders({"db", "Symbols", "LAYERS"}));
    WriteBytes(jobFolder_ / "symbols.job", FixtureBytes().I32(1).I32(0).Bytes());
    const Files before = JobFiles();
    EXPECT_EQ(OpenChangeAndClose(ui_, PointFile(), [](CQm1Doc& doc) { AddString(doc, "more"); }, {}),
              kClosed);

    ASSERT_EQ(ui_.Messages().size(), 3u);
    EXPECT_NE(ui_.Messages()[0].find("db_strings.job"), std::string::npos) << ui_.Messages()[0];
    for (const char* file : {"db.job", "LAYERS.job", "symbols.job"})
        EXPECT_EQ(FileBytes(jobFolder_ / file), before.at(file).bytes) << file;
    const Bytes text = FileBytes(jobFolder_ / "db_strings.job");
    EXPECT_NE(std::string(text.begin(), text.end()).find("LOT more,"), std::string::npos);
    EXPECT_FALSE(fs::exists(jobFolder_ / "Symbols_strings.job")) << "an unchanged folder writes nothing";

    // The folders keep their names in <job>.str.
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    std::vector<std::string> names;
    for (const auto& item : doc.GetStringFolders())
        names.push_back(item->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"db", "Symbols", "LAYERS"}));
    EXPECT_TRUE(doc.OnCloseDocument());

    CStringFolder folder;
    EXPECT_FALSE(folder.SetName("layers"));
    EXPECT_FALSE(folder.SetName("QMDESC"));
    EXPECT_TRUE(folder.SetName("layers2"));
}

TEST_F(JobCloseTest, OnlyFolderTextFilesAreReadAsFolders)
{
    fs::remove(jobFolder_ / "job.str");
    // The older job description: description and client, 31 bytes each.
    Bytes description = TextBytes("Lot 12 Smith Road");
    description.resize(62, 0);
    WriteBytes(jobFolder_ / "QMDESC.job", description);
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    std::vector<std::string> names;
    for (const auto& item : doc.GetStringFolders())
        names.push_back(item->GetName());
    EXPECT_EQ(names, std::vector<std::string>{"kerb"});
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_EQ(FileBytes(jobFolder_ / "QMDESC.job"), description);
}

TEST_F(JobCloseTest, ASecondProcessOnTheJobWritesOnlyThePointsItShares)
{
    const std::string pointFile = PointFile();
    // The first process: the job stays open in it until this process has closed its own.
    test::ChildProcess first([&](test::ChildProcess& child) {
        ScriptedUiServices ui;
        CQm1Doc doc;
        if (!doc.OnOpenDocument(pointFile))
            return static_cast<int>(kNotOpened);
        RecordingJobView view;
        doc.AddView(&view);
        AddString(doc, "first");
        child.Signal();
        if (!child.Wait())
            return static_cast<int>(kUnexpected);
        const bool closed = doc.OnCloseDocument();
        doc.RemoveView(&view);
        return static_cast<int>(closed && ui.Messages().empty() ? kClosed : kStayedOpen);
    });
    ASSERT_TRUE(first.Wait());
    const Files before = JobFiles();
    {
        CQm1Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(pointFile));
        RecordingJobView view;
        doc.AddView(&view);
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_NE(ui_.Messages()[0].find("is open in another window of the program"), std::string::npos);
        AddString(doc, "second");
        doc.AddSymbolUsed(1, "tree.wmf", 1.0, 0.0);
        doc.m_modes.heightConstant = 7.0;
        doc.SetActiveSurface(3);
        int number = 9;
        PointValues values;
        values.easting = 1050.0;
        values.northing = 2050.0;
        ASSERT_NE(doc.m_pointStore.AddPoint(values, number, true, false), 0xFFFF);
        EXPECT_TRUE(doc.OnFileSave());
        EXPECT_TRUE(doc.OnCloseDocument());
        doc.RemoveView(&view);
    }
    Files after = JobFiles();
    EXPECT_NE(after["db.job"].bytes, before.at("db.job").bytes) << "the points are shared and saved";
    after["db.job"] = before.at("db.job");
    EXPECT_EQ(after, before) << "nothing else of the second process is written";

    first.Signal();
    EXPECT_EQ(first.Finish(), kClosed);
    const Bytes kerbBytes = FileBytes(jobFolder_ / "kerb.job");
    const std::string kerb(kerbBytes.begin(), kerbBytes.end());
    EXPECT_NE(kerb.find("LOT first"), std::string::npos) << "the first process saves its strings";
    EXPECT_EQ(kerb.find("LOT second"), std::string::npos);
}

}  // namespace
}  // namespace qm
