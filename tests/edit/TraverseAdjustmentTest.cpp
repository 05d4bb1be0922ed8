/*
 * Tests the misclose of a traverse and its adjustment by the Transit and Bowditch rules, on a real
 * document with a point store. The path is the same throughout: a string is read into a Traverse,
 * Misclose describes its error as texts, an adjustment works out new positions, and
 * MoveTraversePoints writes them to the store. Reading and adjusting give either a result or the
 * text of a refusal, so a test has to look at which one it holds. Until MoveTraversePoints is
 * called, the stored points stay as they were.
 */
#include "edit/TraverseAdjustment.h"

#include "document/Qm1Doc.h"
#include "jobdb/PointStoreLayout.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"
#include "testing/FixtureBytes.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qm::test {
namespace {

using ::testing::HasSubstr;

// One traverse vertex as the tests write it: point number and position in metres.
struct Station {
    int number;
    double easting;
    double northing;
};

// A job with the traverses of the cases as strings of folder "trav", one string a traverse.
class TraverseAdjustmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty file is enough to open as a job without points.
        WriteBytes(folder_ / "db.job", {});
        ASSERT_TRUE(doc_.OnOpenDocument(folder_.Folder() + "db.job"));
        auto folder = std::make_unique<CStringFolder>();
        ASSERT_TRUE(folder->SetName("trav"));
        folder->SetPointStore(&doc_.m_pointStore);
        // The document takes the folder over here, so the fixture looks it up again by name and
        // keeps a pointer it does not own.
        doc_.FindOrCreateStringFolder(std::move(folder), 0, 0);
        folder = nullptr;
        strings_ = doc_.FindStringFolder("trav");
        ASSERT_NE(strings_, nullptr);
    }

    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    // Stores the stations and makes a string of them in their order; its index.
    int AddTraverse(const std::string& id, const std::vector<Station>& stations,
                    const std::vector<std::uint8_t>& flags = {})
    {
        const int s = strings_->AddString(id, 1, 1);
        for (std::size_t i = 0; i < stations.size(); ++i) {
            const Station& station = stations[i];
            // A number already stored keeps its old position, and the station's coordinates are
            // then ignored. Traverses in one job may therefore share points, but those needing
            // different positions must use different numbers.
            if (doc_.m_pointStore.FindByNumber(station.number) == kNotFound) {
                PointValues values;
                values.easting = station.easting;
                values.northing = station.northing;
                values.height = 42.0;
                EXPECT_NE(doc_.m_pointStore.addpoints(0, station.number, values, true), kNotFound);
            }
            // Vertices beyond the end of the flags get 0, so a plain traverse needs no flags at
            // all.
            strings_->AppendVertex(station.number, i < flags.size() ? flags[i] : std::uint8_t{0});
        }
        return s;
    }

    std::variant<Traverse, std::string> Read(int s, TraverseKind kind = TraverseKind::Closed, int control = 0)
    {
        return ReadTraverse(*strings_, s, doc_.m_pointStore, kind, control);
    }
    Traverse ReadOrFail(int s, TraverseKind kind = TraverseKind::Closed, int control = 0)
    {
        auto traverse = Read(s, kind, control);
        // The text after << is evaluated only when the check fails, and then the variant does hold
        // a string. The empty Traverse returned in that case lets the test run on to its end.
        EXPECT_TRUE(std::holds_alternative<Traverse>(traverse)) << std::get<std::string>(traverse);
        return std::holds_alternative<Traverse>(traverse) ? std::get<Traverse>(traverse) : Traverse{};
    }
    static std::string Refusal(const std::variant<TraverseAdjustment, std::string>& result)
    {
        // An empty text means that the adjustment was worked out, which lets a test compare
        // refusal and success in one way.
        return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : std::string();
    }

    WorldPoint At(int number)
    {
        const std::uint16_t record = doc_.m_pointStore.FindByNumber(number);
        EXPECT_NE(record, kNotFound) << number;
        return {doc_.m_pointStore.GetEasting(record), doc_.m_pointStore.GetNorthing(record)};
    }

    ScriptedUiServices ui_;
    // Members are destroyed in reverse order, so the document goes before the folder its job file
    // lies in and before the UI services.
    TempFolder folder_;
    CQm1Doc doc_;
    CStringFolder* strings_ = nullptr;
};

// A closed loop A B C D E and back to A' (point 6), which misses A by +0.060 east and -0.080 north:
// 0.100 on a bearing of 143°07'48".
const std::vector<Station> kLoop{{1, 1000, 1000}, {2, 1100, 1000}, {3, 1150, 1080},
                                 {4, 1080, 1150}, {5, 980, 1090},  {6, 1000.06, 999.92}};

