/*
 * Checks how a CQm1Doc keeps its selections of points, strings and triangles, and what the select,
 * clear, delete and swap commands do with them. A shared fixture opens an empty job whose surface
 * model is a fake, and small helpers fill it with points, string folders and triangles. The tests
 * then call the document and compare three kinds of result: the selection itself, the stored data
 * that is left, and what was reported outward. That last part is read from the hints a recording
 * view received, the messages and status texts held by the scripted UI, and the questions put to a
 * scripted prompt. Expected lists are compared in order, so the sequence of deletions, prompts and
 * hints is part of what is tested.
 */
#include "document/Qm1Doc.h"

#include "RecordingJobView.h"
#include "document/JobView.h"
#include "jobdb/StringFolder.h"
#include "testing/CaseName.h"
#include "testing/FakeSurfaceModel.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedDeletePointsPrompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opens the job before the test body and closes it afterwards. Members are destroyed in reverse
// order of declaration, so ui_ and folder_ outlive doc_, while view_ goes before it and therefore
// has to be detached in TearDown.
class DocumentSelectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reader has to be registered before OnOpenDocument, because opening the job is what
        // makes the document ask for its surface model. The lambda captures the fixture, so
        // TearDown must unregister it before this object goes away.
        JobPartReaders::Register(JobPart::SurfaceModel, [this](CQm1Doc&) -> std::unique_ptr<JobPartData> {
            auto model = std::make_unique<FakeSurfaceModel>();
            // Keeps a plain pointer for the test before ownership leaves with the returned
            // unique_ptr. The pointer is good just as long as the new owner keeps the model.
            model_ = model.get();
            return model;
        });
        WriteBytes(folder_ / "db.job", {});
        ASSERT_TRUE(doc_.OnOpenDocument(folder_.Folder() + "db.job"));
        // Proves that the reader really ran during the open; the next check proves that the
        // document uses this very model and not a copy or another one.
        ASSERT_NE(model_, nullptr);
        ASSERT_EQ(doc_.GetSurfaceModel(), model_);
        doc_.AddView(&view_);
        // Drops what opening the job may have reported, so that a test's message and status lists
        // start empty.
        ui_.ClearRecords();
    }

    void TearDown() override
    {
        // The view is detached before closing, so it is no longer attached when it is destroyed
        // ahead of doc_.
        doc_.RemoveView(&view_);
        EXPECT_TRUE(doc_.OnCloseDocument());
        JobPartReaders::Unregister(JobPart::SurfaceModel);
    }

    void AddPoint(int number, double easting = 0.0, double northing = 0.0)
    {
        PointValues values;
        values.easting = easting;
        values.northing = northing;
        // A failed ASSERT leaves just this helper, not the calling test, which would run on
        // without the point.
        ASSERT_NE(doc_.m_pointStore.addpoints(0, number, values, true), kNotFound);
    }

    // A folder of the job with the strings given by their vertices (a negative number is an arc
    // centre); string k is named "s<k>".
    CStringFolder* AddFolder(const std::string& name, const std::vector<std::vector<int>>& strings)
    {
        auto folder = std::make_unique<CStringFolder>();
        EXPECT_TRUE(folder->SetName(name));
        // The raw pointer is taken before the move empties the unique_ptr. The strings are added
        // through it afterwards, so the helper relies on the document keeping this same object;
        // give each folder of a test its own name.
        CStringFolder* added = folder.get();
        doc_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        for (std::size_t k = 0; k < strings.size(); ++k) {
            added->AddString("s" + std::to_string(k), 1, 1);
            // AppendVertex takes no string index, so the vertices must follow directly on the
            // AddString of their string. The sign carries the arc flag: -3 becomes point 3 with
            // kVertexArcClockwise, while 3 becomes point 3 with flags 0.
            for (const int vertex : strings[k])
                added->AppendVertex(vertex < 0 ? -vertex : vertex,
                                    vertex < 0 ? kVertexArcClockwise : std::uint8_t{0});
        }
        return added;
    }

    // Lists the names in index order. AddFolder gives string k the name "s<k>", so after a removal
    // the names still tell which strings survived although their indexes have shifted.
    std::vector<std::string> StringIds(const CStringFolder& folder)
    {
        std::vector<std::string> ids;
        for (int s = 0; s < folder.GetStore().GetStringCount(); ++s)
            ids.push_back(folder.GetStringId(s));
        return ids;
    }

    bool IsLive(int number) { return doc_.m_pointStore.FindByNumber(number) != kNotFound; }

    // Triangles (1,2,3) and (2,3,4) over stored points on a unit square.
    void AddTwoTriangles()
    {
        // The shared side runs from point 2 at (1,0) to point 3 at (0,1), which is the line x + y
        // = 1. Triangle 0 lies below it and triangle 1 above it.
        const double positions[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int number = 1; number <= 4; ++number) {
            // The coordinates go to both places: the fake model needs them to find a triangle at a
            // position, and the point store must hold the points for a swap to find their records.
            model_->SetPosition(number, positions[number - 1][0], positions[number - 1][1]);
            AddPoint(number, positions[number - 1][0], positions[number - 1][1]);
        }
        model_->Add({1, 2, 3});
        model_->Add({2, 3, 4});
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    FakeSurfaceModel* model_ = nullptr;
    RecordingJobView view_;
};

