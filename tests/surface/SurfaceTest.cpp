/*
 * Tests CSurface on its own: defaults and extents taken from a point store, the lists of ranges,
 * layers, intervals, bands and polygons, and the modified mark. The store is needed where values
 * are derived from points; the other tests fill a surface by hand, with the loading flag set where
 * the mark has to stay clear. Area polygons are followed both ways, from screen positions to
 * coordinates and back into a recording device context, whose records are compared.
 */
#include "surface/Surface.h"

#include "jobdb/PointStore.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three points with heights and design heights, codes TREE, AB and KERB.
class SurfaceTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        // No point holds both extremes: the largest easting is at 7 and the largest northing at 9,
        // and the codes do not sort in point order. Design height minus height is 10, 13 and 10,
        // which gives the levels of the difference type.
        AddPoint(5, 1000.0, 2000.0, 10.0, 20.0, "TREE");
        AddPoint(7, 1010.0, 2005.0, 12.0, 25.0, "AB");
        AddPoint(9, 1005.0, 2020.0, 11.0, 21.0, "KERB");
    }
    void AddPoint(int number, double easting, double northing, double height, double designHeight,
                  const std::string& code)
    {
        // Append returns the record, which is what the setters take; the point number would not do
        // in its place.
        const std::uint16_t record = Append(number, easting, northing, height);
        store_.SetDesignHeight(record, designHeight);
        store_.SetCode(record, code);
    }
};

// The type chooses which heights give the levels: 10 to 12 for natural, 20 to 25 for design and 10
// to 13 for the difference. The unit code changes the intervals and not the levels. Ranges are set
// only when asked for, spanning the lowest to the highest number and code.
TEST_F(SurfaceTest, DefaultsComeFromTheLivePointsAndTheDisplayUnit)
{
    const struct {
        std::int16_t type;
        bool withSelections;
        int unitCode;
        double minLevel, maxLevel, minor, major;
    } cases[] = {
        {kSurfaceNatural, true, 0, 10.0, 12.0, 1.0, 5.0},
        {kSurfaceNatural, false, 1, 10.0, 12.0, 0.3048, 1.524},
        {kSurfaceDesign, true, 0, 20.0, 25.0, 1.0, 5.0},
        {kSurfaceDifference, true, 0, 10.0, 13.0, 1.0, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " unit " << c.unitCode);
        // A new surface for each row, because SetDefaults adds its intervals to those already
        // there.
        CSurface surface;
        surface.SetDefaults(c.type, 4, store_, c.withSelections, c.unitCode);
        EXPECT_EQ(surface.m_number, 4);
        EXPECT_EQ(surface.m_type, c.type);
        EXPECT_EQ(surface.m_name, "Surface4");
        EXPECT_EQ(surface.m_minEasting, 1000.0);
        EXPECT_EQ(surface.m_maxEasting, 1010.0);
        EXPECT_EQ(surface.m_minNorthing, 2000.0);
        EXPECT_EQ(surface.m_maxNorthing, 2020.0);
        EXPECT_EQ(surface.m_minLevel, c.minLevel);
        EXPECT_EQ(surface.m_maxLevel, c.maxLevel);
        EXPECT_EQ(surface.m_minPointDistance, 0.001f);
        EXPECT_EQ(surface.m_maxEdgeLength, 0.0f);
        EXPECT_EQ(surface.m_useAreaPolygons, 0);
        EXPECT_EQ(surface.IsModified(), 1);
        EXPECT_THAT(surface.ContourIntervals(),
                    ElementsAre(ContourInterval{c.minor, "minor", c.minLevel, c.maxLevel},
                                ContourInterval{c.major, "major", c.minLevel, c.maxLevel}));
        if (c.withSelections) {
            EXPECT_THAT(surface.PointRanges(), ElementsAre(PointRange{5, 9, 1}));
            EXPECT_THAT(surface.CodeRanges(), ElementsAre(CodeRange{"AB", "TREE", 1}));
        } else {
            EXPECT_THAT(surface.PointRanges(), IsEmpty());
            EXPECT_THAT(surface.CodeRanges(), IsEmpty());
        }
    }
}

