/*
 * Checks how a job document loads, swaps, saves and drops the triangle model of its active
 * surface. Each test prepares files in the fixture's job folder, opens a CQm1Doc on the point
 * file, works on the model that WorkingModelOf returns and then looks at the files and at the
 * messages and questions recorded in ui_. Surface n has its model in "job.M0n", so the tests tell
 * a save from a skipped save by that file's presence or bytes. An edit counts for saving once
 * m_modified is set, which the tests do by hand after adding a triangle.
 */
#include "surface/WorkingTriangleModel.h"

#include "../document/RecordingJobView.h"
#include "SurfaceJobFixture.h"
#include "document/Qm1Doc.h"
#include "document/WorkingSurfaceModel.h"
#include "jobdb/JobSettingsFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::IsEmpty;

using WorkingTriangleModelTest = SurfaceJobTest;

// The model file of surface 2 holding triangle 1, 2, 3.
std::vector<std::uint8_t> SurfaceTwoModel()
{
    // The tests compare whole files with these bytes, so every value counts: 2 + 4 + 2 bytes and
    // 248 zeros make 256 bytes, followed by nine 32-bit values.
    FixtureBytes bytes;
    bytes.U16(1).I32(1).I16(0);
    for (int k = 0; k < 248; ++k)
        bytes.U8(0);
    bytes.I32(1).I32(2).I32(3).I32(0).I32(1).I32(2).I32(0).I32(0).I32(0);
    return bytes.Bytes();
}

TEST_F(WorkingTriangleModelTest, TheOpeningLoadsTheActiveSurfacesModelWithoutAReport)
{
    // The active surface has to be in the settings before the document opens, because the opening
    // picks the model to load from it.
    ASSERT_TRUE(CJobSettingsFile("", jobFolder_.Folder(), "job").WriteInt("Surfaces", "ActiveID", 2));
    WriteBytes(jobFolder_ / "job.M02", SurfaceTwoModel());
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    CTriangleSetEx* model = WorkingModelOf(doc);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetSurfaceNumber(), 2);
    EXPECT_EQ(model->GetCount(), 1);
    // The surface rises 0.1 a metre to the east and north from height 10 at (1000, 2000), so 8 m
    // east and 1 m north give 10 + 0.8 + 0.1 = 10.9.
    EXPECT_NEAR(model->HeightAt(1008.0, 2001.0), 10.9, 1e-5);

    // The document's triangle selection works on it.
    EXPECT_EQ(doc.SelectTriangleAt(1008.0, 2001.0), 0);
    // This point lies 1 m east and 8 m north of that corner, on the other side of the triangle's
    // sloping edge, so no triangle is found and the result is -1 instead of an index.
    EXPECT_EQ(doc.SelectTriangleAt(1001.0, 2008.0), -1);
    EXPECT_EQ(doc.GetSurfaceModel()->HeightAt(1009.0, 2001.0), model->HeightAt(1009.0, 2001.0));
    // The plan view's height display follows the model's switch.
    EXPECT_FALSE(doc.GetSurfaceModel()->InstantHeightDisplay());
    // The switch is set on the triangle model and read through the document's surface model, which
    // shows that the latter passes on the current value and keeps no copy from the opening.
    model->m_instantHeight = true;
    EXPECT_TRUE(doc.GetSurfaceModel()->InstantHeightDisplay());
    EXPECT_TRUE(doc.OnCloseDocument());
    // The view is declared after the document and so destroyed before it; taking it out here keeps
    // the document from holding a pointer to a dead view.
    doc.RemoveView(&view);
    EXPECT_EQ(WorkingModelOf(doc), nullptr);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(WorkingTriangleModelTest, AModelWithoutAFileOpensEmptyWithoutAMessage)
{
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    ASSERT_NE(WorkingModelOf(doc), nullptr);
    // The settings name no active surface here, and the document falls back to surface 1.
    EXPECT_EQ(WorkingModelOf(doc)->GetSurfaceNumber(), 1);
    EXPECT_EQ(WorkingModelOf(doc)->GetCount(), 0);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
    EXPECT_FALSE(fs::exists(jobFolder_ / "job.M01")) << "an unchanged model is not written";
}

