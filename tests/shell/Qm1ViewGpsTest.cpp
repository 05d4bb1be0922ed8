/*
 * Sends position texts to plan views and checks what each fix does to the cross, the stored
 * points, the status bar, the toolbar and the window. Relay hands a text to the frame, which
 * passes it to the plan views of the active job; one test sends it through the frame's socket
 * instead. Whether a fix is stored depends on the view's options, the fields in the text and the
 * time, which the tests move by hand through now_. The last two tests run the pickup command with
 * and without a GPS program on PATH.
 */
#include "Qm1ViewTesting.h"

#include "cogo/GpsInput.h"
#include "common/NumberText.h"
#include "document/Commands.h"
#include "document/RelayMessage.h"
#include "shell/GpsToolBar.h"
#include "shell/MainStatusBar.h"
#include "shell/QtToolLauncher.h"
#include "shell/RelayServer.h"
#include "testing/ScopedEnvironment.h"

#include <QLineEdit>

#include <filesystem>
#include <fstream>

namespace qm::test {
namespace {

using namespace std::chrono_literals;

// The GPS session is shared beyond a single view or test, so it is reset on both sides of each
// test; otherwise an origin or fix could carry over into the next one.
class Qm1ViewGpsTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        SharedGpsSession() = {};
    }
    void TearDown() override
    {
        SharedGpsSession() = {};
        Qm1ViewTest::TearDown();
    }

    // The plan view with its clock on the test's time.
    CQm1View& OpenWithClock()
    {
        CQm1View& view = Open(GridJob());
        // The lambda reads now_ at each call, so adding to now_ in a test moves the view's time at
        // once.
        view.m_gpsClock = [this] { return now_; };
        Frame().StatusBar()->SetPointNumber(500);
        return view;
    }

    // Relays a position text to the plan views of the active job, as the main frame does.
    void Relay(const std::string& text)
    {
        // One is the expected result even when two plan views show the job, as in
        // TwoPlanViewsOfOneJobStoreOnePointAFix.
        EXPECT_EQ(Frame().OnRelayMessage({RelayKind::GpsInput, 0, 0, text}), 1);
    }

    // Gives 0xFFFF when no point has the number, which is how the tests see that nothing was
    // stored.
    std::uint16_t RecordOf(int number) { return document_->m_pointStore.FindByNumber(number); }

    // Starts 100 hours past the clock's zero, so a time left at its default value cannot pass for
    // the present.
    std::chrono::steady_clock::time_point now_ = std::chrono::steady_clock::time_point{} + 100h;
};

TEST_F(Qm1ViewGpsTest, TheFirstFixSetsTheOriginAndWithTheDefaultsStoresNothingUntilTwentySecondsPass)
{
    CQm1View& view = OpenWithClock();
    const std::map<int, std::string> panes = ui_.PaneTexts();
    Relay("351000.000,6123000.000,45.000,0.010,0.020,9,RTK,fixed,");
    // The first fix lands on local (1000, 1000), which makes the offsets 350000 east and 6122000
    // north; later fixes use the same ones, so 351002.5 becomes 1002.5.
    EXPECT_EQ(view.m_gpsFix.easting, 1000.0);
    EXPECT_EQ(view.m_gpsFix.northing, 1000.0);
    EXPECT_EQ(view.m_crossShown, 1);
    EXPECT_EQ(view.m_crossX, view.m_transforms.WorldToPixelX(1000.0));
    EXPECT_EQ(RecordOf(500), 0xFFFF);
    EXPECT_EQ(Frame().StatusBar()->GetPointNumber(), 500);
    EXPECT_EQ(ui_.PaneTexts(), panes);

    // Exactly twenty seconds already counts as elapsed.
    now_ += 20s;
    Relay("351002.500,6123001.000,45.250,0.010,0.020,9,RTK,fixed,");
    const std::uint16_t record = RecordOf(500);
    ASSERT_NE(record, 0xFFFF);
    EXPECT_DOUBLE_EQ(document_->m_pointStore.GetEasting(record), 1002.5);
    EXPECT_DOUBLE_EQ(document_->m_pointStore.GetNorthing(record), 1001.0);
    EXPECT_FLOAT_EQ(static_cast<float>(document_->m_pointStore.GetHeight(record)), 45.25f);
    EXPECT_TRUE(IsNullValue(document_->m_pointStore.GetDesignHeight(record)))
        << "a missing design height stays missing";
    EXPECT_EQ(Frame().StatusBar()->GetPointNumber(), 501);
    // The panes show the received coordinates, not the local ones; the height is padded to eight
    // characters.
    EXPECT_EQ(ui_.PaneTexts().at(1), "d351002.500");
    EXPECT_EQ(ui_.PaneTexts().at(2), "d6123001.000");
    EXPECT_EQ(ui_.PaneTexts().at(3), "d  45.250");
}

TEST_F(Qm1ViewGpsTest, ASixFieldTextDrawsTheCrossOnly)
{
    CQm1View& view = OpenWithClock();
    // With these same options TwoPlanViewsOfOneJobStoreOnePointAFix stores its fixes, so here it
    // is the six-field text that prevents storing.
    view.m_gpsOptions = {false, 20, false, 10.0, 0};
    Frame().CreateGpsToolBar();
    Relay("351000.000,6123000.000,45.000,0.010,0.020,9");
    EXPECT_EQ(view.m_crossShown, 1);
    EXPECT_EQ(RecordOf(500), 0xFFFF);
    EXPECT_EQ(Frame().GpsToolBar()->findChild<QLineEdit*>(QStringLiteral("gpsEasting"))->text().trimmed(),
              "0.000")
        << "the toolbar is left as it was";
}

