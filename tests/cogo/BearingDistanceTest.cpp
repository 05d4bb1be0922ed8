/*
 * Checks the bearing-and-distance calculation at two levels: PolarStep on its own, with plain
 * positions, and RunBearingDistance storing points in an open document. The fixture opens a job
 * with one station, and its Run passes callbacks that store a point and note its number in
 * stored_. run_ carries the from point and the next number from one run to the next, so several
 * tests read it afterwards or run twice. Prompts are scripted, with their answers queued before
 * the run that needs them.
 */
#include "cogo/BearingDistance.h"

#include "document/Qm1Doc.h"
#include "testing/PointStoreTesting.h"
#include "testing/ScriptedAddPointPrompt.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A micrometre: the d.mmss reading carries a tiny fraction of a second.
constexpr double kTolerance = 1e-6;

// A job holding station 10 at (1000, 2000) with height 50 and design height 60, open in a document
// whose input modes store the computed values as they are.
class BearingDistanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPointRecord station = MakeRecord(10, 1000.0, 2000.0, 50.0f);
        station.designHeight = 60.0f;
        ASSERT_TRUE(doc_.OnOpenDocument(WriteJob(folder_.Path(), "job", {station})));
        doc_.m_modes.ResetInputModes();
        // Opening the job may itself leave messages, so the records are cleared last and a test
        // sees only its own.
        ui_.ClearRecords();
    }

    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    // One Apply with the calculation dialogs' storing defaults; the stored numbers are noted.
    RunEnd Run(const BearingDistanceValues& values)
    {
        // The number is passed by reference so that storing can change it when it is taken; the
        // run then goes on from the number used.
        return RunBearingDistance(
            doc_, values, run_,
            [this](int& number, double easting, double northing, float height, float designHeight) {
                const auto none = static_cast<float>(kNullValue);
                return doc_.StorePointWithModes("", number, easting, northing, height, "", "", 0, none, none,
                                                designHeight, 0, false);
            },
            [this](int storedNumber) { stored_.push_back(storedNumber); });
    }

    // The stored point of that number: easting, northing, height, design height.
    PolarPosition Point(int number)
    {
        CPointStore& store = doc_.m_pointStore;
        const std::uint16_t record = store.FindByNumber(number);
        EXPECT_NE(record, kNotFound) << "point " << number;
        return {store.GetEasting(record), store.GetNorthing(record), store.GetHeight(record),
                store.GetDesignHeight(record)};
    }

    BearingDistanceValues EastBy25() const { return {90.0, 0.0, 25.0, 0.0}; }

    // Declared before doc_, as members are destroyed in reverse order: the scripted services and
    // the job's folder outlast the document.
    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
    // From point 10, next number 101, one point per run, traversing; storing points moves the
    // numbers on.
    BearingDistanceRun run_{10, 101, 1, false};
    std::vector<int> stored_;
};

// Angles are typed as d.mmss, so 45.3 is 45°30'; the direction is in decimal degrees.
struct StepCase {
    double bearingDms;
    double addedAngleDms;
    double distance;
    double directionDegrees;  // the direction the step must take
};

class PolarStepDirection : public ::testing::TestWithParam<StepCase> {};

TEST_P(PolarStepDirection, StepsAlongTheBearingPlusTheAddedAngle)
{
    const StepCase& step = GetParam();
    const PolarPosition to =
        PolarStep({1000.0, 2000.0}, {step.bearingDms, step.addedAngleDms, step.distance, 0.0}, {});
    // Directions run clockwise from north, hence sine for the easting and cosine for the northing:
    // 90° over 25 gives 25 east and 0 north.
    const double direction = step.directionDegrees * std::numbers::pi / 180.0;
    EXPECT_NEAR(to.easting, 1000.0 + step.distance * std::sin(direction), kTolerance);
    EXPECT_NEAR(to.northing, 2000.0 + step.distance * std::cos(direction), kTolerance);
}

