#pragma once

#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "surface/JobSurfaces.h"
#include "surface/SurfacePageValues.h"
#include "surface/TriangleSetEx.h"
#include "surface/Triangulator.h"
#include "testing/MergeGridPoints.h"

#include <memory>
#include <string>
#include <vector>

namespace qm::test {

// A base surface 1 over a grid of points 1 to 25 at 10 m spacing (point 1 + i + 5j at (10i, 10j)),
// formed in the document's model, and an overlay surface 2 of points 101 to 104 on the square
// (15, 10) to (35, 30), saved: base points 8, 9 (on its lower edge), 13, 14 (inside) and 18, 19 (on
// its upper edge) lie under it. Surface 3 is the merged one.
class MergeJobTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        const std::vector<CPointRecord> records = MergeGridPoints();
        WriteJob(jobFolder_.Path(), "job", records);
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
        surfaces_ = SurfacesOf(doc_);
        ASSERT_NE(AddSurfaceOfType(*surfaces_, kSurfaceNatural, doc_.m_pointStore, 0), nullptr);
        ASSERT_NE(AddSurfaceOfType(*surfaces_, kSurfaceNatural, doc_.m_pointStore, 0), nullptr);

        CTriangulator& base = *TriangulatorOf(doc_);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const int p = 1 + i + 5 * j;
                base.AddTriangleByNumbers(p, p + 1, p + 6);
                base.AddTriangleByNumbers(p, p + 6, p + 5);
            }
        base.m_modified = true;

        CTriangleSetEx overlay;
        overlay.SetPointStore(&doc_.m_pointStore);
        overlay.SetJobPath(doc_.GetJobDrive(), doc_.GetJobFolder(), "job");
        overlay.SetSurfaceNumber(2);
        overlay.AddTriangleByNumbers(101, 102, 103);
        overlay.AddTriangleByNumbers(101, 103, 104);
        ASSERT_EQ(overlay.Save(), 0);
    }
    void TearDown() override
    {
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    CStringFolder& Folder(const std::string& name)
    {
        auto folder = std::make_unique<CStringFolder>(doc_.GetJobFolder() + name + ".job");
        doc_.FindOrCreateStringFolder(std::move(folder), 0, 1);
        return *doc_.FindStringFolder(name);
    }
    static void AddString(CStringFolder& folder, const std::string& id, std::initializer_list<int> points)
    {
        folder.AddString(id, 0, 1);
        for (int point : points)
            folder.AppendVertex(point, 0);
    }
    static std::vector<std::string> Strings(const CStringFolder& folder)
    {
        std::vector<std::string> strings;
        const CStringStore& store = folder.GetStore();
        for (int s = 0; s < store.GetStringCount(); ++s) {
            std::string text = folder.GetStringId(s) + ":";
            for (int i = 0; i < store.GetVertexCount(s); ++i)
                text += (i > 0 ? "," : "") + std::to_string(store.GetVertexPoint(s, i));
            strings.push_back(text);
        }
        return strings;
    }

    CQm1Doc doc_;
    CSurfaceList* surfaces_ = nullptr;
};

}  // namespace qm::test