// A second call does not clear the intervals. The first two entries keep their size, here the
// edited 0.5, but get the level limits again, so -3.0 turns back into 10.0; then a fresh pair of
// 1.0 and 5.0 is appended.
TEST_F(SurfaceTest, DefaultsAgainAddAPairOfIntervalEntriesAndSetTheFirstTwoLevels)
{
    CSurface surface;
    surface.SetDefaults(kSurfaceNatural, 2, store_, false, 0);
    surface.SetContourInterval(0, 0.5);
    surface.SetContourMin(0, -3.0);
    surface.SetDefaults(kSurfaceNatural, 2, store_, false, 0);
    EXPECT_THAT(surface.ContourIntervals(), ElementsAre(ContourInterval{0.5, "minor", 10.0, 12.0},
                                                        ContourInterval{5.0, "major", 10.0, 12.0},
                                                        ContourInterval{1.0, "minor", 10.0, 12.0},
                                                        ContourInterval{5.0, "major", 10.0, 12.0}));
}

// Both 1e15 and -2e10 count as a null level, while 3.0 is a real one and makes the call change
// nothing. On a refresh the point and code ranges are replaced by those of the store and layers
// are kept. The first two intervals get new limits without changing size; the third keeps 0.0.
TEST_F(SurfaceTest, ExtentsAreRefreshedOnlyWhileTheMinimumLevelIsNull)
{
    for (const double minLevel : {1e15, -2e10, 3.0}) {
        SCOPED_TRACE(minLevel);
        CSurface surface;
        surface.m_minLevel = minLevel;
        surface.m_maxLevel = 4.0;
        surface.AddPointRange(1, 2, 0, true);
        surface.AddCodeRange("X", "Y", 1, true);
        surface.AddLayerSelection("TOPO", 1, true);
        surface.AddContourInterval(0.5, "minor", 0.0, 0.0, true);
        surface.AddContourInterval(2.5, "major", 0.0, 0.0, true);
        surface.AddContourInterval(9.0, "minor", 0.0, 0.0, true);
        surface.RefreshExtents(store_);
        if (minLevel == 3.0) {
            EXPECT_EQ(surface.m_minLevel, 3.0);
            EXPECT_EQ(surface.m_minEasting, 0.0);
            EXPECT_THAT(surface.PointRanges(), ElementsAre(PointRange{1, 2, 0}));
            continue;
        }
        EXPECT_EQ(surface.m_minEasting, 1000.0);
        EXPECT_EQ(surface.m_maxNorthing, 2020.0);
        EXPECT_EQ(surface.m_minLevel, 10.0);
        EXPECT_EQ(surface.m_maxLevel, 12.0);
        EXPECT_THAT(surface.PointRanges(), ElementsAre(PointRange{5, 9, 1}));
        EXPECT_THAT(surface.CodeRanges(), ElementsAre(CodeRange{"AB", "TREE", 1}));
        EXPECT_THAT(surface.LayerSelections(), ElementsAre(LayerSelection{"TOPO", 1}));
        EXPECT_THAT(surface.ContourIntervals(), ElementsAre(ContourInterval{0.5, "minor", 10.0, 12.0},
                                                            ContourInterval{2.5, "major", 10.0, 12.0},
                                                            ContourInterval{9.0, "minor", 0.0, 0.0}));
    }
}

// The type numbers have a gap: 3 lies between Combined and Difference and is Unknown, like values
// outside the range.
TEST(SurfaceTypeTest, TypeNames)
{
    const std::pair<std::int16_t, const char*> cases[] = {{0, "Natural"}, {1, "Design"},     {2, "Combined"},
                                                          {3, "Unknown"}, {4, "Difference"}, {5, "Unknown"},
                                                          {-1, "Unknown"}};
    for (const auto& [type, name] : cases) {
        CSurface surface;
        surface.m_type = type;
        EXPECT_STREQ(surface.GetTypeName(), name) << type;
    }
}

// A surface with one entry in every list, unmodified.
CSurface FilledSurface()
{
    // The final true marks an entry as loaded and keeps the surface unmodified. AddColorBand has
    // no such flag because it does not set the mark in the first place.
    CSurface surface;
    surface.AddPointRange(1, 10, 1, true);
    surface.AddCodeRange("A", "B", 1, true);
    surface.AddLayerSelection("TOPO", 1, true);
    surface.AddContourInterval(1.0, "minor", 0.0, 5.0, true);
    surface.AddColorBand(3.0, 0xFF);
    surface.AddAreaPolygon(CAreaPolygon({0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}), true);
    return surface;
}

