/*
 * Runs the document's commands for swapping heights, tagging natural points and joining strings on
 * small jobs built in code, with dialogs and messages answered by scripted services. The height
 * tests select a point, run the command and read its attribute byte and heights back from the
 * store. Tagging is given a folder name and works from that folder's text file, so those tests
 * write the file before the command. Joining works on the string selection, whose order is the
 * order of the result, and is checked in memory and in the file.
 */
#include "OpenTestJob.h"
#include "document/JobView.h"
#include "jobdb/PointStoreLayout.h"
#include "testing/ScriptedDocumentPrompts.h"
#include "testing/ScriptedUiServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Vertices = std::vector<std::pair<int, int>>;

// Stands for a height the point does not have. The checks compare against 1e14 or 1e10, well below
// it, instead of testing for this exact value.
constexpr double kNull = 1e15;

class DocumentUtilitiesTest : public ::testing::Test {
protected:
    // Returns the record index, which the store's getters take; SelectPoint wants the point number
    // instead.
    std::uint16_t AddWithHeights(int number, double height, double designHeight, std::uint8_t attribute,
                                 double easting = 0.0, double northing = 0.0)
    {
        PointValues values;
        values.height = height;
        values.designHeight = designHeight;
        values.attribute = attribute;
        return job_.Add(number, easting, northing, values);
    }

    // Declared before job_, so the scripted services are there while the job is opened and until
    // it has been destroyed.
    ScriptedUiServices ui_;
    OpenTestJob job_;
};

// --- Swap Heights ---------------------------------------------------------------------------------

TEST_F(DocumentUtilitiesTest, SwapHeightsSwapsBothHeightsAndSaysWhichThePointHas)
{
    // Each row gives the attribute before and after. With both heights present 0x02 flips and 0x04
    // ends up set, so 0x04 becomes 0x06 and 0x06 becomes 0x04. In the last row 0x99 becomes 0x1B:
    // 0x80 is dropped, 0x02 gained and the three kept bits remain.
    const struct {
        const char* name;
        double height;
        double designHeight;
        std::uint8_t attribute;
        std::uint8_t swapped;
    } cases[] = {
        {"a height only gains 0x02 and loses 0x04", 10.0, kNull, 0x04, 0x02},
        {"both heights without 0x02", 10.0, 12.0, 0x04, 0x06},
        {"both heights with 0x02", 10.0, 12.0, 0x06, 0x04},
        {"a design height only keeps neither", kNull, 12.0, 0x06, 0x00},
        {"the fixed, combined and contour bits stay, others go", 10.0, kNull, 0x01 | 0x08 | 0x10 | 0x80,
         0x01 | 0x08 | 0x10 | 0x02},
    };
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t record = AddWithHeights(number, c.height, c.designHeight, c.attribute);
        // All rows share one job, so each takes a new number. The swap empties the selection, as
        // checked below; otherwise points of earlier rows would be swapped again.
        job_.Doc().SelectPoint(number++);
        job_.Doc().SwapHeights();
        CPointStore& store = job_.Store();
        EXPECT_EQ(store.GetAttribute(record), c.swapped);
        // The comparison is crossed on purpose: the point lacks a height now exactly if it lacked
        // a design height before.
        EXPECT_EQ(store.GetHeight(record) >= 1e14, c.designHeight >= 1e14);
        EXPECT_EQ(store.GetDesignHeight(record) >= 1e14, c.height >= 1e14);
        // Values are compared only where a height existed; for a missing one the limit test above
        // is enough.
        if (c.height < 1e14) {
            EXPECT_DOUBLE_EQ(store.GetDesignHeight(record), c.height);
        }
        EXPECT_THAT(job_.Doc().GetSelectedPoints(), IsEmpty());
    }
    // Every wait cursor begun by the swaps has been ended again.
    EXPECT_EQ(ui_.WaitCursorDepth(), 0);
}

TEST_F(DocumentUtilitiesTest, SwapHeightsTwiceOnBothHeightsGoesBackToTheStart)
{
    const std::uint16_t record = AddWithHeights(5, 10.0, 12.0, 0x04);
    for (const std::uint8_t expected : {std::uint8_t{0x06}, std::uint8_t{0x04}}) {
        // Selected anew in each round, because the swap before it cleared the selection.
        job_.Doc().SelectPoint(5);
        job_.Doc().SwapHeights();
        EXPECT_EQ(job_.Store().GetAttribute(record), expected);
    }
    EXPECT_DOUBLE_EQ(job_.Store().GetHeight(record), 10.0);
    EXPECT_DOUBLE_EQ(job_.Store().GetDesignHeight(record), 12.0);
}

// --- Tag Natural Points and Reset Tagged Points ---------------------------------------------------