// --- Points ---------------------------------------------------------------------------------------

TEST_F(DocumentSelectionsTest, SelectAndClearPoints)
{
    // A point may be selected twice, and both entries are kept. Repeats matter later: sorting
    // merges them and intersecting looks for them.
    EXPECT_EQ(doc_.SelectPoint(8), 1);
    EXPECT_EQ(doc_.SelectPoint(8), 1);
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(8, 8));
    doc_.ClearPointSelection();
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());
    EXPECT_THAT(view_.hints, IsEmpty());

    doc_.SelectPoint(3);
    // Both ways of clearing empty the list, but the command also tells the views;
    // ClearPointSelection above left the hints empty.
    doc_.OnClearPointSelection();
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());
    EXPECT_THAT(view_.hints, ElementsAre(kHintPointSelection));
}

TEST_F(DocumentSelectionsTest, SelectAllPointsTakesLivePointsInRecordOrder)
{
    AddPoint(5);
    AddPoint(3);
    AddPoint(9);
    ASSERT_EQ(doc_.m_pointStore.DeletePoint(3, true), 0);
    // No point 77 exists. Its absence from the result shows that the command replaces the old
    // selection instead of adding to it.
    doc_.SelectPoint(77);
    doc_.OnSelectAllPoints();
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(5, 9));
    EXPECT_THAT(view_.hints, ElementsAre(kHintPointSelection));
}

TEST_F(DocumentSelectionsTest, SelectPointsOnStringsKeepsRepeatsAndSkipsMissingPoints)
{
    AddPoint(1);
    AddPoint(2);
    AddPoint(3);
    CStringFolder* folder = AddFolder("roads", {{1, 2, 99, 1}, {3}});
    doc_.ToggleStringSelection(folder, 1);
    doc_.ToggleStringSelection(folder, 0);
    doc_.SelectPoint(2);
    doc_.SelectPointsOnStrings();
    // The earlier selection stays in front, giving 2. The strings follow in the order they were
    // toggled: string 1 gives 3, then string 0 gives 1, 2, 1, with the missing point 99 left out.
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(2, 3, 1, 2, 1));
    EXPECT_THAT(view_.hints, ElementsAre(kHintPointSelection));
}

TEST_F(DocumentSelectionsTest, SortAndIntersectWorkOnTheSelection)
{
    for (const int number : {7, 3, 7, 5})
        doc_.SelectPoint(number);
    doc_.SortPointSelection(0, false);
    // Sorting 7, 3, 7, 5 also merges the two 7s. The wait cursor depth checked next must be back
    // at 0, so a wait cursor shown for the sort has been taken down again.
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(3, 5, 7));
    EXPECT_EQ(ui_.WaitCursorDepth(), 0);

    for (const int number : {5, 9})
        doc_.SelectPoint(number);
    // Intersecting keeps the numbers that occur more than once. The list is now 3, 5, 7, 5, 9, so
    // one 5 remains; had the sort left both 7s in, 7 would have counted as well.
    doc_.IntersectPointSelection();
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(5));
}

// --- Strings --------------------------------------------------------------------------------------