// Code that empties a whole list or adds bands has to mark the surface in some other way, or the
// change goes unnoticed by a check of the mark. An index outside the list, such as 5 or -1, is
// ignored and leaves the mark alone.
TEST(SurfaceModifiedTest, EverySetterAndSingleRemovalMarksButRemovingAllAndAddingBandsDoNot)
{
    const struct {
        const char* name;
        std::function<void(CSurface&)> change;
        int marks;
    } cases[] = {
        {"point range from", [](CSurface& s) { s.SetPointRangeFrom(0, 2); }, 1},
        {"point range to", [](CSurface& s) { s.SetPointRangeTo(0, 3); }, 1},
        {"point range include", [](CSurface& s) { s.SetPointRangeInclude(0, 0); }, 1},
        {"point range removed", [](CSurface& s) { s.RemovePointRange(0); }, 1},
        {"point range added", [](CSurface& s) { s.AddPointRange(4, 5, 1, false); }, 1},
        {"point range loaded", [](CSurface& s) { s.AddPointRange(4, 5, 1, true); }, 0},
        {"all point ranges removed", [](CSurface& s) { s.RemoveAllPointRanges(); }, 0},
        {"code range from", [](CSurface& s) { s.SetCodeRangeFrom(0, "C"); }, 1},
        {"code range to", [](CSurface& s) { s.SetCodeRangeTo(0, "D"); }, 1},
        {"code range include", [](CSurface& s) { s.SetCodeRangeInclude(0, 0); }, 1},
        {"code range removed", [](CSurface& s) { s.RemoveCodeRange(0); }, 1},
        {"code range added", [](CSurface& s) { s.AddCodeRange("E", "F", 0, false); }, 1},
        {"all code ranges removed", [](CSurface& s) { s.RemoveAllCodeRanges(); }, 0},
        {"layer include", [](CSurface& s) { s.SetLayerInclude(0, 0); }, 1},
        {"layer removed", [](CSurface& s) { s.RemoveLayerSelection(0); }, 1},
        {"layer added", [](CSurface& s) { s.AddLayerSelection("KERB", 0, false); }, 1},
        {"all layers removed", [](CSurface& s) { s.RemoveAllLayerSelections(); }, 0},
        {"interval", [](CSurface& s) { s.SetContourInterval(0, 2.0); }, 1},
        {"interval minimum", [](CSurface& s) { s.SetContourMin(0, 1.0); }, 1},
        {"interval maximum", [](CSurface& s) { s.SetContourMax(0, 4.0); }, 1},
        {"interval removed", [](CSurface& s) { s.RemoveContourInterval(0); }, 1},
        {"interval added", [](CSurface& s) { s.AddContourInterval(5.0, "major", 0.0, 5.0, false); }, 1},
        {"all intervals removed", [](CSurface& s) { s.RemoveAllContourIntervals(); }, 0},
        {"band added", [](CSurface& s) { s.AddColorBand(4.0, 0xFF00); }, 0},
        {"all bands removed", [](CSurface& s) { s.RemoveAllColorBands(); }, 0},
        {"use colours", [](CSurface& s) { s.SetUseColors(1); }, 1},
        {"show legend", [](CSurface& s) { s.SetShowLegend(0); }, 1},
        {"legend easting", [](CSurface& s) { s.SetLegendEasting(1.0); }, 1},
        {"legend northing", [](CSurface& s) { s.SetLegendNorthing(1.0); }, 1},
        {"polygon from the screen",
         [](CSurface& s) {
             s.AddAreaPolygonFromScreen(std::vector<DcPoint>{{1, 1}}, 0, 0, 1, 1);
         },
         1},
        {"all polygons removed", [](CSurface& s) { s.RemoveAllAreaPolygons(); }, 0},
        {"a setter of an entry that does not exist", [](CSurface& s) { s.SetPointRangeFrom(5, 2); }, 0},
        {"a removal of an entry that does not exist", [](CSurface& s) { s.RemoveCodeRange(-1); }, 0},
    };
    for (const auto& c : cases) {
        CSurface surface = FilledSurface();
        // The surface has to start unmarked, or a change that sets no mark would look like one
        // that does.
        ASSERT_EQ(surface.IsModified(), 0);
        c.change(surface);
        EXPECT_EQ(surface.IsModified(), c.marks) << c.name;
    }
}

