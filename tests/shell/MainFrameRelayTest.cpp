#include "AppTesting.h"

#include "common/CoordMsg.h"
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "document/RelayMessage.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "shell/QtToolLauncher.h"
#include "shell/RelayServer.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QLabel>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using Messages = std::vector<std::pair<int, int>>;

// A picks receiver such as an entry edit: it keeps the folder names the frame sends it.
class FolderNameReceiver final : public QObject, public CoordMsgReceiver {
public:
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override
    {
        // The payload carries a pointer to the name, and push_back copies the text, so names does
        // not depend on the sender's string after the call.
        if (code == coord_msg::kFolderName)
            names.push_back(*std::get<const std::string*>(payload));
        return 1;
    }
    std::vector<std::string> names;
};

// The program with a plan view that records what is relayed to it.
class MainFrameRelayTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app_->SetTemplate(
            {ViewKind::Plan, QStringLiteral("Plan view"),
             [](CQm1Doc& document) -> CQmSuperView* { return new RecordingPlanView(document); }});
    }

    CMainFrame& Frame() { return *app_->MainFrame(); }
    // The cast result is dereferenced unchecked, so a job must be open and its view must come from
    // the template set in SetUp.
    RecordingPlanView& PlanView() { return *dynamic_cast<RecordingPlanView*>(Frame().ActiveView()); }

    // Sends one line as a sibling tool does and lets the frame take it.
    void Send(const RelayMessage& message)
    {
        // A failed ASSERT ends this helper and not the test that called it; the test runs on to
        // its own wait with the failure recorded.
        ASSERT_TRUE(CRelayServer::SendRelayMessage(Frame().RelaySocketPath(), message));
    }
};

TEST_F(MainFrameRelayTest, TheSocketIsTheUsersOwn)
{
    const QString socket = Frame().RelaySocketPath();
    ASSERT_FALSE(socket.isEmpty());
    EXPECT_TRUE(socket.startsWith(QString::fromStdString(runtimeFolder_.Folder())));
    const fs::perms folder = fs::status(fs::path(socket.toStdString()).parent_path()).permissions();
    // The mask keeps the group and others bits and leaves the owner's free: 0700 gives none, while
    // 0750 would leave 0050 and fail.
    EXPECT_EQ(folder & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(MainFrameRelayTest, ImportFinishedReloadsTheWaitingJobAndRefreshesItsPlanView)
{
    CQm1Doc* document = app_->OpenDocumentFile(MakeJob("smith"));
    ASSERT_NE(document, nullptr);
    // No tool has been started here, so the pending mark is set by hand; its return to 0 is what
    // the wait below watches.
    document->m_importPending = 1;
    // The unnamed stream is destroyed at the end of the statement, so the file is complete on disk
    // before the message goes out.
    std::ofstream(jobs_ / "lot4.smith") << "LOT 4\n";

    Send({RelayKind::Import, 0, 1, {}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return document->m_importPending == 0; }, 5000));
    std::vector<std::string> folders;
    for (const auto& item : document->GetStringFolders())
        folders.push_back(item->GetName());
    // The reload keeps the two folders the job had and puts the new file's folder behind them; the
    // comparison covers the order too.
    EXPECT_EQ(folders, (std::vector<std::string>{"lots", "discon1", "lot4"}));
    // Exactly one message is expected, so a view refreshed twice fails as well.
    EXPECT_EQ(PlanView().calcMessages, (Messages{{25, 1}}));
}

TEST_F(MainFrameRelayTest, RoadFinishedReadsTheStringFoldersAgain)
{
    CQm1Doc* document = app_->OpenDocumentFile(MakeJob("road"));
    ASSERT_NE(document, nullptr);
    document->m_roadPending = 1;
    FixtureBytes str;
    str.I32(3).I32(1).Str("centre").U8(1).U8(1).I32(0);
    WriteBytes(jobs_ / "road.str", str.Bytes());

    Send({RelayKind::Road, 0, 1, {}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return document->m_roadPending == 0; }, 5000));
    // A size of 1 shows that the folders are replaced: adding to those already held would give
    // more than "centre".
    ASSERT_EQ(document->GetStringFolders().size(), 1u);
    EXPECT_STREQ(document->GetStringFolders().front()->GetName(), "centre");
}