TEST_F(DocumentSelectionsTest, ToggleTwiceLeavesTheSelectionAsItWas)
{
    CStringFolder* folder = AddFolder("roads", {{1}, {2}, {3}});
    CStringFolder* other = AddFolder("fences", {{1}, {2}});
    doc_.ToggleStringSelection(folder, 2);
    // A copy, not a reference, so the toggles that follow can't change the value compared against.
    const std::vector<SelectedString> before = doc_.GetSelectedStrings();

    // The return value tells the new state: 1 when the string was added, 0 when it was taken out.
    EXPECT_EQ(doc_.ToggleStringSelection(other, 1), 1);
    EXPECT_EQ(doc_.GetSelectedStrings().size(), 2u);
    EXPECT_EQ(doc_.ToggleStringSelection(other, 1), 0);
    EXPECT_EQ(doc_.GetSelectedStrings(), before);

    // The same index in another folder is another string.
    EXPECT_EQ(doc_.ToggleStringSelection(other, 2), 1);
    EXPECT_EQ(doc_.ToggleStringSelection(folder, 2), 0);
    EXPECT_EQ(doc_.GetSelectedStrings(), (std::vector<SelectedString>{{other, 2}}));
}

TEST_F(DocumentSelectionsTest, SelectAllStringsSkipsInvisibleStringsInEveryFolder)
{
    CStringFolder* roads = AddFolder("roads", {{1}, {2}, {3}});
    CStringFolder* fences = AddFolder("fences", {{1}, {2}, {3}});
    roads->GetStore().SetStringVisible(1, 0);
    fences->GetStore().SetStringVisible(0, 0);
    fences->GetStore().SetStringVisible(2, 0);
    // Selects an invisible string beforehand, to show that selecting all starts from an empty
    // list. The result runs folder by folder, by index within each folder.
    doc_.ToggleStringSelection(fences, 0);

    doc_.OnSelectAllStrings();
    EXPECT_EQ(doc_.GetSelectedStrings(), (std::vector<SelectedString>{{roads, 0}, {roads, 2}, {fences, 1}}));
    EXPECT_THAT(view_.hints, ElementsAre(kHintStringSelection));

    doc_.ClearStringSelection();
    EXPECT_THAT(doc_.GetSelectedStrings(), IsEmpty());
    doc_.ToggleStringSelection(roads, 0);
    doc_.OnClearStringSelection();
    EXPECT_THAT(doc_.GetSelectedStrings(), IsEmpty());
    // The second hint comes from OnClearStringSelection; ClearStringSelection and the toggle
    // between them sent none.
    EXPECT_THAT(view_.hints, ElementsAre(kHintStringSelection, kHintStringSelection));
}

// --- Deleting strings -----------------------------------------------------------------------------

TEST_F(DocumentSelectionsTest, DeletingStringsTwoAndFiveRemovesFiveFirst)
{
    CStringFolder* folder = AddFolder("roads", {{1}, {2}, {3}, {4}, {5}, {6}, {7}});
    ScriptedDeletePointsPrompt prompt;
    // One choice is queued for each string to be deleted. An empty choice has its switches off, so
    // the string goes and its points are left alone.
    prompt.QueueChoice({});
    prompt.QueueChoice({});
    doc_.ToggleStringSelection(folder, 2);
    doc_.ToggleStringSelection(folder, 5);
    doc_.DeleteSelectedStrings(true);
    EXPECT_THAT(prompt.asked, ElementsAre("roads/s5", "roads/s2"));
    EXPECT_THAT(StringIds(*folder), ElementsAre("s0", "s1", "s3", "s4", "s6"));
    EXPECT_THAT(doc_.GetSelectedStrings(), IsEmpty());
    EXPECT_THAT(view_.hints, ElementsAre(kHintStringSelection));
}

// Selections hold folder and index, so removing a string has to drop its own entry and lower the
// higher indexes of that folder, or the entries would name other strings.
TEST_F(DocumentSelectionsTest, RemovingAStringKeepsTheSelectionOnTheSameStrings)
{
    CStringFolder* roads = AddFolder("roads", {{1}, {2}, {3}, {4}});
    CStringFolder* fences = AddFolder("fences", {{1}, {2}, {3}});
    for (const int s : {0, 1, 3})
        doc_.ToggleStringSelection(roads, s);
    doc_.ToggleStringSelection(fences, 2);
    doc_.RemoveString(roads, 1);
    EXPECT_THAT(StringIds(*roads), ElementsAre("s0", "s2", "s3"));
    // roads s1 is forgotten, roads s3 is now at 2, and the other folder's index 2 stays.
    EXPECT_THAT(doc_.GetSelectedStrings(),
                ElementsAre(SelectedString{roads, 0}, SelectedString{roads, 2}, SelectedString{fences, 2}));
    for (const SelectedString& entry : doc_.GetSelectedStrings())
        EXPECT_NE(entry.folder->GetStringId(entry.stringIndex), "s1");

    // An index outside the folder removes nothing.
    doc_.RemoveString(roads, 3);
    // Three strings are left with indexes 0 to 2, so the calls try the first index past the end
    // and the one before the start.
    doc_.RemoveString(roads, -1);
    EXPECT_THAT(StringIds(*roads), ElementsAre("s0", "s2", "s3"));
    EXPECT_EQ(doc_.GetSelectedStrings().size(), 3u);
}

