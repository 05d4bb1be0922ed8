/*
 * Runs the string editing commands on small jobs and checks what they leave behind: the vertices
 * of the strings, the selection, the points stored and the messages shown. A command such as
 * CCloseStrings does all its work in its constructor, so a test must set up the selection and
 * queue the answers before it builds the object. The remaining commands are plain functions or
 * methods of the document. Vertices are compared as point numbers, or as number and arc flag where
 * the turning of an arc matters.
 */
#include "StringOperationsTesting.h"
#include "document/JobView.h"
#include "edit/AlterStrings.h"
#include "edit/ArcRadiusPrompt.h"
#include "edit/CloseStrings.h"
#include "edit/DropPointsFromStrings.h"
#include "edit/JoinStringsPreview.h"
#include "edit/ReplacePointsWithArcs.h"
#include "testing/ScriptedAddPointPrompt.h"

#include <gmock/gmock.h>

#include <deque>

namespace qm::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The arc radius dialog: the radii queued, else Cancel; what it was shown.
class ScriptedArcRadius final : public ArcRadiusPrompt {
public:
    std::optional<double> Ask(double proposed, double maximum) override
    {
        // Recorded before the answer is chosen, so a cancelled call counts in shown as well.
        shown.emplace_back(proposed, maximum);
        if (radii.empty())
            return std::nullopt;
        const double radius = radii.front();
        radii.pop_front();
        return radius;
    }

    // Taken from the front, one for each call; a radius left over shows that the dialog was not
    // asked again.
    std::deque<double> radii;
    std::vector<std::pair<double, double>> shown;

private:
    // Declared after the queues, so it is destroyed before them and no call can reach them once
    // they are gone.
    ScopedInstall<ArcRadiusPrompt> install_{*this};
};

using StringCommandsTest = StringOperationsTest;

// --- Close a string -------------------------------------------------------------------------------

TEST_F(StringCommandsTest, CloseAppendsTheFirstPointToOpenStringsAfterTheQuestion)
{
    AddPointsAlongLine(3);
    // An open string, one that already ends on its first point, and one of a single point. Only
    // the first can be closed.
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3}, {1, 2, 3, 1}, {2}});
    for (int s = 0; s < 3; ++s)
        job_.Doc().ToggleStringSelection(lots, s);
    ui_.QueueAnswer(Answer::Ok);
    CCloseStrings close(job_.Doc());
    ASSERT_EQ(ui_.Questions().size(), 1u);
    // The count takes in every selected string, also the two that will stay as they are.
    EXPECT_EQ(ui_.Questions()[0].text, " Are you sure you wish to close   3 strings");
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3, 1));
    EXPECT_THAT(Numbers(*lots, 1), ElementsAre(1, 2, 3, 1));
    EXPECT_THAT(Numbers(*lots, 2), ElementsAre(2));
    EXPECT_THAT(job_.Doc().GetSelectedStrings(), IsEmpty());
}

TEST_F(StringCommandsTest, CloseCancelledEmptiesTheSelectionAndWithoutOneSaysSo)
{
    AddPointsAlongLine(3);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3}});
    {
        // Nothing is selected yet, so the command says so and asks nothing.
        CCloseStrings close(job_.Doc());
    }
    EXPECT_THAT(ui_.Messages(), ElementsAre("You need to select a string/strings first"));
    EXPECT_THAT(ui_.Questions(), IsEmpty());

    job_.Doc().ToggleStringSelection(lots, 0);
    ui_.QueueAnswer(Answer::Cancel);
    {
        CCloseStrings close(job_.Doc());
    }
    // Cancel keeps the string open, yet the selection is emptied just as after OK.
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3));
    EXPECT_THAT(job_.Doc().GetSelectedStrings(), IsEmpty());
}

// --- Drop points from strings ---------------------------------------------------------------------

