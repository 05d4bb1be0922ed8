#include "Qm1ViewTesting.h"

#include "document/StringClassDef.h"
#include "draw/JobTexts.h"
#include "draw/TextItem.h"
#include "jobdb/StringFolder.h"
#include "plot/PlotControlParams.h"
#include "testing/Screenshots.h"

#include <utility>

namespace qm::test {
namespace {

// A subdivision plan: two lots, a park filled green, a pond hatched with water, a gravel car park,
// a cul-de-sac head (an arc) and a roundabout (a full circle), labelled by their classes, and two
// job texts, one of them on two lines.
std::vector<CPointRecord> PlanPoints()
{
    return {
        MakeRecord(1, 1000.0, 2000.0),  MakeRecord(2, 1030.0, 2000.0),  MakeRecord(3, 1030.0, 2025.0),
        MakeRecord(4, 1000.0, 2025.0),  MakeRecord(5, 1060.0, 2000.0),  MakeRecord(6, 1060.0, 2025.0),
        MakeRecord(7, 1000.0, 2040.0),  MakeRecord(8, 1030.0, 2040.0),  MakeRecord(9, 1030.0, 2060.0),
        MakeRecord(10, 1000.0, 2060.0), MakeRecord(11, 1040.0, 2040.0), MakeRecord(12, 1060.0, 2040.0),
        MakeRecord(13, 1060.0, 2060.0), MakeRecord(14, 1040.0, 2060.0), MakeRecord(15, 1070.0, 2000.0),
        MakeRecord(16, 1085.0, 2000.0), MakeRecord(17, 1100.0, 2000.0), MakeRecord(18, 1075.0, 2045.0),
        MakeRecord(19, 1075.0, 2052.0), MakeRecord(20, 1070.0, 2025.0), MakeRecord(21, 1100.0, 2025.0),
    };
}

CStringClassDef LabelledClass(const std::string& name)
{
    CStringClassDef def = DefaultStringClass();
    def.className = name;
    def.displayOn = 1;
    for (const AnnotationKind kind :
         {kStringIdAnnotation, kAreaAnnotation, kBearingAnnotation, kDistanceAnnotation}) {
        def.annotationOn[kind] = 1;
        def.annotationColour[kind] = 0x000000;
        def.annotationSize[kind] = 5.0;
    }
    return def;
}

class Qm1ViewStringsDrawingTest : public Qm1ViewTest {
protected:
    void MakePlan()
    {
        Open(PlanPoints());
        CStringClassDef park = LabelledClass("PARK");
        park.fillOn = 1;
        park.fillColour = 0x80D080;  // light green
        CStringClassDef pond = LabelledClass("POND");
        pond.hatchOn = 1;
        pond.hatchName = "WATER";
        CStringClassDef gravel = LabelledClass("GRAVEL");
        gravel.hatchOn = 1;
        gravel.hatchName = "GRAVEL";
        document_->GetStringClassDefs().EditClasses() = {LabelledClass("LOT"), park, pond, gravel,
                                                         LabelledClass("ROAD")};

        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("subdivision"));
        document_->FindOrCreateStringFolder(std::move(folder), 0, 1);
        CStringFolder& lots = *document_->FindStringFolder("subdivision");
        AddString(lots, "lot1", "LOT", 0x0000FF, {1, 2, 3, 4, 1});
        AddString(lots, "lot2", "LOT", 0x0000FF, {2, 5, 6, 3, 2});
        AddString(lots, "park", "PARK", 0x008000, {7, 8, 9, 10, 7});
        AddString(lots, "pond", "POND", 0xFF0000, {11, 12, 13, 14, 11});
        AddString(lots, "carpark", "GRAVEL", 0x404040, {20, 21, 17, 15, 20});
        // The cul-de-sac head: from 15 about 16 to 17, and the roundabout about 19 through 18.
        AddString(lots, "culdesac", "ROAD", 0x000000, {15, -16, 17});
        AddString(lots, "roundabout", "ROAD", 0x000000, {18, -19, 18});

        JobTexts* texts = TextsOf(*document_);
        ASSERT_NE(texts, nullptr) << "the program reads every job's texts";
        CTextItem title = NewTextItem();
        title.text = "SUBDIVISION PLAN";
        title.east = 1000.0;
        title.north = 1984.0;
        title.size = 14;
        title.style = "Bold";
        CTextItem note = NewTextItem();
        note.text = "Proposed\r\nreserve";
        note.east = 1003.0;
        note.north = 2055.0;
        note.colour = 0x008000;
        texts->m_textItems = {title, note};

