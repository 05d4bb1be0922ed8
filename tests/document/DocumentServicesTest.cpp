/*
 * Drives the document class through its public calls: first-run options, string folders, recorded
 * symbols, renumbering, point deletion and the choice of plan view. The fixture points the static
 * Profile at an ini file in a temporary folder and writes a job holding points 5, 7 and 9, which
 * the tests that need points open as db.job. Results are read back from the folder stores, the
 * profile and static accessors. Profile, ApplicationOptions, the installed prompt and the last
 * plan view are shared by documents, so whatever changes them has to put them back.
 */
#include "RecordingJobView.h"
#include "document/ApplicationOptions.h"
#include "document/FirstRunPrompt.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace qm {
namespace {

using test::MakeRecord;
using test::RecordBytes;
using test::RecordingJobView;
using test::WriteBytes;

// A first-run prompt that answers with a queued choice, or Cancel.
class ScriptedFirstRunPrompt final : public FirstRunPrompt {
public:
    // The prompt is installed for exactly this object's lifetime, so it must be built before the
    // documents that should meet it. Copying is deleted because a copy's destructor would
    // uninstall the prompt still in use.
    ScriptedFirstRunPrompt() { FirstRunPrompt::Install(this); }
    ~ScriptedFirstRunPrompt() override { FirstRunPrompt::Install(nullptr); }
    ScriptedFirstRunPrompt(const ScriptedFirstRunPrompt&) = delete;
    ScriptedFirstRunPrompt& operator=(const ScriptedFirstRunPrompt&) = delete;

    // On Cancel the caller's choice is left untouched. An answer is not used up by being given;
    // asked is what shows how often a document came here.
    bool Ask(FirstRunChoice& choice) override
    {
        ++asked;
        if (!answer)
            return false;
        choice = *answer;
        return true;
    }

    std::optional<FirstRunChoice> answer;
    int asked = 0;
};

class DocumentServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the test body runs, so that documents built there find this ini file.
        Profile::SetLocationForTests((folder_ / "profile.ini").string());
        WriteBytes(folder_ / "db.job", RecordBytes({MakeRecord(5, 0.0, 0.0), MakeRecord(7, 10.0, 0.0),
                                                    MakeRecord(9, 10.0, 10.0)}));
    }
    void TearDown() override { Profile::SetLocationForTests(""); }

    // A folder of the given name holding one string through the points.
    static std::unique_ptr<CStringFolder> FolderWith(const std::string& name, const std::string& id,
                                                     const std::vector<int>& points)
    {
        // AppendVertex names no string, so AddString has to come first; the vertices then belong
        // to string 0, the only one.
        auto folder = std::make_unique<CStringFolder>();
        folder->SetName(name);
        folder->AddString(id, 1, 1);
        for (int point : points)
            folder->AppendVertex(point, 0);
        return folder;
    }

    // Gives the point numbers of string s in vertex order, which lets a test compare a whole
    // string at once; arc flags are left out.
    static std::vector<int> Points(CStringFolder& folder, int s)
    {
        std::vector<int> points;
        for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i)
            points.push_back(folder.GetStore().GetVertexPoint(s, i));
        return points;
    }

    test::TempFolder folder_;
    ScriptedUiServices ui_;
};

TEST_F(DocumentServicesTest, TheFirstRunPromptComesUntilTheUserPressesOk)
{
    // Declared before the documents, so it is in place when the first is constructed and is
    // destroyed after the last.
    ScriptedFirstRunPrompt prompt;
    {
        CQm1Doc cancelled;
        EXPECT_EQ(cancelled.m_modes.distanceInputUnit, 0);
    }
    // The -1 is the default handed to the call; getting it back shows that Cancel stored nothing,
    // which is why the next document asks again.
    EXPECT_EQ(Profile::Instance().GetProfileInt("Options", "Coordinate Order", -1), -1);

    // The five values are coordinate order 1, distance input 2 and output 3, bearing input 1 and
    // output 2. Input and output differ, so a swapped pair would show.
    prompt.answer = FirstRunChoice{1, 2, 3, 1, 2};
    CQm1Doc accepted;
    EXPECT_EQ(prompt.asked, 2);
    EXPECT_EQ(ApplicationOptions::Current().coordinateOrder, 1);
    EXPECT_EQ(accepted.m_modes.distanceInputUnit, 2);
    EXPECT_EQ(accepted.m_modes.distanceOutputUnit, 3);
    EXPECT_EQ(accepted.m_modes.bearingInputUnit, 1);
    EXPECT_EQ(accepted.m_modes.bearingOutputUnit, 2);
    EXPECT_EQ(Profile::Instance().GetProfileInt("Options", "Coordinate Order", -1), 1);

    // A third document gets its units without a prompt: the count stays at 2 although an answer is
    // still queued.
    CQm1Doc later;
    EXPECT_EQ(prompt.asked, 2);
    EXPECT_EQ(later.m_modes.distanceOutputUnit, 3);
    // This option outlives the test's documents, so it is put back for the tests that follow in
    // the same process.
    ApplicationOptions::Current().coordinateOrder = 0;
}