TEST_F(Qm1ViewGpsTest, WithOnlyTheDistanceSwitchTheFirstFixIsStored)
{
    CQm1View& view = OpenWithClock();
    view.m_gpsOptions = {false, 20, true, 10.0, 0};
    Relay("351000.000,6123000.000,45.000");
    EXPECT_NE(RecordOf(500), 0xFFFF);
    // This fix is 9 m from the stored one, short of the 10 m in the options; the first had no
    // earlier point to be measured from.
    Relay("351009.000,6123000.000,45.000");
    EXPECT_EQ(RecordOf(501), 0xFFFF);
}

TEST_F(Qm1ViewGpsTest, AutoPanMovesTheWindowSoThePositionIsAThirdIn)
{
    CQm1View& view = OpenWithClock();
    view.m_gpsOptions = {false, 20, false, 10.0, kGpsAutoPan};
    Relay("351000.000,6123000.000,45.000");  // local (1000, 1000), south of the grid job
    // The window is placed after the first fix, since with auto-pan on that fix may move it too.
    ShowWindowFrom(1000.0, 2000.0);
    const WorldExtents before = view.m_transforms.Window();
    const double width = before.maxE - before.minE;
    const double east = before.maxE + 5.0;
    // Adds the origin's offsets back, so that the view arrives at a local position 5 m beyond the
    // window's right edge.
    Relay(FormatC("%.3f,%.3f,45.000", east + 350000.0, 2010.0 + 6122000.0));
    // With a width of 300 and a position at 1305, the left edge goes to 1105: the position is 200
    // from the left and 100 from the right.
    EXPECT_NEAR(view.m_transforms.Window().minE, east - width * 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(view.m_transforms.Window().minN, before.minN, 1e-6);
}

TEST_F(Qm1ViewGpsTest, TwoPlanViewsOfOneJobStoreOnePointAFix)
{
    CQm1View& first = OpenWithClock();
    auto* second = qobject_cast<CQm1View*>(app_->OpenView(*document_, ViewKind::Plan));
    ASSERT_NE(second, nullptr);
    first.m_gpsOptions = {false, 20, false, 10.0, 0};
    second->m_gpsOptions = {false, 20, false, 10.0, 0};
    // The copied clock reads the same now_, so both views agree on the time.
    second->m_gpsClock = first.m_gpsClock;
    Frame().StatusBar()->SetPointNumber(500);
    Relay("351000.000,6123000.000,45.000");
    // An identical text at the same time is still a fix of its own. Two fixes must give points 500
    // and 501; if each view stored them, 502 and 503 would exist as well.
    Relay("351000.000,6123000.000,45.000");
    EXPECT_NE(RecordOf(500), 0xFFFF);
    EXPECT_NE(RecordOf(501), 0xFFFF);
    EXPECT_EQ(RecordOf(502), 0xFFFF) << "each fix once, not once a view";
    EXPECT_EQ(second->m_gpsFix.easting, 1000.0) << "the other view shows the fix";
}

TEST_F(Qm1ViewGpsTest, APositionSentThroughTheFramesSocketIsStoredWithANullDesignHeight)
{
    CQm1View& view = OpenWithClock();
    view.m_gpsOptions = {false, 20, false, 10.0, 0};
    ASSERT_TRUE(CRelayServer::SendRelayMessage(Frame().RelaySocketPath(),
                                               {RelayKind::GpsInput, 0, 0, "351000.000,6123000.000,45.000"}));
    // The message arrives through the event loop, which qWaitFor keeps running for up to five
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordOf(500) != 0xFFFF; }, 5000));
    EXPECT_TRUE(IsNullValue(document_->m_pointStore.GetDesignHeight(RecordOf(500))));
}

TEST_F(Qm1ViewGpsTest, PickupShowsTheToolbarAndStartsTheGpsProgramFromPath)
{
    Open(GridJob());
    QtToolLauncher launcher;
    const std::filesystem::path folder = jobs_.Path() / "tools";
    std::filesystem::create_directories(folder);
    const std::filesystem::path started = jobs_.Path() / "started.txt";
    const std::filesystem::path program = folder / "qmgps";
    {
        // The inner block closes the script before it is started; an unflushed or still open file
        // might not run.
        std::ofstream script(program);
        // The script writes its argument count to started.txt, so the file shows both that it ran
        // and how it was called.
        script << "#!/bin/sh\necho \"$#\" > '" << started.string() << "'\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    {
        ScopedEnvironment path("PATH", folder.string() + ":" + std::getenv("PATH"));
        RunCommand(command::kGpsPickup);
        EXPECT_NE(Frame().GpsToolBar(), nullptr);
        // Waits inside the block, while the changed PATH is still in force.
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(started); }, 5000));
    }
    std::ifstream arguments(started);
    std::string count;
    std::getline(arguments, count);
    EXPECT_EQ(count, "0");
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(Qm1ViewGpsTest, PickupWithoutTheGpsProgramNamesIt)
{
    Open(GridJob());
    QtToolLauncher launcher;
    // Replaces PATH instead of adding to it, so a qmgps installed on the machine cannot be found.
    ScopedEnvironment path("PATH", jobs_.Folder());
    RunCommand(command::kGpsPickup);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].find("qmgps"), std::string::npos) << ui_.Messages()[0];
    EXPECT_NE(ui_.Messages()[0].find("The GPS desktop program failed to start"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
