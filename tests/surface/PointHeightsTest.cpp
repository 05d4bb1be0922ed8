/*
 * Checks that points of a job get heights interpolated from a saved triangle surface. The fixture
 * stores the four corners of a tilted square, saves two triangles over them and aims request_ at
 * that job; a test then adds loose points, adjusts request_ and calls Run. Run writes into store_,
 * which the tests read back together with the listed lines and the changed flag. As the surface is
 * a plane, the height expected at a position inside it is simply Plane at that position.
 */
#include "surface/PointHeights.h"
#include "TriangleModelFixture.h"
#include "common/ProgressText.h"
#include "jobdb/PointStore.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

// The tilted plane every surface of these tests lies on.
double Plane(double easting, double northing)
{
    // Gives 2, 12, 32 and 22 at corners 1 to 4, and 2 + 3 + 14 = 19 at (1030, 5070).
    return 2.0 + 0.1 * (easting - 1000.0) + 0.2 * (northing - 5000.0);
}

// A value as the store keeps it, in single precision.
double Stored(double value)
{
    // A value such as 0.1 comes back from single precision changed in about the ninth decimal, far
    // more than EXPECT_DOUBLE_EQ tolerates, so expected values have to go through the same
    // rounding.
    return static_cast<float>(value);
}

// A square surface of points 1 to 4 (1000..1100, 5000..5100) on the plane, in two triangles saved
// as surface 1 of the job, and points to give heights to.
class PointHeightsTest : public TriangleModelTest {
protected:
    void SetUp() override
    {
        TriangleModelTest::SetUp();
        AddCorners(model_, store_);
        // The model has to be saved before a run, since the request names the surface by folder
        // and job and hands over no model object.
        ASSERT_EQ(model_.Save(), 0);
        request_.drive = "";
        request_.folder = folder_.Folder();
        request_.job = "job";
        request_.surfaceName = "ground";
    }
    static void AddCorners(CTriangleSetEx& model, CPointStore& store)
    {
        const double corners[4][2] = {{1000, 5000}, {1100, 5000}, {1100, 5100}, {1000, 5100}};
        for (int k = 0; k < 4; ++k) {
            PointValues values;
            values.easting = corners[k][0];
            values.northing = corners[k][1];
            values.height = Plane(corners[k][0], corners[k][1]);
            values.designHeight = values.height + 1.0;
            int number = k + 1;
            store.AddPoint(values, number, true, false);
        }
        // The two triangles share the diagonal from corner 1 to corner 3 and turn in opposite
        // senses, the first anticlockwise and the second clockwise.
        model.AddTriangleByNumbers(1, 2, 3);
        model.AddTriangleByNumbers(1, 4, 3);
    }
    // A point on layer and code given; its record.
    std::uint16_t AddLoose(int number, double easting, double northing, double height = 1e15,
                           const std::string& code = "", const std::string& layer = "0")
    {
        PointValues values;
        values.layer = layer;
        values.code = code;
        values.easting = easting;
        values.northing = northing;
        values.height = height;
        store_.AddPoint(values, number, true, false);
        return store_.FindByNumber(number);
    }
    PointHeightsResult Run() { return InterpolatePointHeights(store_, request_); }

    ScriptedUiServices ui_;
    PointHeightsRequest request_;
};

TEST_F(PointHeightsTest, HeightsOnATiltedPlaneAreExactAndListedAsStored)
{
    const auto inside = AddLoose(10, 1030.0, 5070.0);
    const auto other = AddLoose(11, 1085.5, 5012.25, 99.0);
    const auto result = Run();
    EXPECT_TRUE(result.changed);
    EXPECT_DOUBLE_EQ(store_.GetHeight(inside), Stored(Plane(1030.0, 5070.0)));
    EXPECT_DOUBLE_EQ(store_.GetHeight(other), Stored(Plane(1085.5, 5012.25)));
    // The default selection takes in the corners too: their four lines come first and the loose
    // points follow at 4 and 5. Point 11 gets 2 + 8.55 + 2.45 = 13 in place of its 99.
    ASSERT_EQ(result.lines.size(), 6u);
    EXPECT_EQ(result.lines[4], "point     10 new height 19.000");
    EXPECT_EQ(result.lines[5], "point     11 new height 13.000");
    EXPECT_EQ(ui_.StatusTexts().front(), "Calculating heights");
}