TEST_F(MainFrameRelayTest, FieldAndGpsMessagesReachThePlanViewsOfTheActiveJob)
{
    app_->OpenDocumentFile(MakeJob("field"));
    Send({RelayKind::Field, 25, 0, {}});
    Send({RelayKind::GpsInput, 0, 0, "1000.000,2000.000,35.500"});
    // The wait watches the second message sent; the first is then checked without a wait of its
    // own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !PlanView().gpsTexts.empty(); }, 5000));
    EXPECT_EQ(PlanView().calcMessages, (Messages{{25, 0}}));

    // After StartStop, positions are dropped until it is pressed again.
    RunCommand(command::kGpsStartStop);
    // The direct call returns 0 for a dropped position and 1 for one passed on, so the position
    // 1001 must be missing from the texts compared below.
    EXPECT_EQ(Frame().OnRelayMessage({RelayKind::GpsInput, 0, 0, "1001.000,2000.000,35.500"}), 0);
    RunCommand(command::kGpsStartStop);
    EXPECT_EQ(Frame().OnRelayMessage({RelayKind::GpsInput, 0, 0, "1002.000,2000.000,35.500"}), 1);
    EXPECT_EQ(PlanView().gpsTexts,
              (std::vector<std::string>{"1000.000,2000.000,35.500", "1002.000,2000.000,35.500"}));
}

// Keeps the warnings written to the console for its lifetime.
class ConsoleWarnings {
public:
    // Qt takes a plain function as handler, so Keep finds its object through the static kept_. Two
    // objects must not live at once, because the destructor of one sets kept_ to null for both.
    ConsoleWarnings() : previous_(qInstallMessageHandler(&Keep)) { kept_ = &lines; }
    ~ConsoleWarnings()
    {
        qInstallMessageHandler(previous_);
        kept_ = nullptr;
    }
    // A copy would put the previous handler back a second time and clear kept_ while the first
    // object is still in use.
    ConsoleWarnings(const ConsoleWarnings&) = delete;
    ConsoleWarnings& operator=(const ConsoleWarnings&) = delete;

    std::vector<std::string> lines;

private:
    // Nothing is passed on to the previous handler, so messages of other types are dropped while
    // the object lives.
    static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && kept_ != nullptr)
            kept_->push_back(text.toStdString());
    }
    static inline std::vector<std::string>* kept_ = nullptr;
    QtMessageHandler previous_;
};

TEST_F(MainFrameRelayTest, ARefusedLineIsWrittenToTheConsoleOnce)
{
    app_->OpenDocumentFile(MakeJob("field"));
    // Made after the job is opened, so that warnings from the opening are not counted.
    ConsoleWarnings console;
    QLocalSocket sender;
    sender.connectToServer(Frame().RelaySocketPath());
    ASSERT_TRUE(sender.waitForConnected(5000));
    // Both lines go out in one write on one connection, which makes the frame split them and go on
    // reading after the refused one.
    sender.write("qmroad 0 1\nQMFIELD 25 0\n");
    ASSERT_TRUE(sender.waitForBytesWritten(5000));
    // The line after it shows that the refused one has been dealt with.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PlanView().calcMessages.empty(); }, 5000));
    EXPECT_EQ(console.lines, (std::vector<std::string>{"Relay socket: refused line \"qmroad 0 1\""}));
}

