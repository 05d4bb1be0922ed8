/*
 * Tests the functions that stand between the surface pages and CSurface. Parameters and colours
 * are loaded into a plain value structure, edited there and applied back to the surface, while
 * point selections are edited straight on the surface from text and read back as tab-separated
 * rows. Adding and deleting go through the surface list, whose default surface 1 is derived from
 * the three points of the fixture. The colour tests need neither the store nor the list.
 */
#include "surface/SurfaceColourDefaults.h"
#include "surface/SurfacePageValues.h"
#include "surface/SurfacePointSelection.h"

#include "jobdb/PointStore.h"
#include "platform/DrawingTypes.h"
#include "platform/ProgramName.h"
#include "surface/SurfaceList.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Points 3, 5 and 8 with heights 10 to 14 and codes KERB, AB and TREE, and the job's surface list.
class SurfacePagesTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        store_.SetCode(Append(3, 1000.0, 2000.0, 10.0), "KERB");
        store_.SetCode(Append(5, 1010.0, 2000.0, 12.0), "AB");
        store_.SetCode(Append(8, 1010.0, 2010.0, 14.0), "TREE");
        // The list comes after the points because its constructor makes the default surface from
        // what the store then holds: range 3 to 8, codes AB to TREE, levels 10 to 14.
        list_ = std::make_unique<CSurfaceList>("", folder_.Folder(), "job", kProgramTitle, store_, 0);
    }
    CSurface& First() { return *list_->GetAt(0); }
    // Surfaces 2 to count added after the default surface 1.
    void AddSurfaces(int count)
    {
        // New surfaces take the next free number, so a count of 4 adds 2, 3 and 4. A failed ASSERT
        // leaves this helper only; the calling test goes on.
        for (int number = 2; number <= count; ++number)
            ASSERT_NE(AddSurfaceOfType(*list_, kSurfaceDesign, store_, 0), nullptr);
    }

    std::unique_ptr<CSurfaceList> list_;
};

// The edge check is not stored but derived from the edge length: off at 0.0005, on at 0.001. The
// interpolation flag is the caller's third argument passed through, and the store may be null.
// With unit code 1 the initial intervals are 0.3048 and five times that, 1.524.
TEST_F(SurfacePagesTest, LoadingTakesTheLimitsAndIntervalsAndTheEdgeCheckFollowsTheEdgeLength)
{
    CSurface& surface = First();
    surface.m_maxEdgeLength = 0.0005f;
    surface.m_minPointDistance = 0.25f;
    SurfaceParameterValues values = LoadSurfaceParameters(surface, &store_, 1);
    EXPECT_EQ(values.edgeCheck, 0);
    EXPECT_EQ(values.interpolate, 1);
    EXPECT_EQ(values.type, kSurfaceNatural);
    EXPECT_EQ(values.number, 1);
    EXPECT_DOUBLE_EQ(values.minLevel, 10.0);
    EXPECT_DOUBLE_EQ(values.maxLevel, 14.0);
    EXPECT_DOUBLE_EQ(values.minPointDistance, 0.25);
    EXPECT_DOUBLE_EQ(values.minorInterval, 1.0);
    EXPECT_DOUBLE_EQ(values.majorInterval, 5.0);
    EXPECT_DOUBLE_EQ(values.minContourLevel, 10.0);
    EXPECT_DOUBLE_EQ(values.maxContourLevel, 14.0);
    surface.m_maxEdgeLength = 0.001f;
    EXPECT_EQ(LoadSurfaceParameters(surface, nullptr, 0).edgeCheck, 1);

    const SurfaceParameterValues initial = InitialSurfaceParameters(1);
    EXPECT_DOUBLE_EQ(initial.majorInterval, 1.524);
    EXPECT_DOUBLE_EQ(initial.minorInterval, 0.3048);
    EXPECT_DOUBLE_EQ(initial.maxEdgeLength, 100.0);
    EXPECT_EQ(initial.type, -1);
}

