/*
 * Checks the drawing of a folder's current string and of the document's selected strings by
 * comparing recorded device calls with hand-worked pixels. Each test opens a job with a few
 * points, adds strings that refer to them by number, draws, and then reads the lines, arcs and
 * pens held by the recording device context. Points have to be opened before strings are added or
 * drawn, since that step also creates the folder. The cases cover straight segments, arcs and
 * circles, vertices that cannot be used, and the order of a multiple selection.
 */
#include "draw/SelectedStringPainter.h"

#include "StringPaintFixture.h"
#include "platform/RecordingDeviceContext.h"
#include "testing/CaseName.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A COLORREF keeps blue in its high byte, 0x00BBGGRR, so this is pure blue and not red.
constexpr std::uint32_t kBlue = 0xFF0000;

// The screen window 0..800 by 0..600 at a pixel a metre: (e + 0.5, n + 0.5) is the pixel
// (e, 599 - n).
class SelectedStringPainterTest : public StringPaintFixture {
protected:
    void SetUp() override
    {
        StringPaintFixture::SetUp();
        ShowWindow(0, 0, 1.0);
    }

    void OpenPoints(const std::vector<CPointRecord>& records)
    {
        OpenJob(records);
        lots_ = &AddFolder("lots");
    }

    // The painter takes no index: the string to draw is passed through the folder's current
    // string, so this changes the folder as well as the device context. OpenPoints must have run,
    // or lots_ is still null.
    void Draw(int s)
    {
        lots_->SetCurrentString(s);
        DrawSelectedString(dc_, transforms_, *lots_);
    }

    // Not owned here; it points at the folder that AddFolder returned by reference.
    CStringFolder* lots_ = nullptr;
    RecordingDeviceContext dc_;
};

TEST_F(SelectedStringPainterTest, DrawsStraightSegmentsThreePixelsWideInTheStringsColour)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 300.5, 100.5), MakeRecord(3, 300.5, 200.5)});
    Draw(AddString(*lots_, {{1}, {2}, {3}}, kBlue));
    const auto lines = dc_.RecordsOfKind(DrawKind::Line);
    EXPECT_THAT(LinesOf(dc_),
                ElementsAre(RecordedLine{{100, 499}, {300, 499}}, RecordedLine{{300, 499}, {300, 399}}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].state.pen, (Pen{PenStyle::Solid, 3, Rgb::FromColorRef(kBlue)}));
    // The painter has to put the default pen back once it has drawn.
    EXPECT_EQ(dc_.State().pen, Pen{});
}

TEST_F(SelectedStringPainterTest, AStringWhosePointsAreAllDeletedDrawsNothing)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5)});
    // None of the numbers 5 to 8 is in the job, and one vertex is an arc centre, so both kinds of
    // vertex meet a missing point.
    Draw(AddString(*lots_, {{5}, {6, kArcClockwise}, {7}, {8}}));
    EXPECT_THAT(dc_.Records(), IsEmpty());
}

TEST_F(SelectedStringPainterTest, NoCurrentStringDrawsNothing)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 300.5, 100.5)});
    AddString(*lots_, {{1}, {2}});
    Draw(-1);
    // The folder holds one string, at index 0, so 4 is past the end just as -1 is before the
    // start.
    Draw(4);
    EXPECT_THAT(dc_.Records(), IsEmpty());
}

TEST_F(SelectedStringPainterTest, MissingPointsArePassedOver)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(3, 300.5, 100.5)});
    Draw(AddString(*lots_, {{1}, {2}, {3}}));
    EXPECT_THAT(LinesOf(dc_), ElementsAre(RecordedLine{{100, 499}, {300, 499}}));
}

TEST_F(SelectedStringPainterTest, StartCentreAndTheStartAgainDrawAFullCircle)
{
    OpenPoints({MakeRecord(1, 450.5, 300.5), MakeRecord(2, 400.5, 300.5)});
    // The vertex that carries the direction is the centre. Its pixel is (400, 299) and the radius
    // is 50, which gives the box 350..450 by 249..349.
    Draw(AddString(*lots_, {{1}, {2, kArcClockwise}, {1}}, kBlue));
    ASSERT_EQ(dc_.Records().size(), 1u);
    const DrawRecord& circle = dc_.Records()[0];
    EXPECT_EQ(circle.kind, DrawKind::Arc);
    EXPECT_EQ(circle.rect, (DcRect{350, 249, 450, 349}));
    EXPECT_THAT(circle.points, ElementsAre(DcPoint{450, 299}, DcPoint{450, 299}));
    EXPECT_EQ(circle.state.pen, (Pen{PenStyle::Solid, 3, Rgb::FromColorRef(kBlue)}));
}

