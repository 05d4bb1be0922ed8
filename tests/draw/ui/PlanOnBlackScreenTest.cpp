#include "PlanPaintFixture.h"
#include "document/StringClassDef.h"
#include "draw/DrawingParts.h"
#include "draw/JobTexts.h"
#include "draw/PlanDrawing.h"
#include "draw/TextItem.h"
#include "jobdb/StringFolder.h"
#include "platform/ui/QtDeviceContext.h"
#include "testing/PointStoreTesting.h"
#include "testing/Screenshots.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
// The easement runs through the first lot's labels, which stand about the lot's label point.
constexpr double kEasementN = 2015.0;

// A plan drawn in black on a black screen: two lots whose boundaries, string IDs, areas, distances
// and bearings are all black, an unlabelled black easement line through the first lot's labels, and a
// black job text.
class PlanOnBlackScreenTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        PlanPaintFixture::SetUp();
        RegisterDrawingParts();
        OpenJob({MakeRecord(1, 1000.0, 2000.0), MakeRecord(2, 1040.0, 2000.0), MakeRecord(3, 1040.0, 2030.0),
                 MakeRecord(4, 1000.0, 2030.0), MakeRecord(5, 1080.0, 2000.0), MakeRecord(6, 1080.0, 2030.0),
                 MakeRecord(7, 1003.0, kEasementN), MakeRecord(8, 1037.0, kEasementN)});
        ShowWindow(985.0, 1985.0, 8.0);
        options_.backgroundColour = 0;
        display_.m_showPoints = 0;
        display_.m_showNumbers = 0;
        display_.m_displayByLayer = 0;

        CStringClassDef lot = DefaultStringClass();
        lot.className = "LOT";
        lot.displayOn = 1;
        lot.annotationColour.fill(0x000000);
        lot.annotationSize.fill(5.0);
        for (const AnnotationKind kind :
             {kStringIdAnnotation, kAreaAnnotation, kBearingAnnotation, kDistanceAnnotation})
            lot.annotationOn[kind] = 1;
        CStringClassDef easement = DefaultStringClass();
        easement.className = "EASEMENT";
        document_.GetStringClassDefs().EditClasses() = {lot, easement};

        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("subdivision"));
        document_.FindOrCreateStringFolder(std::move(folder), 0, 1);
        CStringFolder& lots = *document_.FindStringFolder("subdivision");
        AddString(lots, "lot1", "LOT", {1, 2, 3, 4, 1});
        AddString(lots, "lot2", "LOT", {2, 5, 6, 3, 2});
        AddString(lots, "easement", "EASEMENT", {7, 8});

        JobTexts* texts = TextsOf(document_);
        ASSERT_NE(texts, nullptr);
        CTextItem title = NewTextItem();
        title.text = "LOTS ON A BLACK SCREEN";
        title.east = 1000.0;
        title.north = 1991.0;
        title.size = 14;
        title.colour = 0x000000;
        texts->m_textItems = {title};
    }

    static void AddString(CStringFolder& folder, const std::string& id, const std::string& stringClass,
                          const std::vector<int>& points)
    {
        const int s = folder.AddStringRecord(id, stringClass, 0x000000, 1, 2, 1);
        ASSERT_GE(s, 0);
        for (const int point : points)
            folder.AppendVertex(point, 0);
    }

    // The plan as the view paints it: the background, then the drawing.
    QImage Plan()
    {
        QImage image(client_.width, client_.height, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        {
            QtDeviceContext dc(painter);
            PlanPaintContext context = Context(&dc);
            DrawPlan(context);
        }
        painter.end();
        return image;
    }

    QPoint PixelOf(double e, double n) const
    {
        return {transforms_.WorldToPixelX(e), transforms_.WorldToPixelY(n)};
    }

    // The white pixels in the box.
    static int WhiteIn(const QImage& image, const QRect& box)
    {
        int white = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                white += image.valid(x, y) && image.pixel(x, y) == kWhite ? 1 : 0;
        return white;
    }
    // The same in a square about the place, its sides radius pixels from it.
    static int WhiteAround(const QImage& image, QPoint at, int radius)
    {
        return WhiteIn(image, QRect(at - QPoint(radius, radius), at + QPoint(radius, radius)));
    }
};

TEST_F(PlanOnBlackScreenTest, BlackLinesLabelsAndTextsAllShowWhite)
{
    const QImage plan = Plan();
    EXPECT_FALSE(SaveScreenshotImage(plan, "plan-black-background-black-labels").empty());

    // The easement is white over its whole length: the labels written across it leave no black gap.
    const QPoint west = PixelOf(1003.0, kEasementN);
    const QPoint east = PixelOf(1037.0, kEasementN);
    int gaps = 0;
    for (int x = west.x(); x < east.x(); ++x)
        gaps += plan.pixel(x, west.y()) == kWhite ? 0 : 1;
    EXPECT_EQ(gaps, 0);

    // Every lot's ID and area show white at its label point, away from its boundary.
    EXPECT_GT(WhiteAround(plan, PixelOf(1020.0, 2015.0), 30), 20);
    EXPECT_GT(WhiteAround(plan, PixelOf(1060.0, 2015.0), 30), 20);
    // The south boundary's distance and bearing labels show on either side of it, clear of the line.
    const QPoint middle = PixelOf(1020.0, 2000.0);
    EXPECT_GT(WhiteIn(plan, QRect(middle.x() - 30, middle.y() - 16, 61, 13)), 20) << "above the line";
    EXPECT_GT(WhiteIn(plan, QRect(middle.x() - 30, middle.y() + 3, 61, 13)), 20) << "below the line";
    // The job's text shows white too.
    EXPECT_GT(WhiteAround(plan, PixelOf(1010.0, 1991.5), 12), 20);
}

}  // namespace
}  // namespace qm::test
