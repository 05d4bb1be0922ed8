#include "PlanPaintFixture.h"
#include "document/StringClassDef.h"
#include "draw/DrawingParts.h"
#include "draw/PlanDrawing.h"
#include "jobdb/StringFolder.h"
#include "platform/ui/QtDeviceContext.h"
#include "platform/ui/TextStamps.h"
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

// Lots of nine points in three columns and two rows, 40 m by 30 m, the north side of every other
// one an arc through the lot, labelled with their IDs, areas, distances and bearings; then points
// strewn over and beyond the window, joined by one unlabelled string.
constexpr int kLotColumns = 3;
constexpr int kLotRows = 2;
constexpr int kLotPoints = 9;
constexpr double kLotWidth = 40.0;
constexpr double kLotHeight = 30.0;
constexpr double kWest = 5000.0;
constexpr double kSouth = 8000.0;
constexpr int kStrewnPoints = 60;
constexpr double kPixelsPerMetre = 6.0;

std::vector<CPointRecord> PlanPoints()
{
    constexpr double kAcross[kLotPoints] = {0.0, 0.5, 1.0, 1.0, 1.0, 1.0, 0.5, 0.0, 0.0};
    constexpr double kUp[kLotPoints] = {0.0, 0.0, 0.0, 1.0 / 3, 2.0 / 3, 1.0, 1.0, 1.0, 0.5};
    std::vector<CPointRecord> records;
    for (int lot = 0; lot < kLotColumns * kLotRows; ++lot) {
        const double west = kWest + (lot % kLotColumns) * (kLotWidth + 5.0);
        const double south = kSouth + (lot / kLotColumns) * (kLotHeight + 5.0);
        for (int k = 0; k < kLotPoints; ++k)
            records.push_back(MakeRecord(static_cast<int>(records.size()) + 1, west + kAcross[k] * kLotWidth,
                                         south + kUp[k] * kLotHeight));
    }
    for (int k = 0; k < kStrewnPoints; ++k)
        records.push_back(MakeRecord(static_cast<int>(records.size()) + 1, kWest - 40.0 + (k * 7919 % 211),
                                     kSouth - 30.0 + (k * 104729 % 157)));
    return records;
}

// The plan drawn onto an RGB32 image, where the device context stamps its texts and thin lines,
// against the same plan onto an ARGB32 image, where Qt draws everything itself.
class PlanOnStampedImageTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        PlanPaintFixture::SetUp();
        RegisterDrawingParts();
        OpenJob(PlanPoints());
        ShowWindow(kWest - 20.0, kSouth - 15.0, kPixelsPerMetre);
        display_.m_showPoints = 1;
        display_.m_showNumbers = 1;
        display_.m_displayByLayer = 0;

        CStringClassDef lot = DefaultStringClass();
        lot.className = "LOT";
        lot.displayOn = 1;
        for (const AnnotationKind kind :
             {kStringIdAnnotation, kAreaAnnotation, kBearingAnnotation, kDistanceAnnotation})
            lot.annotationOn[kind] = 1;
        lot.annotationSize.fill(5.0);
        // A string of no class takes the first.
        CStringClassDef plain = DefaultStringClass();
        plain.annotationOn.fill(0);
        document_.GetStringClassDefs().EditClasses() = {plain, lot};

        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("subdivision"));
        document_.FindOrCreateStringFolder(std::move(folder), 0, 1);
        CStringFolder& strings = *document_.FindStringFolder("subdivision");
        for (int k = 0; k < kLotColumns * kLotRows; ++k) {
            const int s = strings.AddStringRecord("lot" + std::to_string(k + 1), "LOT", 0x000080, 1, 2, 1);
            ASSERT_GE(s, 0);
            const int first = k * kLotPoints + 1;
            for (int i = 0; i < kLotPoints; ++i)
                strings.AppendVertex(first + i, i == 6 && k % 2 == 0 ? kVertexArcClockwise : 0);
            strings.AppendVertex(first, 0);
        }
        const int zigzag = strings.AddString("zigzag", 0x008000, 1);
        ASSERT_GE(zigzag, 0);
        for (int k = 0; k < kStrewnPoints; ++k)
            strings.AppendVertex(kLotColumns * kLotRows * kLotPoints + k + 1, 0);
    }

    QImage Plan(QImage::Format format)
    {
        QImage image(client_.width, client_.height, format);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            QtDeviceContext dc(painter);
            PlanPaintContext context = Context(&dc);
            DrawPlan(context);
        }
        painter.end();
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // The pixels in which the images differ.
    static int Differences(const QImage& one, const QImage& other)
    {
        int differences = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                differences += one.pixel(x, y) == other.pixel(x, y) ? 0 : 1;
        return differences;
    }
};

TEST_F(PlanOnStampedImageTest, StampedTextsAndLinesTakeThePixelsQtDraws)
{
    ASSERT_TRUE(TextStamps::TakesStamps(QImage(8, 8, QImage::Format_RGB32)));
    ASSERT_FALSE(TextStamps::TakesStamps(QImage(8, 8, QImage::Format_ARGB32)));
    const QImage stamped = Plan(QImage::Format_RGB32);
    EXPECT_FALSE(SaveScreenshotImage(stamped, "plan-labelled-lots-stamped").empty());
    const QImage drawn = Plan(QImage::Format_ARGB32);
    EXPECT_EQ(Differences(stamped, drawn), 0);
    // The labels, the lines and the point numbers are there: much of the image is not white.
    int inked = 0;
    for (int y = 0; y < stamped.height(); ++y)
        for (int x = 0; x < stamped.width(); ++x)
            inked += stamped.pixel(x, y) == qRgb(255, 255, 255) ? 0 : 1;
    EXPECT_GT(inked, 5000);
}

TEST_F(PlanOnStampedImageTest, ARepaintFromWhatTheLastRemembersIsTheSame)
{
    const QImage first = Plan(QImage::Format_RGB32);
    const QImage again = Plan(QImage::Format_RGB32);
    EXPECT_EQ(Differences(first, again), 0);
}

}  // namespace
}  // namespace qm::test
