/*
 * Runs Copy, Cut and Paste on open test jobs through a scripted clipboard that keeps the offered
 * bytes. Copy turns the selected points and strings into a job block. Paste checks the whole block
 * first, then settles clashing numbers and target folders through prompts and leaves the pasted
 * points selected. CopiedBlock is both the expected result of Copy and the input of Paste, so the
 * two sides are held to one layout. ContentsOf gives a comparable picture of a job, which the
 * tests that expect no change take before and after.
 */
#include "OpenTestJob.h"
#include "common/ProgressText.h"
#include "document/JobBlock.h"
#include "document/JobView.h"
#include "testing/FixtureBytes.h"
#include "testing/ScriptedDocumentPrompts.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"
#include "testing/ScriptedJobClipboard.h"
#include "testing/ScriptedUiServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Point 7 on layer PITS with every field, point 9 without heights: what Copy writes for them, and a
// string of folder "kerb" through 7, the arc centre 8 and 9, field by field from the layout.
FixtureBytes CopiedBlock()
{
    FixtureBytes bytes;
    bytes.I32(2);
    bytes.Str("PITS").I32(7).F64(1000.25).F64(2000.5).F32(12.5f).Str("MH").Str("manhole").I16(3).F32(10.0f);
    bytes.F32(-2.5f).F32(11.75f).U8(0x05);
    bytes.Str("0").I32(9).F64(1010.0).F64(2000.5).F32(1e15f).Str("").Str("").I16(0).F32(1e15f).F32(1e15f);
    bytes.F32(1e15f).U8(0x00);
    bytes.I32(1);
    bytes.Str("kerb").Str("s0").I32(1).I32(1).I32(3);
    // Point 8 is only a vertex here, not one of the two points. Its direction 1 is what a paste
    // stores as kArcClockwise.
    bytes.I16(0).I32(7).I16(1).I32(8).I16(0).I32(9);
    return bytes;
}

// The same values as point 7 in CopiedBlock; the two must be changed together or the Copy test
// fails.
PointValues PointSeven()
{
    PointValues values;
    values.layer = "PITS";
    values.height = 12.5;
    values.code = "MH";
    values.description = "manhole";
    values.road = 3;
    values.chainage = 10.0;
    values.offset = -2.5;
    values.designHeight = 11.75;
    values.attribute = 0x05;
    return values;
}