// The angles must be added as degrees, minutes and seconds, with carries: 12°30'15" and 0°0'45"
// make 12°31', which is 12 + 31/60 = 12.51667°. 359°30' and 1° make 360°30', the direction 0.5°.
INSTANTIATE_TEST_SUITE_P(Bearings, PolarStepDirection,
                         ::testing::Values(StepCase{0.0, 0.0, 10.0, 0.0}, StepCase{90.0, 0.0, 25.0, 90.0},
                                           StepCase{180.0, 0.0, 7.5, 180.0},
                                           StepCase{270.0, 0.0, 12.0, 270.0},
                                           // 45°30' + 0°30'
                                           StepCase{45.3, 0.3, 100.0, 46.0},
                                           // 359°30' + 1°: past north
                                           StepCase{359.3, 1.0, 20.0, 0.5},
                                           // 12°30'15" + 0°0'45"
                                           StepCase{12.3015, 0.0045, 50.0, 12.5166666666666667}));

// A grade of -2 per cent over 25 is -0.5, so 50 becomes 49.5 and 60 becomes 59.5. A height whose
// switch is off comes out null, not as a copy of the from point's.
TEST(PolarStepHeights, HeightsFollowTheFromPointByGradeOnlyWhereSwitchedOn)
{
    const BearingDistanceValues values{90.0, 0.0, 25.0, -2.0};
    const PolarPosition from{1000.0, 2000.0, 50.0, 60.0};

    const PolarPosition both = PolarStep(from, values, {true, true});
    EXPECT_DOUBLE_EQ(both.height, 49.5);
    EXPECT_DOUBLE_EQ(both.designHeight, 59.5);

    const PolarPosition heightOnly = PolarStep(from, values, {true, false});
    EXPECT_DOUBLE_EQ(heightOnly.height, 49.5);
    EXPECT_TRUE(IsNullValue(heightOnly.designHeight));

    const PolarPosition neither = PolarStep(from, values, {false, false});
    EXPECT_TRUE(IsNullValue(neither.height));
    EXPECT_TRUE(IsNullValue(neither.designHeight));
}

// A climb of 50 per cent over 1000 would add 500; both results must still equal kNullValue itself,
// even for the 1e15 given as design height.
TEST(PolarStepHeights, AMissingHeightStaysMissing)
{
    const PolarPosition to = PolarStep({0.0, 0.0, kNullValue, 1e15f}, {0.0, 0.0, 1000.0, 50.0}, {true, true});
    EXPECT_EQ(to.height, kNullValue);
    EXPECT_EQ(to.designHeight, kNullValue);
}