TEST_F(DocumentServicesTest, FoldersAreFoundByExactNameAndNewOnesAreMergedWithoutRegardToCase)
{
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument((folder_ / "db.job").string()));
    doc.FindOrCreateStringFolder(FolderWith("kerb", "a", {5, 7}), 0, 1);
    EXPECT_EQ(doc.FindStringFolder("Kerb"), nullptr);
    CStringFolder* kerb = doc.FindStringFolder("kerb");
    ASSERT_NE(kerb, nullptr);
    EXPECT_EQ(kerb->GetJobName(), "job");
    EXPECT_EQ(doc.GetCurrentFolder(), kerb);
    EXPECT_TRUE(doc.GetStringFolders().back()->IsDisplayed());

    // Without the duplicate check every string is added, even one with an ID already present.
    doc.FindOrCreateStringFolder(FolderWith("KERB", "a", {5, 7}), 0, 0);
    EXPECT_EQ(kerb->GetStore().GetStringCount(), 2);
    // The 0, 0 of the last call governed that merge only; the folder's own settings still read 0
    // and 1.
    EXPECT_EQ(kerb->replaceOnMerge_, 0);
    EXPECT_EQ(kerb->checkDuplicatesOnMerge_, 1);
    // With it and replace on, a string of the same ID is replaced by the new one at the end.
    doc.FindOrCreateStringFolder(FolderWith("Kerb", "a", {9, 5}), 1, 1);
    // Two strings called "a" were there; one goes and the new one is appended, so the count stays
    // 2 and {9, 5} is at index 1.
    ASSERT_EQ(kerb->GetStore().GetStringCount(), 2);
    EXPECT_EQ(Points(*kerb, 1), (std::vector<int>{9, 5}));

    doc.FindOrCreateStringFolder(FolderWith("fence", "f", {7}), 0, 1);
    int current = 0;
    // The flags are counted over all items because GetCurrentFolder returns a single folder and
    // could not reveal a second one marked current.
    for (const auto& item : doc.GetStringFolders())
        current += item->IsCurrent() ? 1 : 0;
    EXPECT_EQ(current, 1);
    EXPECT_EQ(doc.GetCurrentFolder(), doc.FindStringFolder("fence"));
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(DocumentServicesTest, WithoutACurrentFolderTheFirstIsCurrent)
{
    CQm1Doc doc;
    EXPECT_EQ(doc.GetCurrentFolder(), nullptr);
    ASSERT_TRUE(doc.OnOpenDocument((folder_ / "db.job").string()));
    // Clears the mark everywhere to reach the fallback. An opened job must have at least one
    // folder item, or front() below would be undefined.
    for (const auto& item : doc.GetStringFolders())
        item->SetCurrent(false);
    EXPECT_EQ(doc.GetCurrentFolder(), doc.GetStringFolders().front()->GetFolder());
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(DocumentServicesTest, ASymbolOnAPointIsRecordedOnceWhateverItsExtension)
{
    CQm1Doc doc;
    // Four calls leave three entries. The second matches the first by point 12 and by name without
    // case or extension, so it only updates scale and rotation and the name stays TREE.WMF.
    // Another point or another name makes a new entry, stored in capitals.
    doc.AddSymbolUsed(12, "TREE.WMF", 1.0, 0.0);
    doc.AddSymbolUsed(12, "tree.emf", 2.5, 30.0);
    doc.AddSymbolUsed(13, "tree.emf", 1.0, 0.0);
    doc.AddSymbolUsed(12, "bush.wmf", 1.0, 0.0);
    const std::vector<SymbolUse>& symbols = doc.GetSymbolsUsed();
    ASSERT_EQ(symbols.size(), 3u);
    EXPECT_EQ(symbols[0].fileName, "TREE.WMF");
    EXPECT_EQ(symbols[0].scale, 2.5);
    EXPECT_EQ(symbols[0].rotation, 30.0);
    EXPECT_EQ(symbols[1].fileName, "TREE.EMF");
    EXPECT_EQ(symbols[1].pointNumber, 13);
    EXPECT_EQ(symbols[2].fileName, "BUSH.WMF");
}

TEST_F(DocumentServicesTest, RenumberingCarriesTheSelectionsNumbersIntoStringsAndSymbols)
{
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument((folder_ / "db.job").string()));
    doc.FindOrCreateStringFolder(FolderWith("lot", "1", {5, 9, 7}), 0, 1);
    doc.AddSymbolUsed(9, "TREE.WMF", 1.0, 0.0);
    // A symbol with point number -1 belongs to no point, and renumbering has to pass over it.
    doc.GetSymbolsUsed().push_back({"NORTH.WMF", 5.0, 5.0, -1, 1.0, 0.0});
    doc.SelectPoint(5);
    doc.SelectPoint(9);

    // New numbers pair with the selected points by position: 5 becomes 100 and 9 becomes 101,
    // while the unselected 7 stays.
    doc.RenumberStringPoints({100, 101});
    doc.RenumberSymbolPoints({100, 101});
    CStringFolder* lot = doc.FindStringFolder("lot");
    EXPECT_EQ(Points(*lot, 0), (std::vector<int>{100, 101, 7}));
    EXPECT_EQ(doc.GetSymbolsUsed()[0].pointNumber, 101);
    EXPECT_EQ(doc.GetSymbolsUsed()[1].pointNumber, -1);

    doc.ReplacePointNumberInStrings(7, 5);
    EXPECT_EQ(Points(*lot, 0), (std::vector<int>{100, 101, 5}));
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(DocumentServicesTest, APointOnALockedLayerKeepsItsStringVertices)
{
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument((folder_ / "db.job").string()));
    doc.FindOrCreateStringFolder(FolderWith("lot", "1", {5, 7, 9}), 0, 1);
    CStringFolder* lot = doc.FindStringFolder("lot");
    // Deletion takes a record index, whereas its second argument is the point number that stands
    // in for the deleted one in strings.
    const int record7 = doc.m_pointStore.FindByNumber(7);
    const int record9 = doc.m_pointStore.FindByNumber(9);

    doc.m_pointStore.LockLayer(0);
    // The refusal has to come before the strings are touched, or vertex 7 would already read 5
    // while the point still exists.
    EXPECT_EQ(doc.DeletePointKeepingStrings(record7, 5), -1);
    EXPECT_EQ(Points(*lot, 0), (std::vector<int>{5, 7, 9}));
    EXPECT_NE(doc.m_pointStore.FindByNumber(7), 0xFFFF);

    doc.m_pointStore.GetLayerRecord(0)->locked = 0;
    // record9 is still good because the refused call removed nothing. Its vertex now names 5,
    // giving {5, 7, 5}.
    EXPECT_EQ(doc.DeletePointKeepingStrings(record9, 5), 0);
    EXPECT_EQ(Points(*lot, 0), (std::vector<int>{5, 7, 5}));
    EXPECT_EQ(doc.m_pointStore.FindByNumber(9), 0xFFFF);
    EXPECT_TRUE(doc.OnCloseDocument());
}

TEST_F(DocumentServicesTest, ThePlanViewIsTheFirstVisibleViewOfItsClass)
{
    CQm1Doc doc;
    // Added first, so a search by class alone would pick it; the profile view is visible but of
    // another class.
    RecordingJobView hidden("CQm1View", false);
    RecordingJobView profile("CQm1ProfileView");
    RecordingJobView plan("CQm1View");
    doc.AddView(&hidden);
    doc.AddView(&profile);
    EXPECT_EQ(doc.FindPlanView(), nullptr);
    doc.AddView(&plan);
    EXPECT_EQ(doc.FindPlanView(), &plan);
    EXPECT_EQ(CQm1Doc::LastPlanView(), &plan);

    doc.UpdateAllViews(kHintPointSelection);
    EXPECT_EQ(profile.hints, std::vector<int>{kHintPointSelection});
    doc.RemoveView(&plan);
    // The static pointer must be cleared on removal, since it would otherwise outlive the view.
    // The views are declared after the document and destroyed before it, so each is removed first.
    EXPECT_EQ(CQm1Doc::LastPlanView(), nullptr);
    doc.RemoveView(&profile);
    doc.RemoveView(&hidden);
}

}  // namespace
}  // namespace qm