        ShowWindowFrom(985.0, 1978.0, 8.0);
    }

    // A string of the point numbers; a negative number is the centre of an anticlockwise arc.
    static void AddString(CStringFolder& folder, const std::string& id, const std::string& stringClass,
                          std::uint32_t pen, const std::vector<int>& points)
    {
        const int s = folder.AddStringRecord(id, stringClass, pen, 1, 2, 1);
        ASSERT_GE(s, 0);
        for (const int point : points)
            folder.AppendVertex(point < 0 ? -point : point, point < 0 ? kVertexArcAnticlockwise : 0);
    }

    QPoint At(double e, double n) const { return PixelOf(e, n); }

    // Whether a pixel within one pixel of the place has the colour.
    static bool ColourNear(const QImage& image, QPoint at, QRgb colour)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(at.x() + dx, at.y() + dy) && image.pixel(at.x() + dx, at.y() + dy) == colour)
                    return true;
        return false;
    }
};

TEST_F(Qm1ViewStringsDrawingTest, ThePlanShowsLotsFillsHatchesArcsLabelsAndTexts)
{
    MakePlan();
    view_->Redraw();
    view_->repaint();
    const QImage plan = view_->grab().toImage();
    EXPECT_FALSE(SaveScreenshotImage(plan, "plan-view-strings").empty());

    // The park is filled light green inside, away from its labels.
    EXPECT_EQ(plan.pixel(At(1027.0, 2043.0)), qRgb(0x80, 0xD0, 0x80));
    // The lot boundary is drawn in red along its south edge.
    EXPECT_TRUE(ColourNear(plan, At(1015.0, 2000.0), qRgb(255, 0, 0)));
    // The pond's hatch lines cross it: some but not most of its inside is drawn on.
    int inked = 0;
    int inside = 0;
    for (double e = 1042.0; e < 1058.0; e += 0.25)
        for (double n = 2042.0; n < 2046.0; n += 0.25, ++inside)
            inked += plan.pixelColor(At(e, n)) != QColor(255, 255, 255) ? 1 : 0;
    EXPECT_GT(inked, inside / 50);
    EXPECT_LT(inked, inside / 2);
    // The roundabout's rim passes 7 m west of its centre.
    EXPECT_TRUE(ColourNear(plan, At(1068.0, 2052.0), qRgb(0, 0, 0)));
    EXPECT_FALSE(ColourNear(plan, At(1071.0, 2052.0), qRgb(0, 0, 0))) << "inside the rim";
}

TEST_F(Qm1ViewStringsDrawingTest, AHighlightedStringFollowsItsArcsAndASecondRequestRemovesIt)
{
    MakePlan();
    view_->Redraw();
    view_->repaint();
    const QImage before = view_->grab().toImage();
    CStringFolder* folder = document_->FindStringFolder("subdivision");
    folder->SetCurrentString(6);  // the roundabout: 18, centre 19, 18
    view_->OnCalcMsg(calc_msg::kHighlightString, folder);
    const QImage highlighted = view_->grab().toImage();
    // The rim is inverted all round; the radius from 18 to the centre is not drawn.
    for (const auto& [e, n] :
         {std::pair{1068.0, 2052.0}, std::pair{1082.0, 2052.0}, std::pair{1075.0, 2059.0}})
        EXPECT_NE(highlighted.pixel(At(e, n)), before.pixel(At(e, n))) << e << "," << n;
    EXPECT_EQ(highlighted.pixel(At(1075.0, 2048.5)), before.pixel(At(1075.0, 2048.5)));
    view_->OnCalcMsg(calc_msg::kHighlightString, folder);
    EXPECT_EQ(view_->grab().toImage(), before);
}

TEST_F(Qm1ViewStringsDrawingTest, ThePlanPrintsToPdf)
{
    MakePlan();
    view_->PlotParams()->m_originEast = 990.0;
    view_->PlotParams()->m_originNorth = 1990.0;
    view_->PlotParams()->m_scale = 500;
    const QImage page = PrintedPage("strings");
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(SaveScreenshotImage(page, "plan-view-strings-printed").empty());
    int green = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            green += page.pixelColor(x, y) == QColor(0x80, 0xD0, 0x80) ? 1 : 0;
    EXPECT_GT(green, 100) << "the park is filled on paper";
}

}  // namespace
}  // namespace qm::test
