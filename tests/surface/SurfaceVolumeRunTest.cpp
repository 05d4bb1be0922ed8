#include "surface/SurfaceVolumeRun.h"
#include "VolumeJobFixture.h"
#include "jobdb/JobPath.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "surface/ContourFile.h"
#include "testing/UnrtfText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The open job holds a 40 x 40 grid of points every 10 (101 up), heights 10 and design heights 11:
// its surface 1 (natural) and surface 2 (design) are saved. Job "other" in a folder of its own
// holds the same grid at height 12 as its surface 1.
class SurfaceVolumeRunTest : public VolumeJobTest {
protected:
    void SetUp() override
    {
        VolumeJobTest::SetUp();
        std::vector<CPointRecord> others;
        for (int r = 0; r <= 4; ++r)
            for (int c = 0; c <= 4; ++c) {
                PointValues values;
                values.easting = 10.0 * c;
                values.northing = 10.0 * r;
                values.height = 10.0;
                values.designHeight = 11.0;
                int number = Number(c, r);
                doc_->m_pointStore.AddPoint(values, number, true, false);
                others.push_back(MakeRecord(number, 10.0 * c, 10.0 * r, 12.0f));
            }
        SaveGrid(model_, 1, 0);
        CTriangleSetEx design;
        design.SetPointStore(&doc_->m_pointStore);
        design.SetJobPath(doc_->GetJobDrive(), doc_->GetJobFolder(), doc_->GetJobName());
        SaveGrid(design, 2, 1);

        WriteJob(other_.Path(), "other", others);
        CPointStore store;
        ASSERT_TRUE(store.OpenPath(OtherJob(), kAllFields));
        CTriangleSetEx model;
        model.SetPointStore(&store);
        model.SetJobPathFromFile(OtherJob());
        SaveGrid(model, 1, 0);
        store.Release();

        request_.baseJob = OwnJob();
        request_.baseSurface = 1;
        request_.baseName = "ground";
        request_.overlayJob = OwnJob();
        request_.overlaySurface = 2;
        request_.overlayType = 1;
        request_.overlayName = "design";
    }
    static int Number(int c, int r) { return 101 + 5 * r + c; }
    void SaveGrid(CTriangleSetEx& model, int surface, int type)
    {
        model.SetSurfaceNumber(surface);
        model.SetSurfaceType(type);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                model.AddTriangleByNumbers(Number(c, r), Number(c + 1, r), Number(c + 1, r + 1));
                model.AddTriangleByNumbers(Number(c, r), Number(c + 1, r + 1), Number(c, r + 1));
            }
        ASSERT_EQ(model.Save(), 0);
    }
    std::string OwnJob() const { return (jobFolder_ / "db.job").string(); }
    std::string OtherJob() const { return (other_ / "db.other").string(); }
    // A folder "bounds" with string "B" through points at the corners given (the first again at the
    // end when closed), numbered from 501.
    void AddBoundingString(const std::vector<std::pair<double, double>>& corners, bool closed)
    {
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("bounds"));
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
        request_.boundingFolder = "bounds";
        request_.boundingId = "B";
    }
    int LivePoints()
    {
        int live = 0;
        for (int record = 0; record < doc_->m_pointStore.GetCount(); ++record)
            live += doc_->m_pointStore.GetNumber(record) > 0 ? 1 : 0;
        return live;
    }
    std::string Report() const { return UnrtfText(jobFolder_ / "volume.rtf"); }

    TempFolder other_;
    VolumeBetweenSurfacesRequest request_;
};

TEST_F(SurfaceVolumeRunTest, AnotherJobsSurfaceIsMeasuredAgainstThisOne)
{
    request_.overlayJob = OtherJob();
    request_.overlaySurface = 1;
    request_.overlayType = 0;
    const auto before = FileBytes(other_ / "db.other");
    ASSERT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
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
    request_.boundingId = "b";
    const int before = LivePoints();
    ASSERT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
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
    const auto before = FolderFiles(other_.Path());
    ASSERT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
    EXPECT_NE(Report().find(AsUnrtfWrites("Fill Volume :  880.000 cubic metres")), std::string::npos)
        << Report();
    EXPECT_EQ(FolderFiles(other_.Path()), before);
}

TEST_F(SurfaceVolumeRunTest, ABoundingStringThatCannotBeUsedStopsTheRun)
{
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
    EXPECT_TRUE(shell_.OpenedPaths().empty());
    // A folder with no ID is no bounding string.
    request_.boundingId = "";
    EXPECT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
}

TEST_F(SurfaceVolumeRunTest, OnlyAPointFileIsOpenedAsAJob)
{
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
    request_.overlaySurface = 7;
    EXPECT_FALSE(RunVolumeBetweenSurfaces(*doc_, request_));
    EXPECT_TRUE(shell_.OpenedPaths().empty());
    ASSERT_FALSE(ui_.Messages().empty());
    EXPECT_NE(ui_.Messages().back().find("OverlaySurface"), std::string::npos) << ui_.Messages().back();
}

TEST_F(SurfaceVolumeRunTest, IsopachsBecomeTheActiveSurfacesContours)
{
    request_.isopachs = 1;
    request_.minor = 0.5;
    // Depth 1 everywhere: the cuts at 0.5 and 1.0 cross no triangle, so make point 113 two higher.
    doc_->m_pointStore.SetDesignHeight(doc_->m_pointStore.FindByNumber(113), 13.0);
    ASSERT_TRUE(RunVolumeBetweenSurfaces(*doc_, request_));
    const fs::path contours = ContourFilePath(doc_->GetJobDrive(), doc_->GetJobFolder(), doc_->GetJobName(),
                                              doc_->GetActiveSurface());
    ASSERT_TRUE(fs::exists(contours));
    EXPECT_GT(fs::file_size(contours), kContourFileHeaderSize);
}

}  // namespace
}  // namespace qm::test
