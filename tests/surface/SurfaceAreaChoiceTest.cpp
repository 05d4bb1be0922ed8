/*
 * Checks how the area of a surface is chosen: as a rectangle, from the job's extents or two
 * corners, or as polygons, drawn or taken from string folders. Each test changes a fresh CSurface
 * through the free functions and reads back its limits, its polygon list and m_useAreaPolygons.
 * The open document supplies the points and folders.
 */
#include "surface/SurfaceAreaChoice.h"

#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "surface/Surface.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm::test {
namespace {

// The job of points 1 (1000, 2000), 2 (1010, 2000) and 3 (1010, 2010) open, with points 4
// (1000, 2010) and 5 (1005, 2005).
class SurfaceAreaChoiceTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
        // Points 4 and 5 go into the open store, so the document must be opened first. Both lie
        // within the extents of points 1 to 3.
        AddPoint(4, 1000.0, 2010.0);
        AddPoint(5, 1005.0, 2005.0);
    }
    void TearDown() override
    {
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    void AddPoint(int number, double easting, double northing)
    {
        PointValues values;
        values.easting = easting;
        values.northing = northing;
        doc_.m_pointStore.AddPoint(values, number, true, false);
    }
    CStringFolder& Folder(const std::string& name)
    {
        // The document takes the new folder over, so the reference is fetched from it by the bare
        // name, without path or extension.
        doc_.FindOrCreateStringFolder(std::make_unique<CStringFolder>(doc_.GetJobFolder() + name + ".job"), 0,
                                      1);
        return *doc_.FindStringFolder(name);
    }
    static void AddString(CStringFolder& folder, std::initializer_list<int> points)
    {
        // AppendVertex names no string, so the vertices must follow the AddString they belong to.
        folder.AddString("s", 0, 1);
        for (int point : points)
            folder.AppendVertex(point, 0);
    }

    CQm1Doc doc_;
};

TEST_F(SurfaceAreaChoiceTest, RectanglesReplaceThePolygons)
{
    CSurface surface;
    UseAreaPolygons(surface, true);
    AddDrawnAreaPolygon(surface, {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}});
    // Three drawn corners give four vertices, as the ring is closed on its first corner.
    ASSERT_EQ(surface.GetAreaPolygonSize(0), 4);
    EXPECT_EQ(surface.m_useAreaPolygons, -1);
    // Clearing the flag here ties the later IsModified check to UseJobExtentsAsArea alone.
    surface.ClearModified();
    UseJobExtentsAsArea(surface, doc_.m_pointStore);
    EXPECT_EQ(surface.m_minEasting, 1000.0);
    EXPECT_EQ(surface.m_maxNorthing, 2010.0);
    EXPECT_EQ(surface.m_useAreaPolygons, 0);
    EXPECT_EQ(surface.GetAreaPolygonCount(), 0);
    EXPECT_TRUE(surface.IsModified());

    // The corners may come in either order: eastings 50 and 10 become the range 10 to 50.
    UseRectangleAsArea(surface, {50.0, 20.0}, {10.0, 60.0});
    EXPECT_EQ(surface.m_minEasting, 10.0);
    EXPECT_EQ(surface.m_maxEasting, 50.0);
    EXPECT_EQ(surface.m_minNorthing, 20.0);
    EXPECT_EQ(surface.m_maxNorthing, 60.0);
}

TEST_F(SurfaceAreaChoiceTest, AdditionalPolygonsKeepTheOthers)
{
    CSurface surface;
    AddDrawnAreaPolygon(surface, {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}});
    // The flag tells whether existing polygons are dropped: false keeps the drawn one, true
    // empties the list.
    UseAreaPolygons(surface, false);
    EXPECT_EQ(surface.GetAreaPolygonCount(), 1);
    UseAreaPolygons(surface, true);
    EXPECT_EQ(surface.GetAreaPolygonCount(), 0);
}

TEST_F(SurfaceAreaChoiceTest, IntriStringsOfMoreThanThreeJobPointsBecomePolygons)
{
    EXPECT_TRUE(IntriFolders(doc_).empty());
    CStringFolder& intri = Folder("intri");
    AddString(intri, {1, 2, 3, 4, 1});
    AddString(intri, {1, 2, 1});
    AddString(intri, {1, 2, 3, 4});
    // Point 99 is not in the store, so this string has only three job points, one too few.
    AddString(intri, {1, 2, 99, 1});
    AddString(intri, {1, 5, 99, 3, 1});
    AddString(Folder("other"), {1, 2, 3, 4, 1});
    const std::vector<CStringFolder*> folders = IntriFolders(doc_);
    ASSERT_EQ(folders.size(), 1u);
    CSurface surface;
    AddDrawnAreaPolygon(surface, {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}});
    UseIntriPolygons(surface, folders, doc_.m_pointStore);
    EXPECT_EQ(surface.m_useAreaPolygons, -1);
    ASSERT_EQ(surface.GetAreaPolygonCount(), 2);
    // The drawn polygon had four vertices; a first polygon of five shows that the list was
    // replaced, not added to.
    EXPECT_EQ(surface.GetAreaPolygonSize(0), 5);
    EXPECT_EQ(surface.GetAreaPolygonSize(1), 4);
}

}  // namespace
}  // namespace qm::test