TEST_F(TraverseAdjustmentTest, NeedsThreeVertices)
{
    const int two = AddTraverse("two", {{1, 0, 0}, {2, 10, 0}});
    const int three = AddTraverse("three", {{1, 0, 0}, {2, 10, 0}, {3, 10, 10}});
    EXPECT_EQ(std::get<std::string>(Read(two)), kTraverseTooShort);
    EXPECT_TRUE(std::holds_alternative<Traverse>(Read(three)));
}

TEST_F(TraverseAdjustmentTest, MiscloseOfTheLoop)
{
    // The legs are 100, 94.340, 98.995, 116.619 and 92.287, together 502.240. Over a misclose of
    // 0.100 that is 5022.4, shown as 1:5022.
    const Traverse traverse = ReadOrFail(AddTraverse("loop", kLoop));
    const MiscloseTexts texts = Misclose(traverse, 0, 0);
    // The literal is split after the degree sign because a hex escape takes in every hex digit
    // that follows, and the 07 of the minutes would become part of it.
    EXPECT_THAT(texts.bearing, HasSubstr("143\xB0"
                                         "07'48\""));
    EXPECT_EQ(texts.distance, "   0.100");
    EXPECT_EQ(texts.accuracy, "1:5022") << "502.240 m over 0.100 m";
}

TEST_F(TraverseAdjustmentTest, PerfectCloseMovesNothing)
{
    const int s = AddTraverse("closed", {{1, 0, 0}, {2, 100, 0}, {3, 100, 100}, {4, 0, 0}});
    const Traverse traverse = ReadOrFail(s);
    const MiscloseTexts texts = Misclose(traverse, 0, 0);
    EXPECT_THAT(texts.bearing, HasSubstr("NO BEARING."));
    EXPECT_EQ(texts.distance, "   0.000");
    EXPECT_EQ(texts.accuracy, "Perfect Close");
    // Both adjustments are worked out before the first move, as the list is built before the loop
    // starts. With no misclose each correction is zero, so the positions can be compared exactly.
    for (const auto& adjustment : {TransitAdjustment(traverse), BowditchAdjustment(traverse)}) {
        ASSERT_EQ(Refusal(adjustment), "");
        MoveTraversePoints(doc_.m_pointStore, traverse, std::get<TraverseAdjustment>(adjustment));
        EXPECT_EQ(At(2), (WorldPoint{100, 0}));
        EXPECT_EQ(At(3), (WorldPoint{100, 100}));
        EXPECT_EQ(At(4), (WorldPoint{0, 0}));
    }
}

TEST_F(TraverseAdjustmentTest, PerfectCloseIsAMillimetreOrLessInTheOutputUnit)
{
    struct Case {
        double miss;  // metres, north of the first vertex
        int unit;
        const char* distance;
        const char* accuracy;
    };
    // The limit applies to the misclose in the output unit, before rounding for display. In metres
    // 0.0011 is over it although it is shown as 0.001, and 200 / 0.0011 gives 181818. In unit 1,
    // feet, 0.0003 m is 0.00098 and passes, while 0.0004 m is 0.00131 and gives 200 / 0.0004 =
    // 500000.
    const Case cases[] = {
        {0.001, 0, "   0.001", "Perfect Close"},
        {0.0011, 0, "   0.001", "1:181818"},
        {0.0003, 1, "   0.001", "Perfect Close"},  // 0.00098 ft
        {0.0004, 1, "   0.001", "1:500000"},       // 0.00131 ft
    };
    int number = 10;
    for (const Case& c : cases) {
        // Legs of 100 m out and back: 200 m.
        const int s = AddTraverse("miss" + std::to_string(number),
                                  {{number, 0, 0}, {number + 1, 100, 0}, {number + 2, 0, c.miss}});
        // Three new numbers for the next case, since AddTraverse would keep the stored positions
        // of the old ones.
        number += 3;
        const MiscloseTexts texts = Misclose(ReadOrFail(s), 0, c.unit);
        EXPECT_EQ(texts.accuracy, c.accuracy) << c.miss << " unit " << c.unit;
        EXPECT_EQ(texts.distance, c.distance) << c.miss << " unit " << c.unit;
    }
}