// One setting of the prompt and the points it should remove. The switches of the choice are, in
// order, arc centres, end points, other points, and repeat for the remaining strings. List the
// deleted numbers in ascending order, since the test collects them by counting up from 1.
struct DeletePointsCase {
    const char* name;
    DeletePointsChoice choice;
    std::vector<int> deleted;
};

class DeleteStringPointsTest : public DocumentSelectionsTest,
                               public ::testing::WithParamInterface<DeletePointsCase> {};

TEST_P(DeleteStringPointsTest, SwitchesChooseWhichPointsGo)
{
    for (int number = 1; number <= 5; ++number)
        AddPoint(number, number, 0);
    // Vertex 2 (point 3) is an arc centre; points 1 and 5 are the ends.
    CStringFolder* folder = AddFolder("roads", {{1, 2, -3, 4, 5}});
    ScriptedDeletePointsPrompt prompt;
    prompt.QueueChoice(GetParam().choice);
    doc_.ToggleStringSelection(folder, 0);
    doc_.DeleteSelectedStrings(true);

    // The string itself goes in every case, even with the switches off; they decide just about its
    // points.
    EXPECT_EQ(folder->GetStore().GetStringCount(), 0);
    std::vector<int> deleted;
    for (int number = 1; number <= 5; ++number)
        if (!IsLive(number))
            deleted.push_back(number);
    EXPECT_EQ(deleted, GetParam().deleted);
}

// The three point switches cover separate groups of the string 1, 2, -3, 4, 5: centre 3, ends 1
// and 5, others 2 and 4. Together they make up the whole string, as the last case shows.
INSTANTIATE_TEST_SUITE_P(DocumentSelections, DeleteStringPointsTest,
                         ::testing::Values(DeletePointsCase{"None", {}, {}},
                                           DeletePointsCase{"Centres", {true, false, false, false}, {3}},
                                           DeletePointsCase{"Ends", {false, true, false, false}, {1, 5}},
                                           DeletePointsCase{"Others", {false, false, true, false}, {2, 4}},
                                           DeletePointsCase{
                                               "All", {true, true, true, false}, {1, 2, 3, 4, 5}}),
                         CaseName());

// With one vertex the first and last point are the same, and the end switch does not delete it,
// although the string goes.
TEST_F(DocumentSelectionsTest, EndPointsOfASinglePointStringAreKept)
{
    AddPoint(1);
    CStringFolder* folder = AddFolder("roads", {{1}});
    ScriptedDeletePointsPrompt prompt;
    prompt.QueueChoice({false, true, false, false});
    doc_.ToggleStringSelection(folder, 0);
    doc_.DeleteSelectedStrings(true);
    EXPECT_EQ(folder->GetStore().GetStringCount(), 0);
    EXPECT_TRUE(IsLive(1));
}

TEST_F(DocumentSelectionsTest, RepeatAllAsksOnceAndCancelStopsTheLoop)
{
    for (int number = 1; number <= 6; ++number)
        AddPoint(number);
    CStringFolder* folder = AddFolder("roads", {{1, 2}, {3, 4}, {5, 6}});
    {
        ScriptedDeletePointsPrompt prompt;
        // The last switch repeats the answer, so the one question is for s2, the highest index.
        // Each string has two vertices, both of them ends, so the end switch alone removes points
        // 1 to 6.
        prompt.QueueChoice({false, true, false, true});
        doc_.OnSelectAllStrings();
        doc_.DeleteSelectedStrings(true);
        EXPECT_THAT(prompt.asked, ElementsAre("roads/s2"));
        EXPECT_THAT(StringIds(*folder), IsEmpty());
        for (int number = 1; number <= 6; ++number)
            EXPECT_FALSE(IsLive(number)) << number;
    }

    CStringFolder* kept = AddFolder("fences", {{1}, {2}});
    // No choice is queued this time, which stands for the user cancelling. The loop stops at its
    // first question, so s1 and s0 both stay, yet the selection is cleared and the views are told.
    ScriptedDeletePointsPrompt prompt;
    doc_.OnSelectAllStrings();
    // Forgets the hints of the commands above, so that the check below sees just the one from the
    // deletion.
    view_.hints.clear();
    doc_.DeleteSelectedStrings(true);
    EXPECT_THAT(prompt.asked, ElementsAre("fences/s1"));
    EXPECT_THAT(StringIds(*kept), ElementsAre("s0", "s1"));
    EXPECT_THAT(doc_.GetSelectedStrings(), IsEmpty());
    EXPECT_THAT(view_.hints, ElementsAre(kHintStringSelection));
}