// Each new point is the from point of the next step, so the eastings grow by 25 up to 1075.
// Afterwards run_ stands ready to go on from 103.
TEST_F(BearingDistanceTest, MultipleTraversesFromEachNewPoint)
{
    run_.multiple = 3;
    EXPECT_EQ(Run(EastBy25()), RunEnd::Completed);

    EXPECT_THAT(stored_, ElementsAre(101, 102, 103));
    const double eastings[] = {1025.0, 1050.0, 1075.0};
    for (int i = 0; i < 3; ++i) {
        const PolarPosition point = Point(101 + i);
        EXPECT_NEAR(point.easting, eastings[i], kTolerance);
        EXPECT_NEAR(point.northing, 2000.0, kTolerance);
        EXPECT_TRUE(IsNullValue(point.height)) << "no Grade switch is on";
    }
    EXPECT_EQ(run_.fromPoint, 103);
    EXPECT_EQ(run_.newPoint, 104);
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

// The second step tells the two modes apart: from station 10 it ends at easting 1000, while from
// point 101 it would end at 1025.
TEST_F(BearingDistanceTest, RadiateKeepsTheFromPoint)
{
    run_.radiate = true;
    ASSERT_EQ(Run(EastBy25()), RunEnd::Completed);
    ASSERT_EQ(Run({180.0, 0.0, 10.0, 0.0}), RunEnd::Completed);

    EXPECT_THAT(stored_, ElementsAre(101, 102));
    EXPECT_NEAR(Point(101).easting, 1025.0, kTolerance);
    EXPECT_NEAR(Point(101).northing, 2000.0, kTolerance);
    EXPECT_NEAR(Point(102).easting, 1000.0, kTolerance);
    EXPECT_NEAR(Point(102).northing, 1990.0, kTolerance);
    EXPECT_EQ(run_.fromPoint, 10);
    EXPECT_EQ(run_.newPoint, 103);
}

TEST_F(BearingDistanceTest, HeightsClimbOrFallByGradeFromStepToStep)
{
    doc_.m_modes.heightByGrade = 1;
    run_.multiple = 3;
    ASSERT_EQ(Run({90.0, 0.0, 25.0, -2.0}), RunEnd::Completed);

    EXPECT_DOUBLE_EQ(Point(101).height, 49.5);
    EXPECT_DOUBLE_EQ(Point(102).height, 49.0);
    EXPECT_DOUBLE_EQ(Point(103).height, 48.5);
    EXPECT_TRUE(IsNullValue(Point(103).designHeight)) << "the design-height switch is off";
}

TEST_F(BearingDistanceTest, DesignHeightsFollowTheirOwnSwitch)
{
    doc_.m_modes.designHeightByGrade = 1;
    ASSERT_EQ(Run({0.0, 0.0, 50.0, 4.0}), RunEnd::Completed);

    EXPECT_DOUBLE_EQ(Point(101).designHeight, 62.0);
    EXPECT_TRUE(IsNullValue(Point(101).height));
}

TEST_F(BearingDistanceTest, AFromPointWithoutHeightGivesPointsWithoutHeight)
{
    doc_.m_modes.heightByGrade = 1;
    // No height is set here, and the second step must stay null too, as it starts from point 101,
    // which has none.
    PointValues values;
    values.easting = 500.0;
    values.northing = 500.0;
    int number = 20;
    ASSERT_NE(doc_.m_pointStore.AddPoint(values, number, true, false), kNotFound);
    run_.fromPoint = 20;
    run_.multiple = 2;
    ASSERT_EQ(Run({90.0, 0.0, 25.0, 10.0}), RunEnd::Completed);

    EXPECT_TRUE(IsNullValue(Point(101).height));
    EXPECT_TRUE(IsNullValue(Point(102).height));
}

// The first run leaves 101 and 102 behind; the failed one must add nothing, so the next number
// stays 103.
TEST_F(BearingDistanceTest, AMissingFromPointIsReportedAndEarlierPointsStay)
{
    run_.multiple = 2;
    ASSERT_EQ(Run(EastBy25()), RunEnd::Completed);
    run_.fromPoint = 7;
    ui_.ClearRecords();

    EXPECT_EQ(Run(EastBy25()), RunEnd::FromPointMissing);

    EXPECT_THAT(ui_.Messages(), ElementsAre("Error point   7 is not in the database"));
    EXPECT_THAT(stored_, ElementsAre(101, 102));
    EXPECT_NE(doc_.m_pointStore.FindByNumber(101), kNotFound);
    EXPECT_NE(doc_.m_pointStore.FindByNumber(102), kNotFound);
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(103), kNotFound);
    EXPECT_EQ(run_.newPoint, 103);
}

TEST_F(BearingDistanceTest, MultipleIsClampedIntoItsRange)
{
    run_.multiple = 0;
    ASSERT_EQ(Run(EastBy25()), RunEnd::Completed);
    EXPECT_THAT(stored_, ElementsAre(101));

    stored_.clear();
    // Held to 1000 points. They start at 102, so the last is 102 + 999 = 1101, and 1000 steps of 1
    // from easting 1025 end at 2025.
    run_.multiple = 5000;
    ASSERT_EQ(Run({90.0, 0.0, 1.0, 0.0}), RunEnd::Completed);
    EXPECT_EQ(stored_.size(), 1000u);
    EXPECT_EQ(stored_.back(), 1101);
    EXPECT_NEAR(Point(1101).easting, 1025.0 + 1000.0, 1e-6);
}