TEST_F(DocumentUtilitiesTest, PointsInsideAClosedStringWithoutADesignHeightAreTagged)
{
    // The lot 1-2-3-4-1 is a 10 m square from (0, 0); 5-6 is an open string across it.
    job_.Add(1, 0.0, 0.0);
    job_.Add(2, 10.0, 0.0);
    job_.Add(3, 10.0, 10.0);
    job_.Add(4, 0.0, 10.0);
    job_.Add(5, -5.0, 5.0);
    job_.Add(6, 15.0, 5.0);
    // All but the last of these four lie within the square. The first carries 0x10 to show that
    // tagging adds its bit without disturbing others; the second is exempt for its design height
    // and the third for its attribute. They also lie along the open string 5-6, which encloses
    // nothing.
    const std::uint16_t inside = AddWithHeights(10, 3.0, kNull, 0x10, 5.0, 5.0);
    const std::uint16_t designed = AddWithHeights(11, 3.0, 4.0, 0x00, 6.0, 5.0);
    const std::uint16_t forModels = AddWithHeights(12, 3.0, kNull, kAttributeDesignHeightForModels, 4.0, 5.0);
    const std::uint16_t outside = AddWithHeights(13, 3.0, kNull, 0x00, 20.0, 5.0);
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2, 3, 4, 1}, {5, 6}});
    std::string error;
    // Needed because TagNaturalPoints reads the folder's text file by name.
    ASSERT_TRUE(lots->WriteTextFile(&error)) << error;

    job_.Doc().TagNaturalPoints("lots");

    CPointStore& store = job_.Store();
    EXPECT_EQ(store.GetAttribute(inside), 0x10 | kAttributeNotInCombined);
    EXPECT_EQ(store.GetAttribute(designed), 0x00);
    EXPECT_EQ(store.GetAttribute(forModels), kAttributeDesignHeightForModels);
    EXPECT_EQ(store.GetAttribute(outside), 0x00);
    EXPECT_NE(std::find(ui_.StatusTexts().begin(), ui_.StatusTexts().end(),
                        "Tagging natural points not to be used in combined surface"),
              ui_.StatusTexts().end());
    // The message must be cleared when the command ends.
    EXPECT_EQ(ui_.StatusTexts().back(), "");

    // Resetting removes only the tag, so 0x10 and the design height bit survive.
    job_.Doc().ResetTaggedPoints();
    EXPECT_EQ(store.GetAttribute(inside), 0x10);
    EXPECT_EQ(store.GetAttribute(forModels), kAttributeDesignHeightForModels);
}

// The points each closed lot holds, asked of every lot for every point, are the ones tagged.
TEST_F(DocumentUtilitiesTest, TaggingTagsWhatEveryLotHoldsOfEveryPoint)
{
    // The seed fixes the engine's sequence, but distributions may give other numbers in another
    // standard library. Expected results are therefore worked out from the store and not written
    // down as constants.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> across(0.0, 100.0);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int number = 1; number <= 2000; ++number)
        AddWithHeights(number, 1.0, kind(random) == 0 ? 2.0 : kNull, 0x00, across(random), across(random));
    // Lots of three to five corners among the points, some crossing themselves; and one open string.
    std::vector<std::vector<int>> lots;
    std::uniform_int_distribution<int> corner(1, 2000);
    // lot % 3 runs through 0, 1 and 2, so the twelve lots have 3, 4 or 5 corners, four lots of
    // each.
    for (int lot = 0; lot < 12; ++lot) {
        std::vector<int> corners;
        for (int k = 0; k < 3 + lot % 3; ++k)
            corners.push_back(corner(random));
        // Repeating the first corner is what closes the lot; the string 1-2-3 added later lacks
        // this and must tag nothing.
        corners.push_back(corners.front());
        lots.push_back(corners);
    }
    lots.push_back({1, 2, 3});
    CStringFolder* folder = job_.AddFolder("lots", lots);
    ASSERT_TRUE(folder->WriteTextFile());

    job_.Doc().TagNaturalPoints("lots");

    // The reference is read from the same file the command used. It holds point numbers only, so
    // it needs the store for coordinates before ContainsPoint can be asked.
    CStringFolder expected(job_.Folder().Folder() + "lots.job");
    ASSERT_EQ(expected.ReadTextFile(), 0);
    expected.SetPointStore(&job_.Store());
    expected.UpdateClosedFlags();
    CPointStore& store = job_.Store();
    int tagged = 0;
    for (int record = 0; record < store.GetCount(); ++record) {
        bool inside = false;
        for (int s = 0; s < expected.GetStore().GetStringCount(); ++s)
            inside =
                inside || expected.ContainsPoint(s, store.GetEasting(record), store.GetNorthing(record)) != 0;
        // A design height below the limit exempts the point even inside a lot; about a quarter of
        // the points have one.
        inside = inside && store.GetDesignHeight(record) >= 1e10;
        EXPECT_EQ((store.GetAttribute(record) & kAttributeNotInCombined) != 0, inside) << record;
        tagged += inside ? 1 : 0;
    }
    // Guards against an empty success in which no point is expected and none is tagged.
    EXPECT_GT(tagged, 100);
}

TEST_F(DocumentUtilitiesTest, AFolderWhoseTextFileCannotBeReadTagsNothing)
{
    // This point has no design height and no exempting bit, so only the failed reading keeps it
    // untagged. Each of the two names brings one message.
    const std::uint16_t record = AddWithHeights(10, 3.0, kNull, 0x00, 5.0, 5.0);
    job_.Doc().TagNaturalPoints("missing");
    job_.Doc().TagNaturalPoints("../../etc/passwd");
    EXPECT_EQ(job_.Store().GetAttribute(record), 0x00);
    EXPECT_EQ(ui_.Messages().size(), 2u);
}