// --- Delete ---------------------------------------------------------------------------------------

TEST_F(DocumentSelectionsTest, DeleteWithNothingSelectedComplainsUnlessSilent)
{
    doc_.OnDeleteSelected();
    EXPECT_THAT(ui_.Messages(), ElementsAre("No points selected - nothing to delete"));
    EXPECT_THAT(view_.hints, IsEmpty());

    ui_.ClearRecords();
    // Silent mode suppresses the complaint; in both modes an empty selection leads to no hint.
    doc_.m_silentDelete = 1;
    doc_.OnDeleteSelected();
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_THAT(view_.hints, IsEmpty());
}

TEST_F(DocumentSelectionsTest, DeleteWithOnlyTrianglesSelected)
{
    for (int t = 0; t < 5; ++t)
        model_->Add({t + 1, t + 2, t + 3});
    ASSERT_EQ(doc_.AddTriangleToSelection(1), 1);
    ASSERT_EQ(doc_.AddTriangleToSelection(4), 4);
    ASSERT_EQ(doc_.AddTriangleToSelection(2), 2);

    doc_.OnDeleteSelected();
    // Selected as 1, 4, 2 but deleted from the highest index down. Triangles 0 and 3 remain, and
    // the model is saved once for the whole batch, not once per triangle.
    EXPECT_THAT(model_->deletedOrder, ElementsAre(4, 2, 1));
    EXPECT_THAT(model_->LiveTriangles(),
                ElementsAre(std::array<int, 3>{1, 2, 3}, std::array<int, 3>{4, 5, 6}));
    EXPECT_EQ(model_->saves, 1);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_THAT(ui_.Questions(), IsEmpty());
    EXPECT_THAT(doc_.GetSelectedTriangles(), IsEmpty());
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());
    // A triangle change is announced with the string hint, as there is no separate one here, and
    // the point hint follows although no point was selected.
    EXPECT_THAT(view_.hints, ElementsAre(kHintStringSelection, kHintPointSelection));
}

TEST_F(DocumentSelectionsTest, DeletePointsSetsTheNextNumberAfterTheHighestLivePoint)
{
    for (const int number : {3, 7, 12, 40})
        AddPoint(number);
    // Point 99 does not exist and the second 40 is already deleted when its turn comes; the
    // command passes over both.
    for (const int number : {40, 7, 99, 40})
        doc_.SelectPoint(number);
    doc_.OnDeleteSelected();

    EXPECT_TRUE(IsLive(3));
    EXPECT_FALSE(IsLive(7));
    EXPECT_TRUE(IsLive(12));
    EXPECT_FALSE(IsLive(40));
    // The highest live number is then 12, so the next is 13: deleting 40 lowers the counter, and
    // the number shown in the UI follows it.
    EXPECT_EQ(doc_.GetNextPointNumber(), 13);
    EXPECT_THAT(ui_.PointNumbersShown(), ElementsAre(13));
    EXPECT_THAT(ui_.StatusTexts(), ElementsAre("Please wait", ""));
    EXPECT_EQ(ui_.WaitCursorDepth(), 0);
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());
    EXPECT_THAT(view_.hints, ElementsAre(kHintPointSelection));
}

TEST_F(DocumentSelectionsTest, DeleteGivesUpOnAPointOfALockedLayer)
{
    AddPoint(4);
    AddPoint(5);
    CPointStore& store = doc_.m_pointStore;
    const int layer = store.SetLayerByName(store.FindByNumber(5), "LOCKED");
    ASSERT_NE(layer, kLayerTableFull);
    store.LockLayer(layer);
    // The locked point is selected first, so point 4 going shows that a refusal skips one point
    // and does not end the loop. Point 5 stays and is the highest, hence next number 6.
    doc_.SelectPoint(5);
    doc_.SelectPoint(4);
    doc_.OnDeleteSelected();
    EXPECT_FALSE(IsLive(4));
    EXPECT_TRUE(IsLive(5));
    EXPECT_EQ(doc_.GetNextPointNumber(), 6);
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());
}