TEST_F(BearingDistanceTest, CancellingTheAddDialogStopsTheRun)
{
    ScriptedAddPointPrompt prompt;
    // Prompt mode asks for each point: two are accepted and the third is cancelled, so the fourth
    // and fifth are never asked for, and run_ stays at the last point stored.
    doc_.m_modes.heightMode = kInputModePrompt;
    prompt.QueueOk();
    prompt.QueueOk();
    prompt.QueueCancel();
    run_.multiple = 5;

    EXPECT_EQ(Run(EastBy25()), RunEnd::NotStored);

    EXPECT_EQ(prompt.requests.size(), 3u);
    EXPECT_THAT(stored_, ElementsAre(101, 102));
    EXPECT_EQ(doc_.m_pointStore.FindByNumber(103), kNotFound);
    EXPECT_EQ(run_.fromPoint, 102);
    EXPECT_EQ(run_.newPoint, 103);
}

TEST_F(BearingDistanceTest, ATakenNumberMovesTheRunOnFromTheNumberUsed)
{
    int taken = 102;
    ASSERT_NE(doc_.m_pointStore.AddPoint(PointValues{}, taken, true, false), kNotFound);
    ScriptedDuplicateNumberPrompt duplicates;
    // The second point moves from 102 to 200, and the third takes 201. Its easting of 1075 shows
    // that it was stepped from point 200 at 1050.
    duplicates.QueueChoice(kDuplicateEndOk, DuplicateChoice::ReSelect, 200);
    run_.multiple = 3;

    ASSERT_EQ(Run(EastBy25()), RunEnd::Completed);

    EXPECT_THAT(stored_, ElementsAre(101, 200, 201));
    EXPECT_NEAR(Point(201).easting, 1075.0, kTolerance);
    EXPECT_EQ(run_.fromPoint, 201);
    EXPECT_EQ(run_.newPoint, 202);
}

TEST_F(BearingDistanceTest, OnlyARunOfSeveralPointsOffersApplyRemaining)
{
    for (int taken : {101, 103}) {
        ASSERT_NE(doc_.m_pointStore.AddPoint(PointValues{}, taken, true, false), kNotFound);
    }
    ScriptedDuplicateNumberPrompt duplicates;
    // One answer is queued for two clashes: the second has to be settled without asking.
    duplicates.QueueChoice(kDuplicateEndApplyRemaining, DuplicateChoice::Find);
    run_.multiple = 2;
    ASSERT_EQ(Run(EastBy25()), RunEnd::Completed);

    // 101 is taken: Find gives 102; 103 is taken too, settled by the remembered answer as the
    // highest number + 1.
    ASSERT_EQ(duplicates.Prompts().size(), 1u);
    EXPECT_TRUE(duplicates.Prompts()[0].defaults.applyRemainingEnabled);
    EXPECT_EQ(duplicates.UnexpectedChoices(), 0);
    EXPECT_THAT(stored_, ElementsAre(102, 104));
    EXPECT_FALSE(doc_.m_pointStore.m_batchMode) << "the run ends the several-points state";

    // Without this, the remembered answer could settle the clash of the single-point run and no
    // second prompt would appear.
    doc_.m_pointStore.ForgetRemainingAnswer();
    duplicates.QueueChoice(kDuplicateEndOk, DuplicateChoice::Find);
    run_ = {10, 101, 1, false};
    ASSERT_EQ(Run(EastBy25()), RunEnd::Completed);

    ASSERT_EQ(duplicates.Prompts().size(), 2u) << "a forgotten answer is asked again";
    EXPECT_FALSE(duplicates.Prompts()[1].defaults.applyRemainingEnabled);
}

}  // namespace
}  // namespace qm::test
