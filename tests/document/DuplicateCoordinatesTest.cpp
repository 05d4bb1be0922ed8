/*
 * Checks ScanDuplicatePairs, which passes each pair of coinciding points to a callback whose
 * answer keeps both, drops one or stops the scan. PlainScan is the reference and compares live
 * records pair by pair, while GridScan collects what the real function reports. Both get their
 * answers from Decide, so they drop the same records as long as they meet the same pairs. The
 * later tests pin the tolerance bounds at fixed coordinates. The callbacks only record and answer;
 * they do not delete from the store themselves.
 */
#include "document/DuplicateCoordinates.h"

#include "OpenTestJob.h"
#include "platform/AsciiCase.h"
#include "testing/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// The decision a user might make about the pair, fixed by its records so that both scans meet it.
DuplicatePairResult Decide(int first, int second)
{
    // Depends on the two records alone and not on how often it is called. For example (0, 4) gives
    // 0 and drops the first, (0, 1) gives 1 and drops the second, and (0, 2) keeps both.
    switch ((first * 7 + second) % 4) {
    case 0: return DuplicatePairResult::FirstDeleted;
    case 1: return DuplicatePairResult::SecondDeleted;
    default: return DuplicatePairResult::Kept;
    }
}

// The plain scan of every live record against every later one, as the filter is defined.
Pairs PlainScan(CPointStore& store, const DuplicateFilterSettings& settings)
{
    // A negative number marks a deleted record. Liveness is copied into a vector so that decisions
    // can drop records without changing the store, which GridScan needs intact afterwards.
    const int count = store.GetCount();
    std::vector<bool> live(static_cast<std::size_t>(count));
    for (int record = 0; record < count; ++record)
        live[static_cast<std::size_t>(record)] = store.GetNumber(record) >= 0;
    Pairs pairs;
    for (int i = 0; i < count; ++i) {
        // The condition looks at record i on every pass, so once a decision drops it no further
        // partners are tried.
        for (int j = i + 1; j < count && live[static_cast<std::size_t>(i)]; ++j) {
            if (!live[static_cast<std::size_t>(j)])
                continue;
            // Coordinates must differ by strictly less than the tolerance, whereas heights may
            // differ by exactly theirs. Codes are compared without regard to case.
            const bool duplicates =
                std::abs(store.GetEasting(i) - store.GetEasting(j)) < settings.coordinateTolerance &&
                std::abs(store.GetNorthing(i) - store.GetNorthing(j)) < settings.coordinateTolerance &&
                (!settings.considerHeights ||
                 std::abs(store.GetHeight(i) - store.GetHeight(j)) <= settings.heightTolerance) &&
                (!settings.considerCodes || LowerAscii(store.GetCode(i)) == LowerAscii(store.GetCode(j)));
            if (!duplicates)
                continue;
            // Recorded before the decision is applied, so a pair that loses a point is still
            // listed.
            pairs.emplace_back(i, j);
            const DuplicatePairResult result = Decide(i, j);
            if (result == DuplicatePairResult::FirstDeleted)
                live[static_cast<std::size_t>(i)] = false;
            else if (result == DuplicatePairResult::SecondDeleted)
                live[static_cast<std::size_t>(j)] = false;
        }
    }
    return pairs;
}

Pairs GridScan(CPointStore& store, const DuplicateFilterSettings& settings)
{
    Pairs pairs;
    ScanDuplicatePairs(store, settings, [&](int first, int second) {
        pairs.emplace_back(first, second);
        return Decide(first, second);
    });
    return pairs;
}

class DuplicateCoordinatesTest : public ::testing::Test {
protected:
    ScriptedUiServices ui_;
};