TEST_F(DocumentSelectionsTest, SilentDeleteRemovesStringsWithoutAskingAndClearsTheirSelection)
{
    for (int number = 1; number <= 4; ++number)
        AddPoint(number);
    CStringFolder* folder = AddFolder("roads", {{1, 2}, {3, 4}, {1, 4}});
    // Stays without a choice; it is here to record a question if one were asked.
    ScriptedDeletePointsPrompt prompt;
    doc_.m_silentDelete = 1;
    doc_.ToggleStringSelection(folder, 0);
    doc_.ToggleStringSelection(folder, 2);
    doc_.SelectPoint(3);
    doc_.OnDeleteSelected();

    EXPECT_THAT(prompt.asked, IsEmpty());
    EXPECT_THAT(StringIds(*folder), ElementsAre("s1"));
    EXPECT_THAT(doc_.GetSelectedStrings(), IsEmpty());
    // Point 1 belongs to both deleted strings and still lives, since silent deletion leaves the
    // strings' points alone. Point 3 goes because it was selected itself, even though s1 uses it.
    EXPECT_TRUE(IsLive(1));
    EXPECT_FALSE(IsLive(3));
    EXPECT_THAT(view_.hints, ElementsAre(kHintStringSelection, kHintPointSelection));
}

// --- Triangles ------------------------------------------------------------------------------------

TEST_F(DocumentSelectionsTest, SelectTriangleAtAddsTheTriangleOnce)
{
    AddTwoTriangles();
    // 0.9 + 0.9 is above 1, so this hits triangle 1. The next position lies in the same triangle
    // and gives -1 as a repeat; (5, 5) gives -1 because no triangle is there.
    EXPECT_EQ(doc_.SelectTriangleAt(0.9, 0.9), 1);
    EXPECT_EQ(doc_.SelectTriangleAt(0.8, 0.95), -1);
    EXPECT_EQ(doc_.SelectTriangleAt(0.1, 0.1), 0);
    EXPECT_EQ(doc_.SelectTriangleAt(5.0, 5.0), -1);
    EXPECT_THAT(doc_.GetSelectedTriangles(), ElementsAre(1, 0));
    doc_.SortTriangleSelection();
    EXPECT_THAT(doc_.GetSelectedTriangles(), ElementsAre(0, 1));
}

TEST_F(DocumentSelectionsTest, AddTriangleRefusesNoneRepeatsAndIndexesOutsideTheModel)
{
    AddTwoTriangles();
    EXPECT_EQ(doc_.AddTriangleToSelection(-1), -1);
    EXPECT_EQ(doc_.AddTriangleToSelection(1), 1);
    EXPECT_EQ(doc_.AddTriangleToSelection(1), -1);
    // The model holds indexes 0 and 1, so 2 is the first one outside. A triangle marked deleted is
    // refused too, though its index is in range.
    EXPECT_EQ(doc_.AddTriangleToSelection(2), -1);
    model_->triangles[0].deleted = true;
    EXPECT_EQ(doc_.AddTriangleToSelection(0), -1);
    EXPECT_THAT(doc_.GetSelectedTriangles(), ElementsAre(1));

    doc_.OnClearTriangleSelection();
    EXPECT_THAT(doc_.GetSelectedTriangles(), IsEmpty());
    EXPECT_THAT(view_.hints, ElementsAre(kHintStringSelection));
}