TEST_F(StringCommandsTest, DropTakesTheSelectedPointsOutOfVisibleStrings)
{
    AddPointsAlongLine(5);
    // Without 2 and 4 the strings become {1, 3}, {}, {} and {3, 5}. The two emptied ones are
    // removed, so the last string moves from index 3 to index 1.
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3, 2}, {2, 4}, {2}, {3, 4, 5}});
    CStringFolder* hidden = job_.AddFolder("hidden", {{1, 2, 3}});
    // A string that is not visible keeps its vertices, though it uses point 2 as well.
    hidden->GetStore().SetStringVisible(0, 0);
    // The selection holds indexes, so removing strings 1 and 2 must shift the entry for 3 down to
    // 1, or it would name a string that is gone.
    job_.Doc().ToggleStringSelection(lots, 0);
    job_.Doc().ToggleStringSelection(lots, 3);
    job_.Doc().SelectPoint(2);
    job_.Doc().SelectPoint(4);

    CDropPointsFromStrings drop(job_.Doc());

    // The string of 2 alone is gone; the selection still names 1-3 and 3-5.
    ASSERT_EQ(lots->GetStore().GetStringCount(), 2);
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 3));
    EXPECT_THAT(Numbers(*lots, 1), ElementsAre(3, 5));
    EXPECT_THAT(job_.Doc().GetSelectedStrings(),
                ElementsAre(SelectedString{lots, 0}, SelectedString{lots, 1}));
    EXPECT_THAT(Numbers(*hidden, 0), ElementsAre(1, 2, 3));
    // The points stay selected and in the job; only the strings let go of them.
    EXPECT_THAT(job_.Doc().GetSelectedPoints(), ElementsAre(2, 4));
    EXPECT_THAT(ui_.Questions(), IsEmpty());
}

TEST_F(StringCommandsTest, DropFindsSmallAndVeryLargeNumbers)
{
    // The remainder keeps the eastings small: 1, 2, 3 and, for 20000000, 0.
    for (const int number : {1, 2, 3, 20000000})
        job_.Add(number, number % 100, 0.0);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 20000000, 2, 3}});
    job_.Doc().SelectPoint(20000000);
    {
        CDropPointsFromStrings drop(job_.Doc());
    }
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3));
    // The first drop left 20000000 selected, so this run works with both numbers, of which only 3
    // is still in the string.
    job_.Doc().SelectPoint(3);
    {
        CDropPointsFromStrings drop(job_.Doc());
    }
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2));
}

TEST_F(StringCommandsTest, DropAsksFirstWhenMoreThanTenPointsAreSelected)
{
    AddPointsAlongLine(11);
    // The first string loses all its vertices, the second only point 1. Eleven selected points are
    // just over the limit of ten.
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 12}});
    for (int number = 1; number <= 11; ++number)
        job_.Doc().SelectPoint(number);
    ui_.QueueAnswer(Answer::Cancel);
    {
        CDropPointsFromStrings drop(job_.Doc());
    }
    EXPECT_THAT(ui_.Questions(),
                ElementsAre(::testing::Field(&ScriptedUiServices::Question::text,
                                             "Are you sure. More than 10 points are selected!")));
    // Cancel must leave both strings standing.
    EXPECT_EQ(lots->GetStore().GetStringCount(), 2);

    ui_.QueueAnswer(Answer::Ok);
    {
        CDropPointsFromStrings drop(job_.Doc());
    }
    ASSERT_EQ(lots->GetStore().GetStringCount(), 1);
    // One vertex is enough for a string to stay; only the string left with none is removed.
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(12));

    job_.Doc().ClearPointSelection();
    {
        CDropPointsFromStrings drop(job_.Doc());
    }
    // The earlier runs share this record, so only the last message is looked at.
    EXPECT_EQ(ui_.Messages().back(), "You need to select the appropriate points before running this routine");
}

// --- Replace Points with Arcs ---------------------------------------------------------------------

class ReplacePointsWithArcsTest : public StringOperationsTest {
protected:
    // A right-angle corner turning clockwise: 1 (0, 0) north 10 to 2 (0, 10), east 20 to 3 (20, 10).
    CStringFolder* Corner()
    {
        // Selects the corner point 2 alone, so a command run afterwards finds one vertex to
        // replace. The next free number is 4, which the tests rely on.
        job_.Add(1, 0.0, 0.0);
        job_.Add(2, 0.0, 10.0);
        job_.Add(3, 20.0, 10.0);
        job_.Doc().SelectPoint(2);
        return job_.AddFolder("lots", {{1, 2, 3}});
    }