TEST_F(TraverseAdjustmentTest, AccuracyRatioIsTruncated)
{
    // 1000 m of legs with a misclose of 0.3 m: 3333.3; and with 0.6 m: 1666.7, not 1667.
    const int third = AddTraverse("third", {{1, 0, 0}, {2, 0, 500}, {3, 0.3, 0}});
    EXPECT_EQ(Misclose(ReadOrFail(third), 0, 0).accuracy, "1:3333");
    // Numbers 11 to 13, because 3 is already stored with a miss of 0.3.
    const int sixth = AddTraverse("sixth", {{11, 0, 0}, {12, 0, 500}, {13, 0.6, 0}});
    EXPECT_EQ(Misclose(ReadOrFail(sixth), 0, 0).accuracy, "1:1666");
}

TEST_F(TraverseAdjustmentTest, OpenTraverseNeedsItsControlPoint)
{
    const int s = AddTraverse("open", {{1, 0, 0}, {2, 100, 0}, {3, 200, 0}});
    // Control point 0 and a number that is not stored are refused alike.
    EXPECT_EQ(std::get<std::string>(Read(s, TraverseKind::Open, 0)), kTraverseControlMissing);
    EXPECT_EQ(std::get<std::string>(Read(s, TraverseKind::Open, 77)), kTraverseControlMissing);
    EXPECT_TRUE(std::holds_alternative<Traverse>(Read(s, TraverseKind::Closed, 77)))
        << "a closed traverse needs no control point";
}

TEST_F(TraverseAdjustmentTest, OpenTraverseMiscloseRunsFromTheLastVertexToTheControlPoint)
{
    const int s = AddTraverse("open", {{1, 0, 0}, {2, 100, 0}, {3, 200, 0}});
    PointValues control;
    control.easting = 200;
    control.northing = 0.5;
    ASSERT_NE(doc_.m_pointStore.addpoints(0, 50, control, true), kNotFound);
    // The vector from the last vertex (200, 0) to the control point (200, 0.5) points north, hence
    // bearing 0; the other way round it would be 180. A closed traverse is measured in the
    // opposite sense, from its first vertex to its last, which is why the loop gives 143 degrees.
    // The ratio is 200 / 0.5 = 400.
    const MiscloseTexts texts = Misclose(ReadOrFail(s, TraverseKind::Open, 50), 0, 0);
    EXPECT_THAT(texts.bearing, HasSubstr(" 0\xB0"
                                         "00'00\""));
    EXPECT_EQ(texts.distance, "   0.500");
    EXPECT_EQ(texts.accuracy, "1:400");
}

TEST_F(TraverseAdjustmentTest, TextbookLoopByBothRules)
{
    const int s = AddTraverse("loop", kLoop);
    // Corrections add up along the traverse. For point 3 Transit has gone 150 of 340.060 east, so
    // 0.060 * 150 / 340.060 = 0.026 comes off 1150. Bowditch has gone 194.340 of 502.240 along the
    // legs, and 0.023 comes off.
    const Traverse traverse = ReadOrFail(s);
    // Worked by hand: Transit shares 0.060 over the eastings' sum 340.060 and -0.080 over the
    // northings' sum 300.080; Bowditch shares both over the legs' sum 502.240.
    const std::vector<std::tuple<int, double, double>> transit{
        {2, 1099.982, 1000.000}, {3, 1149.974, 1080.021}, {4, 1079.961, 1150.040}, {5, 979.944, 1090.056}};
    const std::vector<std::tuple<int, double, double>> bowditch{
        {2, 1099.988, 1000.016}, {3, 1149.977, 1080.031}, {4, 1079.965, 1150.047}, {5, 979.951, 1090.065}};
    // The positions follow the vertices one for one and include the fixed first one, so expected
    // entry i belongs to position i + 1.
    for (const auto& [name, adjustment, expected] :
         {std::tuple{"Transit", TransitAdjustment(traverse), transit},
          std::tuple{"Bowditch", BowditchAdjustment(traverse), bowditch}}) {
        ASSERT_EQ(Refusal(adjustment), "") << name;
        const std::vector<WorldPoint>& positions = std::get<TraverseAdjustment>(adjustment).positions;
        ASSERT_EQ(positions.size(), 6u);
        EXPECT_EQ(positions[0], (WorldPoint{1000, 1000})) << name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Half a unit of the third decimal, as the expected values were rounded to three.
            EXPECT_NEAR(positions[i + 1].easting, std::get<1>(expected[i]), 0.0005) << name << " " << i;
            EXPECT_NEAR(positions[i + 1].northing, std::get<2>(expected[i]), 0.0005) << name << " " << i;
        }
        EXPECT_NEAR(positions[5].easting, 1000, 1e-9) << name << ": the last vertex closes";
        EXPECT_NEAR(positions[5].northing, 1000, 1e-9) << name;
    }
}