TEST_F(WorkingTriangleModelTest, AModifiedModelIsSavedByTheCloseAndNeverByItsRelease)
{
    {
        // The inner block destroys the document without OnCloseDocument. The modified model must
        // then be dropped, so that saving stays a decision of the close, where the user can still
        // be asked.
        CQm1Doc doc;
        ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
        WorkingModelOf(doc)->AddTriangleByNumbers(1, 2, 3);
        WorkingModelOf(doc)->m_modified = true;
    }
    EXPECT_FALSE(fs::exists(jobFolder_ / "job.M01")) << "a document freed unclosed writes nothing";

    // The same edit is made again on a new document, and this time the close writes the model and
    // "ntri.job" next to it.
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    WorkingModelOf(doc)->AddTriangleByNumbers(1, 2, 3);
    WorkingModelOf(doc)->m_modified = true;
    EXPECT_TRUE(doc.OnCloseDocument());
    EXPECT_TRUE(fs::exists(jobFolder_ / "job.M01"));
    EXPECT_TRUE(fs::exists(jobFolder_ / "ntri.job"));
}

TEST_F(WorkingTriangleModelTest, AChangeOfTheActiveSurfaceSavesTheEditedModelAndLoadsTheOther)
{
    WriteBytes(jobFolder_ / "job.M02", SurfaceTwoModel());
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    // The edit and its flag must come before the change of surface, since the model of surface 1
    // is replaced by that call and can't be reached afterwards.
    WorkingModelOf(doc)->AddTriangleByNumbers(3, 2, 1);
    WorkingModelOf(doc)->m_modified = true;
    ASSERT_TRUE(doc.ChangeActiveSurface(2));
    EXPECT_TRUE(fs::exists(jobFolder_ / "job.M01")) << "the edited model of surface 1 is saved";
    ASSERT_NE(WorkingModelOf(doc), nullptr);
    EXPECT_EQ(WorkingModelOf(doc)->GetSurfaceNumber(), 2);
    EXPECT_EQ(WorkingModelOf(doc)->GetCount(), 1);
    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
    // Surface 2 was loaded but not modified, so the close must leave its file byte for byte as the
    // test wrote it.
    EXPECT_EQ(FileBytes(jobFolder_ / "job.M02"), SurfaceTwoModel()) << "the unchanged model is left";
}

TEST_F(WorkingTriangleModelTest, AModelThatCannotBeWrittenKeepsTheJobOpenOnCancel)
{
    WriteBytes(jobFolder_ / "job.M01", SurfaceTwoModel());
    // The permission is taken away after the bytes are written, so that the opening can still read
    // the model while the later save fails. This needs a user who is bound by file permissions.
    fs::permissions(jobFolder_ / "job.M01", fs::perms::owner_read);
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PointFile()));
    RecordingJobView view;
    doc.AddView(&view);
    WorkingModelOf(doc)->AddTriangleByNumbers(3, 2, 1);
    WorkingModelOf(doc)->m_modified = true;
    // The answer is queued before the close, because the question is asked and answered inside
    // OnCloseDocument.
    ui_.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(doc.OnCloseDocument());
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_THAT(ui_.Questions()[0].text, HasSubstr("job.M01"));
    // Cancel has to leave both sides as they were: the old file intact, and the job open so that
    // it can be closed again below.
    EXPECT_EQ(FileBytes(jobFolder_ / "job.M01"), SurfaceTwoModel());
    // Discard lets the second close succeed without the save, so the file still holds the first
    // bytes.
    ui_.QueueAnswer(Answer::Discard);
    EXPECT_TRUE(doc.OnCloseDocument());
    doc.RemoveView(&view);
    EXPECT_EQ(FileBytes(jobFolder_ / "job.M01"), SurfaceTwoModel());
}

}  // namespace
}  // namespace qm::test
