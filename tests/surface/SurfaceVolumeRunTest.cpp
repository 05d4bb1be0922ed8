/*
 * Runs the volume computation between two saved surfaces from end to end and checks what it leaves
 * behind: the text of volume.rtf, the messages, the points in the store and the files of the other
 * job. The fixture saves the surfaces and fills request_ with a request that works as it stands,
 * so a test changes only the fields it is about before calling RunVolumeBetweenSurfaces. A refused
 * run shows as a false result with its reason as the last message, a finished one as a report
 * opened through shell_.
 */
#include "surface/SurfaceVolumeRun.h"
#include "VolumeJobFixture.h"
#include "jobdb/JobPath.h"
#include "surface/ContourFile.h"
#include "testing/UnrtfText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The open job holds the grid at heights 10 and design heights 11: its surface 1 (natural) and
// surface 2 (design) are saved. Job "other" holds the grid at height 12 as its surface 1.
class SurfaceVolumeRunTest : public VolumeJobTest {
protected:
    void SetUp() override
    {
        VolumeJobTest::SetUp();
        AddGridPoints(10.0, 11.0);
        SaveGrid(model_, 1, 0);
        // The design model shares the document's point store, so both surfaces stand on the same
        // point records and differ only in which of the two heights they use.
        CTriangleSetEx design;
        design.SetPointStore(&doc_->m_pointStore);
        design.SetJobPath(doc_->GetJobDrive(), doc_->GetJobFolder(), doc_->GetJobName());
        SaveGrid(design, 2, 1);
        WriteOtherJob([](int) { return 12.0f; });

        request_.baseJob = OwnJob();
        request_.baseSurface = 1;
        request_.baseName = "ground";
        request_.overlayJob = OwnJob();
        request_.overlaySurface = 2;
        // Type 1 takes the design heights, as surface 2 was saved, so the untouched request has a
        // depth of 11 - 10 = 1 everywhere.
        request_.overlayType = 1;
        request_.overlayName = "design";
    }
    std::string OwnJob() const { return (jobFolder_ / "db.job").string(); }
    // The bounds folder of the fixture, its string the run's bounding string.
    void AddBoundingString(const std::vector<std::pair<double, double>>& corners, bool closed)
    {
        AddBoundsFolder(corners, closed);
        request_.boundingFolder = "bounds";
        request_.boundingId = "B";
    }
    int LivePoints()
    {
        // Records are counted by a number above 0, not by GetCount, so a record that stays in the
        // store without a number is not taken for a point.
        int live = 0;
        for (int record = 0; record < doc_->m_pointStore.GetCount(); ++record)
            live += doc_->m_pointStore.GetNumber(record) > 0 ? 1 : 0;
        return live;
    }
    std::string Report() const { return UnrtfText(jobFolder_ / "volume.rtf"); }

    VolumeBetweenSurfacesRequest request_;
};

TEST_F(SurfaceVolumeRunTest, AnotherJobsSurfaceIsMeasuredAgainstThisOne)
{
    request_.overlayJob = OtherJob();
    request_.overlaySurface = 1;
    // The other job's grid is a natural surface, hence type 0. The depth is 12 - 10 = 2, and 1600
    // square metres times 2 gives the 3200 expected below.
    request_.overlayType = 0;
    const auto before = FileBytes(other_ / "db.other");
    ASSERT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
    // This must hold before Report() is read, and comparing the whole list also shows that just
    // one file was opened.
    ASSERT_EQ(shell_.OpenedPaths(), std::vector<std::string>{(jobFolder_ / "volume.rtf").string()});
    EXPECT_NE(
        Report().find(AsUnrtfWrites("Fill Area: 1600.000 sq. metres  Fill Volume : 3200.000 cubic metres")),
        std::string::npos)
        << Report();
    EXPECT_EQ(FileBytes(other_ / "db.other"), before);
}

TEST_F(SurfaceVolumeRunTest, ABoundingStringLimitsTheOverlayAndItsPointsGoAgain)
{
    // A rectangle 4..26 x 3..23 off the grid lines, so the split adds points.
    AddBoundingString({{4, 3}, {26, 3}, {26, 23}, {4, 23}}, true);
    // As the folder and ID combos give them.
    request_.boundingFolder = "BOUNDS";
    // The string was stored as "B" in "bounds", so the run has to find both without regard to
    // case.
    request_.boundingId = "b";
    // Counted after the string is added, so its own corner points belong to the figure and only
    // the points made by the split have to go.
    const int before = LivePoints();
    ASSERT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
    // The rectangle is 22 x 20 = 440 square metres, and at depth 1 the volume is the same number.
    EXPECT_NE(
        Report().find(AsUnrtfWrites("Fill Area:  440.000 sq. metres  Fill Volume :  440.000 cubic metres")),
        std::string::npos)
        << Report();
    EXPECT_EQ(LivePoints(), before);
}