class RecordingProgressWindow final : public ProgressTextWindow {
public:
    void SetText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class JobClipboardTest : public ::testing::Test {
protected:
    // The source job: points 7, 8 and 9 and the string 7 - (8) - 9 of folder kerb.
    void FillSource()
    {
        source_.Add(7, 1000.25, 2000.5, PointSeven());
        source_.Add(8, 1005.0, 2003.0);
        source_.Add(9, 1010.0, 2000.5);
        // The minus sign marks 8 as the centre of an arc between 7 and 9.
        source_.AddFolder("kerb", {{7, -8, 9}});
    }

    // What the target job holds: its points (number and position) in record order, its folders and
    // their strings, and its selections.
    struct Contents {
        std::vector<std::pair<int, double>> points;
        std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> strings;
        std::vector<std::int32_t> selectedPoints;
        std::size_t selectedStrings = 0;
        bool operator==(const Contents&) const = default;
    };
    Contents ContentsOf(OpenTestJob& job)
    {
        Contents contents;
        CPointStore& store = job.Store();
        // Walks the records rather than the numbers, so the result also shows the order in which
        // the points were stored.
        for (int record = 0; record < store.GetCount(); ++record)
            contents.points.emplace_back(store.GetNumber(record), store.GetEasting(record));
        for (const auto& item : job.Doc().GetStringFolders()) {
            const CStringFolder& folder = *item->GetFolder();
            // The folder name is put before the string's ID, as in "kerb/s0", so that equal IDs in
            // two folders stay apart.
            for (int s = 0; s < folder.GetStore().GetStringCount(); ++s)
                contents.strings.emplace_back(folder.GetName() + "/" + folder.GetStringId(s),
                                              OpenTestJob::Vertices(folder, s));
        }
        contents.selectedPoints = job.Doc().GetSelectedPoints();
        contents.selectedStrings = job.Doc().GetSelectedStrings().size();
        return contents;
    }

    // Members are built in this order and destroyed in reverse, so the services and prompts exist
    // before the two jobs and outlast them.
    ScriptedUiServices ui_;
    ScriptedJobClipboard clipboard_;
    ScriptedChangeStringFolderPrompt folders_;
    ScriptedAlterPointsPrompt alter_;
    OpenTestJob source_;
    OpenTestJob target_;
};

TEST_F(JobClipboardTest, CopyWritesTheSelectionAsLaidOutLeavingOutDeletedPointsAndRepeats)
{
    FillSource();
    // 7 comes twice and 9 comes first, yet the block must hold 7 once and ahead of 9.
    for (const int number : {9, 7, 8, 7})
        source_.Doc().SelectPoint(number);
    // 8 is deleted after it was selected, so Copy meets a selection made before the deletion. The
    // string keeps its vertex 8 all the same.
    ASSERT_EQ(source_.Store().DeletePoint(8, true), 0);
    source_.Doc().ToggleStringSelection(source_.Doc().FindStringFolder("kerb"), 0);

    ASSERT_TRUE(source_.Doc().OnCopy());
    ASSERT_TRUE(clipboard_.offered);
    EXPECT_EQ(*clipboard_.offered, CopiedBlock().Bytes());
    EXPECT_EQ(ui_.WaitCursorDepth(), 0);
}

TEST_F(JobClipboardTest, TheHandMadeBlockPastesIntoAJobWithoutThoseNumbers)
{
    target_.Add(1, 0.0, 0.0);
    target_.AddFolder("roads", {{1}});
    // An earlier selection of both kinds shows that a paste replaces it: points 7 and 9 end up
    // selected and no string.
    target_.Doc().SelectPoint(1);
    target_.Doc().ToggleStringSelection(target_.Doc().FindStringFolder("roads"), 0);
    clipboard_.offered = CopiedBlock().Bytes();

    target_.Doc().OnPaste();

    EXPECT_THAT(alter_.modes, IsEmpty()) << "no number clashes";
    EXPECT_THAT(folders_.asked, ElementsAre("kerb"));
    const Contents contents = ContentsOf(target_);
    EXPECT_THAT(contents.points, ElementsAre(std::pair(1, 0.0), std::pair(7, 1000.25), std::pair(9, 1010.0)));
    EXPECT_THAT(contents.strings,
                ElementsAre(std::pair(std::string("roads/s0"), std::vector<std::pair<int, int>>{{1, 0}}),
                            std::pair(std::string("kerb/s0"),
                                      std::vector<std::pair<int, int>>{{7, 0}, {8, kArcClockwise}, {9, 0}})));
    EXPECT_THAT(contents.selectedPoints, ElementsAre(7, 9));
    EXPECT_EQ(contents.selectedStrings, 0u);
    EXPECT_THAT(target_.view_.hints, ElementsAre(kHintPointSelection));

    CPointStore& store = target_.Store();
    const std::uint16_t seven = store.FindByNumber(7);
    EXPECT_EQ(store.GetLayerName(seven), "PITS");
    EXPECT_DOUBLE_EQ(store.GetNorthing(seven), 2000.5);
    EXPECT_DOUBLE_EQ(store.GetHeight(seven), 12.5);
    EXPECT_EQ(store.GetCode(seven), "MH");
    EXPECT_EQ(store.GetDescription(seven), "manhole");
    EXPECT_EQ(store.GetRoadNumber(seven), 3);
    EXPECT_DOUBLE_EQ(store.GetChainage(seven), 10.0);
    EXPECT_DOUBLE_EQ(store.GetOffset(seven), -2.5);
    EXPECT_DOUBLE_EQ(store.GetDesignHeight(seven), 11.75);
    EXPECT_EQ(store.GetAttribute(seven), 0x05);
    // 1e15f widened to double is 999999986991104, a little under 1e15, so the missing height is
    // tested against a lower bound.
    EXPECT_GE(store.GetHeight(store.FindByNumber(9)), 1e14);

    // The clipboard keeps the block: Copy of what was pasted gives the same bytes again.
    target_.Doc().ToggleStringSelection(target_.Doc().FindStringFolder("kerb"), 0);
    ASSERT_TRUE(target_.Doc().OnCopy());
    EXPECT_EQ(*clipboard_.offered, CopiedBlock().Bytes());
}

TEST_F(JobClipboardTest, CopyInOneJobPastesInAnother)
{
    FillSource();
    source_.Doc().OnSelectAllPoints();
    source_.Doc().ToggleStringSelection(source_.Doc().FindStringFolder("kerb"), 0);
    ASSERT_TRUE(source_.Doc().OnCopy());
    target_.Doc().OnPaste();
    EXPECT_THAT(ContentsOf(target_).points,
                ElementsAre(std::pair(7, 1000.25), std::pair(8, 1005.0), std::pair(9, 1010.0)));
    EXPECT_THAT(ContentsOf(target_).strings, ElementsAre(ContentsOf(source_).strings.front()));
}

// A block that fails a check used to paste what came before the fault and empty the selections.
TEST_F(JobClipboardTest, AMalformedBlockChangesNothingAndIsSaid)
{
    const std::vector<std::uint8_t> sound = CopiedBlock().Bytes();
    // Apart from its code of nine characters this block is well formed, so the refusal can only
    // come from that field.
    FixtureBytes longCode;
    longCode.I32(1).Str("0").I32(5).F64(1.0).F64(2.0).F32(1e15f).Str("ABCDEFGHI").Str("").I16(0);
    longCode.F32(0.0f).F32(0.0f).F32(1e15f).U8(0).I32(0);
    // A string folder is kept in a file of its own name, and this name would lead out of the job's
    // folder.
    FixtureBytes slashedFolder;
    slashedFolder.I32(1).Str("0").I32(5).F64(1.0).F64(2.0).F32(1e15f).Str("").Str("").I16(0);
    slashedFolder.F32(0.0f).F32(0.0f).F32(1e15f).U8(0).I32(1).Str("../kerb").Str("s0").I32(1).I32(1).I32(1);
    slashedFolder.I16(0).I32(5);
    // The truncated case loses four of the last vertex's six bytes. The text "1,2,3" is five bytes
    // long, and its first four read as a count far above what the one remaining byte can hold.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"truncated", std::vector<std::uint8_t>(sound.begin(), sound.end() - 4)},
        {"a count beyond the bytes", FixtureBytes().I32(5000).I32(0).Bytes()},
        {"an over-long code", longCode.Bytes()},
        {"a folder name with a slash", slashedFolder.Bytes()},
        {"text of another program", {'1', ',', '2', ',', '3'}},
    };
    target_.Add(1, 0.0, 0.0);
    target_.AddFolder("roads", {{1}});
    target_.Doc().SelectPoint(1);
    target_.Doc().ToggleStringSelection(target_.Doc().FindStringFolder("roads"), 0);
    const Contents before = ContentsOf(target_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui_.ClearRecords();
        clipboard_.offered = c.bytes;
        target_.Doc().OnPaste();
        EXPECT_EQ(ContentsOf(target_), before);
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_THAT(ui_.Messages().front(), HasSubstr("Nothing was pasted"));
        // No folder prompt may have appeared, so the check of the whole block has to come before
        // the first question.
        EXPECT_THAT(folders_.asked, IsEmpty());
    }
    EXPECT_EQ(target_.Store().GetCount(), 1);
}