struct SelectedArcCase {
    const char* name;
    int direction;
    // These are in the order the device receives them, which for a clockwise arc is the reverse of
    // the string's order.
    DcPoint arcStart;
    DcPoint arcEnd;
};

class SelectedArcTest : public SelectedStringPainterTest,
                        public ::testing::WithParamInterface<SelectedArcCase> {};

// The quarter from the west of the centre (300, 299) to its north (400, 199), then a straight on.
TEST_P(SelectedArcTest, ArcsTurnAnticlockwiseOnTheDeviceAndTheStringGoesOnFromTheirEnd)
{
    OpenPoints({MakeRecord(1, 300.5, 300.5), MakeRecord(2, 400.5, 300.5), MakeRecord(3, 400.5, 400.5),
                MakeRecord(4, 500.5, 400.5)});
    Draw(AddString(*lots_, {{1}, {2, GetParam().direction}, {3}, {4}}));
    ASSERT_EQ(dc_.Records().size(), 2u);
    const DrawRecord& arc = dc_.Records()[0];
    EXPECT_EQ(arc.kind, DrawKind::Arc);
    EXPECT_EQ(arc.rect, (DcRect{300, 199, 500, 399}));
    EXPECT_THAT(arc.points, ElementsAre(GetParam().arcStart, GetParam().arcEnd));
    EXPECT_THAT(LinesOf(dc_), ElementsAre(RecordedLine{{400, 199}, {500, 199}}));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SelectedArcTest,
    ::testing::Values(SelectedArcCase{"Clockwise", kArcClockwise, {400, 199}, {300, 299}},
                      SelectedArcCase{"Anticlockwise", kArcAnticlockwise, {300, 299}, {400, 199}}),
    CaseName());

TEST_F(SelectedStringPainterTest, AnArcWhoseEndsShareAPixelWithoutMeetingIsLeftOut)
{
    // Points 1 and 3 differ by 0.2 and 0.1 m yet both fall on pixel (300, 299). Equal start and
    // end pixels would make the device draw a whole ellipse.
    OpenPoints({MakeRecord(1, 300.5, 300.5), MakeRecord(2, 400.5, 300.5), MakeRecord(3, 300.7, 300.6),
                MakeRecord(4, 300.5, 400.5)});
    Draw(AddString(*lots_, {{1}, {2, kArcClockwise}, {3}, {4}}));
    EXPECT_THAT(dc_.RecordsOfKind(DrawKind::Arc), IsEmpty());
    EXPECT_THAT(LinesOf(dc_), ElementsAre(RecordedLine{{300, 299}, {300, 199}}));
}

TEST_F(SelectedStringPainterTest, AVertexBeyondTheScreenRangeIsPassedOver)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 100.5, 40000.5), MakeRecord(3, 300.5, 100.5),
                MakeRecord(4, 400.5, 300.5), MakeRecord(5, 400.5, -40000.5), MakeRecord(6, 500.5, 100.5)});
    // The arc's end beyond the range is passed over with its arc: the string goes on from 4.
    Draw(AddString(*lots_, {{1}, {2}, {3}, {4}, {3, kArcClockwise}, {5}, {6}}));
    EXPECT_THAT(dc_.RecordsOfKind(DrawKind::Arc), IsEmpty());
    EXPECT_THAT(LinesOf(dc_),
                ElementsAre(RecordedLine{{100, 499}, {300, 499}}, RecordedLine{{300, 499}, {400, 299}},
                            RecordedLine{{400, 299}, {500, 499}}));
}

TEST_F(SelectedStringPainterTest, TheSelectionDrawsEachOfItsStrings)
{
    OpenPoints({MakeRecord(1, 100.5, 100.5), MakeRecord(2, 300.5, 100.5), MakeRecord(3, 300.5, 200.5)});
    AddString(*lots_, {{1}, {2}});
    AddString(*lots_, {{2}, {3}});
    AddString(*lots_, {{3}, {1}});
    // String 2 is toggled before string 0, so the expected lines show that drawing follows the
    // order of selection and not the index; string 1 stays undrawn.
    ASSERT_EQ(document_.ToggleStringSelection(lots_, 2), 1);
    ASSERT_EQ(document_.ToggleStringSelection(lots_, 0), 1);
    PlanPaintContext context = Context(&dc_);
    DrawSelectedStrings(context);
    EXPECT_THAT(LinesOf(dc_),
                ElementsAre(RecordedLine{{300, 399}, {100, 499}}, RecordedLine{{100, 499}, {300, 499}}));
    EXPECT_EQ(lots_->GetCurrentString(), 0);
}

}  // namespace
}  // namespace qm::test