TEST_F(SurfaceVolumeRunTest, ABoundingStringOnAnotherJobsOverlayLeavesThatJob)
{
    AddBoundingString({{4, 3}, {26, 3}, {26, 23}, {4, 23}}, true);
    request_.overlayJob = OtherJob();
    request_.overlaySurface = 1;
    request_.overlayType = 0;
    // The whole folder is compared, not just the point file as above, because splitting the
    // overlay could also leave changes elsewhere in that job.
    const auto before = FolderFiles(other_.Path());
    ASSERT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
    // 440 square metres at a depth of 12 - 10 = 2.
    EXPECT_NE(Report().find(AsUnrtfWrites("Fill Volume :  880.000 cubic metres")), std::string::npos)
        << Report();
    EXPECT_EQ(FolderFiles(other_.Path()), before);
}

TEST_F(SurfaceVolumeRunTest, ABoundingStringThatCannotBeUsedStopsTheRun)
{
    // The string does exist, so the third case passes the folder and ID lookups and fails only
    // because it is open.
    AddBoundingString({{5, 5}, {25, 5}, {25, 25}}, false);
    const struct {
        const char* folder;
        const char* id;
        const char* message;
    } cases[] = {
        {"elsewhere", "B", "Invalid string folder - fix or delete it"},
        {"bounds", "C", "Invalid string - fix or delete it"},
        {"bounds", "B", "string needs to be closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        request_.boundingFolder = c.folder;
        request_.boundingId = c.id;
        EXPECT_FALSE(RunVolumeBetweenSurfaces(*doc_, request_));
        EXPECT_EQ(ui_.Messages().back(), c.message);
    }
    // Checked before the run below, which succeeds and may open a report.
    EXPECT_TRUE(shell_.OpenedPaths().empty());
    // A folder with no ID is no bounding string.
    request_.boundingId = "";
    // The folder is still "bounds" from the last case, whose string is open, so success shows that
    // the string was not looked at.
    EXPECT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
}

TEST_F(SurfaceVolumeRunTest, OnlyAPointFileIsOpenedAsAJob)
{
    // Case does not matter and the extension may vary, but it must not be empty, a wildcard or
    // followed by a separator.
    for (const char* name : {"db.job", "DB.Job", "db.x"})
        EXPECT_TRUE(IsPointFilePath("/some/folder/" + std::string(name))) << name;
    for (const char* name : {"job.des", "db.", "db.*", "notdb.job", "db.a/"})
        EXPECT_FALSE(IsPointFilePath("/some/folder/" + std::string(name))) << name;
    request_.overlayJob = (jobFolder_ / "job.des").string();
    EXPECT_FALSE(RunVolumeBetweenSurfaces(*doc_, request_));
    EXPECT_EQ(ui_.Messages().back(), NotAJobPathMessage(request_.overlayJob));
}

TEST_F(SurfaceVolumeRunTest, AModelThatFailsItsCheckStopsTheRun)
{
    // The job has surfaces 1 and 2 only.
    request_.overlaySurface = 7;
    EXPECT_FALSE(RunVolumeBetweenSurfaces(*doc_, request_));
    EXPECT_TRUE(shell_.OpenedPaths().empty());
    // Calling back() on an empty list is undefined, so the test stops here if there is no message.
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_NE(ui_.Messages().back().find("OverlaySurface"), std::string::npos) << ui_.Messages().back();
}

TEST_F(SurfaceVolumeRunTest, IsopachsBecomeTheActiveSurfacesContours)
{
    request_.isopachs = 1;
    request_.minor = 0.5;
    // Depth 1 everywhere: the cuts at 0.5 and 1.0 cross no triangle, so make point 113 two higher.
    doc_->m_pointStore.SetDesignHeight(doc_->m_pointStore.FindByNumber(113), 13.0);
    // Depths now run from 1 to 3 around point 113, so cuts such as 1.5 and 2.0 cross the triangles
    // there.
    ASSERT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
    const fs::path contours = ContourFilePath(doc_->GetJobDrive(), doc_->GetJobFolder(), doc_->GetJobName(),
                                              doc_->GetActiveSurface());
    // file_size throws for a missing file, so existence is asserted first.
    ASSERT_TRUE(fs::exists(contours));
    EXPECT_GT(fs::file_size(contours), kContourFileHeaderSize);
}

}  // namespace
}  // namespace qm::test
