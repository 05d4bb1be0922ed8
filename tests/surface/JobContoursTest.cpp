/*
 * Checks that ContoursOfSurface returns null without a document or an opened job, and otherwise
 * points the job's contour set at the surface asked for.
 */
#include "surface/ContourSetPart.h"

#include "../document/RecordingJobView.h"
#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using JobContoursTest = SurfaceJobTest;

TEST_F(JobContoursTest, TheContourSetIsPointedAtTheSurfaceAskedForOnlyOnceTheJobIsOpen)
{
    EXPECT_EQ(ContoursOfSurface(nullptr, 2), nullptr);
    CQm1Doc doc;
    EXPECT_EQ(ContoursOfSurface(&doc, 2), nullptr) << "no contour set before the job's opening";

    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    CContourSet* contours = ContoursOf(doc);
    ASSERT_NE(contours, nullptr);
    EXPECT_EQ(contours->m_surfaceNumber, 1) << "bound to the active surface";
    // The same object comes back with another surface number, so a pointer obtained earlier
    // follows each later request.
    EXPECT_EQ(ContoursOfSurface(&doc, 2), contours);
    EXPECT_EQ(contours->m_surfaceNumber, 2);
    EXPECT_EQ(ContoursOfSurface(&doc, 1)->m_surfaceNumber, 1);
    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
}

}  // namespace
}  // namespace qm::test