// Codes hold 8 characters, layer names 32 and interval names 30; longer text is cut without an
// error. Getters return 0 for a negative index or one past the end, so 0 does not prove that an
// entry exists. GetColorBand returns false instead and leaves the output untouched.
TEST(SurfaceEntriesTest, TextsAreCutAndMissingEntriesReadAsZero)
{
    CSurface surface;
    surface.AddCodeRange("ABCDEFGHIJ", "KLMNOPQRST", 1, false);
    surface.SetCodeRangeTo(0, "123456789");
    surface.AddLayerSelection(std::string(40, 'L'), 1, false);
    surface.AddContourInterval(1.0, std::string(35, 'n'), 0.0, 1.0, false);
    EXPECT_EQ(surface.GetCodeRangeFrom(0), "ABCDEFGH");
    EXPECT_EQ(surface.GetCodeRangeTo(0), "12345678");
    EXPECT_EQ(surface.GetLayerName(0), std::string(32, 'L'));
    EXPECT_EQ(surface.ContourIntervals()[0].name, std::string(30, 'n'));
    EXPECT_EQ(surface.GetContourInterval(1), 0.0);
    EXPECT_EQ(surface.GetContourMin(-1), 0.0);
    EXPECT_EQ(surface.GetContourMax(7), 0.0);
    EXPECT_EQ(surface.GetAreaPolygonSize(0), 0);
    double height = -1.0;
    EXPECT_FALSE(surface.GetColorBand(0, &height, nullptr));
    EXPECT_EQ(height, -1.0);
    // Any non-zero value counts as true. 256 is the telling case: its low byte is 0, so keeping
    // just one byte would turn it into false.
    surface.SetUseColors(-5);
    surface.SetShowLegend(256);
    EXPECT_TRUE(surface.GetUseColors());
    EXPECT_TRUE(surface.GetShowLegend());
}

// The merged levels run from the lower minimum to the higher maximum: 5 to 10 and 3 to 8 give 3 to
// 10. The target starts filled to show what is dropped, namely its selections, polygons and old
// interval, and what stays: its name, type and colour band.
TEST(SurfaceMergeTest, TheMergedSurfaceSpansBothLevelsWithIntervalsOfOneAndFiveMetres)
{
    CSurface first;
    first.m_minLevel = 5.0;
    first.m_maxLevel = 10.0;
    CSurface second;
    second.m_minLevel = 3.0;
    second.m_maxLevel = 8.0;
    CSurface merged = FilledSurface();
    merged.m_name = "Merged";
    merged.m_type = kSurfaceCombined;
    CombineSurfaceParams(first, second, merged);
    EXPECT_EQ(merged.m_minLevel, 3.0);
    EXPECT_EQ(merged.m_maxLevel, 10.0);
    EXPECT_THAT(merged.PointRanges(), IsEmpty());
    EXPECT_THAT(merged.CodeRanges(), IsEmpty());
    EXPECT_THAT(merged.LayerSelections(), IsEmpty());
    EXPECT_EQ(merged.GetAreaPolygonCount(), 0);
    EXPECT_THAT(merged.ContourIntervals(), ElementsAre(ContourInterval{1.0, "minor", 3.0, 10.0},
                                                       ContourInterval{5.0, "major", 3.0, 10.0}));
    EXPECT_EQ(merged.m_name, "Merged");
    EXPECT_EQ(merged.m_type, kSurfaceCombined);
    EXPECT_EQ(merged.GetColorBandCount(), 1);
}