TEST_F(JobClipboardTest, AnEmptyClipboardLeavesTheSelectionsAsTheyWere)
{
    target_.Add(1, 0.0, 0.0);
    target_.AddFolder("roads", {{1}});
    target_.Doc().SelectPoint(1);
    target_.Doc().ToggleStringSelection(target_.Doc().FindStringFolder("roads"), 0);
    const Contents before = ContentsOf(target_);
    // Nothing was offered, which is not treated as an error: no message is given, unlike for a
    // malformed block.
    target_.Doc().OnPaste();
    EXPECT_EQ(ContentsOf(target_), before);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_THAT(target_.view_.hints, ElementsAre(kHintPointSelection));
}

// Cut deleted the selection even when the clipboard refused the block.
TEST_F(JobClipboardTest, CutDeletesNothingWhenTheClipboardRefusesTheBlock)
{
    FillSource();
    source_.Doc().SelectPoint(9);
    // Cut may delete only after the clipboard has taken the block, as otherwise the points would
    // be lost from both places.
    clipboard_.refuses = true;
    source_.Doc().OnCut();
    EXPECT_TRUE(source_.IsLive(9));
    EXPECT_THAT(ui_.Messages(), ElementsAre(HasSubstr("could not be put on the clipboard")));

    clipboard_.refuses = false;
    // 9 is not selected again: the refused Cut left the selection standing for this one.
    source_.Doc().OnCut();
    EXPECT_FALSE(source_.IsLive(9));
    ASSERT_TRUE(clipboard_.offered);
}