TEST_F(SurfacePagesTest, ApplyingWritesTheValuesButNotTheType)
{
    CSurface& surface = First();
    // A default surface starts out marked as modified, so without this the later check would not
    // show that applying sets the mark.
    surface.ClearModified();
    SurfaceParameterValues values = LoadSurfaceParameters(surface, nullptr, 0);
    values.type = kSurfaceDesign;
    values.minPointDistance = 0.5;
    values.maxEdgeLength = 30.0;
    values.minLevel = 2.0;
    values.maxLevel = 40.0;
    values.minorInterval = 0.5;
    values.majorInterval = 2.5;
    values.minContourLevel = 3.0;
    values.maxContourLevel = 30.0;
    ApplySurfaceParameters(values, surface);
    EXPECT_TRUE(surface.IsModified());
    EXPECT_EQ(surface.m_type, kSurfaceNatural);
    EXPECT_FLOAT_EQ(surface.m_minPointDistance, 0.5f);
    EXPECT_FLOAT_EQ(surface.m_maxEdgeLength, 30.0f);
    EXPECT_EQ(surface.m_minLevel, 2.0);
    EXPECT_EQ(surface.m_maxLevel, 40.0);
    EXPECT_EQ(surface.GetContourInterval(0), 0.5);
    EXPECT_EQ(surface.GetContourInterval(1), 2.5);
    // Both intervals are written, but the contour limits go to entry 0 alone; entry 1 keeps its
    // old minimum of 10.0.
    EXPECT_EQ(surface.GetContourMin(0), 3.0);
    EXPECT_EQ(surface.GetContourMax(0), 30.0);
    EXPECT_EQ(surface.GetContourMin(1), 10.0);
}

// The surface added here starts without point or code ranges, unlike the list's default surface,
// which covers the points of the store.
TEST_F(SurfacePagesTest, AddedSurfaceHasTheNextNumberAndNoSelections)
{
    CSurface* added = AddSurfaceOfType(*list_, kSurfaceDesign, store_, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_number, 2);
    EXPECT_EQ(added->m_type, kSurfaceDesign);
    EXPECT_EQ(added->m_name, "Surface2");
    EXPECT_THAT(PointRangeRows(*added), IsEmpty());
    EXPECT_THAT(CodeRangeRows(*added), IsEmpty());
    EXPECT_EQ(list_->GetCount(), 2);
    EXPECT_TRUE(list_->IsModified());
}

TEST_F(SurfacePagesTest, ResetRestoresTheDefaultsAndKeepsSelectionsAndIntervals)
{
    CSurface& surface = First();
    surface.m_name = "Ground";
    surface.m_maxEdgeLength = 25.0f;
    surface.SetContourInterval(0, 0.25);
    surface.SetContourInterval(1, 2.0);
    surface.AddLayerSelection("PITS", 0, false);
    ResetSurfaceDefaults(surface, store_, 0);
    EXPECT_EQ(surface.m_name, "Surface1");
    EXPECT_EQ(surface.m_maxEdgeLength, 0.0f);
    EXPECT_EQ(surface.GetContourInterval(0), 0.25);
    EXPECT_EQ(surface.GetContourInterval(1), 2.0);
    EXPECT_EQ(surface.GetContourMin(1), 10.0);
    // Resetting appends a new minor and major pair instead of replacing the old one: 2 entries
    // become 4. The first two keep their intervals 0.25 and 2.0 and get their limits from the
    // points again.
    EXPECT_EQ(surface.GetContourIntervalCount(), 4);
    EXPECT_THAT(LayerSelectionRows(surface), ElementsAre("PITS\t\texclude"));
}

// The surface shown next is the one at zero-based position number minus 2, or the first if that
// position does not exist. Deleting 3 gives position 1, which is surface 2; deleting 1 gives
// position -1, so the first one left, again surface 2. The last surface is not deleted and the
// result is null.
TEST_F(SurfacePagesTest, DeleteShowsTheSurfaceBeforeTheDeletedNumberOrTheFirst)
{
    AddSurfaces(4);
    list_->ClearModified();
    EXPECT_EQ(DeleteSurfaceOfPage(*list_, *list_->FindByNumber(3))->m_number, 2);
    // The deletion is a change the next save writes.
    EXPECT_TRUE(list_->IsModified());
    EXPECT_EQ(DeleteSurfaceOfPage(*list_, *list_->FindByNumber(1))->m_number, 2);
    // Surfaces 2 and 4 are left: position 2 for number 4 does not exist.
    EXPECT_EQ(DeleteSurfaceOfPage(*list_, *list_->FindByNumber(4))->m_number, 2);
    EXPECT_EQ(DeleteSurfaceOfPage(*list_, *list_->FindByNumber(2)), nullptr);
    EXPECT_EQ(list_->GetCount(), 1);
}