TEST_F(MainFrameRelayTest, BearMsgRequests)
{
    CQm1Doc* document = app_->OpenDocumentFile(MakeJob("pick"));
    ASSERT_NE(document, nullptr);
    FolderNameReceiver edit;
    // Request 3 delivers the folder names during the call, so they can be compared without running
    // the event loop.
    EXPECT_EQ(Frame().BearMsg(3, &edit), 1);
    EXPECT_EQ(edit.names, (std::vector<std::string>{"lots", "discon1"}));

    EXPECT_EQ(Frame().BearMsg(1, &edit), 1);
    EXPECT_EQ(Frame().m_bearingSnap, 1);
    EXPECT_EQ(Frame().PickTarget(), &edit);
    EXPECT_TRUE(Frame().BearMsgStatusWindow(0)->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(Frame().BearMsgStatusWindow(0))->text(),
              QStringLiteral("Snap first point"));
    EXPECT_EQ(Frame().BearMsg(2, &edit), 1);
    EXPECT_EQ(Frame().m_distanceSnap, 1);
    EXPECT_EQ(qobject_cast<QLabel*>(Frame().BearMsgStatusWindow(0))->text(),
              QStringLiteral("Select a point and move mouse to second point"));
    // Windows 0 and 1 exist at this point; an index beyond them gives null.
    EXPECT_NE(Frame().BearMsgStatusWindow(1), nullptr);
    EXPECT_EQ(Frame().BearMsgStatusWindow(2), nullptr);

    // An empty text hides the window here, whereas CMainStatusBar::ShowMessage with an empty text
    // leaves an empty window on show.
    EXPECT_EQ(Frame().BearMsgStatusText(""), 1);
    EXPECT_FALSE(Frame().BearMsgStatusWindow(0)->isVisible());
}

TEST_F(MainFrameRelayTest, ImportRunsTheToolWithTheJobAndTheDistanceUnit)
{
    // A job folder whose name holds a blank, a quote and a comma stays one argument.
    const fs::path folder = jobs_ / "site \"A\", north";
    fs::create_directory(folder);
    const std::string pointFile = WriteJob(folder, "smith", {MakeRecord(1, 1.0, 2.0)});
    const fs::path tools = jobs_ / "tools";
    fs::create_directory(tools);
    const fs::path record = jobs_ / "arguments.txt";
    {
        // The script writes one argument a line to a ".part" file and then renames it, so the
        // record exists only once it is complete. The enclosing block closes the stream before the
        // script is run.
        std::ofstream script(tools / "qmkimport");
        script << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record.string() << ".part'\n"
               << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    // A file made by ofstream has no execute permission, without which the script could not be
    // started.
    fs::permissions(tools / "qmkimport", fs::perms::owner_all);
    ScopedEnvironment path("PATH", tools.string() + ":/usr/bin:/bin");
    QtToolLauncher launcher;

    CQm1Doc* document = app_->OpenDocumentFile(pointFile);
    ASSERT_NE(document, nullptr);
    RunCommand(command::kImport);
    EXPECT_EQ(document->m_importPending, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, 5000));
    std::ifstream lines(record);
    std::stringstream text;
    text << lines.rdbuf();
    // Two lines mean two arguments: the job's path without an extension, then the unit's number. A
    // path split at its blank would give more lines.
    EXPECT_EQ(text.str(),
              folder.string() + "/smith\n" + std::to_string(document->m_modes.distanceInputUnit) + "\n");
    EXPECT_TRUE(ui_.Messages().empty());

    // Without the tool the import is not pending and the user is told which tool is missing.
    fs::remove(tools / "qmkimport");
    // The mark is still 1 from the first run, so the 0 below shows that a failed start takes it
    // back.
    RunCommand(command::kImport);
    EXPECT_EQ(document->m_importPending, 0);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    // rfind from position 0 can match only at the start, so 0 means that the message begins with
    // this text.
    EXPECT_EQ(ui_.Messages().front().rfind("Problem running QmkImport.exe", 0), 0u);
    EXPECT_NE(ui_.Messages().front().find("qmkimport"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