// Points given new numbers took their strings' vertices with them only by chance: the strings kept
// the old numbers and joined the target job's own points.
TEST_F(JobClipboardTest, PastedStringsFollowTheNumbersTheirPointsWereStoredUnder)
{
    clipboard_.offered = CopiedBlock().Bytes();
    // This 7 clashes with the pasted 7, which brings up the alteration. 8 is only a vertex in the
    // block, so it causes no clash.
    target_.Add(7, 0.0, 0.0);
    target_.Add(8, 1.0, 0.0);

    // The alteration adds 100 to every number: 7 -> 107, 9 -> 109; 8 was not pasted and stays.
    alter_.alteration.numberConstant = 100;
    target_.Doc().OnPaste();
    ASSERT_THAT(alter_.modes, ElementsAre(AlterPointsPrompt::Mode::Paste));
    // 9 is moved although it had no clash, as the alteration applies to the whole paste.
    EXPECT_THAT(target_.Doc().GetSelectedPoints(), ElementsAre(107, 109));
    const CStringFolder* kerb = target_.Doc().FindStringFolder("kerb");
    ASSERT_NE(kerb, nullptr);
    EXPECT_THAT(OpenTestJob::Vertices(*kerb, 0),
                ElementsAre(std::pair(107, 0), std::pair(8, kArcClockwise), std::pair(109, 0)));
}

TEST_F(JobClipboardTest, TheDuplicateNumberDialogsNumbersReachTheStringsAndItsRefusalsKeepTheirs)
{
    clipboard_.offered = CopiedBlock().Bytes();
    target_.Add(7, 0.0, 0.0);
    target_.Add(9, 1.0, 0.0);
    // Cancelling the alteration makes the paste settle each clash on its own through the duplicate
    // number prompt, first 7 and then 9.
    alter_.cancels = true;
    ScriptedDuplicateNumberPrompt duplicates;
    duplicates.QueueChoice(kDuplicateEndOk, DuplicateChoice::ReSelect, 70);  // 7 -> 70
    duplicates.QueueChoice(kDuplicateEndCancel, DuplicateChoice::Find);      // 9 refused

    target_.Doc().OnPaste();

    EXPECT_THAT(target_.Doc().GetSelectedPoints(), ElementsAre(70));
    const CStringFolder* kerb = target_.Doc().FindStringFolder("kerb");
    ASSERT_NE(kerb, nullptr);
    // A vertex takes the number its point was stored under, so 7 becomes 70. The refused 9 has no
    // new number; its vertex stays 9 and now names the job's own point.
    EXPECT_THAT(OpenTestJob::Vertices(*kerb, 0),
                ElementsAre(std::pair(70, 0), std::pair(8, kArcClockwise), std::pair(9, 0)));
    EXPECT_DOUBLE_EQ(target_.Store().GetEasting(target_.Store().FindByNumber(9)), 1.0) << "the job's own 9";
    ASSERT_EQ(duplicates.Prompts().size(), 2u);
    EXPECT_TRUE(duplicates.Prompts()[0].defaults.applyRemainingEnabled) << "the paste is a run of points";
    // Batch mode must not outlast the paste, even when one of its points was refused.
    EXPECT_FALSE(target_.Store().m_batchMode);
}