// The final argument of the text functions is 0 for include and 1 for exclude, the reverse of the
// flag CSurface stores. SetSelectedEntriesStatus does not follow them: its 0 excludes. Text that
// is no number reads as 0, and codes are cut to 8 characters.
TEST_F(SurfacePagesTest, PointSelectionEditsGiveTheListRows)
{
    CSurface& surface = First();
    surface.RemoveAllPointRanges();
    surface.RemoveAllCodeRanges();
    AddPointRangeFromText(surface, "10", "20", 0);
    AddPointRangeFromText(surface, "abc", "7", 1);
    AddCodeRangeFromText(surface, "ABCDEFGHIJ", "Z", 1);
    AddLayerSelectionFromText(surface, "PITS", 0);
    AddLayerSelectionFromText(surface, "ROADS", 1);
    EXPECT_THAT(PointRangeRows(surface), ElementsAre("10\t20\tinclude", "0\t7\texclude"));
    EXPECT_THAT(CodeRangeRows(surface), ElementsAre("ABCDEFGH\tZ\texclude"));
    EXPECT_THAT(LayerSelectionRows(surface), ElementsAre("PITS\t\tinclude", "ROADS\t\texclude"));

    EditPointRangeFromText(surface, 1, "30", "40", 0);
    EditCodeRangeFromText(surface, 0, "A", "B", 0);
    EXPECT_THAT(PointRangeRows(surface), ElementsAre("10\t20\tinclude", "30\t40\tinclude"));
    EXPECT_THAT(CodeRangeRows(surface), ElementsAre("A\tB\tinclude"));

    SetSelectedEntriesStatus(surface, {{0, 1}, {}, {0}}, 0);
    EXPECT_THAT(PointRangeRows(surface), ElementsAre("10\t20\texclude", "30\t40\texclude"));
    EXPECT_THAT(LayerSelectionRows(surface), ElementsAre("PITS\t\texclude", "ROADS\t\texclude"));

    AddPointRangeFromText(surface, "50", "60", 0);
    // The index lists are for point ranges, code ranges and layers, and refer to positions before
    // the removal. Of the ranges 10-20, 30-40 and 50-60, indices 0 and 2 leave 30-40; counting 2
    // after the first removal would miss 50-60.
    RemoveSelectedEntries(surface, {{0, 2}, {0}, {1}});
    EXPECT_THAT(PointRangeRows(surface), ElementsAre("30\t40\texclude"));
    EXPECT_THAT(CodeRangeRows(surface), IsEmpty());
    EXPECT_THAT(LayerSelectionRows(surface), ElementsAre("PITS\t\texclude"));
}

