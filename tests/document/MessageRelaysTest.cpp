/*
 * Checks how messages from the outside tools reach the open jobs and their views. The import and
 * road relays are given all open documents and act on the one whose pending flag is set, while the
 * field and GPS relays are given a single active document, which may be null. The fixture opens
 * two real jobs from temporary folders and attaches recording views, so a test can see both what
 * was delivered and what was held back. The pending flags live in the documents, but the stadia
 * flag is shared by the whole application.
 */
#include "document/MessageRelays.h"
#include "RecordingJobView.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace qm {
namespace {

using test::FixtureBytes;
using test::RecordingJobView;

// Two open jobs, each with a plan view and a profile view; the first waits for the import and the
// road tools, the second for neither.
class MessageRelaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile is moved to a temporary file before the first write and before a document is
        // opened, so both use the test's own settings.
        Profile::SetLocationForTests((profileFolder_ / "profile.ini").string());
        Profile::Instance().WriteProfileInt("Options", "Coordinate Order", 0);
        for (int job = 0; job < 2; ++job) {
            const test::TempFolder& folder = folders_[job];
            const std::string pointFile =
                test::WriteJob(folder.Path(), "job", {test::MakeRecord(1, 100.0, 200.0)});
            documents_[job] = std::make_unique<CQm1Doc>();
            ASSERT_TRUE(documents_[job]->OnOpenDocument(pointFile));
            documents_[job]->AddView(&planViews_[job]);
            documents_[job]->AddView(&profileViews_[job]);
        }
        // Only the first job waits, which lets the second show that a relay leaves other jobs
        // alone.
        documents_[0]->m_importPending = 1;
        documents_[0]->m_roadPending = 1;
        ApplicationOptions::Current().stadiaRunning = 1;
    }
    void TearDown() override
    {
        // The views are declared after documents_ and so are destroyed first; they are detached
        // here while both sides still exist.
        for (int job = 0; job < 2; ++job) {
            documents_[job]->RemoveView(&planViews_[job]);
            documents_[job]->RemoveView(&profileViews_[job]);
            documents_[job]->OnCloseDocument();
        }
        // This flag outlives the fixture, so it is put back for the next test.
        ApplicationOptions::Current().stadiaRunning = 0;
        Profile::SetLocationForTests("");
    }

    // Names keep the document's order, so the comparisons check the order of the folders as well
    // as their presence.
    std::vector<std::string> FolderNames(int job) const
    {
        std::vector<std::string> names;
        for (const auto& item : documents_[job]->GetStringFolders())
            names.push_back(item->GetName());
        return names;
    }
    // The pointers are borrowed; documents_ keeps ownership.
    std::vector<CQm1Doc*> Documents() { return {documents_[0].get(), documents_[1].get()}; }

    ScriptedUiServices ui_;
    test::TempFolder profileFolder_;
    test::TempFolder folders_[2];
    std::unique_ptr<CQm1Doc> documents_[2];
    // The class name passed in is what tells a plan view from a profile view here, and the tests
    // expect messages at the plan views only.
    RecordingJobView planViews_[2]{RecordingJobView("CQm1View"), RecordingJobView("CQm1View")};
    RecordingJobView profileViews_[2]{RecordingJobView("CQm1ProfileView"),
                                      RecordingJobView("CQm1ProfileView")};
};

TEST_F(MessageRelaysTest, ImportFinishedReloadsOnlyTheWaitingJobAndRefreshesItsPlanViews)
{
    const std::vector<std::string> defaultFolders{"lots", "discon1"};
    ASSERT_EQ(FolderNames(0), defaultFolders);
    // The import tool wrote a new folder text file into each job folder.
    for (const test::TempFolder& folder : folders_)
        std::ofstream(folder / "lot9.job") << "LOT 9\n";

    // A non-zero second argument is refused: the result is 0 and the job goes on waiting.
    EXPECT_EQ(RelayImportFinished(Documents(), 1, 1), 0);
    EXPECT_EQ(documents_[0]->m_importPending, 1);

    EXPECT_EQ(RelayImportFinished(Documents(), 0, 1), 1);
    EXPECT_EQ(documents_[0]->m_importPending, 0);
    EXPECT_EQ(FolderNames(0), (std::vector<std::string>{"lots", "discon1", "lot9"}));
    // The view receives 25 together with the relay's last argument.
    EXPECT_EQ(planViews_[0].calcMessages, (std::vector<std::pair<int, int>>{{25, 1}}));
    EXPECT_TRUE(profileViews_[0].calcMessages.empty());
    // This job's folder also holds lot9.job, so the unchanged list shows that it was not read
    // again.
    EXPECT_EQ(FolderNames(1), defaultFolders);
    EXPECT_TRUE(planViews_[1].calcMessages.empty());

    // A second message finds nobody waiting.
    EXPECT_EQ(RelayImportFinished(Documents(), 0, 1), 1);
    // The relay still returns 1, so its result does not tell whether a job was waiting; only the
    // message count shows that nothing more was sent.
    EXPECT_EQ(planViews_[0].calcMessages.size(), 1u);
}

