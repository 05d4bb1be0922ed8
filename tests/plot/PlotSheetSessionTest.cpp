/*
 * Exercises a sheet session, which keeps edits to a plot record and to the class definitions to
 * itself until Commit hands them back. Tests edit through Pages() and Record(), then look at the
 * caller's record, at classes_ and at the files in the job folder. Switching the plot number
 * writes the set being left at once, whereas job.pcp appears only with Commit. The later tests
 * call the class sync and the point range helper directly, without a session.
 */
#include "plot/PlotSheetSession.h"

#include "PlotParamsTesting.h"
#include "platform/Archive.h"
#include "plot/PlotClassSync.h"
#include "testing/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class PlotSheetSessionTest : public PlotParamsJobTest {
protected:
    // The record stored in a file, as it reads back.
    std::unique_ptr<CPlotControlParams> ReadBack(const std::string& name)
    {
        auto read = MakeParams();
        // Clears whatever MakeParams took from the job's own file, so the values seen afterwards
        // come from the named file.
        read->SetDefaults();
        Archive archive = Archive::ForLoading(FileBytes(JobFile(name)));
        read->Serialize(archive);
        return read;
    }

    // Has to stand before variableFolder_: members are initialised in declaration order and that
    // one calls Folder() here. Destruction runs the other way, so the folder outlives the
    // environment setting that names it.
    TempFolder variable_;
    ScopedEnvironment variableFolder_{"QM_VARIABLE_DIR", variable_.Folder()};
    StringClassDefs classes_;
};

TEST_F(PlotSheetSessionTest, APlotNumberWithoutASetKeepsTheOldSetAndShowsTheBuiltInDefaults)
{
    auto record = MakeParams();
    // Set in memory only and unlike the default of 1000, so finding 2500 in job.pcp1 shows that
    // the session wrote the caller's values along with the typed name.
    record->m_scale = 2500;
    PlotSheetSession session(*record, classes_, {});
    ASSERT_EQ(session.PlotNumber(), 1);
    session.Pages().sheet.plotFileName = "typed before the switch";

    session.SwitchPlotNumber(2);
    ASSERT_TRUE(fs::exists(JobFile("job.pcp1")));
    EXPECT_EQ(ReadBack("job.pcp1")->m_plotFileName, "typed before the switch");
    EXPECT_EQ(ReadBack("job.pcp1")->m_scale, 2500);
    EXPECT_EQ(session.Pages().sheet.plotFileName, "untitled");
    EXPECT_EQ(session.Pages().sheet.scale, 1000);
    // The switch writes only the set it leaves. The main file and the file of set 2 both wait for
    // Commit.
    EXPECT_FALSE(fs::exists(JobFile("job.pcp")));
    EXPECT_FALSE(fs::exists(JobFile("job.pcp2")));

    session.Commit();
    EXPECT_EQ(record->m_plotSetNumber, 2);
    EXPECT_EQ(record->m_scale, 1000);
    EXPECT_EQ(ReadBack("job.pcp")->m_plotSetNumber, 2);
    EXPECT_EQ(ReadBack("job.pcp2")->m_plotFileName, "untitled");
}

TEST_F(PlotSheetSessionTest, SaveDefsWritesTheValuesOnThePages)
{
    auto record = MakeParams();
    PlotSheetSession session(*record, classes_, {});
    // The default is 1, so a 0 read back must come from the pages. The record still holding 1
    // shows that saving defaults is no commit.
    session.Pages().selectionMode = 0;
    session.SaveDefaults();

    auto read = MakeParams();
    read->LoadDefaultsFile();
    EXPECT_EQ(read->m_selectionMode, 0);
    EXPECT_EQ(record->m_selectionMode, 1);
}

TEST_F(PlotSheetSessionTest, WithoutCommitTheRecordTheClassesAndTheFilesStayAsTheyWere)
{
    auto record = MakeParams();
    record->m_pointRanges = {{1, 10, 1}, {20, 30, 0}};
    const auto before = StoredBytes(*record);
    {
        // The inner scope destroys the session before the checks, so they also cover what its
        // destructor does.
        PlotSheetSession session(*record, classes_, {"Road"});
        session.Record().RemovePointRange(0);
        session.Record().ClearLayerSelections();
        session.Pages().sheet.scale = 5;
        // The session's own list has already gained Road, while classes_ must still be empty
        // afterwards.
        EXPECT_EQ(session.Classes().size(), 1u);
    }
    EXPECT_EQ(StoredBytes(*record), before);
    EXPECT_TRUE(classes_.Classes().empty());
    EXPECT_FALSE(classes_.NeedsWriting());
    EXPECT_FALSE(fs::exists(JobFile("job.pcp")));
}