// Up to 100 points are re-sorted as each is added; more are re-indexed once at the end.
TEST_F(JobClipboardTest, MoreThanOneHundredPointsAreReindexedOnceAtTheEnd)
{
    const struct {
        int points;
        long reindexed;
    } cases[] = {{100, 0}, {101, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        OpenTestJob target;
        JobBlock block;
        // Numbers run downwards, 101 to 1 in the larger case, so the points arrive in the reverse
        // of the number order and the index has real sorting to do.
        for (int k = 0; k < c.points; ++k)
            block.points.push_back(
                {"0", c.points - k, 10.0 * k, 5.0, 1e15f, "", "", 0, 0.0f, 0.0f, 1e15f, 0});
        clipboard_.offered = WriteJobBlock(block);
        ui_.ClearRecords();
        RecordingProgressWindow progress;
        {
            // The windows are in place for the paste only; the inner block ends their lifetime
            // before that of progress.
            const ProgressTextWindows windows(&progress, &progress);
            target.Doc().OnPaste();
        }
        EXPECT_EQ(std::count(progress.texts.begin(), progress.texts.end(), "Sorting point index"),
                  c.reindexed);
        EXPECT_EQ(target.Store().GetCount(), c.points);
        EXPECT_EQ(target.Doc().GetSelectedPoints().size(), static_cast<std::size_t>(c.points));
        // The number order holds every pasted point: the lowest and highest are found.
        EXPECT_EQ(target.Store().GetLowestNumber(), 1);
        EXPECT_EQ(target.Store().GetHighestNumber(), c.points);
        EXPECT_NE(target.Store().FindByNumber(c.points / 2), kNotFound);
        const std::vector<std::string>& status = ui_.StatusTexts();
        EXPECT_NE(std::find(status.begin(), status.end(), "10 of " + std::to_string(c.points)), status.end());
    }
}

// Kerb and kerb are two source folders, asked about one by one; their targets that differ only in
// case are one folder of the job (folder names are kept in lower case).
TEST_F(JobClipboardTest, FoldersDifferingInCaseAreAskedApartAndMergeByTheirTargets)
{
    JobBlock block;
    block.strings.push_back({"Kerb", "a", 1, 1, {{0, 1}}});
    block.strings.push_back({"kerb", "b", 1, 1, {{0, 2}}});
    // Kerb comes up again after kerb. Its target is already known by then, so the prompt is not
    // shown a third time.
    block.strings.push_back({"Kerb", "c", 1, 1, {{0, 3}}});
    clipboard_.offered = WriteJobBlock(block);
    folders_.targets = {{"Kerb", "Edge"}, {"kerb", "EDGE"}};

    target_.Doc().OnPaste();

    EXPECT_THAT(folders_.asked, ElementsAre("Kerb", "kerb"));
    // The vertices name points 1 to 3, which the job does not hold; the strings are stored with
    // those numbers all the same.
    EXPECT_THAT(ContentsOf(target_).strings,
                ElementsAre(std::pair(std::string("edge/a"), std::vector<std::pair<int, int>>{{1, 0}}),
                            std::pair(std::string("edge/b"), std::vector<std::pair<int, int>>{{2, 0}}),
                            std::pair(std::string("edge/c"), std::vector<std::pair<int, int>>{{3, 0}})));
}

TEST_F(JobClipboardTest, ATargetFolderNameThatCannotNameAFileKeepsTheSourceName)
{
    JobBlock block;
    block.strings.push_back({"kerb", "a", 1, 1, {{0, 1}}});
    clipboard_.offered = WriteJobBlock(block);
    // Taken as a file name this target would lead two folders up, so it is refused with a message
    // and the string goes to a folder of the source name instead.
    folders_.targets = {{"kerb", "../../etc"}};
    target_.Doc().OnPaste();
    EXPECT_THAT(ui_.Messages(), ElementsAre(HasSubstr("cannot name a string folder")));
    EXPECT_NE(target_.Doc().FindStringFolder("kerb"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(target_.Folder().Path().parent_path().parent_path() / "etc.job"));
}

}  // namespace
}  // namespace qm::test