TEST_F(PointHeightsTest, TheProgressIsShownEveryFiftyRecords)
{
    struct Texts : ProgressTextWindow {
        std::vector<std::string> shown;
        void SetText(const std::string& text) override { shown.push_back(text); }
    } texts;
    // Both windows are the same recorder, so the list also shows the order of the two texts. The
    // object has to live through Run although nothing uses its name.
    const ProgressTextWindows windows(&texts, &texts);
    for (int number = 10; number < 70; ++number)
        AddLoose(number, 1030.0, 5070.0);
    Run();
    // Four corners and sixty loose points make 64, so after record 0 only record 50 is reported,
    // and no closing text follows.
    EXPECT_EQ(texts.shown,
              (std::vector<std::string>{"point 0 of 64 processed", "calcing point 0 of 64 processed",
                                        "point 50 of 64 processed", "calcing point 50 of 64 processed"}));
}

TEST_F(PointHeightsTest, DesignHeightsGoToTheDesignFieldOnly)
{
    const auto record = AddLoose(10, 1030.0, 5070.0, 7.0);
    request_.designHeights = true;
    // Keeps the run to point 10; otherwise the corners would be written and listed as well.
    request_.selection = HeightSelection::NumberRange;
    request_.minNumber = 10;
    request_.maxNumber = 10;
    const auto result = Run();
    EXPECT_DOUBLE_EQ(store_.GetDesignHeight(record), Stored(19.0));
    EXPECT_DOUBLE_EQ(store_.GetHeight(record), Stored(7.0));
    EXPECT_EQ(result.lines, std::vector<std::string>{"point     10 new design height 19.000"});
}

TEST_F(PointHeightsTest, APointOutsideTheSurfaceKeepsItsHeightAndIsListed)
{
    const auto record = AddLoose(10, 1200.0, 5070.0, 55.5);
    request_.selection = HeightSelection::NumberRange;
    request_.minNumber = 10;
    request_.maxNumber = 10;
    const auto result = Run();
    EXPECT_DOUBLE_EQ(store_.GetHeight(record), Stored(55.5));
    // A listed line does not imply a change: the point is reported, yet nothing was written.
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.lines, std::vector<std::string>{"point     10 outside surface"});
}

TEST_F(PointHeightsTest, SelectionsThatHoldNoPointChangeNothing)
{
    AddLoose(10, 1030.0, 5070.0, 5.0, "FENCE", "TREES");
    struct Case {
        HeightSelection selection;
        int min, max;
        std::string code, layer;
    };
    // Point 10 lies on the surface with a height of 5, so a selection that let it through would
    // change it to 19. The first range is reversed, and the 1 to 1 of the other cases would catch
    // corner 1 if numbers were looked at there.
    const Case cases[] = {
        {HeightSelection::NumberRange, 11, 10, "", ""},
        {HeightSelection::Code, 1, 1, "KERB", ""},
        {HeightSelection::Layer, 1, 1, "", "ROADS"},
        {HeightSelection::NullHeights, 1, 1, "", ""},
    };
    for (const Case& c : cases) {
        request_.selection = c.selection;
        request_.minNumber = c.min;
        request_.maxNumber = c.max;
        request_.code = c.code;
        request_.layer = c.layer;
        const auto result = Run();
        EXPECT_TRUE(result.lines.empty()) << static_cast<int>(c.selection);
        EXPECT_FALSE(result.changed);
    }
    EXPECT_DOUBLE_EQ(store_.GetHeight(store_.FindByNumber(10)), 5.0);
}

TEST_F(PointHeightsTest, CodeAndLayerSelectionsIgnoreCase)
{
    AddLoose(10, 1030.0, 5070.0, 5.0, "FENCE", "TREES");
    AddLoose(11, 1030.0, 5070.0, 5.0, "KERB", "ROADS");
    request_.selection = HeightSelection::Code;
    request_.code = "fence";
    EXPECT_EQ(Run().lines, std::vector<std::string>{"point     10 new height 19.000"});
    // The code is still set to fence, yet point 11 with KERB is chosen: only the criterion named
    // by the selection counts.
    request_.selection = HeightSelection::Layer;
    request_.layer = "roads";
    EXPECT_EQ(Run().lines, std::vector<std::string>{"point     11 new height 19.000"});
}

TEST_F(PointHeightsTest, AllNullHeightsKeepsTheHeightsThatExist)
{
    const auto kept = AddLoose(10, 1030.0, 5070.0, 5.0);
    const auto filled = AddLoose(11, 1030.0, 5070.0);
    const auto twin = AddLoose(12, 1030.0, 5070.0);
    request_.selection = HeightSelection::NullHeights;
    const auto result = Run();
    EXPECT_DOUBLE_EQ(store_.GetHeight(kept), Stored(5.0));
    EXPECT_DOUBLE_EQ(store_.GetHeight(filled), Stored(19.0));
    EXPECT_DOUBLE_EQ(store_.GetHeight(twin), Stored(19.0));
    EXPECT_EQ(result.lines.size(), 2u);
}