TEST_F(TraverseAdjustmentTest, AdjustmentMovesThePointsOnly)
{
    const int s = AddTraverse("loop", kLoop);
    const Traverse traverse = ReadOrFail(s);
    const auto adjustment = BowditchAdjustment(traverse);
    // Only the positions are written: the string keeps its vertices and the points keep their
    // heights.
    MoveTraversePoints(doc_.m_pointStore, traverse, std::get<TraverseAdjustment>(adjustment));
    EXPECT_EQ(At(1), (WorldPoint{1000, 1000})) << "the first vertex never moves";
    EXPECT_NEAR(At(6).easting, 1000, 1e-9);
    EXPECT_NEAR(At(6).northing, 1000, 1e-9);
    EXPECT_NEAR(At(3).easting, 1149.977, 0.0005);
    EXPECT_FLOAT_EQ(static_cast<float>(doc_.m_pointStore.GetHeight(doc_.m_pointStore.FindByNumber(3))), 42.0f)
        << "heights stay";
    // Points 1 and 6 now lie at the same place to within rounding, so either may be the nearest.
    // FindNearest gives a place in the easting order, which has to be turned into a record before
    // the number can be read.
    const int nearest = doc_.m_pointStore.FindNearest(1000.001, 1000.001);
    ASSERT_GE(nearest, 0);
    EXPECT_THAT((std::vector<int>{1, 6}),
                ::testing::Contains(doc_.m_pointStore.GetNumber(doc_.m_pointStore.GetEastingOrder(nearest))))
        << "the orders follow the moved points";
    // The misclose is gone.
    EXPECT_EQ(Misclose(ReadOrFail(s), 0, 0).accuracy, "Perfect Close");
}

TEST_F(TraverseAdjustmentTest, OpenTraverseLandsOnTheControlPoint)
{
    const int s = AddTraverse("open", {{1, 0, 0}, {2, 100, 30}, {3, 200, 10}, {4, 300.2, 0.1}});
    PointValues control;
    control.easting = 300;
    control.northing = 0;
    ASSERT_NE(doc_.m_pointStore.addpoints(0, 50, control, true), kNotFound);
    const Traverse traverse = ReadOrFail(s, TraverseKind::Open, 50);
    // The last vertex is 0.2 east and 0.1 north of the control point and must take the whole
    // correction, whichever way the rule shares it among the legs before.
    for (const auto& adjustment : {TransitAdjustment(traverse), BowditchAdjustment(traverse)}) {
        ASSERT_EQ(Refusal(adjustment), "");
        const WorldPoint last = std::get<TraverseAdjustment>(adjustment).positions.back();
        EXPECT_NEAR(last.easting, 300, 1e-9);
        EXPECT_NEAR(last.northing, 0, 1e-9);
    }
}

TEST_F(TraverseAdjustmentTest, AxisWithoutLegExtentAndAMiscloseIsRefused)
{
    // North-south legs, and a control point 0.05 east of the last vertex.
    const int s = AddTraverse("ns", {{1, 0, 0}, {2, 0, 100}, {3, 0, 200}});
    PointValues control;
    control.easting = 0.05;
    control.northing = 200.02;
    ASSERT_NE(doc_.m_pointStore.addpoints(0, 50, control, true), kNotFound);
    // Transit shares the easting misclose over the legs' eastings, whose sum is 0 here, so 0.05
    // has nothing to be shared over. Bowditch shares by length and has 200 m to work with.
    const Traverse open = ReadOrFail(s, TraverseKind::Open, 50);
    EXPECT_THAT(Refusal(TransitAdjustment(open)), HasSubstr("easting misclose"));
    EXPECT_EQ(Refusal(BowditchAdjustment(open)), "") << "the legs have lengths";
    // Closed, the same legs have no easting misclose: that axis needs no correction.
    const Traverse closed = ReadOrFail(AddTraverse("ns2", {{11, 0, 0}, {12, 0, 100}, {13, 0, 0.03}}));
    // Here both the easting sum and the easting misclose are 0. This must not end in a division of
    // zero by zero: the eastings stay exactly 0 and only the northings are corrected.
    const auto transit = TransitAdjustment(closed);
    ASSERT_EQ(Refusal(transit), "");
    for (const WorldPoint& position : std::get<TraverseAdjustment>(transit).positions)
        EXPECT_EQ(position.easting, 0.0);
    // Legs without length and a misclose.
    PointValues far;
    far.easting = 5;
    far.northing = 5;
    ASSERT_NE(doc_.m_pointStore.addpoints(0, 51, far, true), kNotFound);
    const Traverse still =
        ReadOrFail(AddTraverse("still", {{21, 7, 7}, {22, 7, 7}, {23, 7, 7}}), TraverseKind::Open, 51);
    // All three vertices lie at (7, 7) and the control point at (5, 5), so there is a misclose but
    // neither length nor extent to share it over, and both rules refuse.
    EXPECT_THAT(Refusal(BowditchAdjustment(still)), HasSubstr("no length"));
    EXPECT_THAT(Refusal(TransitAdjustment(still)), HasSubstr("misclose"));
}