TEST(SurfaceAreaTest, APolygonFromTheScreenClosesOnItsFirstPoint)
{
    CSurface surface;
    const std::vector<DcPoint> fence = {{0, 0}, {100, 0}, {100, 50}};
    // Screen y grows downwards, so it is subtracted from the height of 100: easting is 1000 + x /
    // 2 and northing 2000 + (100 - y) / 2. Position (100, 50) becomes 1050, 2025. The first point
    // is repeated at the end, which makes four points out of three.
    surface.AddAreaPolygonFromScreen(fence, 1000.0, 2000.0, 2.0, 100);
    ASSERT_EQ(surface.GetAreaPolygonCount(), 1);
    std::vector<double> eastings;
    std::vector<double> northings;
    ASSERT_TRUE(surface.GetAreaPolygon(0, eastings, northings));
    EXPECT_THAT(eastings, ElementsAre(1000.0, 1050.0, 1050.0, 1000.0));
    EXPECT_THAT(northings, ElementsAre(2050.0, 2050.0, 2025.0, 2050.0));
    EXPECT_EQ(surface.GetAreaPolygonSize(0), 4);
}

// Number 42 is not in the store and is left out without an error. The polygon keeps the order of
// the numbers given and, unlike one from the screen, does not repeat its first point.
TEST_F(SurfaceTest, APolygonThroughPointsTakesTheirPositionsAndPassesOverMissingNumbers)
{
    CSurface surface;
    surface.AddAreaPolygonFromPoints({5, 7, 42, 9}, store_);
    ASSERT_EQ(surface.GetAreaPolygonCount(), 1);
    EXPECT_THAT(surface.AreaPolygons()[0].Eastings(), ElementsAre(1000.0, 1010.0, 1005.0));
    EXPECT_THAT(surface.AreaPolygons()[0].Northings(), ElementsAre(2000.0, 2005.0, 2020.0));
    EXPECT_EQ(surface.IsModified(), 1);
}

TEST(SurfaceAreaTest, TheAreaIsDrawnAsItsPolygonsOrItsRectangleInTheSelectedPen)
{
    CSurface surface;
    surface.m_minEasting = 1000.0;
    surface.m_maxEasting = 1010.0;
    surface.m_minNorthing = 2000.0;
    surface.m_maxNorthing = 2004.5;
    surface.AddAreaPolygon(CAreaPolygon({1001.0, 1009.75, 1001.0}, {2001.0, 2001.0, 2003.0}), true);
    surface.AddAreaPolygon(CAreaPolygon({1002.0, 1003.0}, {2002.0, 2002.0}), true);
    const Pen red{PenStyle::Solid, 2, Rgb{255, 0, 0}};

    RecordingDeviceContext rectangle;
    rectangle.SelectPen(red);
    EXPECT_EQ(surface.DrawAreaPolygons(rectangle, 1000.0, 2000.0, 10.0, 100), 1);
    ASSERT_EQ(rectangle.Records().size(), 1u);
    EXPECT_EQ(rectangle.Records()[0].kind, DrawKind::Polyline);
    EXPECT_THAT(
        rectangle.Records()[0].points,
        ElementsAre(DcPoint{0, 100}, DcPoint{100, 100}, DcPoint{100, 55}, DcPoint{0, 55}, DcPoint{0, 100}));
    EXPECT_EQ(rectangle.Records()[0].state.pen, red);
    // Drawing uses up the selected pen: afterwards the context is back on the default one. With
    // several polygons this happens after the first, so the second is recorded with the default
    // pen and not in red.
    EXPECT_EQ(rectangle.State().pen, Pen{});

    // Until now the flag was 0, so the rectangle was drawn although the surface already had
    // polygons. A non-zero value such as -1 switches to the polygons, which are drawn as stored,
    // without a closing line.
    surface.m_useAreaPolygons = -1;
    RecordingDeviceContext polygons;
    polygons.SelectPen(red);
    surface.DrawAreaPolygons(polygons, 1000.0, 2000.0, 10.0, 100);
    ASSERT_EQ(polygons.Records().size(), 2u);
    EXPECT_THAT(polygons.Records()[0].points, ElementsAre(DcPoint{10, 90}, DcPoint{97, 90}, DcPoint{10, 70}));
    EXPECT_EQ(polygons.Records()[0].state.pen, red);
    EXPECT_THAT(polygons.Records()[1].points, ElementsAre(DcPoint{20, 80}, DcPoint{30, 80}));
    EXPECT_EQ(polygons.Records()[1].state.pen, Pen{});
}

}  // namespace
}  // namespace qm::test
