#pragma once

#include "../document/RecordingJobView.h"
#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "surface/TriangleSetEx.h"
#include "testing/RecordingShellOpen.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// The job of SurfaceJobTest opened as a document, reports opened through a recording ShellOpen,
// and a model over the job's points to add points and triangles to. The grid of 5 x 5 points every
// 10 from (0, 0), numbered 101 up a row at a time, can be added to the open job and written as job
// "other" in a folder of its own.
class VolumeJobTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        doc_ = std::make_unique<CQm1Doc>();
        ASSERT_TRUE(doc_->OnOpenDocument(PointFile()));
        doc_->AddView(&view_);
        model_.SetPointStore(&doc_->m_pointStore);
        model_.SetJobPath(doc_->GetJobDrive(), doc_->GetJobFolder(), doc_->GetJobName());
        model_.SetSurfaceNumber(1);
        model_.SetSurfaceType(0);
    }
    void TearDown() override
    {
        doc_->OnCloseDocument();
        doc_->RemoveView(&view_);
        SurfaceJobTest::TearDown();
    }
    void AddPoint(int number, double easting, double northing, double height, double designHeight = 1e15)
    {
        PointValues values;
        values.easting = easting;
        values.northing = northing;
        values.height = height;
        values.designHeight = designHeight;
        doc_->m_pointStore.AddPoint(values, number, true, false);
    }

    static int GridNumber(int column, int row) { return 101 + 5 * row + column; }
    // The grid's points in the open job, all at the heights given.
    void AddGridPoints(double height, double designHeight = 1e15)
    {
        for (int r = 0; r <= 4; ++r)
            for (int c = 0; c <= 4; ++c)
                AddPoint(GridNumber(c, r), 10.0 * c, 10.0 * r, height, designHeight);
    }
    // The grid's 32 triangles added to the model, saved as the surface of that number and type.
    static void SaveGrid(CTriangleSetEx& model, int surface = 1, int type = 0)
    {
        model.SetSurfaceNumber(surface);
        model.SetSurfaceType(type);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                model.AddTriangleByNumbers(GridNumber(c, r), GridNumber(c + 1, r), GridNumber(c + 1, r + 1));
                model.AddTriangleByNumbers(GridNumber(c, r), GridNumber(c + 1, r + 1), GridNumber(c, r + 1));
            }
        ASSERT_EQ(model.Save(), 0);
    }
    std::string OtherJob() const { return (other_ / "db.other").string(); }
    // Job "other": the grid, each point at the height its column gives, and the grid saved as its
    // surface 1.
    void WriteOtherJob(const std::function<float(int column)>& heightOfColumn)
    {
        std::vector<CPointRecord> records;
        for (int r = 0; r <= 4; ++r)
            for (int c = 0; c <= 4; ++c)
                records.push_back(MakeRecord(GridNumber(c, r), 10.0 * c, 10.0 * r, heightOfColumn(c)));
        WriteJob(other_.Path(), "other", records);
        CPointStore store;
        ASSERT_TRUE(store.OpenPath(OtherJob(), kAllFields));
        CTriangleSetEx model;
        model.SetPointStore(&store);
        model.SetJobPathFromFile(OtherJob());
        SaveGrid(model);
        store.Release();
    }
    // Folder "bounds" of the open job with string "B" through new points at the corners given
    // (height 10, numbered from 501), the first again at the end when closed.
    CStringFolder& AddBoundsFolder(const std::vector<std::pair<double, double>>& corners, bool closed)
    {
        auto folder = std::make_unique<CStringFolder>();
        EXPECT_TRUE(folder->SetName("bounds"));
        folder->AddString("B", 1, 1);
        doc_->FindOrCreateStringFolder(std::move(folder), 0, 0);
        CStringFolder& bounds = *doc_->FindStringFolder("bounds");
        int number = 501;
        for (const auto& [e, n] : corners) {
            AddPoint(number, e, n, 10.0);
            bounds.AppendVertex(number++, 0);
        }
        if (closed)
            bounds.AppendVertex(501, 0);
        return bounds;
    }

    RecordingShellOpen shell_;
    RecordingJobView view_;
    std::unique_ptr<CQm1Doc> doc_;
    CTriangleSetEx model_;
    TempFolder other_;
};

}  // namespace qm::test
