/*
 * Runs the form model command on a made-up survey job and checks what it leaves behind: a model
 * file beside the job, triangles in the document and triangles in the drawn view. The one test
 * writes the job, opens it, forms the model, closes the job and opens it again, so that the
 * triangles read back can be compared with those formed. Pictures are judged by counting pixels of
 * one exact colour, and a count of zero is required before the command runs.
 */
#include "AppTesting.h"

#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "shell/MainFrame.h"
#include "shell/Qm1View.h"
#include "surface/Triangulator.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// 3000 points of a rolling surface, 60 across and 50 up about 5 m apart from (5000, 8000), each a
// little off its grid place.
std::vector<CPointRecord> SurveyJob()
{
    std::vector<CPointRecord> records;
    // The fixed seed gives the same job on each run. Offsets of at most 1.5 m on a 5 m grid keep
    // neighbours at least 2 m apart, so no two points coincide.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> offset(-1.5, 1.5);
    int number = 1;
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 60; ++column) {
            const double e = 5000.0 + 5.0 * column + offset(random);
            const double n = 8000.0 + 5.0 * row + offset(random);
            const auto height =
                static_cast<float>(40.0 + 3.0 * std::sin(e / 40.0) + 2.0 * std::cos(n / 30.0));
            records.push_back(MakeRecord(number++, e, n, height));
        }
    return records;
}

using Triangles = std::set<std::array<std::int32_t, 3>>;

// The live triangles as sorted point triples, so that two models compare equal whatever the order
// of their triangles or corners: (7, 3, 5) and (5, 7, 3) both become (3, 5, 7).
Triangles ModelTriangles(CTriangleSet& model)
{
    Triangles triangles;
    for (int i = 0; i < model.GetCount(); ++i) {
        std::array<std::int32_t, 3> points{};
        if (model.IsDeleted(i) == 0 && model.GetTrianglePoints(i, points)) {
            std::sort(points.begin(), points.end());
            triangles.insert(points);
        }
    }
    return triangles;
}

class FormModelCommandTest : public AppTest {
protected:
    CQm1View& OpenJob()
    {
        CQm1View& view = OpenShownView(pointFile_);
        view.repaint();
        return view;
    }
    // The pixels of the view drawn in the triangles' colour.
    static int TrianglePixels(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(128, 128, 0))
                    ++count;
        return count;
    }

    // Set by the test before the first OpenJob and kept for the second.
    std::string pointFile_;
};

TEST_F(FormModelCommandTest, FormModelWritesTheModelShowsItsTrianglesAndTheReopenedJobShowsTheSame)
{
    pointFile_ = WriteJob(jobs_.Path(), "survey", SurveyJob());
    CQm1View& view = OpenJob();
    const QImage before = view.grab().toImage();
    EXPECT_EQ(TrianglePixels(before), 0);

    RunCommand(command::kFormModel);
    QTest::qWait(50);
    view.repaint();

    EXPECT_TRUE(fs::exists(jobs_.Path() / "survey.M01"));
    EXPECT_EQ(view.DisplaySettings().m_showTriangles, 1);
    CTriangulator* model = TriangulatorOf(*view.GetDocument());
    ASSERT_NE(model, nullptr);
    // Holds copies of the indices, so it can still be compared after the close below ends this
    // document and its model.
    const Triangles formed = ModelTriangles(*model);
    // About two triangles a point.
    EXPECT_GT(formed.size(), 5800u);
    // A triangulation of n points with h on its outline has 2n - 2 - h triangles, so 3000 points
    // stay below 5998.
    EXPECT_LT(formed.size(), 6000u);
    EXPECT_THAT(ui_.Messages(), ::testing::IsEmpty());
    EXPECT_THAT(ui_.StatusTexts(), ::testing::Contains("point 2990 of 3000"));

    const QImage shown = view.grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(shown, "form-model-plan-view").empty());
    EXPECT_GT(TrianglePixels(shown), shown.width() * shown.height() / 20) << "the triangles cover the view";

    RunCommand(command::kFileClose);
    QTest::qWait(10);
    CQm1View& reopened = OpenJob();
    CTriangulator* reread = TriangulatorOf(*reopened.GetDocument());
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(ModelTriangles(*reread), formed);
    reopened.DisplaySettings().m_showTriangles = 1;
    reopened.Redraw();
    QTest::qWait(50);
    reopened.repaint();
    const QImage again = reopened.grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(again, "form-model-reopened").empty());
    EXPECT_GT(TrianglePixels(again), again.width() * again.height() / 20);
}

}  // namespace
}  // namespace qm::test
