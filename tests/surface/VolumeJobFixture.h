#pragma once

#include "../document/RecordingJobView.h"
#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "surface/TriangleSetEx.h"
#include "testing/RecordingShellOpen.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm::test {

// The job of SurfaceJobTest opened as a document, reports opened through a recording ShellOpen,
// and a model over the job's points to add points and triangles to.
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
    void AddPoint(int number, double easting, double northing, double height)
    {
        PointValues values;
        values.easting = easting;
        values.northing = northing;
        values.height = height;
        doc_->m_pointStore.AddPoint(values, number, true, false);
    }

    RecordingShellOpen shell_;
    RecordingJobView view_;
    std::unique_ptr<CQm1Doc> doc_;
    CTriangleSetEx model_;
};

}  // namespace qm::test