TEST_F(SurfacePagesTest, ResetChoicesReplaceTheirListsOnly)
{
    const struct {
        SelectionReset choice;
        std::vector<std::string> points, codes, layers;
    } cases[] = {
        {SelectionReset::All, {"3\t8\tinclude"}, {"AB\tTREE\tinclude"}, {}},
        {SelectionReset::PointRanges, {"3\t8\tinclude"}, {"X\tY\texclude"}, {"PITS\t\tinclude"}},
        {SelectionReset::CodeRanges, {"1\t2\texclude"}, {"AB\tTREE\tinclude"}, {"PITS\t\tinclude"}},
        {SelectionReset::Layers, {"1\t2\texclude"}, {"X\tY\texclude"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        // A new surface for each row starts with excluded ranges the store would not produce, so a
        // list that was reset differs from one left alone. Reset ranges span the lowest to the
        // highest number or code; reset layers are empty.
        CSurface surface;
        AddPointRangeFromText(surface, "1", "2", 1);
        AddCodeRangeFromText(surface, "X", "Y", 1);
        AddLayerSelectionFromText(surface, "PITS", 0);
        surface.ClearModified();
        ResetSelections(surface, c.choice, store_);
        EXPECT_EQ(PointRangeRows(surface), c.points);
        EXPECT_EQ(CodeRangeRows(surface), c.codes);
        EXPECT_EQ(LayerSelectionRows(surface), c.layers);
        EXPECT_TRUE(surface.IsModified());
    }
}

// The caller's vector is sorted in place, then runs of consecutive numbers become ranges: 10, 6,
// 5, 7 gives 5-7 and 10-10. Earlier ranges, codes and layers are dropped. An empty selection
// leaves one range from -1 to -1 instead of no range.
TEST_F(SurfacePagesTest, SelectedPointsBecomeRangesOfConsecutiveNumbers)
{
    CSurface& surface = First();
    surface.AddLayerSelection("PITS", 1, false);
    std::vector<std::int32_t> selected = {10, 6, 5, 7};
    SelectPointsAsRanges(surface, selected);
    EXPECT_THAT(selected, ElementsAre(5, 6, 7, 10));
    EXPECT_THAT(PointRangeRows(surface), ElementsAre("5\t7\tinclude", "10\t10\tinclude"));
    EXPECT_THAT(CodeRangeRows(surface), IsEmpty());
    EXPECT_THAT(LayerSelectionRows(surface), IsEmpty());

    std::vector<std::int32_t> none;
    SelectPointsAsRanges(surface, none);
    EXPECT_THAT(PointRangeRows(surface), ElementsAre("-1\t-1\tinclude"));
}

std::uint32_t Colour(int red, int green, int blue)
{
    return Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
               static_cast<std::uint8_t>(blue)}
        .ToColorRef();
}

// The heights are the upper ends of the bands: the width is (26 - 10) / 8 = 2, so they run from 12
// to 26.
TEST(SurfaceColourDefaultsTest, DefaultsAreEightEqualBandsUpToTheMaximum)
{
    const SurfaceColourBands bands = DefaultColourBands(10.0, 26.0);
    EXPECT_THAT(bands.heights, ElementsAre(12.0, 14.0, 16.0, 18.0, 20.0, 22.0, 24.0, 26.0));
    EXPECT_THAT(bands.colours, ElementsAre(Colour(255, 255, 255), Colour(255, 255, 0), Colour(255, 255, 128),
                                           Colour(0, 255, 128), Colour(0, 255, 0), Colour(0, 128, 0),
                                           Colour(128, 64, 64), Colour(0, 0, 0)));
}

// The larger distance from zero sets the scale for both sides: -2 to 10 gives a top of 10 and a
// step of 10/7, with heights from -50/7 through 0 to 50/7 and then 10. A limit of exactly 0 is
// accepted, but a span that leaves zero out gives no bands.
TEST(SurfaceColourDefaultsTest, CutFillBandsAreSymmetricAboutZero)
{
    const struct {
        double min, max, top;
    } cases[] = {{-2.0, 10.0, 10.0}, {-10.0, 3.0, 10.0}, {0.0, 7.0, 7.0}, {-7.0, 0.0, 7.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        const auto bands = CutFillColourBands(c.min, c.max);
        ASSERT_TRUE(bands.has_value());
        const double seventh = c.top / 7.0;
        const double expected[] = {-5 * seventh, -3 * seventh, -seventh,    0.0,
                                   seventh,      3 * seventh,  5 * seventh, c.top};
        for (std::size_t band = 0; band < 8; ++band)
            EXPECT_NEAR(bands->heights[band], expected[band], 1e-12) << band;
        EXPECT_THAT(bands->colours, ElementsAre(Colour(255, 0, 0), Colour(255, 85, 85), Colour(255, 136, 136),
                                                Colour(0, 128, 0), Colour(0, 128, 0), Colour(136, 136, 255),
                                                Colour(85, 85, 255), Colour(0, 0, 255)));
    }
    EXPECT_FALSE(CutFillColourBands(0.5, 10.0).has_value());
    EXPECT_FALSE(CutFillColourBands(-10.0, -0.5).has_value());
}

// Loading falls back on default bands computed from the surface's levels: 0 to 80 gives steps of
// 10, so band 7 ends at 80. The surface itself holds no bands until the values are applied.
TEST(SurfaceColourDefaultsTest, SurfaceWithoutBandsLoadsTheDefaultsAndApplyStoresEight)
{
    CSurface surface;
    surface.m_minLevel = 0.0;
    surface.m_maxLevel = 80.0;
    SurfaceColourValues values = LoadSurfaceColours(surface);
    EXPECT_EQ(values.bands, DefaultColourBands(0.0, 80.0));
    values.useColours = true;
    values.showLegend = false;
    values.legendEasting = 1000.0;
    values.legendNorthing = 2000.0;
    ApplySurfaceColours(values, surface);
    ASSERT_EQ(surface.GetColorBandCount(), 8);
    double height = 0.0;
    std::uint32_t colour = 0;
    ASSERT_TRUE(surface.GetColorBand(7, &height, &colour));
    EXPECT_EQ(height, 80.0);
    EXPECT_EQ(colour, 0u);
    EXPECT_TRUE(surface.GetUseColors());
    EXPECT_FALSE(surface.GetShowLegend());
    EXPECT_EQ(surface.GetLegendEasting(), 1000.0);
    EXPECT_TRUE(surface.IsModified());

    // Bands beyond the eighth are left out.
    surface.RemoveAllColorBands();
    for (int band = 0; band < 10; ++band)
        surface.AddColorBand(100.0 + band, 0x123456);
    const SurfaceColourValues loaded = LoadSurfaceColours(surface);
    EXPECT_EQ(loaded.bands.heights[7], 107.0);
    EXPECT_EQ(loaded.bands.colours[0], 0x123456u);
    EXPECT_TRUE(loaded.useColours);
}

}  // namespace
}  // namespace qm::test
