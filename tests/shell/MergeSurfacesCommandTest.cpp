#include "AppTesting.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "surface/JobSurfaces.h"
#include "surface/SurfacePageValues.h"
#include "surface/Triangulator.h"
#include "testing/MergeGridPoints.h"
#include "testing/NamedChild.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gmock/gmock.h>

#include <filesystem>

namespace qm::test {
namespace {

// A base surface 1 of a 5 by 5 grid of points 1 to 25 at 10 m spacing and an overlay surface 2 of
// points 101 to 104 on the square (15, 10) to (35, 30), both formed in the plan view, and surface 3
// to merge them into.
class MergeSurfacesCommandTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        const std::vector<CPointRecord> records = MergeGridPoints();
        pointFile_ = WriteJob(jobs_.Path(), "grid", records);
    }
    // The job in its plan view with two natural surfaces added and formed as the class says.
    CQm1View& OpenJobWithBothSurfacesFormed()
    {
        CQm1View& view = OpenShownView(pointFile_);
        document_ = view.GetDocument();
        CSurfaceList& surfaces = *SurfacesOf(*document_);
        EXPECT_NE(AddSurfaceOfType(surfaces, kSurfaceNatural, document_->m_pointStore, 0), nullptr);
        EXPECT_NE(AddSurfaceOfType(surfaces, kSurfaceNatural, document_->m_pointStore, 0), nullptr);
        FormSurface(view, 1, 1, 25);
        FormSurface(view, 2, 101, 104);
        return view;
    }
    void MergeWithOk()
    {
        RunCommand(command::kMergeSurfaces, [](QWidget& dialog) { ClickChild(dialog, "ok"); });
    }
    void FormSurface(CQm1View& view, std::int16_t number, std::int32_t from, std::int32_t to)
    {
        CSurface& surface = *SurfacesOf(*document_)->FindByNumber(number);
        surface.RemoveAllPointRanges();
        surface.AddPointRange(from, to, 1, false);
        ASSERT_TRUE(document_->ChangeActiveSurface(number));
        view.DisplaySettings().m_surfaceNumber = number;
        RunCommand(command::kFormModel);
    }

    std::string pointFile_;
    CQm1Doc* document_ = nullptr;
};

TEST_F(MergeSurfacesCommandTest, TheMergedSurfaceIsFormedInThePlanView)
{
    CQm1View& view = OpenJobWithBothSurfacesFormed();
    ASSERT_EQ(TriangulatorOf(*document_)->GetCount(), 2);

    MergeWithOk();
    QTest::qWait(20);

    EXPECT_EQ(view.DisplaySettings().m_surfaceNumber, 3);
    EXPECT_EQ(document_->GetActiveSurface(), 3);
    CTriangulator* merged = TriangulatorOf(*document_);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetSurfaceNumber(), 3);
    // 19 base points outside the overlay and its 4 corners.
    EXPECT_GT(merged->GetCount(), 20);
    EXPECT_TRUE(std::filesystem::exists(jobs_.Path() / "grid.M03"));
    view.repaint();
    SaveScreenshotImage(view.grab().toImage(), "merge-surfaces-formed");
}

TEST_F(MergeSurfacesCommandTest, WithoutAPlanViewShownTheDefinitionIsMergedAndTheModelNotFormed)
{
    OpenJobWithBothSurfacesFormed();
    CSurfaceList& surfaces = *SurfacesOf(*document_);
    app_->MainFrame()->MdiArea()->currentSubWindow()->hide();
    MergeWithOk();
    EXPECT_THAT(ui_.Messages(),
                ::testing::Contains("If you wan't a model formed you need a plan view shown"));
    EXPECT_EQ(surfaces.FindByNumber(3)->GetPointRangeCount(), 4);
    EXPECT_FALSE(std::filesystem::exists(jobs_.Path() / "grid.M03"));
}

}  // namespace
}  // namespace qm::test
