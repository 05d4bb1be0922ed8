#pragma once

#include "SurfaceJobFixture.h"
#include "common/SheetPlacement.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "platform/RecordingDeviceContext.h"
#include "surface/TriangleSet.h"

namespace qm::test {

// The job's points 1 (1000, 2000, 10), 2 (1010, 2000, 11) and 3 (1010, 2010, 12), opened, and a model
// of surface 1 of the one triangle on them.
class OneTriangleJobTest : public SurfaceJobTest {
protected:
    void SetUp() override
    {
        SurfaceJobTest::SetUp();
        ASSERT_TRUE(doc_.OnOpenDocument(PointFile()));
        model_.SetPointStore(&doc_.m_pointStore);
        model_.SetJobPath("", jobFolder_.Folder(), "job");
        model_.SetSurfaceNumber(1);
        model_.AddTriangle(1, 2, 3, 0, 1, 2);
    }
    void TearDown() override
    {
        doc_.OnCloseDocument();
        SurfaceJobTest::TearDown();
    }
    // The window from (minE, minN) at one pixel a metre on an 800 by 600 client.
    void ShowFrom(double minE, double minN)
    {
        transforms_.SetWindow({minE, minE + 800.0, minN, minN + 600.0});
        transforms_.SetScaleForClient(800, 600);
    }

    // A printer's recording; the sheet from (1000, 2000) at 1:1000, a metre a sheet millimetre.
    static RecordingDeviceSetup Printer()
    {
        RecordingDeviceSetup setup;
        setup.printing = true;
        return setup;
    }
    const SheetPlacement sheet_{{1000.0, 2000.0}, 1000, 0.0, 0.0};

    CQm1Doc doc_;
    CTriangleSet model_;
    PlanViewTransforms transforms_;
};

}  // namespace qm::test