TEST_F(TraverseAdjustmentTest, MissingVertexIsRefusedBeforeAnythingMoves)
{
    const int s = AddTraverse("loop", kLoop);
    ASSERT_EQ(doc_.m_pointStore.DeletePoint(3, true), 0);
    // A vertex missing in the middle does not stop the reading. It is refused later, by the
    // adjustments, before there are any positions that could be written.
    const Traverse traverse = ReadOrFail(s);
    EXPECT_EQ(Misclose(traverse, 0, 0).distance, "   0.100") << "the misclose needs only the ends";
    EXPECT_EQ(Refusal(TransitAdjustment(traverse)), "Point 3 of the traverse is not in the database");
    EXPECT_EQ(Refusal(BowditchAdjustment(traverse)), "Point 3 of the traverse is not in the database");
    // The last vertex is one of the two ends the misclose is measured between, so without it the
    // reading itself is refused.
    ASSERT_EQ(doc_.m_pointStore.DeletePoint(6, true), 0);
    EXPECT_EQ(std::get<std::string>(Read(s)), "Point 6 of the traverse is not in the database");
}

TEST_F(TraverseAdjustmentTest, ArcCentresAreRefusedByBothRules)
{
    // A traverse through an arc: 2 and 4 on a circle about centre 3.
    const int s = AddTraverse("arc", {{1, 0, 0}, {2, 100, 0}, {3, 100, 50}, {4, 150, 50}, {5, 200, 50.01}},
                              {0, 0, VertexFlagsOfArcDirection(kArcClockwise), 0, 0});
    // The centre, point 3, is a vertex of the string but no station on the line, so legs to and
    // from it would be wrong. The traverse can still be read and its misclose shown; only the
    // adjustments refuse.
    const Traverse traverse = ReadOrFail(s, TraverseKind::Closed);
    EXPECT_THAT(Refusal(TransitAdjustment(traverse)), HasSubstr("arcs"));
    EXPECT_THAT(Refusal(BowditchAdjustment(traverse)), HasSubstr("arcs"));
    EXPECT_FALSE(Misclose(traverse, 0, 0).distance.empty());
}

TEST_F(TraverseAdjustmentTest, KnownStringIsKeptOnlyWhileItIsThere)
{
    const int a = AddTraverse("a", kLoop);
    const int b = AddTraverse("b", {{1, 1000, 1000}, {7, 0, 0}, {8, 5, 5}});
    // The known string is b while the names below ask for a, so the index found tells which of the
    // two was followed.
    const TraverseString known{strings_, b};
    // The known string is used whatever the names say.
    auto found = FindTraverseString(doc_, known, "trav", "a");
    EXPECT_EQ(std::get<TraverseString>(found).stringIndex, b);
    // Without one, by the names.
    found = FindTraverseString(doc_, {}, "trav", "a");
    EXPECT_EQ(std::get<TraverseString>(found).stringIndex, a);
    EXPECT_EQ(std::get<std::string>(FindTraverseString(doc_, {}, "none", "a")), kTraverseFolderMissing);
    EXPECT_EQ(std::get<std::string>(FindTraverseString(doc_, {}, "TRAV", "a")), kTraverseFolderMissing)
        << "the folder's name compared exactly";
    EXPECT_EQ(std::get<std::string>(FindTraverseString(doc_, {}, "trav", "zz")), kTraverseStringMissing);
    // A string index the folder no longer has, and a folder the job no longer has.
    const TraverseString gone{strings_, 9};
    EXPECT_EQ(std::get<TraverseString>(FindTraverseString(doc_, gone, "trav", "a")).stringIndex, a);
    // This folder exists and does have a string 0, so only its absence from the job can rule it
    // out. The search then goes by the names and ends in the job's own folder.
    CStringFolder stranger;
    stranger.AddString("a", 1, 1);
    const TraverseString elsewhere{&stranger, 0};
    EXPECT_EQ(std::get<TraverseString>(FindTraverseString(doc_, elsewhere, "trav", "b")).folder, strings_);
}

}  // namespace
}  // namespace qm::test