TEST_F(PlotSheetSessionTest, CommitGivesTheListsAndClassesBack)
{
    auto record = MakeParams();
    record->m_pointRanges = {{1, 10, 1}, {20, 30, 0}};
    PlotSheetSession session(*record, classes_, {"Road"});
    // Index 0 is the range 1 to 10, so 20 to 30 has to be the one left.
    session.Record().RemovePointRange(0);
    session.Commit();
    ASSERT_EQ(record->m_pointRanges.size(), 1u);
    EXPECT_EQ(record->m_pointRanges[0].from, 20);
    ASSERT_EQ(classes_.Classes().size(), 1u);
    EXPECT_EQ(classes_.Classes()[0].className, "Road");
}

std::vector<std::string> NamesOf(const std::vector<CStringClassDef>& classes)
{
    std::vector<std::string> names;
    for (const CStringClassDef& def : classes)
        names.push_back(def.className);
    return names;
}

// The fill value serves as a mark that tells a definition kept by the sync from a newly made one.
CStringClassDef Named(const std::string& name, int fill)
{
    CStringClassDef def;
    def.className = name;
    def.fillOn = fill;
    return def;
}

TEST(SyncClassDefinitionsTest, AnEmptyListGetsTheClassesInUseWithoutAZeroClass)
{
    std::vector<CStringClassDef> classes;
    SyncClassDefinitions(classes, {"Road", "Fence"});
    EXPECT_EQ(NamesOf(classes), (std::vector<std::string>{"Road", "Fence"}));
    CStringClassDef expected = DefaultStringClass();
    expected.className = "Road";
    EXPECT_EQ(classes[0], expected);
}

TEST(SyncClassDefinitionsTest, ZeroClassesAfterTheFirstGiveWayToOneNewZeroClassFirst)
{
    std::vector<CStringClassDef> classes = {Named("Road", 1), Named("0", 1), Named("Kerb", 1), Named("0", 1)};
    // Both "0" entries go and one new one is put first. Road and Kerb keep their list order, and
    // Fence, the only name in use that the list lacks, is added at the end.
    SyncClassDefinitions(classes, {"Kerb", "Fence", "Road"});
    EXPECT_EQ(NamesOf(classes), (std::vector<std::string>{"0", "Road", "Kerb", "Fence"}));
    // The removed zero classes had fillOn 1, so 0 shows that this one is new.
    EXPECT_EQ(classes[0].fillOn, 0);
    EXPECT_EQ(classes[1].fillOn, 1);
}

TEST(SyncClassDefinitionsTest, AListStartingWithZeroKeepsItsDefinitions)
{
    std::vector<CStringClassDef> classes = {Named("0", 1), Named("Road", 1), Named("0", 1)};
    // The first entry decides: since it is "0", the later "0" stays too, and Road is already
    // listed, so nothing is added.
    SyncClassDefinitions(classes, {"Road"});
    EXPECT_EQ(NamesOf(classes), (std::vector<std::string>{"0", "Road", "0"}));
    EXPECT_EQ(classes[0].fillOn, 1);
}

TEST(RangesOfSelectedPointsTest, RunsOfConsecutiveNumbersBecomeIncludedRanges)
{
    std::vector<std::int32_t> selected = {12, 6, 10, 5, 13, 7};
    // Sorts the caller's vector in place. A range ends where the next number is not one higher: 5,
    // 6, 7 become 5 to 7, and the lone 10 becomes 10 to 10.
    const std::vector<PointRange> ranges = RangesOfSelectedPoints(selected);
    EXPECT_EQ(selected, (std::vector<std::int32_t>{5, 6, 7, 10, 12, 13}));
    ASSERT_EQ(ranges.size(), 3u);
    const PointRange expected[] = {{5, 7, 1}, {10, 10, 1}, {12, 13, 1}};
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(ranges[i].from, expected[i].from);
        EXPECT_EQ(ranges[i].to, expected[i].to);
        EXPECT_EQ(ranges[i].include, 1);
    }
    std::vector<std::int32_t> none;
    EXPECT_TRUE(RangesOfSelectedPoints(none).empty());
}

}  // namespace
}  // namespace qm::test