TEST_F(PointHeightsTest, AllNullHeightsOnAnotherTypeSelectsByTheValueWritten)
{
    const auto nullDesign = AddLoose(10, 1030.0, 5070.0, 5.0);
    const auto hasDesign = AddLoose(11, 1030.0, 5070.0);
    // Point 10 now has a height but no design height, and point 11 the reverse. The single line
    // therefore shows which field decides: with designHeights set, it is the design height. The
    // corners have one and stay out as well.
    store_.SetDesignHeight(hasDesign, 3.0);
    request_.selection = HeightSelection::NullHeights;
    request_.surfaceType = 2;
    request_.designHeights = true;
    const auto result = Run();
    EXPECT_DOUBLE_EQ(store_.GetDesignHeight(hasDesign), Stored(3.0));
    EXPECT_LT(store_.GetDesignHeight(nullDesign), 1e10);
    EXPECT_EQ(result.lines.size(), 1u);
}

TEST_F(PointHeightsTest, ASurfaceWithoutTrianglesIsReportedAndChangesNothing)
{
    const auto record = AddLoose(10, 1030.0, 5070.0, 5.0);
    request_.surfaceNumber = 7;
    const auto result = Run();
    EXPECT_TRUE(result.lines.empty());
    EXPECT_DOUBLE_EQ(store_.GetHeight(record), Stored(5.0));
    ASSERT_EQ(ui_.Messages().size(), 1u);
}

TEST_F(PointHeightsTest, TheSurfaceOfAnotherJobGivesItsHeightsAndItsStoreIsReleased)
{
    TempFolder otherFolder;
    {
        CPointStore other;
        ASSERT_TRUE(other.Open("", otherFolder.Folder(), "other", kAllFields, kStoreModeDb, 0));
        CTriangleSetEx model;
        model.SetPointStore(&other);
        model.SetJobPath("", otherFolder.Folder(), "other");
        model.SetSurfaceNumber(2);
        model.SetSurfaceType(0);
        AddCorners(model, other);
        // The other surface lies 10 above this job's.
        for (int k = 0; k < other.GetCount(); ++k)
            other.SetHeight(k, other.GetHeight(k) + 10.0);
        ASSERT_EQ(model.Save(), 0);
        ASSERT_TRUE(other.Close());
    }
    const auto record = AddLoose(10, 1030.0, 5070.0);
    request_.folder = otherFolder.Folder();
    request_.job = "other";
    request_.surfaceNumber = 2;
    request_.selection = HeightSelection::Code;
    request_.code = "";
    const auto result = Run();
    // 19 from the plane plus the 10 added above; this job's own surface would have given 19.
    EXPECT_DOUBLE_EQ(store_.GetHeight(record), Stored(29.0));
    EXPECT_TRUE(result.changed);

    CPointStore reopened;
    // Opens the other job again to see what Run left behind: it must be neither attached nor hold
    // unsaved changes.
    ASSERT_TRUE(reopened.Open("", otherFolder.Folder(), "other", kAllFields, kStoreModeDb, 0));
    EXPECT_FALSE(reopened.IsAttached());
    EXPECT_FALSE(reopened.IsDirty());
    reopened.Release();
}

TEST_F(PointHeightsTest, AJobNameThatCannotNameAFileIsRefused)
{
    const auto record = AddLoose(10, 1030.0, 5070.0, 5.0);
    // Seen from sub/, ../job leads back to the folder of the fixture's own job. Each of the two
    // names has to give one message and no lines.
    for (const char* job : {"../job", "*"}) {
        request_.job = job;
        request_.folder = folder_.Folder() + "sub/";
        EXPECT_TRUE(Run().lines.empty()) << job;
    }
    EXPECT_DOUBLE_EQ(store_.GetHeight(record), Stored(5.0));
    EXPECT_EQ(ui_.Messages().size(), 2u);
}

TEST_F(PointHeightsTest, TheLayerListNamesEachLayerOfTheTableOnce)
{
    AddLoose(10, 1030.0, 5070.0, 5.0, "", "TREES");
    // Differs from TREES only in case and is not listed again: the first spelling stays, and names
    // keep the order in which they first appear.
    AddLoose(11, 1030.0, 5070.0, 5.0, "", "trees");
    AddLoose(12, 1030.0, 5070.0, 5.0, "", "ROADS");
    AddLoose(13, 1030.0, 5070.0, 5.0, "", "TREES");
    EXPECT_EQ(JobLayerNames(store_), (std::vector<std::string>{"0", "TREES", "ROADS"}));
}

}  // namespace
}  // namespace qm::test