    // Within a micrometre: the intersections work to a tolerance.
    void ExpectPoint(int number, double easting, double northing)
    {
        const std::uint16_t record = job_.Store().FindByNumber(number);
        // A failing ASSERT leaves this helper only, which keeps the lines below from reading a
        // record that does not exist; the test itself goes on.
        ASSERT_NE(record, kNotFound) << number;
        EXPECT_NEAR(job_.Store().GetEasting(record), easting, 1e-6) << number;
        EXPECT_NEAR(job_.Store().GetNorthing(record), northing, 1e-6) << number;
    }

    ScriptedArcRadius radius_;
};

// At a right angle the tangent length equals the radius. Radius 5 therefore puts the tangent
// points 5 from the corner, at (0, 5) and (5, 10), with the centre at (5, 5). The shorter side is
// 10 long, which makes 10 the largest radius that fits.
TEST_F(ReplacePointsWithArcsTest, ARightAngleCornerBecomesTangentPointCentreAndTangentPoint)
{
    CStringFolder* lots = Corner();
    radius_.radii = {5.0};
    CReplacePointsWithArcs replace(job_.Doc());

    ASSERT_EQ(radius_.shown.size(), 1u);
    EXPECT_THAT(radius_.shown[0].first, DoubleNear(5.0, 1e-9));
    EXPECT_THAT(radius_.shown[0].second, DoubleNear(10.0, 1e-9));
    // The centre sits between its tangent points as a vertex of its own and alone carries the arc
    // flag. Point 2 leaves the string.
    EXPECT_EQ(OpenTestJob::Vertices(*lots, 0),
              (Vertices{{1, 0}, {4, 0}, {5, kArcClockwise}, {6, 0}, {3, 0}}));
    ExpectPoint(4, 0.0, 5.0);
    ExpectPoint(5, 5.0, 5.0);
    ExpectPoint(6, 5.0, 10.0);
    EXPECT_EQ(job_.Store().GetLayerName(job_.Store().FindByNumber(5)), "CENTER");
}

// The same corner walked the other way: west along the top, then south. The tangent points swap
// places, since the first one always lies on the side the string arrives by.
TEST_F(ReplacePointsWithArcsTest, AnAnticlockwiseCornerGetsAnAnticlockwiseCentre)
{
    job_.Add(1, 20.0, 10.0);
    job_.Add(2, 0.0, 10.0);
    job_.Add(3, 0.0, 0.0);
    job_.Doc().SelectPoint(2);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3}});
    radius_.radii = {5.0};
    CReplacePointsWithArcs replace(job_.Doc());
    EXPECT_EQ(OpenTestJob::Vertices(*lots, 0),
              (Vertices{{1, 0}, {4, 0}, {5, kArcAnticlockwise}, {6, 0}, {3, 0}}));
    ExpectPoint(4, 5.0, 10.0);
    ExpectPoint(5, 5.0, 5.0);
    ExpectPoint(6, 0.0, 5.0);
}

TEST_F(ReplacePointsWithArcsTest, StraightJoinsAndEndVerticesAreLeft)
{
    AddPointsAlongLine(3);
    // Point 2 lies on a straight line in the first string and is an end in the second; point 1 is
    // an end in both. An end has no second side to be tangent to.
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3}, {2, 1}});
    job_.Doc().SelectPoint(2);
    job_.Doc().SelectPoint(1);
    radius_.radii = {5.0};
    CReplacePointsWithArcs replace(job_.Doc());
    EXPECT_THAT(ui_.Messages(), ElementsAre("No need for an arc the joins are straight"));
    // The queued radius is never asked for, because the straight join is found before the dialog.
    EXPECT_THAT(radius_.shown, IsEmpty());
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3));
    EXPECT_THAT(Numbers(*lots, 1), ElementsAre(2, 1));
    EXPECT_EQ(job_.Store().GetCount(), 3);
}

TEST_F(ReplacePointsWithArcsTest, CancelAtTheRadiusOrTheAddDialogLeavesTheStringAndTheJob)
{
    CStringFolder* lots = Corner();
    {
        // No radius is queued, so the dialog answers Cancel.
        CReplacePointsWithArcs replace(job_.Doc());
    }
    EXPECT_EQ(radius_.shown.size(), 1u);
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3));

    // The Add dialog shows for each point; Cancel at the centre stores nothing of the arc.
    job_.Doc().m_modes.codeMode = kInputModePrompt;
    ScriptedAddPointPrompt add;
    // OK stores the first tangent point as 4, then Cancel meets the centre. The second tangent
    // point is never asked for, hence two requests and not three.
    add.QueueOk();
    add.QueueCancel();
    radius_.radii = {5.0};
    {
        CReplacePointsWithArcs replace(job_.Doc());
    }
    EXPECT_EQ(add.requests.size(), 2u);
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3));
    EXPECT_EQ(job_.Store().FindByNumber(4), kNotFound) << "the first tangent point is taken back";
    EXPECT_EQ(job_.Store().FindByNumber(5), kNotFound);
}