// --- Join -----------------------------------------------------------------------------------------

TEST_F(DocumentUtilitiesTest, JoinAppendsTheSelectedStringsInOrderAsTheDialogSays)
{
    // An empty reverse list means all forwards; otherwise 1 reverses the string at that position.
    // A vertex shared at the seam is written once, so 1-2-3 and 3-4 give 1-2-3-4. Reversed, the
    // second starts at 4, nothing coincides and all five vertices stay. In the input -6 is an
    // arc's centre, which comes out as point 6 with a direction flag.
    const struct {
        const char* name;
        std::vector<std::vector<int>> strings;
        std::vector<std::uint8_t> reverse;
        Vertices joined;
    } cases[] = {
        {"1-2-3 with 3-4", {{1, 2, 3}, {3, 4}}, {}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"1-2-3 with 3-4 reversed", {{1, 2, 3}, {3, 4}}, {0, 1}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {3, 0}}},
        {"1-2-3 reversed with 3-4", {{1, 2, 3}, {3, 4}}, {1, 0}, {{3, 0}, {2, 0}, {1, 0}, {3, 0}, {4, 0}}},
        // Walked backwards, an arc turns the other way round its centre.
        {"an arc reversed", {{1, 2}, {5, -6, 2}}, {0, 1}, {{1, 0}, {2, 0}, {6, kArcAnticlockwise}, {5, 0}}},
        {"an arc forwards", {{1, 2}, {2, -6, 5}}, {}, {{1, 0}, {2, 0}, {6, kArcClockwise}, {5, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new job for each row, so string counts and recorded hints start from nothing.
        OpenTestJob job;
        CStringFolder* lots = job.AddFolder("lots", c.strings);
        ScriptedJoinStringsPrompt dialog;
        dialog.reverse = c.reverse;
        dialog.id = "joined";
        for (std::size_t s = 0; s < c.strings.size(); ++s)
            job.Doc().ToggleStringSelection(lots, static_cast<int>(s));
        job.Doc().JoinStrings();
        const int strings = lots->GetStore().GetStringCount();
        // The originals are kept here, so the count grows by one and the joined string is the
        // last.
        ASSERT_EQ(strings, static_cast<int>(c.strings.size()) + 1);
        EXPECT_EQ(lots->GetStringId(strings - 1), "joined");
        EXPECT_EQ(OpenTestJob::Vertices(*lots, strings - 1), c.joined);
        ASSERT_TRUE(dialog.defaults);
        EXPECT_EQ(dialog.defaults->id, "s0");
        EXPECT_EQ(dialog.defaults->reverse, std::vector<std::uint8_t>(c.strings.size(), 0));
        EXPECT_THAT(job.view_.hints, ElementsAre(kHintJobData));
        // The folder's text file holds the joined string.
        CStringFolder read(job.Folder().Folder() + "lots.job");
        ASSERT_EQ(read.ReadTextFile(), 0);
        EXPECT_EQ(OpenTestJob::Vertices(read, read.GetStore().GetStringCount() - 1), c.joined);
    }
}

TEST_F(DocumentUtilitiesTest, JoinDeletesTheOriginalsWhenAskedAndChangesNothingOnCancel)
{
    CStringFolder* lots = job_.AddFolder("lots", {{1, 2}, {2, 3}});
    job_.Doc().ToggleStringSelection(lots, 0);
    job_.Doc().ToggleStringSelection(lots, 1);
    ScriptedJoinStringsPrompt dialog;
    dialog.cancels = true;
    job_.Doc().JoinStrings();
    EXPECT_EQ(lots->GetStore().GetStringCount(), 2);

    dialog.cancels = false;
    dialog.deleteOriginals = true;
    // Runs without selecting again, which shows that Cancel left the selection alone. Two strings
    // plus the joined one less two originals leaves one.
    job_.Doc().JoinStrings();
    ASSERT_EQ(lots->GetStore().GetStringCount(), 1);
    EXPECT_EQ(OpenTestJob::Vertices(*lots, 0), (Vertices{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_THAT(job_.Doc().GetSelectedStrings(), IsEmpty());

    // An ID a folder text file cannot store is refused before anything is added.
    job_.AddFolder("more", {{4, 5}, {5, 6}});
    CStringFolder* more = job_.Doc().FindStringFolder("more");
    job_.Doc().ToggleStringSelection(more, 0);
    job_.Doc().ToggleStringSelection(more, 1);
    // deleteOriginals is still true, so a count of 2 shows that nothing was added and nothing
    // deleted either.
    dialog.id = "a,b";
    job_.Doc().JoinStrings();
    EXPECT_EQ(more->GetStore().GetStringCount(), 2);
    // The only message of the whole test: neither Cancel nor a successful join reports anything.
    EXPECT_THAT(ui_.Messages(), ElementsAre(HasSubstr("comma")));
}

}  // namespace
}  // namespace qm::test