// Seeded random jobs whose points crowd onto a few positions, so that most have duplicates and
// every decision changes what the scan meets later: the grid meets the plain scan's pairs in its
// order.
TEST_F(DuplicateCoordinatesTest, TheGridMeetsThePairsOfThePlainScanInItsOrder)
{
    // Positions lie spread / 4 apart. For seed 1 that is 0.0125 against a tolerance of 0.01, so
    // only equal positions pair up; for seed 4 it is 0.00025, so the tolerance of 0.004 spans many
    // steps. For seed 5 step and tolerance are both 0.0125: neighbours sit right on the bound,
    // where rounding decides and both scans must decide alike.
    const struct {
        unsigned seed;
        double spread;
        double tolerance;
        bool considerHeights;
        bool considerCodes;
    } cases[] = {
        {1, 0.05, 0.01, false, false},  {2, 0.05, 0.01, true, false},    {3, 0.2, 0.01, false, true},
        {4, 1e-3, 0.004, false, false}, {5, 0.05, 0.0125, false, false},  // the tolerance a multiple of the
                                                                          // positions' step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        OpenTestJob job;
        CPointStore& store = job.Store();
        std::mt19937 random(c.seed);
        std::uniform_int_distribution<int> step(0, 40);
        std::uniform_int_distribution<int> pick(0, 3);
        for (int number = 1; number <= 1500; ++number) {
            // Positions far from the origin, on steps of a quarter of the tolerance for case 5.
            const double easting = 512000.0 + step(random) * c.spread / 4.0;
            const double northing = -6200000.0 + step(random) * c.spread / 4.0;
            PointValues values;
            // Heights run from 10.00 to 10.03 in steps equal to the height tolerance, which puts
            // neighbouring heights on that bound too.
            values.height = 10.0 + 0.01 * pick(random);
            // The two codes differ only in case, so a comparison that minded case would lose
            // pairs.
            values.code = c.considerCodes && pick(random) == 0 ? "KERB" : "kerb";
            job.Add(number, easting, northing, values);
        }
        // Leaves two dead records among the live ones, which both scans have to skip.
        ASSERT_EQ(store.DeletePoint(17, true), 0);
        ASSERT_EQ(store.DeletePoint(400, true), 0);
        DuplicateFilterSettings settings;
        settings.coordinateTolerance = c.tolerance;
        settings.considerHeights = c.considerHeights;
        settings.heightTolerance = 0.01;
        settings.considerCodes = c.considerCodes;
        const Pairs plain = PlainScan(store, settings);
        // Without enough pairs the comparison below would prove little. It compares whole vectors,
        // so the order counts as well as the content.
        ASSERT_GT(plain.size(), 100u) << "the job has many duplicates";
        EXPECT_EQ(GridScan(store, settings), plain);
    }
}

TEST_F(DuplicateCoordinatesTest, ToleranceBoundsAndStopping)
{
    OpenTestJob job;
    CPointStore& store = job.Store();
    // Numbers 1 to 4 are records 0 to 3. Records 0 and 1 are 0.0005 apart and 0 and 3 coincide, so
    // 1 and 3 pair as well. Record 2 is 0.0015 or more from the others in easting and pairs with
    // none.
    job.Add(1, 100.0, 100.0);
    job.Add(2, 100.0005, 100.0005);
    job.Add(3, 100.002, 100.0);
    job.Add(4, 100.0, 100.0);
    DuplicateFilterSettings settings;
    settings.coordinateTolerance = 0.001;
    Pairs pairs;
    ScanDuplicatePairs(store, settings, [&](int first, int second) {
        pairs.emplace_back(first, second);
        return DuplicatePairResult::Kept;
    });
    EXPECT_EQ(pairs, (Pairs{{0, 1}, {0, 3}, {1, 3}}));

    pairs.clear();
    // Stop ends the whole scan and not just the partners of record 0, as {1, 3} is missing too.
    ScanDuplicatePairs(store, settings, [&](int first, int second) {
        pairs.emplace_back(first, second);
        return DuplicatePairResult::Stop;
    });
    EXPECT_EQ(pairs, (Pairs{{0, 1}}));

    // Even the coinciding records 0 and 3 drop out, because 0 < 0 is false.
    settings.coordinateTolerance = 0.0;
    pairs.clear();
    ScanDuplicatePairs(store, settings, [&](int first, int second) {
        pairs.emplace_back(first, second);
        return DuplicatePairResult::Kept;
    });
    EXPECT_TRUE(pairs.empty()) << "nothing differs by less than no tolerance";
}

// The default tolerance 0.001 takes points 0.0005 apart and leaves points 0.001 apart, wherever they
// lie (at positions whose difference the doubles hold as 0.001 or more).
TEST_F(DuplicateCoordinatesTest, HalfAMillimetreIsADuplicateAndAMillimetreIsNot)
{
    // Near 6200000 neighbouring doubles are about 1e-9 apart, so a step of 0.001 is stored
    // slightly long or short. The direction of the steps therefore matters in those rows.
    const struct {
        double easting;
        double northing;
        double eastStep;
        double northStep;
        bool duplicates;
    } cases[] = {
        {100.0, 100.0, 0.0005, 0.0005, true},       {100.0, 100.0, 0.001, 0.0, false},
        {100.0, 100.0, 0.0, 0.001, false},          {6200000.0, 6200000.0, 0.0005, -0.0005, true},
        {6200000.0, 6200000.0, -0.001, 0.0, false}, {0.0, 0.0, 0.0, -0.0009, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.easting << " " << c.eastStep << " " << c.northStep);
        OpenTestJob job;
        job.Add(1, c.easting, c.northing);
        job.Add(2, c.easting + c.eastStep, c.northing + c.northStep);
        int pairs = 0;
        // Uses default settings, so a changed default tolerance would show up here. Two points can
        // give one pair at most.
        ScanDuplicatePairs(job.Store(), DuplicateFilterSettings(), [&](int, int) {
            ++pairs;
            return DuplicatePairResult::Kept;
        });
        EXPECT_EQ(pairs, c.duplicates ? 1 : 0);
    }
}

}  // namespace
}  // namespace qm::test