// --- The IP of a curve replaced by its arc --------------------------------------------------------

TEST_F(StringCommandsTest, AnIpIsReplacedByItsArcInTheDirectionTheStringRuns)
{
    // The IP 2 at (1000, 1000) between 1 (1000, 900) and 3 (1100, 1000); the right-hand curve of
    // radius 100 from 7 (1000, 900) about 8 (1100, 900) to 9 (1100, 1000).
    job_.Add(1, 1000.0, 800.0);
    job_.Add(2, 1000.0, 1000.0);
    job_.Add(3, 1200.0, 1000.0);
    // Both legs are 200 long, from (1000, 800) and from (1200, 1000) to the IP, and the tangent
    // points 7 and 9 halve them. The centre 8 is 100 from each.
    job_.Add(7, 1000.0, 900.0);
    job_.Add(8, 1100.0, 900.0);
    job_.Add(9, 1100.0, 1000.0);
    // The same IP met forwards, backwards and as an end vertex.
    CStringFolder* road = job_.AddFolder("road", {{1, 2, 3}, {3, 2, 1}, {2, 3}});
    CStringFolder* hidden = job_.AddFolder("hidden", {{1, 2, 3}});
    hidden->GetStore().SetStringVisible(0, 0);
    // Each entry is a point number and an arc code, and -1 ends the list. The code stands with the
    // centre: 2 gives a clockwise arc when the string runs in the order of the list, 1 an
    // anticlockwise one.
    const ArcPointPair pairs[] = {{7, 0}, {8, 2}, {9, 0}, {-1, 0}};

    // Counts the strings changed: two in road and the hidden one. Dropping points spares hidden
    // strings, but this replacement does not.
    EXPECT_EQ(job_.Doc().ReplaceIpWithArc(2, pairs), 3);
    EXPECT_EQ(OpenTestJob::Vertices(*road, 0),
              (Vertices{{1, 0}, {7, 0}, {8, kArcClockwise}, {9, 0}, {3, 0}}));
    // Walked backwards, the points come in reverse and the turning is the opposite one.
    EXPECT_EQ(OpenTestJob::Vertices(*road, 1),
              (Vertices{{3, 0}, {9, 0}, {8, kArcAnticlockwise}, {7, 0}, {1, 0}}));
    EXPECT_EQ(OpenTestJob::Vertices(*road, 2), (Vertices{{2, 0}, {3, 0}})) << "an end vertex stays";
    EXPECT_EQ(OpenTestJob::Vertices(*hidden, 0), OpenTestJob::Vertices(*road, 0));
    EXPECT_EQ(ui_.WaitCursorDepth(), 0);

    // A left-hand curve walked forwards turns anticlockwise.
    CStringFolder* left = job_.AddFolder("left", {{3, 2, 1}});
    const ArcPointPair leftPairs[] = {{9, 0}, {8, 1}, {7, 0}, {-1, 0}};
    // The strings changed above no longer hold point 2, and {2, 3} has it at an end, so only the
    // new string counts.
    EXPECT_EQ(job_.Doc().ReplaceIpWithArc(2, leftPairs), 1);
    EXPECT_EQ(OpenTestJob::Vertices(*left, 0),
              (Vertices{{3, 0}, {9, 0}, {8, kArcAnticlockwise}, {7, 0}, {1, 0}}));
}

