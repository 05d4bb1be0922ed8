/*
 * Turns a list of points into a job on disk, opens it as a document and forms the triangles of
 * surface 1. A test calls Open first, may then change surface_, and calls Form, which returns
 * FormModel's result and collects what the sink receives in formed_. Triangles() reads the outcome
 * back from the model. surface_ and triangulator_ are taken from the open document, so they have
 * to be fetched again when it is replaced.
 */
#pragma once

#include "../document/RecordingJobView.h"
#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "surface/JobSurfaces.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/Triangulator.h"
#include "surface/WorkingTriangleModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace qm::test {

// A point of the job: number, position, heights and attribute.
struct JobPoint {
    int number;
    double easting;
    double northing;
    float height = 10.0f;
    // 1e15 is the null height, so a point has no design height unless a test gives one.
    float design = 1e15f;
    std::uint8_t attribute = 0;
};

inline CPointRecord RecordOf(const JobPoint& point)
{
    CPointRecord record = MakeRecord(point.number, point.easting, point.northing, point.height);
    record.designHeight = point.design;
    record.attribute = point.attribute;
    return record;
}

// A job of the points in a temporary folder, opened, with surface 1 set up from them.
class TriangulatorTest : public SurfaceJobTest {
protected:
    // The ASSERT macros need a function returning void, and a failed one ends Open but not the
    // test that called it.
    void Open(const std::vector<JobPoint>& points)
    {
        // A job of its own: no surfaces file or model of an earlier one.
        for (const auto& entry : std::filesystem::directory_iterator(jobFolder_.Path()))
            std::filesystem::remove_all(entry.path());
        std::vector<CPointRecord> records;
        for (const JobPoint& point : points)
            records.push_back(RecordOf(point));
        WriteJob(jobFolder_.Path(), "job", records);
        // The assignment destroys any earlier document, so a test that opens twice closes the
        // first one and removes its view beforehand.
        doc_ = std::make_unique<CQm1Doc>();
        ASSERT_TRUE(doc_->OnOpenDocument(PointFile()));
        doc_->AddView(&view_);
        ASSERT_NE(SurfacesOf(*doc_), nullptr);
        surface_ = SurfacesOf(*doc_)->FindByNumber(1);
        ASSERT_NE(surface_, nullptr);
        triangulator_ = TriangulatorOf(*doc_);
        ASSERT_NE(triangulator_, nullptr);
    }
    void TearDown() override
    {
        if (doc_ != nullptr) {
            doc_->OnCloseDocument();
            doc_->RemoveView(&view_);
        }
        SurfaceJobTest::TearDown();
    }
    int Form()
    {
        formed_.clear();
        return triangulator_->FormModel(*doc_, 1,
                                        [this](double e1, double n1, double, double, double, double) {
                                            formed_.push_back({e1, n1});
                                        });
    }
    // The live triangles of the model, each as its sorted point numbers.
    std::set<std::array<std::int32_t, 3>> Triangles() const
    {
        // Sorted numbers in a set make the comparison independent of slot order and vertex order.
        // A triangle present twice would count once, so formed_ serves for counting.
        std::set<std::array<std::int32_t, 3>> triangles;
        for (int i = 0; i < triangulator_->GetCount(); ++i) {
            std::array<std::int32_t, 3> points{};
            if (triangulator_->IsDeleted(i) == 0 && triangulator_->GetTrianglePoints(i, points)) {
                std::sort(points.begin(), points.end());
                triangles.insert(points);
            }
        }
        return triangles;
    }

    // Declared before doc_, so the view outlives the document, as members are destroyed in reverse
    // order.
    RecordingJobView view_;
    std::unique_ptr<CQm1Doc> doc_;
    CSurface* surface_ = nullptr;
    CTriangulator* triangulator_ = nullptr;
    std::vector<std::pair<double, double>> formed_;
};

}  // namespace qm::test
