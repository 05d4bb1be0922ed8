/*
 * Checks the outline string made from a surface's triangles. A triangle model is saved into a
 * temporary job, then MakeStringEdgeOfTriangles is given the open document and the surface number.
 * The result is read back from disk into a second CStringFolder, so the saved text is what gets
 * compared, and is then looked up among the document's own folders.
 */
#include "surface/StringEdgeOfTriangles.h"

#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "surface/TriangleSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qm::test {
namespace {

// A job of two islands: the square of points 1 to 4 from (0, 0) to (10, 10) in two triangles, and
// the triangle of points 5 to 7 a hundred metres east; surface 1 is their model.
class StringEdgeOfTrianglesTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        // The base writes a three-point job under the same name and registers the surface parts,
        // so the seven points must be written after it and before the document opens.
        SurfaceJobTest::SetUp();
        WriteJob(jobFolder_.Path(), "job",
                 {MakeRecord(1, 0.0, 0.0, 1.0f), MakeRecord(2, 10.0, 0.0, 1.0f),
                  MakeRecord(3, 10.0, 10.0, 1.0f), MakeRecord(4, 0.0, 10.0, 1.0f),
                  MakeRecord(5, 100.0, 0.0, 1.0f), MakeRecord(6, 110.0, 0.0, 1.0f),
                  MakeRecord(7, 105.0, 10.0, 1.0f)});
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
    }
    void TearDown() override
    {
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    void SaveModel(int surface, const std::vector<std::array<int, 3>>& triangles)
    {
        CTriangleSet model;
        model.SetPointStore(&doc_.m_pointStore);
        model.SetJobPath("", jobFolder_.Folder(), "job");
        model.SetSurfaceNumber(surface);
        // Each corner goes in as its point number and as that number less one, its zero-based
        // place in the list SetUp writes. Points must stay numbered from 1 without gaps for the
        // two to agree.
        for (const auto& t : triangles)
            model.AddTriangle(t[0], t[1], t[2], static_cast<std::uint32_t>(t[0] - 1),
                              static_cast<std::uint32_t>(t[1] - 1), static_cast<std::uint32_t>(t[2] - 1));
        ASSERT_EQ(model.Save(), 0);
    }

    CQm1Doc doc_;
};

TEST_F(StringEdgeOfTrianglesTest, TwoBoundaryChainsGiveOneStringThroughBothWithEveryCorner)
{
    // Side 1-3 belongs to both triangles of the square and is no boundary; sides 1-2, 2-3, 3-4 and
    // 4-1 are.
    SaveModel(1, {{1, 2, 3}, {1, 3, 4}, {5, 6, 7}});
    const std::string path = MakeStringEdgeOfTriangles(doc_, 1, 0);
    EXPECT_EQ(path, jobFolder_.Folder() + "edge1.job");
    ASSERT_TRUE(std::filesystem::exists(path));

    CStringFolder folder(path);
    ASSERT_GE(folder.ReadTextFile(), 0);
    const CStringStore& strings = folder.GetStore();
    ASSERT_EQ(strings.GetStringCount(), 1);
    EXPECT_EQ(strings.GetStringId(0), "1");
    std::vector<int> vertices;
    for (int i = 0; i < strings.GetVertexCount(0); ++i)
        vertices.push_back(strings.GetVertexPoint(0, i));
    // The square closed on its start, then the island's triangle closed on its own start.
    ASSERT_EQ(vertices.size(), 9u);
    EXPECT_EQ(vertices[0], vertices[4]);
    EXPECT_EQ(vertices[5], vertices[8]);
    // The start and direction of a ring are left open, so the corners are sorted, without the
    // closing repeats at indexes 4 and 8.
    std::vector<int> square(vertices.begin(), vertices.begin() + 4);
    std::vector<int> island(vertices.begin() + 5, vertices.begin() + 8);
    std::sort(square.begin(), square.end());
    std::sort(island.begin(), island.end());
    EXPECT_EQ(square, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(island, (std::vector<int>{5, 6, 7}));

    // The folder is the job's.
    const auto& folders = doc_.GetStringFolders();
    EXPECT_TRUE(std::any_of(folders.begin(), folders.end(),
                            [&](const auto& item) { return item->GetFolder()->TextFilePath() == path; }));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(StringEdgeOfTrianglesTest, ASurfaceWithoutAModelMakesNoFolder)
{
    // No model is saved in this test; the failure shows as an empty path, no file and one message.
    EXPECT_EQ(MakeStringEdgeOfTriangles(doc_, 3, 0), "");
    EXPECT_FALSE(std::filesystem::exists(jobFolder_ / "edge3.job"));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0], "There are no triangle edges");
}

}  // namespace
}  // namespace qm::test