TEST_F(StringCommandsTest, AnArcWithAPointThatWasNotStoredReplacesNothing)
{
    AddPointsAlongLine(3);
    job_.Add(8, 50.0, 50.0);
    job_.Add(9, 60.0, 60.0);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3}});
    // One list has an entry for a point that was skipped, the other names 77, which the job does
    // not hold. A single such entry must stop the whole replacement, or the string would refer to
    // a missing point.
    const ArcPointPair skipped[] = {{kSkippedPointEntry, 0}, {8, 2}, {9, 0}, {-1, 0}};
    const ArcPointPair unknown[] = {{77, 0}, {8, 2}, {9, 0}, {-1, 0}};
    EXPECT_EQ(job_.Doc().ReplaceIpWithArc(2, skipped), 0);
    EXPECT_EQ(job_.Doc().ReplaceIpWithArc(2, unknown), 0);
    EXPECT_THAT(Numbers(*lots, 0), ElementsAre(1, 2, 3));
}

// --- Alter Selected Strings -----------------------------------------------------------------------

TEST_F(StringCommandsTest, AlterSetsOnlyTheChangedAttributesOfTheSelectedStrings)
{
    AddPointsAlongLine(3);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2}, {2, 3}, {1, 3}});
    CStringStore& strings = lots->GetStore();
    for (int s = 0; s < 3; ++s) {
        strings.SetStringClass(s, "kerb");
        strings.SetLineType(s, 4);
        strings.SetLineGroup(s, 3);
        job_.Doc().ToggleStringSelection(lots, s);
    }
    // A second toggle takes string 2 out of the selection again, so it serves as the one that must
    // not change.
    job_.Doc().ToggleStringSelection(lots, 2);
    // Setting up may have drawn too; cleared here, the hints show only what the alteration sends.
    job_.view_.hints.clear();

    // A field that is not set means "leave as it is", so the class, line type and line group must
    // survive.
    StringAttributeChanges colourOnly;
    colourOnly.penWord = 0x0000FF;
    AlterSelectedStrings(job_.Doc(), colourOnly);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(strings.GetPenWord(s), 0x0000FFu);
        EXPECT_EQ(strings.GetStringClass(s), "kerb");
        EXPECT_EQ(strings.GetLineType(s), 4);
        EXPECT_EQ(strings.PeekLineGroup(s), 3);
    }
    EXPECT_EQ(strings.GetPenWord(2), 1u) << "not selected";
    // Two strings were altered, but the views are told once.
    EXPECT_THAT(job_.view_.hints, ElementsAre(kHintJobData));

    StringAttributeChanges all;
    // An empty class is a value and clears the old one; it differs from a field left unset.
    all.stringClass = "";
    all.lineType = 1;
    all.lineGroup = 1;
    AlterSelectedStrings(job_.Doc(), all);
    EXPECT_EQ(strings.GetStringClass(0), "");
    EXPECT_EQ(strings.GetLineType(1), 1);
    EXPECT_EQ(strings.PeekLineGroup(1), 1);
    // The second change leaves the pen word unset, so the colour of the first is still there.
    EXPECT_EQ(strings.GetPenWord(1), 0x0000FFu);

    job_.view_.hints.clear();
    AlterSelectedStrings(job_.Doc(), StringAttributeChanges{});
    EXPECT_THAT(job_.view_.hints, IsEmpty()) << "nothing changed, nothing to draw";
}

// --- The Join Strings preview ---------------------------------------------------------------------

TEST_F(StringCommandsTest, TheJoinPreviewShowsTheStringsAsTheJoinTakesThem)
{
    AddPointsAlongLine(6);
    // The third string carries an arc centre, held as -4. Its sign belongs to the direction the
    // string is walked in.
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3}, {5, 4, 3}, {3, -4, 6}});
    const std::vector<SelectedString> selection{{lots, 0}, {lots, 1}, {lots, 2}};
    // The flags say which strings are reversed, one for each in the selection's order. Unreversed,
    // the stored -4 shows as +4; reversed, as in the next line, the string reads 6,-4,3, so the
    // sign turns over along with the order. Three plus signs mark each join.
    EXPECT_EQ(JoinedDefinition(selection, {0, 0, 0}), "1,2,3+++5,4,3+++3,+4,6");
    EXPECT_EQ(JoinedDefinition(selection, {0, 1, 1}), "1,2,3+++3,4,5+++6,-4,3");
    // Each entry holds the folder, the string's name padded with blanks, and Yes or No for its
    // reversal, with tabs between them.
    EXPECT_THAT(JoinListEntries(selection, {0, 1, 0}),
                ElementsAre("lots\t\ts0             \tNo", "lots\t\ts1             \tYes",
                            "lots\t\ts2             \tNo"));
}

}  // namespace
}  // namespace qm::test
