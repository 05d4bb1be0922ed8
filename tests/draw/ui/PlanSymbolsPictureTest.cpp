#include "PlanPaintFixture.h"
#include "SymbolTestPictures.h"
#include "draw/DrawingParts.h"
#include "draw/PlanDrawing.h"
#include "platform/ui/QtDeviceContext.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScopedEnvironment.h"
#include "testing/Screenshots.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

constexpr QRgb kCrown = 0xFF008000;
constexpr QRgb kArrow = 0xFFFF0000;

// A tree: a green crown over a brown trunk, in a frame of 10 × 10 mm.
std::vector<std::uint8_t> TreePicture()
{
    RecordingDeviceContext reference;
    EmfWriter writer(reference, DcRect{0, 0, 1000, 1000}, "test", EmfPageUnits::HundredthsOfMillimetre);
    writer.SelectPen(Pen{PenStyle::Solid, 10, Rgb{0, 80, 0}});
    writer.SelectBrush(Brush{BrushStyle::Solid, Rgb{0, 128, 0}});
    writer.Ellipse({100, 0, 900, 700});
    writer.SelectBrush(Brush{BrushStyle::Solid, Rgb{120, 70, 20}});
    writer.Polygon({{420, 700}, {580, 700}, {580, 1000}, {420, 1000}});
    return writer.Finish();
}

// A red arrow pointing to the top of its 10 × 10 mm frame.
std::vector<std::uint8_t> ArrowPicture()
{
    RecordingDeviceContext reference;
    EmfWriter writer(reference, DcRect{0, 0, 1000, 1000}, "test", EmfPageUnits::HundredthsOfMillimetre);
    writer.SelectPen(Pen{PenStyle::Solid, 10, Rgb{255, 0, 0}});
    writer.SelectBrush(Brush{BrushStyle::Solid, Rgb{255, 0, 0}});
    writer.Polygon({{500, 0}, {850, 1000}, {500, 700}, {150, 1000}});
    return writer.Finish();
}

// A small plan of placed symbols drawn as the plan view draws: trees on points at two scales and a
// tree at a position, north arrows upright and turned by their bearings.
class PlanSymbolsPictureTest : public PlanPaintFixture {
protected:
    void SetUp() override
    {
        PlanPaintFixture::SetUp();
        RegisterDrawingParts();
        WriteBytes(variable_ / "tree.emf", TreePicture());
        WriteBytes(variable_ / "NorthArrow.EMF", ArrowPicture());
        WriteLibrary(variable_.Path(),
                     {{"northarrow.emf", 0, 6.0, 6.0, 0.0, 0.0}, {"tree.emf", 1, 5.0, 5.0, 0.0, -2.0}});
        OpenJob({MakeRecord(1, 110.0, 210.0), MakeRecord(2, 130.0, 215.0), MakeRecord(3, 150.0, 208.0)});
        ShowWindow(100.0, 200.0, 10.0, 800, 400);
        display_.m_showNumbers = 0;
        std::vector<SymbolUse>& symbols = document_.GetSymbolsUsed();
        symbols = {{"tree", 0.0, 0.0, 1, 1.0, 90.0},
                   {"TREE.EMF", 0.0, 0.0, 2, 2.0, 90.0},
                   {"tree.emf", 0.0, 0.0, 3, 1.5, 90.0},
                   {"tree", 165.0, 222.0, -1, 1.0, 90.0},
                   {"northarrow", 120.0, 232.0, -1, 1.0, 90.0},
                   {"northarrow", 140.0, 232.0, -1, 1.0, 180.0},
                   {"northarrow", 160.0, 232.0, -1, 1.0, 45.0}};
    }

    QImage Draw()
    {
        QImage image(client_.width, client_.height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtDeviceContext dc(painter);
        PlanPaintContext context = Context(&dc);
        DrawPlan(context);
        return image;
    }

    TempFolder variable_;
    ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
};

TEST_F(PlanSymbolsPictureTest, PlacedSymbolsAreDrawnScaledAndTurned)
{
    const QImage image = Draw();
    EXPECT_FALSE(SaveScreenshotImage(image, "plan-placed-symbols").empty());
    const auto pixel = [&image](double e, double n) {
        return image.pixel(static_cast<int>((e - 100.0) * 10.0), static_cast<int>(400 - (n - 200.0) * 10.0));
    };
    // Trees stand 2 m (times their scale) north of their points: the crown is above the point.
    EXPECT_EQ(pixel(110.0, 212.0), kCrown);
    EXPECT_EQ(pixel(130.0, 219.0), kCrown);
    EXPECT_EQ(pixel(165.0, 224.0), kCrown);
    // The upright arrow points north; the one of bearing 180 east; the one of bearing 45 north-west.
    EXPECT_EQ(pixel(120.0, 234.5), kArrow);
    EXPECT_NE(pixel(122.5, 232.0), kArrow);
    EXPECT_EQ(pixel(142.5, 232.0), kArrow);
    EXPECT_NE(pixel(140.0, 234.5), kArrow);
    EXPECT_EQ(pixel(158.3, 233.7), kArrow);
    EXPECT_NE(pixel(161.7, 233.7), kArrow);
}

}  // namespace
}  // namespace qm::test