TEST_F(MessageRelaysTest, ImportFinishedWithoutReadingStillRefreshes)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // relay runs.
    std::ofstream(folders_[0] / "lot9.job") << "LOT 9\n";
    // With 0 as the last argument the folders are not reread, yet the wait ends and the view gets
    // 25 with 0.
    EXPECT_EQ(RelayImportFinished(Documents(), 0, 0), 1);
    EXPECT_EQ(documents_[0]->m_importPending, 0);
    EXPECT_EQ(FolderNames(0), (std::vector<std::string>{"lots", "discon1"}));
    EXPECT_EQ(planViews_[0].calcMessages, (std::vector<std::pair<int, int>>{{25, 0}}));
}

TEST_F(MessageRelaysTest, RoadFinishedFollowsItsParameter)
{
    // The road tool wrote <job>.str with one folder "kerb".
    FixtureBytes str;
    str.I32(3).I32(1).Str("kerb").U8(1).U8(1).I32(0);
    for (const test::TempFolder& folder : folders_)
        test::WriteBytes(folder / "job.str", str.Bytes());

    // Parameter 0 is accepted but leaves the job waiting.
    EXPECT_EQ(RelayRoadFinished(Documents(), 0, 0), 1);
    EXPECT_EQ(documents_[0]->m_roadPending, 1);

    // Parameter 2 ends the wait without loading the folder file.
    EXPECT_EQ(RelayRoadFinished(Documents(), 0, 2), 1);
    EXPECT_EQ(documents_[0]->m_roadPending, 0);
    EXPECT_EQ(FolderNames(0), (std::vector<std::string>{"lots", "discon1"}));

    // The previous call cleared the flag, so the job must be set waiting again before the next
    // cases.
    documents_[0]->m_roadPending = 1;
    EXPECT_EQ(RelayRoadFinished(Documents(), 7, 1), 0);
    EXPECT_EQ(documents_[0]->m_roadPending, 1);
    // Parameter 1 loads job.str, and its folder replaces the old list instead of being added to
    // it.
    EXPECT_EQ(RelayRoadFinished(Documents(), 0, 1), 1);
    EXPECT_EQ(FolderNames(0), (std::vector<std::string>{"kerb"}));
    EXPECT_EQ(FolderNames(1), (std::vector<std::string>{"lots", "discon1"}));
}

TEST_F(MessageRelaysTest, FieldFinishedClearsTheStadiaFlagAndReachesThePlanViewsOfTheActiveJob)
{
    // The flag is cleared even when there is no active document and the result is 0.
    EXPECT_EQ(RelayFieldFinished(nullptr, 25, 0), 0);
    EXPECT_EQ(ApplicationOptions::Current().stadiaRunning, 0);

    // Both numbers reach the view unchanged, as the pair 19 and 4.
    EXPECT_EQ(RelayFieldFinished(documents_[1].get(), 19, 4), 1);
    EXPECT_EQ(planViews_[1].calcMessages, (std::vector<std::pair<int, int>>{{19, 4}}));
    EXPECT_TRUE(profileViews_[1].calcMessages.empty());
    EXPECT_TRUE(planViews_[0].calcMessages.empty());
}

TEST_F(MessageRelaysTest, GpsInputPassesOnlyWhileStarted)
{
    const std::string position = "1000.000,2000.000,35.500";
    // Either condition alone blocks the text: input not started, or no document.
    EXPECT_EQ(RelayGpsInput(documents_[0].get(), false, position), 0);
    EXPECT_EQ(RelayGpsInput(nullptr, true, position), 0);
    EXPECT_TRUE(planViews_[0].gpsTexts.empty());

    EXPECT_EQ(RelayGpsInput(documents_[0].get(), true, position), 1);
    EXPECT_EQ(planViews_[0].gpsTexts, (std::vector<std::string>{position}));
    EXPECT_TRUE(profileViews_[0].gpsTexts.empty());
}

}  // namespace
}  // namespace qm