// Triangle indexes mean something just for the model state they were picked in. After Touch the
// old selection counts as empty for reading, deleting and swapping alike, so a command can't act
// on triangles the user did not choose.
TEST_F(DocumentSelectionsTest, ASelectionOfAnEarlierModelIsDropped)
{
    AddTwoTriangles();
    doc_.AddTriangleToSelection(0);
    doc_.AddTriangleToSelection(1);
    // The model is formed again: indexes 0 and 1 now name other triangles.
    model_->Touch();
    EXPECT_THAT(doc_.GetSelectedTriangles(), IsEmpty());

    doc_.AddTriangleToSelection(1);
    model_->Touch();
    doc_.OnDeleteSelected();
    EXPECT_THAT(model_->deletedOrder, IsEmpty());
    EXPECT_EQ(model_->saves, 0);
    EXPECT_THAT(ui_.Messages(), ElementsAre("No points selected - nothing to delete"));

    doc_.AddTriangleToSelection(0);
    doc_.AddTriangleToSelection(1);
    model_->Touch();
    doc_.OnSwapTriangleSides();
    EXPECT_THAT(model_->deletedOrder, IsEmpty());
    EXPECT_EQ(model_->GetCount(), 2);

    // A selection made after the change is kept.
    EXPECT_EQ(doc_.AddTriangleToSelection(1), 1);
    EXPECT_THAT(doc_.GetSelectedTriangles(), ElementsAre(1));
}

// Triangles (1,2,3) and (2,3,4) share side 2-3. The swap replaces it with 1-4, the line between
// the two corners they don't share, giving (1,2,4) and (4,3,1).
TEST_F(DocumentSelectionsTest, SwapReplacesTheCommonSide)
{
    AddTwoTriangles();
    doc_.AddTriangleToSelection(1);
    doc_.AddTriangleToSelection(0);
    doc_.OnSwapTriangleSides();

    EXPECT_THAT(model_->deletedOrder, ElementsAre(1, 0));
    EXPECT_THAT(model_->LiveTriangles(),
                ElementsAre(std::array<int, 3>{1, 2, 4}, std::array<int, 3>{4, 3, 1}));
    CPointStore& store = doc_.m_pointStore;
    // Deleted triangles keep their places, so the new ones land at indexes 2 and 3. Their record
    // fields must match the store's records for the same points, in the same corner order.
    EXPECT_EQ(
        model_->triangles[2].records,
        (std::array<std::uint16_t, 3>{store.FindByNumber(1), store.FindByNumber(2), store.FindByNumber(4)}));
    EXPECT_EQ(
        model_->triangles[3].records,
        (std::array<std::uint16_t, 3>{store.FindByNumber(4), store.FindByNumber(3), store.FindByNumber(1)}));
    EXPECT_EQ(model_->saves, 1);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_THAT(doc_.GetSelectedTriangles(), IsEmpty());
    EXPECT_THAT(view_.hints, ElementsAre(kHintStringSelection, kHintJobData));
}

struct SwapRefusalCase {
    const char* name;
    std::array<int, 3> first;
    std::array<int, 3> second;
    const char* message;
};

class SwapRefusalTest : public DocumentSelectionsTest,
                        public ::testing::WithParamInterface<SwapRefusalCase> {};

// A refusal has to come before the first deletion, otherwise the model would lose triangles
// without replacements. The selection stays too, and neither a save nor a hint follows.
TEST_P(SwapRefusalTest, NothingChanges)
{
    for (int number = 1; number <= 5; ++number)
        AddPoint(number);
    model_->Add(GetParam().first);
    model_->Add(GetParam().second);
    doc_.AddTriangleToSelection(0);
    doc_.AddTriangleToSelection(1);
    doc_.OnSwapTriangleSides();
    EXPECT_THAT(ui_.Messages(), ElementsAre(GetParam().message));
    EXPECT_THAT(model_->deletedOrder, IsEmpty());
    EXPECT_THAT(model_->LiveTriangles(), ElementsAre(GetParam().first, GetParam().second));
    EXPECT_EQ(model_->saves, 0);
    EXPECT_THAT(doc_.GetSelectedTriangles(), ElementsAre(0, 1));
    EXPECT_THAT(view_.hints, IsEmpty());
}

// The pairs share three, one, no and two points. Just the last has a common side to swap, but it
// fails because point 6 was not added to the store, which holds 1 to 5.
INSTANTIATE_TEST_SUITE_P(
    DocumentSelections, SwapRefusalTest,
    ::testing::Values(
        SwapRefusalCase{"SamePoints", {1, 2, 3}, {3, 1, 2}, "Can't swap these triangles"},
        SwapRefusalCase{
            "OneCommonPoint", {1, 2, 3}, {3, 4, 5}, "Triangles selected don't have a common side"},
        SwapRefusalCase{"NoCommonPoint", {1, 2, 3}, {4, 5, 6}, "Triangles selected don't have a common side"},
        SwapRefusalCase{"MissingPoint", {1, 2, 3}, {2, 3, 6}, "Error creating new triangles"}),
    CaseName());

}  // namespace
}  // namespace qm::test
